// Pictures of controls without a window: PaintTo, PaintToBitmap, SaveToPng.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/exception.h"
#include "platform/model/forms.h"
#include "platform/raster/bitmap.h"
#include "scale/scale.h"
#include "tests/platform/raster/png_test_util.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;

// Fills itself with its colour and draws a black dot at (2, 3).
class TDot : public TCustomControl {
 public:
  explicit TDot(TComponent* owner = nullptr) : TCustomControl(owner) {}

 protected:
  // Draws the dot alone; the control's colour is already on the surface when Paint runs.
  void Paint() override { Canvas().SetPixels(2, 3, clBlack); }
};

TEST(PaintTo, DrawsTheControlAndItsWindowedChildrenAtTheirPlaces) {
  TDot parent;
  parent.SetColor(clYellow);
  parent.SetBounds(0, 0, 20, 20);
  auto* child = parent.CreateComponent<TDot>();
  child->SetColor(clBlue);
  child->SetParent(&parent);
  child->SetBounds(10, 10, 5, 5);
  auto* hidden = parent.CreateComponent<TDot>();
  hidden->SetColor(clRed);
  hidden->SetParent(&parent);
  hidden->SetBounds(0, 10, 5, 5);
  hidden->Hide();
  EXPECT_FALSE(parent.HandleAllocated());

  TBitmap target(30, 30);
  target.Canvas().Brush().SetColor(clWhite);
  target.Canvas().FillRect(TRect{0, 0, 30, 30});
  // Everything shifts by (5, 5): the parent's dot lands at 5 + 2 = 7 and 5 + 3 = 8, the child's at
  // 5 + 10 + 2 = 17 and 5 + 10 + 3 = 18.
  parent.PaintTo(target.Canvas(), 5, 5);
  EXPECT_EQ(target.Canvas().Pixels(4, 4), clWhite);
  EXPECT_EQ(target.Canvas().Pixels(5, 5), clYellow);
  EXPECT_EQ(target.Canvas().Pixels(7, 8), clBlack);
  EXPECT_EQ(target.Canvas().Pixels(15, 15), clBlue);
  EXPECT_EQ(target.Canvas().Pixels(17, 18), clBlack);  // the child's dot
  EXPECT_EQ(target.Canvas().Pixels(5, 15), clYellow);  // hidden children stay out
  // The parent covers 5 to 24 in both directions, so 25 is the first pixel past it.
  EXPECT_EQ(target.Canvas().Pixels(25, 25), clWhite);
  EXPECT_FALSE(parent.HandleAllocated()) << "a picture needs no window";
}

TEST(PaintTo, AScaleMadeInCodePaintsWithoutAnyOtherCall) {
  TScale scale;
  scale.SetBounds(0, 0, 300, 50);
  scale.SetColorBackGnd(clWhite);
  scale.SetRange(0, 250);
  // A new scale starts with painting suspended. PaintToBitmap draws all the same.
  ASSERT_TRUE(scale.PaintSuspended());
  auto picture = scale.PaintToBitmap();
  ASSERT_EQ(picture->Width(), 300);
  ASSERT_EQ(picture->Height(), 50);
  // Background, and the base line along the bottom margin.
  EXPECT_EQ(picture->Canvas().Pixels(6, 15), clWhite);
  // With a bottom margin of 20 in a height of 50, the line is in row 50 - 20 - 1 = 29, counted
  // from 0.
  EXPECT_EQ(picture->Canvas().Pixels(150, 50 - 20 - 1), clBlack);
  EXPECT_TRUE(scale.PaintSuspended()) << "the suspension is the owner's, and stays";
}

class SaveToPng : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zelk_paint_to_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // Removes the directory with whatever the test wrote, also after a failed check.
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SaveToPng, WritesThePictureOfTheClientSize) {
  TDot dot;
  dot.SetColor(clLime);
  dot.SetBounds(0, 0, 12, 7);
  const std::string path = (dir_ / "dot.png").string();
  dot.SaveToPng(path);
  // Reads the file back, so size and colours are checked as stored and not as held in memory.
  const testing_png::TPngImage png = testing_png::ReadPngFile(path);
  ASSERT_TRUE(png.Loaded());
  EXPECT_EQ(png.Width, 12);
  EXPECT_EQ(png.Height, 7);
  EXPECT_EQ(png.At(0, 0), clLime);
  EXPECT_EQ(png.At(2, 3), clBlack);
}

TEST_F(SaveToPng, FailuresCarryTheSystemsReasonAndLeaveNoFile) {
  TDot dot;
  dot.SetBounds(0, 0, 4, 4);
  // A directory already has the target name, so opening it for writing fails with EISDIR.
  fs::create_directory(dir_ / "folder.png");
  struct TCase {
    std::string Path;
    int Errno;
  };
  const TCase cases[] = {
      {(dir_ / "missing" / "x.png").string(), ENOENT},
      {(dir_ / "folder.png").string(), EISDIR},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      dot.SaveToPng(c.Path);
      // Reached when SaveToPng returns without throwing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
      // Looks for the system's own text for the error code, since the wording can differ between
      // systems.
      EXPECT_NE(std::string(e.what()).find(std::strerror(c.Errno)), std::string::npos) << e.what();
    }
  }
  // The missing parent directory is not created on the way.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  // A zero-sized control has no picture to write.
  TDot empty;
  // This failure has no system call behind it, yet it is reported with the same exception type.
  EXPECT_THROW(empty.SaveToPng((dir_ / "empty.png").string()), EFileError);
  EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
}

}  // namespace
}  // namespace zelk
