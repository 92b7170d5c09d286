#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/exception.h"
#include "platform/raster/printer.h"
#include "tests/platform/raster/canvas_test_util.h"

#include "tests/platform/raster/png_test_util.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;

// A scratch folder, and the printer put back to its defaults afterwards.
class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() : dir_(fs::temp_directory_path() / ("zelk_print_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~PrinterTest() override {
    Printer().Abort();
    Printer().SetDpi(TPrinter::kDefaultDpi);
    Printer().SetOutputPath("printout.png");
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Colour of a pixel of a PNG file.
  static TColor PngPixel(const std::string& path, int x, int y, int* w = nullptr, int* h = nullptr) {
    const testing_png::TPngImage png = testing_png::ReadPngFile(path);
    if (!png.Loaded()) return -1;
    if (w) *w = png.Width;
    if (h) *h = png.Height;
    return png.At(x, y);
  }

  fs::path dir_;
};

TEST_F(PrinterTest, OnePrinterWhoseCanvasIsKnownByAddress) {
  TPrinter& p = Printer();
  EXPECT_EQ(&p, &Printer());
  TCanvas* before = &p.Canvas();
  EXPECT_EQ(p.Dpi(), 600);
  EXPECT_EQ(p.PageWidth(), 4961);  // A4 at 600 dpi, without allocating it
  EXPECT_EQ(p.PageHeight(), 7016);
  EXPECT_TRUE(p.Canvas().Target()->Empty());
  EXPECT_EQ(GetDeviceCaps(p.Handle(), LOGPIXELSY), 600);
  p.SetDpi(30);
  p.SetOutputPath(Path("doc.png"));
  p.BeginDoc();
  EXPECT_EQ(&p.Canvas(), before);
  EXPECT_TRUE(p.Printing());
  EXPECT_EQ(GetDeviceCaps(p.Handle(), LOGPIXELSX), 30);
  EXPECT_EQ(GetDeviceCaps(p.Handle(), HORZRES), p.PageWidth());
  EXPECT_EQ(GetDeviceCaps(p.Handle(), VERTRES), p.PageHeight());
  EXPECT_EQ(p.Canvas().Font().PixelsPerInch(), 30);
  EXPECT_EQ(p.Canvas().Pixels(5, 5), clWhite);
  TBitmap other(4, 4);
  EXPECT_NE(&other.Canvas(), &p.Canvas());
  EXPECT_THROW(p.SetDpi(300), Exception);
  EXPECT_THROW(p.BeginDoc(), Exception);
  p.EndDoc();
  EXPECT_FALSE(p.Printing());
  EXPECT_TRUE(p.Canvas().Target()->Empty());  // the page memory is given back
  EXPECT_THROW(p.EndDoc(), Exception);
  EXPECT_THROW(p.NewPage(), Exception);
}

TEST_F(PrinterTest, PagesAreWrittenAsPngFiles) {
  TPrinter& p = Printer();
  p.SetDpi(20);
  p.SetOutputPath(Path("report.png"));
  p.BeginDoc();
  EXPECT_EQ(p.PageNumber(), 1);
  p.Canvas().Pen().SetColor(clRed);
  p.Canvas().MoveTo(0, 3);
  p.Canvas().LineTo(10, 3);
  p.NewPage();
  EXPECT_EQ(p.PageNumber(), 2);
  EXPECT_EQ(p.Canvas().Pixels(2, 3), clWhite);  // a fresh page
  p.Canvas().SetPixels(1, 1, clBlue);
  p.EndDoc();
  int w = 0, h = 0;
  EXPECT_EQ(PngPixel(Path("report-1.png"), 2, 3, &w, &h), clRed);
  EXPECT_EQ(w, p.PageWidth());
  EXPECT_EQ(h, p.PageHeight());
  EXPECT_EQ(PngPixel(Path("report-1.png"), 1, 1), clWhite);
  EXPECT_EQ(PngPixel(Path("report-2.png"), 1, 1), clBlue);
  EXPECT_EQ(PngPixel(Path("report-2.png"), 2, 3), clWhite);
  EXPECT_FALSE(fs::exists(Path("report.png")));

  // A one-page document goes to the output path itself.
  p.BeginDoc();
  p.Canvas().SetPixels(0, 0, clRed);
  p.EndDoc();
  EXPECT_EQ(PngPixel(Path("report.png"), 0, 0), clRed);

  // An aborted document leaves nothing behind.
  p.SetOutputPath(Path("aborted.png"));
  p.BeginDoc();
  p.NewPage();
  EXPECT_TRUE(fs::exists(Path("aborted-1.png")));
  p.Abort();
  EXPECT_FALSE(p.Printing());
  EXPECT_FALSE(fs::exists(Path("aborted-1.png")));
}

TEST_F(PrinterTest, UnwritablePathRaisesAndEndsTheDocument) {
  TPrinter& p = Printer();
  p.SetDpi(10);
  p.SetOutputPath(Path("missing/dir/out.png"));
  p.BeginDoc();
  EXPECT_THROW(p.EndDoc(), EFileError);
  EXPECT_FALSE(p.Printing());
  p.SetDpi(100000);  // clamped to what a page bitmap can hold
  EXPECT_LE(p.PageHeight(), TBitmap::kMaxSide);
  EXPECT_LE(static_cast<int64_t>(p.PageWidth()) * p.PageHeight(), TBitmap::kMaxPixels);
}

// The output path may be a link or something that is not a regular file: a
// link is followed (and stays a link), a device is written through and its
// error reported; only a regular file is replaced, and keeps its permissions.
TEST_F(PrinterTest, OutputThroughLinksAndDevicesLeavesThemInPlace) {
  TPrinter& p = Printer();
  p.SetDpi(10);
  const auto printOnePage = [&](const std::string& path) {
    p.SetOutputPath(path);
    p.BeginDoc();
    p.Canvas().SetPixels(0, 0, clRed);
    p.EndDoc();
  };
  fs::create_directories(dir_ / "real");
  { std::FILE* f = std::fopen(Path("real/target.png").c_str(), "w"); std::fputs("old", f); std::fclose(f); }
  fs::create_symlink(dir_ / "real" / "target.png", dir_ / "link.png");
  printOnePage(Path("link.png"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  EXPECT_EQ(PngPixel(Path("real/target.png"), 0, 0), clRed);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);  // no leftovers

  // A relative link to a file not there yet: the file appears where it points.
  fs::create_symlink("real/new.png", dir_ / "dangling.png");
  printOnePage(Path("dangling.png"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.png"));
  EXPECT_EQ(PngPixel(Path("real/new.png"), 0, 0), clRed);

  // A regular file is replaced and keeps who may read it.
  fs::permissions(dir_ / "real" / "target.png", fs::perms::owner_read | fs::perms::owner_write);
  printOnePage(Path("real/target.png"));
  EXPECT_EQ(fs::status(dir_ / "real" / "target.png").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A directory is neither written into nor replaced.
  fs::create_directories(dir_ / "folder.png");
  p.SetOutputPath(Path("folder.png"));
  p.BeginDoc();
  EXPECT_THROW(p.EndDoc(), EFileError);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.png"));

  // A device that takes no bytes (a node like /dev/full, made here as only
  // root may): the error is reported and the node stays.
  if (::geteuid() == 0 && ::mknod(Path("full").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) {
    p.SetOutputPath(Path("full"));
    p.BeginDoc();
    try {
      p.EndDoc();
      ADD_FAILURE() << "a full device reported success";
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_character_file(dir_ / "full"));
    // One that takes them (like /dev/null) is written through.
    ASSERT_EQ(::mknod(Path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    printOnePage(Path("null"));
    EXPECT_TRUE(fs::is_character_file(dir_ / "null"));
  }
}

TEST(DeviceCaps, ScreenAndBitmapFacts) {
  HDC screen = ScreenDC();
  EXPECT_EQ(screen, ScreenDC());
  struct Case {
    int index, value;
  };
  for (const Case& c : {Case{LOGPIXELSX, 96}, Case{LOGPIXELSY, 96}, Case{ASPECTX, 36}, Case{ASPECTY, 36},
                        Case{ASPECTXY, 51}, Case{BITSPIXEL, 32}, Case{12345, 0}})
    EXPECT_EQ(GetDeviceCaps(screen, c.index), c.value) << c.index;
  EXPECT_GT(screen->TextWidth("abc"), 0);  // the screen measures text
  screen->TextOut(0, 0, "no pixels, no harm");

  TBitmap bmp(120, 45);
  HDC dc = bmp.Canvas().Handle();
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 120);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 45);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTY), GetDeviceCaps(dc, ASPECTX));
  bmp.Canvas().SetPixelsPerInch(150);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 150);
  EXPECT_EQ(bmp.Canvas().Font().PixelsPerInch(), 150);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
  EXPECT_EQ(SetTextAlign(dc, TA_BASELINE | TA_CENTER), TA_LEFT | TA_TOP);
  EXPECT_EQ(SetTextAlign(dc, 0), TA_BASELINE | TA_CENTER);
}

}  // namespace
}  // namespace zelk
