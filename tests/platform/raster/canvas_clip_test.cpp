// The clip rectangle: every primitive drawn with a clip rectangle gives
// exactly the pixels of the same drawing without one, cut to the rectangle;
// pixels outside keep the background, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Pixels;

constexpr int kW = 40, kH = 32;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A random background, so every written pixel shows.
std::unique_ptr<TBitmap> Noisy(uint32_t seed) {
  auto b = std::make_unique<TBitmap>(kW, kH);
  std::mt19937 rng(seed);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) b->ScanLine(y)[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
  return b;
}

struct TPrimitive {
  std::string name;
  std::function<void(TCanvas&)> draw;
};

void ThinPen(TCanvas& c, TPenStyle style, TPenMode mode = pmCopy, int width = 1) {
  c.Pen().SetColor(clRed);
  c.Pen().SetStyle(style);
  c.Pen().SetMode(mode);
  c.Pen().SetWidth(width);
  c.Brush().SetColor(clYellow);
  c.Brush().SetStyle(bsSolid);
}

std::vector<TPoint> ZigZag(int n) {
  std::vector<TPoint> pts;
  for (int i = 0; i < n; ++i) pts.push_back(TPoint{-3 + i / 7, (i * 37) % 41 - 4});
  return pts;
}

std::vector<TPrimitive> Primitives() {
  std::vector<TPrimitive> p;
  p.push_back({"pixel", [](TCanvas& c) {
                 for (int i = 0; i < 60; ++i) c.SetPixels(i * 7 % 45 - 2, i * 11 % 37 - 2, clRed);
               }});
  p.push_back({"pixel pattern", [](TCanvas& c) {
                 const TPoint offs[] = {{-1, -1}, {0, 0}, {1, 1}, {1, -1}, {-1, 1}};
                 for (int i = 0; i < 30; ++i) c.SetPixels(TPoint{i * 13 % 43 - 1, i * 5 % 35 - 1}, offs, clBlue);
               }});
  for (const bool fast : {true, false})
    for (const int count : {12, 2000}) {  // direct stamps, and enough for the occupancy mask
      p.push_back({"stamps " + std::to_string(count) + (fast ? " fast" : " plain"), [fast, count](TCanvas& c) {
                     c.SetFastPaths(fast);
                     const TPoint offs[] = {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}};
                     std::vector<TPoint> origins;
                     std::mt19937 rng(7);
                     for (int i = 0; i < count; ++i)
                       origins.push_back(TPoint{static_cast<int32_t>(rng() % 50) - 5, static_cast<int32_t>(rng() % 42) - 5});
                     origins.push_back(TPoint{kMin, kMax});
                     c.StampPixels(origins, offs, clGreen);
                   }});
    }
  struct TLineCase {
    const char* name;
    TPenStyle style;
    TPenMode mode;
    int width;
  };
  const TLineCase pens[] = {{"solid", psSolid, pmCopy, 1}, {"xor", psSolid, pmXor, 1},
                            {"dash", psDash, pmCopy, 1},   {"dot xor", psDot, pmXor, 1},
                            {"wide 3", psSolid, pmCopy, 3}, {"wide 4 xor", psSolid, pmXor, 4}};
  const TRect segs[] = {{2, 3, 37, 28}, {-5, 30, 45, 1}, {20, -7, 21, 40}, {kMin, kMin, kMax, kMax},
                        {kMin, 12, kMax, 13}, {-1000000, 900000, 1000000, -900000}, {39, 0, 0, 31}};
  for (const TLineCase& pen : pens) {
    p.push_back({std::string("lines ") + pen.name, [pen, segs](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   for (const TRect& s : segs) {
                     c.MoveTo(s.Left, s.Top);
                     c.LineTo(s.Right, s.Bottom);
                   }
                 }});
    p.push_back({std::string("polyline ") + pen.name, [pen](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   const std::vector<TPoint> pts = ZigZag(300);
                   c.Polyline(pts);
                 }});
    p.push_back({std::string("rectangle ") + pen.name, [pen](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   c.Rectangle(3, 4, 33, 27);
                   c.Rectangle(-20, 10, 60, 20);
                 }});
    p.push_back({std::string("ellipse ") + pen.name, [pen](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   c.Ellipse(2, 1, 37, 30);
                   c.Ellipse(-30, -10, 25, 45);
                 }});
    p.push_back({std::string("arc ") + pen.name, [pen](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   c.Arc(2, 1, 37, 30, 40, 0, 0, 31);
                 }});
    p.push_back({std::string("polygon ") + pen.name, [pen](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   c.Brush().SetStyle(bsDiagCross);
                   const TPoint pts[] = {{1, 2}, {38, 6}, {20, 35}, {-8, 20}, {kMax, 15}};
                   c.Polygon(pts);
                 }});
  }
  p.push_back({"inside frame", [](TCanvas& c) {
                 ThinPen(c, psInsideFrame, pmCopy, 5);
                 c.Rectangle(5, 5, 35, 29);
               }});
  p.push_back({"fill rect hatched", [](TCanvas& c) {
                 c.Brush().SetColor(clNavy);
                 c.Brush().SetStyle(bsCross);
                 c.FillRect(Rect(-3, 2, 41, 30));
                 c.Brush().SetStyle(bsSolid);
                 c.FillRect(Rect(kMin, 20, kMax, 25));
               }});
  p.push_back({"text", [](TCanvas& c) {
                 c.Brush().SetColor(clYellow);
                 c.Brush().SetStyle(bsSolid);
                 c.Font().SetColor(clBlack);
                 c.Font().SetHeight(-14);
                 c.Font().SetStyle(TFontStyles{fsUnderline});
                 c.TextOut(-4, 2, "Wg12");
                 c.Brush().SetStyle(bsClear);
                 c.TextOut(8, 16, "Hx");
               }});
  p.push_back({"picture copies", [](TCanvas& c) {
                 TBitmap pic(9, 7);
                 for (int y = 0; y < 7; ++y)
                   for (int x = 0; x < 9; ++x) pic.ScanLine(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 0x1F0000 + y * 0x2F);
                 c.Draw(-2, 3, pic);
                 c.Draw(30, 20, pic);
                 c.StretchDraw(Rect(5, 10, 37, 31), pic);
                 c.StretchDraw(Rect(20, 2, 2, 12), pic);  // mirrored
               }});
  // Copies from the canvas itself read what the clip let through before, so
  // they come first.
  p.push_back({"copies from itself", [](TCanvas& c) {
                 c.CopyRect(Rect(0, 0, 20, 16), c, Rect(10, 8, 30, 24));
                 c.CopyRect(Rect(36, 30, 4, 2), c, Rect(22, 18, 38, 30));  // mirrored, from pixels the first copy left
               }});
  return p;
}

TEST(CanvasClip, EveryPrimitiveDrawsTheUnclippedPixelsInsideTheRectangleOnly) {
  const TRect clips[] = {
      {5, 7, 31, 26},   {-10, -5, 20, 15}, {17, 13, 18, 14},    {0, 0, kW, kH}, {-100, -100, 1000, 1000},
      {kMin, kMin, kMax, kMax}, {50, 50, 60, 60}, {10, 10, 10, 20}, {20, 20, 10, 10}, {kMin, 3, kMin + 5, 9},
  };
  for (const TPrimitive& prim : Primitives()) {
    for (const TRect& clip : clips) {
      SCOPED_TRACE(::testing::Message() << prim.name << " clipped to (" << clip.Left << ", " << clip.Top
                                        << ")-(" << clip.Right << ", " << clip.Bottom << ")");
      auto background = Noisy(3), whole = Noisy(3), clipped = Noisy(3);
      prim.draw(whole->Canvas());
      clipped->Canvas().SetClipRect(clip);
      prim.draw(clipped->Canvas());
      std::vector<uint32_t> expected = Pixels(*background);
      int inside = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom) {
            expected[static_cast<size_t>(y * kW + x)] = whole->ScanLine(y)[x];
            ++inside;
          }
      const std::vector<uint32_t> got = Pixels(*clipped);
      int wrong = 0, firstX = -1, firstY = -1;
      for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i] && wrong++ == 0) {
          firstX = static_cast<int>(i % kW);
          firstY = static_cast<int>(i / kW);
        }
      EXPECT_EQ(wrong, 0) << "first wrong pixel (" << firstX << ", " << firstY << "), " << inside << " inside";
    }
  }
}

TEST(CanvasClip, TheDrawingChangesPixelsAtAll) {
  // Guards the table above: each primitive must leave a mark on the
  // unclipped bitmap, or the comparison would prove nothing.
  for (const TPrimitive& prim : Primitives()) {
    SCOPED_TRACE(prim.name);
    auto background = Noisy(3), whole = Noisy(3);
    prim.draw(whole->Canvas());
    EXPECT_NE(Pixels(*whole), Pixels(*background));
  }
}

TEST(CanvasClip, ScopesNarrowAndGiveTheOuterRectangleBack) {
  TBitmap b(20, 10);
  TCanvas& c = b.Canvas();
  EXPECT_FALSE(c.HasClipRect());
  EXPECT_EQ(c.ClipRect(), Rect(0, 0, 20, 10));
  {
    TClipScope outer(c, Rect(2, 1, 15, 9));
    EXPECT_EQ(c.ClipRect(), Rect(2, 1, 15, 9));
    {
      TClipScope inner(c, Rect(5, -4, 30, 6));
      EXPECT_EQ(c.ClipRect(), Rect(5, 1, 15, 6));
    }
    EXPECT_EQ(c.ClipRect(), Rect(2, 1, 15, 9));
  }
  EXPECT_FALSE(c.HasClipRect());
  c.SetClipRect(Rect(1, 1, 3, 3));
  c.ClearClipRect();
  EXPECT_FALSE(c.HasClipRect());
}

TEST(CanvasClip, ReadingPixelsIsNotClipped) {
  auto b = testing::WhiteBitmap(6, 6);
  b->Canvas().SetPixels(4, 4, clRed);
  b->Canvas().SetClipRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(b->Canvas().Pixels(4, 4), clRed);
  b->Canvas().SetPixels(5, 5, clRed);
  EXPECT_EQ(b->Canvas().Pixels(5, 5), clWhite);
}

}  // namespace
}  // namespace zelk
