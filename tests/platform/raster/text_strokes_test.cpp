// Text kept as strokes beside a bitmap's pixels, to be drawn again at a
// screen's device resolution.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/raster/text_strokes.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Pixels;
using testing::WhiteBitmap;

// Keeping is process-wide: each test turns it on for itself only.
struct Keeping {
  explicit Keeping(bool on = true) { TTextStrokes::SetKeeping(on); }
  ~Keeping() { TTextStrokes::SetKeeping(false); }
};

struct TextCase {
  const char* what;
  uint32_t align;
  bool opaque;
};
const TextCase kTexts[] = {
    {"left top", TA_LEFT | TA_TOP, false},
    {"right", TA_RIGHT | TA_TOP, false},
    {"centre on the baseline", TA_CENTER | TA_BASELINE, false},
    {"bottom, on a solid cell", TA_LEFT | TA_BOTTOM, true},
};

void DrawText(TBitmap& b, const TextCase& c) {
  TCanvas& canvas = b.Canvas();
  canvas.Font().SetName("DejaVu Sans");
  canvas.Font().SetHeight(-13);
  canvas.Font().SetColor(clNavy);
  canvas.Brush().SetStyle(c.opaque ? bsSolid : bsClear);
  canvas.Brush().SetColor(clYellow);
  canvas.SetTextAlign(c.align);
  canvas.TextOut(40, 20, "Hg 8.5");
}

TEST(TextStrokes, KeepingChangesNoPixelAndRedrawsTheSamePixelsAtScaleOne) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.what);
    auto plain = WhiteBitmap(80, 40);
    DrawText(*plain, c);
    EXPECT_EQ(plain->TextStrokes(), nullptr);

    Keeping on;
    auto kept = WhiteBitmap(80, 40);
    DrawText(*kept, c);
    EXPECT_EQ(Pixels(*kept), Pixels(*plain));
    ASSERT_NE(kept->TextStrokes(), nullptr);
    const std::vector<TTextStroke>& strokes = kept->TextStrokes()->Current(*kept);
    ASSERT_EQ(strokes.size(), 1u);
    // Drawn again at the same resolution, the stroke is the text as drawn:
    // font, colour, place, alignment and cell all recorded.
    const auto again = StrokeAtScale(strokes[0], 1);
    EXPECT_EQ(Pixels(*again), strokes[0].Over);
    // Everything the text changed lies in the box.
    const TRect& box = strokes[0].Box;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x) {
        if (x < box.Left || x >= box.Right || y < box.Top || y >= box.Bottom) {
          ASSERT_EQ(kept->Canvas().Pixels(x, y), clWhite) << x << "," << y;
        }
      }
  }
}

TEST(TextStrokes, AtTwiceTheResolutionTheEdgesHaveShadesOfTheirOwn) {
  Keeping on;
  auto b = WhiteBitmap(80, 40);
  DrawText(*b, kTexts[0]);
  const TTextStroke stroke = b->TextStrokes()->Current(*b).at(0);
  const auto sharp = StrokeAtScale(stroke, 2);
  ASSERT_EQ(sharp->Width(), stroke.Box.Width() * 2);
  ASSERT_EQ(sharp->Height(), stroke.Box.Height() * 2);
  // Not 2 x 2 blocks of the picture: many blocks hold different pixels, and
  // the edges more shades than the picture's own.
  int mixedBlocks = 0;
  std::set<uint32_t> shades, ownShades(stroke.Over.begin(), stroke.Over.end());
  for (int y = 0; y + 1 < sharp->Height(); y += 2)
    for (int x = 0; x + 1 < sharp->Width(); x += 2) {
      const uint32_t p = sharp->ScanLine(y)[x];
      if (sharp->ScanLine(y)[x + 1] != p || sharp->ScanLine(y + 1)[x] != p || sharp->ScanLine(y + 1)[x + 1] != p)
        ++mixedBlocks;
    }
  for (int y = 0; y < sharp->Height(); ++y)
    for (int x = 0; x < sharp->Width(); ++x) shades.insert(sharp->ScanLine(y)[x]);
  EXPECT_GT(mixedBlocks, 20);
  EXPECT_GT(shades.size(), ownShades.size());
  // The ink stays where the text was: the margin rows are the background.
  for (int x = 0; x < sharp->Width(); ++x) {
    EXPECT_EQ(sharp->ScanLine(0)[x], TBitmap::ToPixel(clWhite));
    EXPECT_EQ(sharp->ScanLine(sharp->Height() - 1)[x], TBitmap::ToPixel(clWhite));
  }
}

TEST(TextStrokes, TextDrawnOverIsDroppedAndTheRestStays) {
  Keeping on;
  auto b = WhiteBitmap(80, 60);
  TCanvas& c = b->Canvas();
  c.Brush().SetStyle(bsClear);
  c.TextOut(2, 2, "first");
  c.TextOut(2, 30, "second");
  ASSERT_EQ(b->TextStrokes()->Current(*b).size(), 2u);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clRed);
  c.FillRect(Rect(0, 0, 5, 5));  // over the first only
  const std::vector<TTextStroke>& left = b->TextStrokes()->Current(*b);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Text, "second");
}

TEST(TextStrokes, FollowThePixelsIntoOtherBitmaps) {
  Keeping on;
  // Drawn on a bitmap that shows part of another: kept in the other's
  // coordinates.
  auto host = WhiteBitmap(100, 60);
  TBitmap part(50, 30);
  ASSERT_TRUE(part.ShowPartOf(*host, 30, 20));
  part.Canvas().Brush().SetStyle(bsClear);
  part.Canvas().TextOut(3, 4, "part");
  part.ShowOwnPixels();
  ASSERT_NE(host->TextStrokes(), nullptr);
  const TTextStroke inHost = host->TextStrokes()->Current(*host).at(0);
  EXPECT_EQ(inHost.RefX, 33);
  EXPECT_EQ(inHost.RefY, 24);
  EXPECT_EQ(Pixels(*StrokeAtScale(inHost, 1)), inHost.Over);

  // Drawn onto another bitmap: moved with the pixels, if wholly inside.
  auto target = WhiteBitmap(200, 100);
  target->Canvas().Draw(7, 5, *host);
  const TTextStroke drawn = target->TextStrokes()->Current(*target).at(0);
  EXPECT_EQ(drawn.Box.Left, inHost.Box.Left + 7);
  EXPECT_EQ(drawn.Box.Top, inHost.Box.Top + 5);
  auto cut = WhiteBitmap(200, 100);
  cut->Canvas().Draw(-40, 0, *host);
  EXPECT_TRUE(cut->TextStrokes() == nullptr || cut->TextStrokes()->Current(*cut).empty());

  // Text drawn over on the source stays behind.
  auto over = WhiteBitmap(100, 60);
  over->Canvas().Brush().SetStyle(bsClear);
  over->Canvas().TextOut(3, 4, "gone");
  over->Canvas().TextOut(3, 30, "kept");
  over->Canvas().Brush().SetStyle(bsSolid);
  over->Canvas().FillRect(Rect(0, 0, 10, 10));
  auto onto = WhiteBitmap(100, 60);
  onto->Canvas().Draw(0, 0, *over);
  ASSERT_EQ(onto->TextStrokes()->Current(*onto).size(), 1u);
  EXPECT_EQ(onto->TextStrokes()->Current(*onto)[0].Text, "kept");

  // Exchanged pixels take their text along.
  auto other = WhiteBitmap(100, 60);
  ASSERT_TRUE(other->ExchangePixels(*host));
  EXPECT_EQ(other->TextStrokes()->Current(*other).size(), 1u);
  EXPECT_TRUE(host->TextStrokes() == nullptr || host->TextStrokes()->Current(*host).empty());
}

TEST(TextStrokes, WhatIsKeptStaysBounded) {
  Keeping on;
  auto b = WhiteBitmap(1000, 200);
  TCanvas& c = b->Canvas();
  c.Brush().SetStyle(bsSolid);
  // Text larger than a stroke may be is left as drawn.
  c.Font().SetHeight(-150);
  c.TextOut(0, 0, "WWWWWW");
  EXPECT_TRUE(b->TextStrokes() == nullptr || b->TextStrokes()->Empty());
  // A picture repainted many times keeps its latest text, within the limit.
  c.Font().SetHeight(-40);
  for (int i = 0; i < 2000; ++i) c.TextOut(i % 10 * 90, 100, std::to_string(i % 10));
  int64_t pixels = 0;
  for (const TTextStroke& s : b->TextStrokes()->Current(*b)) pixels += int64_t{s.Box.Width()} * s.Box.Height();
  EXPECT_LE(pixels, TTextStrokes::kMaxPixels);
  EXPECT_GT(pixels, 0);
}

}  // namespace
}  // namespace zelk
