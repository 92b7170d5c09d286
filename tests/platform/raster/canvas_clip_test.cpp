// The clip rectangle: every primitive drawn with a clip rectangle gives
// exactly the pixels of the same drawing without one, cut to the rectangle;
// pixels outside keep the background, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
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

// Bitmap size that Noisy, the clip table and the index arithmetic y * kW + x below share.
constexpr int kW = 40, kH = 32;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A random background, so every written pixel shows.
std::unique_ptr<TBitmap> Noisy(uint32_t seed) {
  // The same seed gives the same pixels each time. The tests rely on this when they call Noisy(3)
  // several times to get equal starting bitmaps.
  auto b = std::make_unique<TBitmap>(kW, kH);
  std::mt19937 rng(seed);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) b->ScanLine(y)[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
  return b;
}

// A named drawing. It is run on several canvases and must do the same on each, so the lambdas
// capture by value and seed any random generator inside the call.
struct TPrimitive {
  std::string name;
  std::function<void(TCanvas&)> draw;
};

// Sets the whole pen and a solid yellow brush, so shapes are filled and the result does not depend
// on earlier state. The width goes up to 5 in the callers.
void ThinPen(TCanvas& c, TPenStyle style, TPenMode mode = pmCopy, int width = 1) {
  c.Pen().SetColor(clRed);
  c.Pen().SetStyle(style);
  c.Pen().SetMode(mode);
  c.Pen().SetWidth(width);
  c.Brush().SetColor(clYellow);
  c.Brush().SetStyle(bsSolid);
}

// Seven points in a row share a column. With n = 300, x runs from -3 to 39 and y stays within -4
// to 36, so the chain leaves the bitmap on the left, at the top and at the bottom.
std::vector<TPoint> ZigZag(int n) {
  std::vector<TPoint> pts;
  for (int i = 0; i < n; ++i) pts.push_back(TPoint{-3 + i / 7, (i * 37) % 41 - 4});
  return pts;
}

// Builds the table that the clip tests and the part test share. Each entry must draw something
// visible on a kW x kH bitmap, which TheDrawingChangesPixelsAtAll checks.
std::vector<TPrimitive> Primitives() {
  std::vector<TPrimitive> p;
  p.push_back({"pixel", [](TCanvas& c) {
                 // x covers -2 to 42 and y covers -2 to 34, so some pixels miss the bitmap on each
                 // side even without a clip rectangle.
                 for (int i = 0; i < 60; ++i) c.SetPixels(i * 7 % 45 - 2, i * 11 % 37 - 2, clRed);
               }});
  p.push_back({"pixel pattern", [](TCanvas& c) {
                 const TPoint offs[] = {{-1, -1}, {0, 0}, {1, 1}, {1, -1}, {-1, 1}};
                 // The offsets form a diagonal cross around each origin. Origins at -1 or beyond
                 // the right edge leave part of the cross outside.
                 for (int i = 0; i < 30; ++i) c.SetPixels(TPoint{i * 13 % 43 - 1, i * 5 % 35 - 1}, offs, clBlue);
               }});
  for (const bool fast : {true, false})
    for (const int count : {12, 2000}) {  // direct stamps, and enough for the occupancy mask
      p.push_back({"stamps " + std::to_string(count) + (fast ? " fast" : " plain"), [fast, count](TCanvas& c) {
                     // The setting goes to the clipped and the unclipped canvas alike, so each
                     // entry compares clipping alone, once per drawing path.
                     c.SetFastPaths(fast);
                     // An upright cross of nine pixels, two long in each direction, with the
                     // centre listed once.
                     const TPoint offs[] = {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}};
                     std::vector<TPoint> origins;
                     // Seeded inside the lambda: a generator kept between calls would give the
                     // second canvas other origins.
                     std::mt19937 rng(7);
                     // Origins fall from -5 to 44 and from -5 to 36. The cast comes before the
                     // subtraction because rng() is unsigned and 3 - 5 would wrap round.
                     for (int i = 0; i < count; ++i)
                       origins.push_back(TPoint{static_cast<int32_t>(rng() % 50) - 5, static_cast<int32_t>(rng() % 42) - 5});
                     // An origin at the ends of the range: adding offset -2 to kMin or +2 to kMax
                     // does not fit in 32 bits. It must leave no pixel.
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
  // Covers dashes, odd and even widths, and xor. Xor shows a pixel written twice, because the
  // second write takes the first one back.
  const TLineCase pens[] = {{"solid", psSolid, pmCopy, 1}, {"xor", psSolid, pmXor, 1},
                            {"dash", psDash, pmCopy, 1},   {"dot xor", psDot, pmXor, 1},
                            {"wide 3", psSolid, pmCopy, 3}, {"wide 4 xor", psSolid, pmXor, 4}};
  // These are segments, not rectangles: Left, Top is the start and Right, Bottom the end, so {39,
  // 0, 0, 31} runs from right to left. From kMin to kMax the difference no longer fits in int32_t.
  const TRect segs[] = {{2, 3, 37, 28}, {-5, 30, 45, 1}, {20, -7, 21, 40}, {kMin, kMin, kMax, kMax},
                        {kMin, 12, kMax, 13}, {-1000000, 900000, 1000000, -900000}, {39, 0, 0, 31}};
  for (const TLineCase& pen : pens) {
    // Capturing segs by value copies the whole array into the closure. It has to, since the lambda
    // runs after Primitives has returned.
    p.push_back({std::string("lines ") + pen.name, [pen, segs](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   for (const TRect& s : segs) {
                     c.MoveTo(s.Left, s.Top);
                     c.LineTo(s.Right, s.Bottom);
                   }
                 }});
    p.push_back({std::string("polyline ") + pen.name, [pen](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   // Runs of seven points in one column give the canvas's polyline shortcut
                   // something to leave out, and the clip rectangle must not change the outcome.
                   const std::vector<TPoint> pts = ZigZag(300);
                   c.Polyline(pts);
                 }});
    p.push_back({std::string("rectangle ") + pen.name, [pen](TCanvas& c) {
                   ThinPen(c, pen.style, pen.mode, pen.width);
                   // The first rectangle lies inside the bitmap. The second has its left and right
                   // sides outside, so just its horizontal edges and its filling show.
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
                   // Must follow ThinPen, which sets the brush back to solid.
                   c.Brush().SetStyle(bsDiagCross);
                   // The last vertex lies at the far right end of the range, so two edges run out
                   // of the bitmap and the filling between them has to be cut at its border.
                   const TPoint pts[] = {{1, 2}, {38, 6}, {20, 35}, {-8, 20}, {kMax, 15}};
                   c.Polygon(pts);
                 }});
  }
  p.push_back({"inside frame", [](TCanvas& c) {
                 // With a pen of 5 pixels, a clip such as (5, 7)-(31, 26) cuts through the frame
                 // itself and not just between frame and filling.
                 ThinPen(c, psInsideFrame, pmCopy, 5);
                 c.Rectangle(5, 5, 35, 29);
               }});
  p.push_back({"fill rect hatched", [](TCanvas& c) {
                 c.Brush().SetColor(clNavy);
                 c.Brush().SetStyle(bsCross);
                 c.FillRect(Rect(-3, 2, 41, 30));
                 // The solid band covers rows 20 to 24 of the hatching. Its width, kMax - kMin,
                 // does not fit in int32_t.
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
                 // Each of the 63 pixels gets a colour of its own, so a row or column read from
                 // the wrong place shows. The largest sum stays below 0x1000000 and leaves the top
                 // byte at 0xFF.
                 for (int y = 0; y < 7; ++y)
                   for (int x = 0; x < 9; ++x) pic.ScanLine(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 0x1F0000 + y * 0x2F);
                 c.Draw(-2, 3, pic);
                 c.Draw(30, 20, pic);
                 // 9 columns are stretched to 32, which is no whole factor. The clip rectangle
                 // must not shift which source column a target pixel reads.
                 c.StretchDraw(Rect(5, 10, 37, 31), pic);
                 c.StretchDraw(Rect(20, 2, 2, 12), pic);  // mirrored
               }});
  // Copies from the canvas itself read what the clip let through before, so
  // they come first.
  p.push_back({"copies from itself", [](TCanvas& c) {
                 // Writes columns 0 to 19 and rows 0 to 15. The second copy reads from column 22
                 // and row 18 on, where both bitmaps still hold the background. Were the areas to
                 // overlap, the clipped canvas would read other pixels than the whole one and the
                 // comparison would fail without a clipping error.
                 c.CopyRect(Rect(0, 0, 20, 16), c, Rect(10, 8, 30, 24));
                 c.CopyRect(Rect(36, 30, 4, 2), c, Rect(22, 18, 38, 30));  // mirrored, from pixels the first copy left
               }});
  return p;
}

// Builds the expected pixels from the background and the unclipped drawing, then compares the
// whole bitmap, so both a missing pixel inside and a stray one outside are found.
TEST(CanvasClip, EveryPrimitiveDrawsTheUnclippedPixelsInsideTheRectangleOnly) {
  // Right and Bottom are exclusive: {17, 13, 18, 14} is a single pixel. {10, 10, 10, 20} is empty,
  // and the reversed {20, 20, 10, 10} counts as empty too, not as swapped corners.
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
      // Starts as pure background, so whatever the loop does not replace must have stayed
      // untouched.
      std::vector<uint32_t> expected = Pixels(*background);
      int inside = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom) {
            // Pixels gives the rows one after another without gaps, so pixel (5, 1) is at index
            // 45.
            expected[static_cast<size_t>(y * kW + x)] = whole->ScanLine(y)[x];
            ++inside;
          }
      const std::vector<uint32_t> got = Pixels(*clipped);
      int wrong = 0, firstX = -1, firstY = -1;
      // The increment in the condition counts each differing pixel, while the body runs for the
      // first alone. Index 45 is reported as (5, 1).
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
  // Without a clip rectangle ClipRect still answers, with the whole bitmap. HasClipRect tells the
  // two states apart.
  EXPECT_FALSE(c.HasClipRect());
  EXPECT_EQ(c.ClipRect(), Rect(0, 0, 20, 10));
  {
    TClipScope outer(c, Rect(2, 1, 15, 9));
    EXPECT_EQ(c.ClipRect(), Rect(2, 1, 15, 9));
    {
      // The inner scope can narrow but not widen: (2, 1)-(15, 9) cut with (5, -4)-(30, 6) gives
      // (5, 1)-(15, 6).
      TClipScope inner(c, Rect(5, -4, 30, 6));
      EXPECT_EQ(c.ClipRect(), Rect(5, 1, 15, 6));
    }
    EXPECT_EQ(c.ClipRect(), Rect(2, 1, 15, 9));
  }
  // The end of the outer scope restores having no clip rectangle at all, not one of the bitmap's
  // size.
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
  // The write outside the clip is dropped, and the read that follows returns the untouched white
  // and not a refusal.
  b->Canvas().SetPixels(5, 5, clRed);
  EXPECT_EQ(b->Canvas().Pixels(5, 5), clWhite);
}

// --- Bitmaps that show part of another -----------------------------------------

// A noisy host with a kW x kH part at (7, 9) shown by `part`.
struct TShownPart {
  // At (7, 9) the host keeps 7 columns on the left, 12 on the right, 9 rows above and 4 below. It
  // is declared before the part, so the part is destroyed first, while the host still exists.
  std::unique_ptr<TBitmap> host = std::make_unique<TBitmap>(kW + 19, kH + 13);
  TBitmap part{kW, kH};
  TShownPart() {
    std::mt19937 rng(11);
    for (int y = 0; y < host->Height(); ++y)
      for (int x = 0; x < host->Width(); ++x) host->ScanLine(y)[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
    // This goes to the part's own pixels. After ShowPartOf the part shows the host's noise, so the
    // same picture is drawn again, now into the host.
    part.Canvas().Draw(0, 0, *Noisy(3));
    // The ASSERT macros cannot be used in a constructor, so a refusal is recorded and construction
    // goes on.
    EXPECT_TRUE(part.ShowPartOf(*host, 7, 9));
    part.Canvas().Draw(0, 0, *Noisy(3));
  }
};

TEST(BitmapPart, EveryPrimitiveDrawsAsOnABitmapOfItsOwn) {
  const TRect clips[] = {{5, 7, 31, 26}, {-10, -5, 20, 15}, {kMin, kMin, kMax, kMax}};
  for (const TPrimitive& prim : Primitives()) {
    // 0 stands for no clip rectangle; 1 to 3 pick clips[clipped - 1].
    for (int clipped = 0; clipped <= 3; ++clipped) {
      SCOPED_TRACE(::testing::Message() << prim.name << " clip " << clipped);
      auto own = Noisy(3);
      TShownPart shown;
      // Taken after the constructor has drawn into the host, so later differences come from the
      // primitive alone.
      const std::vector<uint32_t> hostBefore = Pixels(*shown.host);
      if (clipped > 0) {
        own->Canvas().SetClipRect(clips[clipped - 1]);
        shown.part.Canvas().SetClipRect(clips[clipped - 1]);
      }
      prim.draw(own->Canvas());
      prim.draw(shown.part.Canvas());
      EXPECT_EQ(Pixels(shown.part), Pixels(*own));
      // Around the part the host keeps every pixel.
      const std::vector<uint32_t> hostAfter = Pixels(*shown.host);
      int changedOutside = 0;
      for (int y = 0; y < shown.host->Height(); ++y)
        for (int x = 0; x < shown.host->Width(); ++x) {
          const bool inside = x >= 7 && x < 7 + kW && y >= 9 && y < 9 + kH;
          // Uses the host's width of 59, not kW. Rows of the part lie that far apart in the host.
          const size_t i = static_cast<size_t>(y * shown.host->Width() + x);
          if (!inside && hostAfter[i] != hostBefore[i]) ++changedOutside;
        }
      EXPECT_EQ(changedOutside, 0);
    }
  }
}

TEST(BitmapPart, CopiesBetweenPartAndHostReadTheOriginalPixels) {
  TShownPart shown;
  // ownHost and ownPart are separate copies whose pixels do not overlap, so the same Draw calls on
  // them give the reference result.
  TBitmap ownHost;
  ownHost.Assign(*shown.host);
  TBitmap ownPart;
  ownPart.Assign(shown.part);  // a copy of what the part shows
  EXPECT_EQ(Pixels(ownPart), Pixels(shown.part));
  // The host drawn onto its own part, shifted: the overlapping source is read
  // before it is written.
  shown.part.Canvas().Draw(-3, -2, *shown.host);
  // Part pixel (x, y) is host pixel (x + 7, y + 9) and receives host pixel (x + 3, y + 2). The
  // source lies 7 rows above its target, so a plain copy from the top down would read rows it had
  // already written.
  ownPart.Canvas().Draw(-3, -2, ownHost);
  EXPECT_EQ(Pixels(shown.part), Pixels(ownPart));
  // And the part onto its host.
  ownHost.Canvas().Draw(0, 0, *shown.host);
  // ownPart equals shown.part here. The target at (10, 12) overlaps the part at (7, 9), this time
  // with the part as source.
  ownHost.Canvas().Draw(10, 12, ownPart);
  shown.host->Canvas().Draw(10, 12, shown.part);
  EXPECT_EQ(Pixels(*shown.host), Pixels(ownHost));
}

TEST(BitmapPart, RefusedOutsideTheHostAndLeftBySizeChanges) {
  TBitmap host(20, 10), part(8, 4), other(8, 4);
  EXPECT_FALSE(part.ShowPartOf(host, 13, 0));   // one column beyond
  EXPECT_FALSE(part.ShowPartOf(host, 0, 7));
  EXPECT_FALSE(part.ShowPartOf(host, -1, 0));
  EXPECT_FALSE(part.ShowPartOf(part, 0, 0));
  // The last position that fits: 12 + 8 = 20 and 6 + 4 = 10.
  ASSERT_TRUE(part.ShowPartOf(host, 12, 6));
  EXPECT_FALSE(other.ShowPartOf(part, 0, 0));  // a part has no parts
  EXPECT_TRUE(part.SharesPixelsWith(host));
  // The stride is the host's width while the part shows it, so rows must be stepped by Stride and
  // not by the part's width of 8.
  EXPECT_EQ(part.Stride(), 20);
  // Part pixel (7, 3) is host pixel (19, 9), the host's last one.
  part.Canvas().SetPixels(7, 3, clRed);
  EXPECT_EQ(host.Canvas().Pixels(19, 9), clRed);
  // Same size: still the part. Another size: pixels of its own, with what it
  // showed kept where the sizes overlap; the host no longer follows.
  part.SetSize(8, 4);
  EXPECT_TRUE(part.ShowsPartOf(host));
  part.SetSize(9, 5);
  EXPECT_FALSE(part.ShowsPartOf(host));
  EXPECT_EQ(part.Stride(), 9);
  EXPECT_EQ(part.Canvas().Pixels(7, 3), clRed);
  // Column 8 and row 4 are new after the size change and come up white.
  EXPECT_EQ(part.Canvas().Pixels(8, 4), clWhite);
  part.Canvas().SetPixels(0, 0, clBlue);
  EXPECT_EQ(host.Canvas().Pixels(12, 6), clWhite);
  // Back to its own pixels without a size change: they are as they were.
  TBitmap own(3, 3);
  own.Canvas().SetPixels(1, 1, clGreen);
  ASSERT_TRUE(own.ShowPartOf(host, 0, 0));
  EXPECT_EQ(own.Canvas().Pixels(1, 1), clWhite);
  own.ShowOwnPixels();
  EXPECT_EQ(own.Canvas().Pixels(1, 1), clGreen);
}

TEST(BitmapExchange, DrawMovingHandsThePictureOverOrCopiesIt) {
  auto picture = Noisy(5), old = Noisy(6);
  const std::vector<uint32_t> want = Pixels(*picture), was = Pixels(*old);
  TBitmap shown(kW, kH);
  // Drawn before OnChange is set, so it is not counted.
  shown.Canvas().Draw(0, 0, *old);
  int changes = 0;
  shown.Canvas().OnChange = [&] { ++changes; };
  EXPECT_TRUE(shown.Canvas().DrawMoving(*picture));
  EXPECT_EQ(Pixels(shown), want);
  EXPECT_EQ(Pixels(*picture), was);  // the old picture, to be drawn over
  EXPECT_EQ(changes, 1);
  // A clip rectangle, another size or a part of a bitmap: copied, as Draw.
  const auto copied = [&](TBitmap& target, TBitmap& source) {
    TBitmap expected;
    expected.Assign(target);
    // The clip rectangle is set on the copy as well, so the reference Draw is cut in the same way.
    if (target.Canvas().HasClipRect()) expected.Canvas().SetClipRect(target.Canvas().ClipRect());
    expected.Canvas().Draw(0, 0, source);
    const std::vector<uint32_t> sourceBefore = Pixels(source);
    EXPECT_FALSE(target.Canvas().DrawMoving(source));
    EXPECT_EQ(Pixels(target), Pixels(expected));
    EXPECT_EQ(Pixels(source), sourceBefore);
  };
  shown.Canvas().SetClipRect(Rect(2, 2, 9, 9));
  // The temporary bitmap lives until the end of this statement, which is long enough for the
  // reference that copied takes.
  copied(shown, *Noisy(7));
  // Must be cleared, or the next case would be copied because of the clip and not because of its
  // size.
  shown.Canvas().ClearClipRect();
  TBitmap small(kW - 1, kH);
  copied(shown, small);
  TShownPart part;
  copied(shown, part.part);
  TBitmap host(kW + 1, kH + 1), view(kW, kH);
  // The target is now the part: its pixels belong to the host and cannot be handed over.
  ASSERT_TRUE(view.ShowPartOf(host, 1, 1));
  copied(view, *Noisy(8));
}

TEST(CanvasFill, AroundAHoleEqualsTheWholeFillWithTheHoleLeftAlone) {
  // The last box has its corners swapped.
  const TRect boxes[] = {{0, 0, kW, kH}, {3, 2, 35, 30}, {-5, -5, 100, 100}, {kMin, kMin, kMax, kMax}, {30, 20, 2, 3}};
  // Among the holes are one that covers the whole bitmap, an empty one, one beyond the bitmap, a
  // band of full width and one with swapped corners.
  const TRect holes[] = {{10, 8, 30, 20}, {0, 0, kW, kH},   {-10, 5, 15, 12}, {25, -3, 60, 40},
                         {5, 5, 5, 9},    {50, 50, 60, 60}, {0, 4, kW, 9},    {30, 20, 10, 8}};
  // With the hatched brush the pieces around the hole must also keep the pattern in step with a
  // single fill, which a solid colour cannot show.
  for (const TBrushStyle style : {bsSolid, bsDiagCross}) {
    for (const bool clipped : {false, true}) {
      for (const TRect& box : boxes) {
        for (const TRect& hole : holes) {
          SCOPED_TRACE(::testing::Message() << "style " << style << " clipped " << clipped << " box (" << box.Left
                                            << ", " << box.Top << ")-(" << box.Right << ", " << box.Bottom
                                            << ") hole (" << hole.Left << ", " << hole.Top << ")-(" << hole.Right
                                            << ", " << hole.Bottom << ")");
          auto around = Noisy(4), whole = Noisy(4), background = Noisy(4);
          for (TBitmap* b : {around.get(), whole.get()}) {
            b->Canvas().Brush().SetColor(clNavy);
            b->Canvas().Brush().SetStyle(style);
            if (clipped) b->Canvas().SetClipRect(Rect(2, 3, 37, 29));
          }
          around->Canvas().FillRectAround(box, hole);
          whole->Canvas().FillRect(box);
          // A hole with swapped corners is put in order, unlike a reversed clip rectangle: {30,
          // 20, 10, 8} means the same hole as {10, 8, 30, 20}.
          const int hl = std::min(hole.Left, hole.Right), hr = std::max(hole.Left, hole.Right);
          const int ht = std::min(hole.Top, hole.Bottom), hb = std::max(hole.Top, hole.Bottom);
          // Puts the background back inside the hole, limited to the bitmap: {25, -3, 60, 40}
          // restores columns 25 to 39 and rows 0 to 31. With a clip this also holds, as pixels
          // outside it were background already.
          for (int y = std::max(ht, 0); y < std::min(hb, kH); ++y)
            for (int x = std::max(hl, 0); x < std::min(hr, kW); ++x) whole->ScanLine(y)[x] = background->ScanLine(y)[x];
          EXPECT_EQ(Pixels(*around), Pixels(*whole));
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelk
