// The item renderer, a row per case, on a 270 x 200 chart whose area is
// 200 x 150 pixels: x 0..10 and y 0..7.5, 20 pixels per unit, drawn onto
// the chart-area bitmap at X0 = Y0 = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "chart/render/item_renderer.h"
#include "platform/numeric.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Inked;
using testing::PixelSet;
using testing::Pixels;
using testing::WhiteBitmap;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Maps world units to chart pixels the same way for any layer. World (2, 3) gives chart pixel (90,
// 110); taking off the left margin 50 and the top margin 20 leaves canvas (40, 90), the figure the
// cases below rely on. The y axis is flipped, so a larger world y lies higher up.
struct LinearSpace : TItemSpace {
  TPoint WorldToPixel(int32_t, double x, double y) const override {
    return {Round(50 + 20.0L * x), Round(170 - 20.0L * y)};
  }
  TLayerRanges LayerRanges(int32_t) const override { return {0, 10, 0, 7.5}; }
};

// The margins must agree with LinearSpace: 270 - 50 - 20 = 200 and 200 - 20 - 30 = 150 pixels at
// 20 per unit give exactly the ranges 10 and 7.5. Changing one of the two alone shifts the
// expected pixels.
TChartGeometry ChartFrame() {
  TChartGeometry f;
  f.Width = 270;
  f.Height = 200;
  f.MarginLeft = 50;
  f.MarginRight = 20;
  f.MarginTop = 20;
  f.MarginBottom = 30;
  return f;
}

// Builds a record with everything not named here at zero, so a test sets just the fields it is
// about. Layer must be 1, since layer 0 lies outside 1..16 and would hide the item. Pen and fill
// colours differ so that an outline can be told from its inside.
TixChartItem Item(uint8_t kind, double x, double y, double x2 = 0, double y2 = 0, uint8_t posMode = pmPixels) {
  TixChartItem it{};
  it.Kind = kind;
  it.PosX = x;
  it.PosY = y;
  it.Pos2X = x2;
  it.Pos2Y = y2;
  it.PosMode = posMode;
  it.Layer = 1;
  it.LineWidth = kind == ckText || kind == ckTextOffset ? 0 : 1;  // texts: 0 = ShortText
  it.Color = clBlack;
  it.FillColor = clRed;
  return it;
}

// Renders items onto a fresh white chart-area bitmap.
struct Pass {
  // The settings point at this member, so a Pass has to stay where it was constructed for as long
  // as it draws.
  LinearSpace space;
  TItemRenderer renderer;
  std::unique_ptr<TBitmap> bmp;
  TLongTextArray texts;
  bool blackWhite = false;
  // The default bitmap is one pixel larger each way than the 200 x 150 area. Ink on column 200 or
  // row 150, where world x = 10 and y = 0 fall, can therefore be seen.
  explicit Pass(int w = 201, int h = 151, TRenderSettings settings = {}, const TChartGeometry& frame = ChartFrame())
      : bmp(WhiteBitmap(w, h)) {
    settings.Space = &space;
    settings.Frame = frame;
    renderer.BeginPass(bmp->Canvas(), settings, 1, clWhite);
  }
  TCanvas& Canvas() { return bmp->Canvas(); }
  // Numbers the items from 0 in list order, starting again with each call. The Flush is part of
  // drawing: line targets are held back as a batch, and without it the pixels and the canvas pen
  // would lag behind the items.
  Pass& Draw(std::initializer_list<TixChartItem> items) {
    int i = 0;
    for (const TixChartItem& it : items) renderer.RenderItem(Canvas(), it, i++, false, texts, blackWhite, 0, 0);
    renderer.Flush(Canvas());
    return *this;
  }
  // The same steps for lists built at run time; a braced list of items picks the overload above.
  Pass& Draw(const std::vector<TixChartItem>& items) {
    int i = 0;
    for (const TixChartItem& it : items) renderer.RenderItem(Canvas(), it, i++, false, texts, blackWhite, 0, 0);
    renderer.Flush(Canvas());
    return *this;
  }
};

PixelSet BoxPixels(int x1, int y1, int x2, int y2) {  // inclusive
  PixelSet s;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) s.insert({x, y});
  return s;
}

// The same drawing done with plain canvas calls on a bitmap of equal size.
std::vector<uint32_t> Reference(int w, int h, const std::function<void(TCanvas&)>& draw) {
  // Pen and brush start with the colours that Item() gives, so a callback only has to set what its
  // case changes. The result holds the whole bitmap, which means that stray ink anywhere fails a
  // comparison.
  auto b = WhiteBitmap(w, h);
  b->Canvas().Pen().SetColor(clBlack);
  b->Canvas().Brush().SetColor(clRed);
  draw(b->Canvas());
  return Pixels(*b);
}

// Compares which pixels are inked, not their colours. Both corners belong to the figure, so a
// rectangle from 10 to 20 is 11 pixels wide, and swapping the corners must not change it.
TEST(ItemRenderer, BoxesCoverBothCornerPixels) {
  struct Case {
    const char* name;
    TixChartItem item;
    PixelSet inked;
  };
  TixChartItem pixelBox = Item(ckPixelBox, 5, 3.75, 0, 0, pmWorld);  // control (150, 95) -> canvas (100, 75)
  // The parameters are half extents around the control point: 100 - 3 to 100 + 3 and 75 - 2 to 75
  // + 2 give columns 97..103 and rows 73..77.
  pixelBox.ParamA = 3;
  pixelBox.ParamB = 2;
  TixChartItem hollow = Item(ckRect, 10, 10, 20, 20);
  hollow.Hollow = 1;
  const Case cases[] = {
      {"rect 11 x 11", Item(ckRect, 10, 10, 20, 20), BoxPixels(10, 10, 20, 20)},
      {"rect reversed corners", Item(ckRect, 20, 20, 10, 10), BoxPixels(10, 10, 20, 20)},
      {"rect on one pixel", Item(ckRect, 7, 8, 7, 8), {{7, 8}}},
      {"pixel box 7 x 5", pixelBox, BoxPixels(97, 73, 103, 77)},
      {"hollow rect keeps inside", hollow, [] {
         // Only the one-pixel ring remains: 121 pixels less the 81 inside.
         PixelSet s = BoxPixels(10, 10, 20, 20);
         for (const auto& p : BoxPixels(11, 11, 19, 19)) s.erase(p);
         return s;
       }()},
      // Corners (7, 12), (13, 8) grow to (7, 13), (14, 8): bars through (10, 10).
      {"cross", Item(ckCross, 10, 10, 3, 2), [] {
         PixelSet s;
         // A canvas line leaves out its end pixel. The upright bar from y 13 to y 8 thus inks
         // 9..13, and the level one from x 7 to x 14 inks 7..13.
         for (int y = 9; y <= 13; ++y) s.insert({10, y});
         for (int x = 7; x <= 13; ++x) s.insert({x, 10});
         return s;
       }()},
  };
  for (const Case& c : cases) {
    Pass p;
    p.Draw({c.item});
    EXPECT_EQ(Inked(*p.bmp), c.inked) << c.name;
  }
}

// A canvas line whose ends coincide inks nothing, because its end pixel is left out. These figures
// must still leave a visible dot.
TEST(ItemRenderer, DegenerateFiguresSetOnePixelInThePenColour) {
  for (uint8_t kind : {ckLine, ckRect, ckArrow, ckDoubleArrow, ckCross}) {
    // A cross reads its second pair as half extents, so 0, 0 shrinks it to a point; the other
    // kinds get there by repeating the first point.
    TixChartItem it = kind == ckCross ? Item(kind, 5, 6, 0, 0) : Item(kind, 5, 6, 5, 6);
    it.Color = clBlue;
    // A head size is set on purpose: an arrow without length must not grow a head around its
    // single pixel.
    it.ParamA = 10;
    Pass p;
    p.Draw({it});
    EXPECT_EQ(Inked(*p.bmp), (PixelSet{{5, 6}})) << "kind " << int(kind);
    EXPECT_EQ(p.Canvas().Pixels(5, 6), clBlue) << "kind " << int(kind);
  }
  // The framed rectangle differs from the kinds above: its dot takes the fill colour, neither the
  // black of the pen nor a frame colour, even though a raised frame is asked for.
  TixChartItem framed = Item(ckFramedRect, 5, 6, 5, 6);
  framed.FillColor = clLime;
  framed.FrameStyle = fsRaised;
  Pass p;
  p.Draw({framed});
  EXPECT_EQ(Inked(*p.bmp), (PixelSet{{5, 6}}));
  EXPECT_EQ(p.Canvas().Pixels(5, 6), clLime);
}

TEST(ItemRenderer, FramedRectFillsAndFramesInEachStyle) {
  struct Case {
    TFrameStyle style;
    // The pixels expected in the dark and light colours.
    std::function<bool(int x, int y)> dark, light;
  };
  const int L = 10, R = 30, T = 5, B = 20;
  // Lowered and raised share one geometry with the colours swapped. The left edge owns the corner
  // (10, 20), the top edge owns (10, 5), and the right and bottom edges own (30, 5) and (30, 20).
  // No pixel is claimed by both colours.
  const Case cases[] = {
      {fsNone, [](int, int) { return false; }, [](int, int) { return false; }},
      {fsLowered, [&](int x, int y) { return (x == L && y > T && y <= B) || (y == T && x >= L && x < R); },
       [&](int x, int y) { return (x == R && y >= T && y < B) || (y == B && x > L && x <= R); }},
      {fsRaised, [&](int x, int y) { return (x == R && y >= T && y < B) || (y == B && x > L && x <= R); },
       [&](int x, int y) { return (x == L && y > T && y <= B) || (y == T && x >= L && x < R); }},
  };
  for (const Case& c : cases) {
    // The corners come bottom left first, so the renderer has to sort them before it can tell top
    // from bottom.
    TixChartItem it = Item(ckFramedRect, L, B, R, T);
    it.FillColor = clLime;
    it.FrameColorDark = clNavy;
    it.FrameColorLight = clYellow;
    it.FrameStyle = c.style;
    Pass p;
    p.Draw({it});
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const TColor got = p.Canvas().Pixels(x, y);
        // The fill stops short of column R and row B, which only a frame colours. With fsNone they
        // stay white, so the filled part is 20 x 15 pixels.
        TColor want = (x >= L && x < R && y >= T && y < B) ? clLime : clWhite;
        if (c.dark(x, y)) want = clNavy;
        if (c.light(x, y)) want = clYellow;
        ASSERT_EQ(got, want) << "style " << int(c.style) << " at " << x << "," << y;
      }
  }
  // Embossed: two offset outlines, the light one drawn last.
  TixChartItem it = Item(ckFramedRect, L, B, R, T);
  it.FrameColorDark = clNavy;
  it.FrameColorLight = clYellow;
  it.FrameStyle = fsEmbossed;
  Pass p;
  p.Draw({it});
  // The four probes tell the two outlines apart by their corners: the light one runs from (10, 5)
  // to (29, 19), the dark one from (11, 6) to (30, 20).
  EXPECT_EQ(p.Canvas().Pixels(L, T), clYellow);
  EXPECT_EQ(p.Canvas().Pixels(L + 1, T + 1), clNavy);
  EXPECT_EQ(p.Canvas().Pixels(R, B), clNavy);
  EXPECT_EQ(p.Canvas().Pixels(R - 1, B - 1), clYellow);
}

TEST(ItemRenderer, ArrowHeadsAreTheSpecifiedTriangles) {
  for (bool two : {false, true}) {
    TixChartItem it = Item(two ? ckDoubleArrow : ckArrow, 10, 20, 110, 20);
    it.ParamA = 10;
    // With the fill as black as the pen, heads and shaft form one solid shape to compare with the
    // reference.
    it.FillColor = clBlack;
    Pass p(130, 40);
    p.Draw({it});
    const auto want = Reference(130, 40, [&](TCanvas& c) {
      c.Brush().SetColor(clBlack);
      c.MoveTo(10, 20);
      c.LineTo(110, 20);
      if (two) {
        const TPoint tail[3] = {{10, 20}, {19, 23}, {19, 17}};
        c.Polygon(tail);
      }
      // For ParamA = 10 the tip sits on the end point and the base lies 9 pixels behind it, 3
      // pixels to either side: x = 110 - 9 = 101, y = 17 and 23. The tail of the double arrow
      // mirrors this at x = 10 + 9 = 19.
      const TPoint head[3] = {{110, 20}, {101, 17}, {101, 23}};
      c.Polygon(head);
    });
    EXPECT_EQ(Pixels(*p.bmp), want) << (two ? "double" : "single");
  }
}

TEST(ItemRenderer, BarDepthFollowsTheAngle) {
  struct Case {
    int angle;
    int dx, dy;
  };
  // A depth of 10 at 45 degrees gives 10 * 0.707, rounded to 7, in both directions. Past 90
  // degrees only the horizontal part changes sign; the depth still goes up, which is negative y.
  for (const Case& c : {Case{45, 7, -7}, Case{135, -7, -7}}) {
    // World (2, 2)..(4, 5): canvas x 40..80, y 50..110.
    TixChartItem it = Item(ck3DBar, 2, 2, 4, 5, pmWorld);
    it.ParamA = c.angle;
    it.ParamB = 10;
    Pass p;
    p.Draw({it});
    const auto want = Reference(201, 151, [&](TCanvas& cv) {
      int x1 = 40, x2 = 80;
      const int y1 = 50, y2 = 110;
      // At 135 degrees the depth points left, so the side face hangs on the left edge. Swapping
      // the ends lets the same polygons serve both angles.
      if (c.angle > 90) std::swap(x1, x2);
      const TPoint top[4] = {{x1, y1}, {x1 + c.dx, y1 + c.dy}, {x2 + c.dx, y1 + c.dy}, {x2, y1}};
      cv.Polygon(top);
      const TPoint side[4] = {{x2 + c.dx, y1 + c.dy}, {x2, y1}, {x2, y2}, {x2 + c.dx, y2 + c.dy}};
      cv.Polygon(side);
      // The front is drawn last, so it covers the edges it shares with the top and side faces. The
      // + 1 is needed because Rectangle leaves out its right and bottom edges, while the bar
      // includes columns 40..80 and rows 50..110.
      cv.Rectangle(std::min(x1, x2), y1, std::max(x1, x2) + 1, y2 + 1);
    });
    EXPECT_EQ(Pixels(*p.bmp), want) << "angle " << c.angle;
  }
}

// A dash pattern starts afresh with each polyline, so the place where a long run is cut shows in
// the pixels. Two targets beyond the 199th are enough to reveal a cut elsewhere, or none at all.
TEST(ItemRenderer, LineBatchesRestartTheDashAtTarget199) {
  std::vector<TixChartItem> items = {Item(ckMoveTo, 0, 0)};
  std::vector<TPoint> pts = {{0, 0}};
  for (int k = 1; k <= 201; ++k) {
    const TPoint t{(k * 7) % 190, (k * 13) % 140};
    TixChartItem it = Item(ckLineTo, t.X, t.Y);
    it.PenStyle = psDash;
    items.push_back(it);
    pts.push_back(t);
  }
  Pass p;
  p.Draw(items);
  const auto want = Reference(201, 151, [&](TCanvas& c) {
    c.Pen().SetStyle(psDash);
    c.Polyline(std::span<const TPoint>(pts.data(), 200));        // start and targets 1..199
    // The second batch begins with target 199 again, the last point of the first one; otherwise
    // the segment from 199 to 200 would be missing.
    c.Polyline(std::span<const TPoint>(pts.data() + 199, 3));    // targets 199..201
  });
  EXPECT_EQ(Pixels(*p.bmp), want);
  EXPECT_EQ(p.renderer.CurrentPosition(), pts.back());
}

TEST(ItemRenderer, RelativeMovesCountFromTheLastPendingPoint) {
  std::vector<TixChartItem> items = {Item(ckMoveTo, 5, 5)};
  TPoint last{5, 5};
  // 250 targets are more than one batch holds, so the relative item that follows must count from
  // the end of the second batch, not from the first cut.
  for (int k = 1; k <= 250; ++k) {
    last = {5 + (k % 150), 5 + (k * 3) % 120};
    items.push_back(Item(ckLineTo, last.X, last.Y));
  }
  // Offsets are rounded to the nearest pixel: 7.4 becomes 7 and -3.6 becomes -4. Truncation would
  // give -3.
  items.push_back(Item(ckLineRel, 7.4, -3.6));
  Pass p;
  p.Draw(items);
  EXPECT_EQ(p.renderer.CurrentPosition(), (TPoint{last.X + 7, last.Y - 4}));
  // Once flushed, the canvas pen and the position kept by the renderer must agree.
  EXPECT_EQ(p.Canvas().PenPos(), (TPoint{last.X + 7, last.Y - 4}));
  // A relative move after pending points starts there too.
  Pass q;
  // The move starts at the pending target (50, 40) and leads to (55, 45). The line then runs to
  // (65, 45) and inks columns 55..64, which is why 64 is the last one probed.
  q.Draw({Item(ckMoveTo, 10, 10), Item(ckLineTo, 50, 40), Item(ckMoveRel, 5, 5), Item(ckLineRel, 10, 0)});
  EXPECT_EQ(q.renderer.CurrentPosition(), (TPoint{65, 45}));
  EXPECT_EQ(q.Canvas().Pixels(55, 45), clBlack);
  EXPECT_EQ(q.Canvas().Pixels(64, 45), clBlack);
}

TEST(ItemRenderer, FarLineEndsAreNotClamped) {
  // Pulling in the far end would alter the slope and so the pixels near the start; the comparison
  // with a plain canvas line would show it.
  const TixChartItem far = Item(ckLine, 10, 10, 1e6, 5e5);
  Pass p;
  p.Draw({far});
  const auto want = Reference(201, 151, [](TCanvas& c) {
    c.MoveTo(10, 10);
    c.LineTo(1000000, 500000);
  });
  EXPECT_EQ(Pixels(*p.bmp), want);
  // World points beyond the 32-bit range saturate instead of wrapping.
  Pass q;
  // The start is canvas (20, 130). A saturated end lies far to the right in the same row, so (100,
  // 130) must be black, whereas a wrapped end could fall to the left of the start.
  q.Draw({Item(ckLine, 1, 1, 1e300, 1, pmWorld)});
  EXPECT_EQ(q.Canvas().Pixels(150, 150), clWhite);
  EXPECT_EQ(q.Canvas().Pixels(100, 150 - 20), clBlack);
}

TEST(ItemRenderer, NaNCoordinatesDrawNothingAndKeepTheState) {
  for (uint8_t kind : {ckLine, ckLineTo, ckRect, ckMark, ckText, ckArrow, ckMoveTo, ckLineRel, ckCross}) {
    // Only the first x is NaN and the rest are ordinary numbers, so one bad coordinate has to be
    // enough to drop the item. Colour and width differ from what the canvas holds, which makes a
    // pen set too early visible below.
    TixChartItem it = Item(kind, kNaN, 5, 6, 7);
    it.Color = clBlue;
    it.LineWidth = 3;
    it.MarkNum = 6;
    it.ShortText.Assign("x");
    Pass p;
    p.Draw({Item(ckMoveTo, 3, 4), it});
    EXPECT_TRUE(Inked(*p.bmp).empty()) << "kind " << int(kind);
    EXPECT_EQ(p.Canvas().Pen().Width(), 1) << "kind " << int(kind);
    // White is the colour the pen has from the set-up. A MoveTo leaves it alone too, although its
    // record says black.
    EXPECT_EQ(p.Canvas().Pen().Color(), clWhite) << "kind " << int(kind);
    EXPECT_EQ(p.renderer.CurrentPosition(), (TPoint{3, 4})) << "kind " << int(kind);
  }
}

// Lines across the whole area at NaN draw nothing, also where a NaN taken as
// a number would land on the first column or row: margins of 0 and a pen
// 5 pixels wide.
TEST(ItemRenderer, FullSpanLinesAtNaNDrawNothing) {
  // With the usual margin of 50, a NaN that WorldToPixel turned into chart column 0 would land at
  // canvas column -50, outside the bitmap, and the fault would go unseen.
  TChartGeometry frame = ChartFrame();
  frame.MarginLeft = 0;
  frame.MarginTop = 0;
  for (uint8_t kind : {ckVertLine, ckHorizLine})
    for (uint8_t mode : {pmWorld, pmPixels}) {
      TixChartItem it = Item(kind, kNaN, kNaN, 0, 0, mode);
      it.LineWidth = 5;
      Pass p(201, 151, {}, frame);
      p.Draw({it});
      EXPECT_TRUE(Inked(*p.bmp).empty()) << "kind " << int(kind) << " mode " << int(mode);
    }
}

TEST(ItemRenderer, UnassignedKindsChangeOnlyThePenWidth) {
  // Values with no figure behind them, including both ends of the byte. The width is applied
  // before the kind is looked at, so it becomes 4, while the colour in the record is not used.
  for (uint8_t kind : {0, 10, 11, 25, 255}) {
    TixChartItem it = Item(kind, 5, 5, 9, 9);
    it.LineWidth = 4;
    it.Color = clBlue;
    Pass p;
    p.Draw({it});
    EXPECT_TRUE(Inked(*p.bmp).empty());
    EXPECT_EQ(p.Canvas().Pen().Width(), 4);
    EXPECT_EQ(p.Canvas().Pen().Color(), clWhite);
  }
  // A layer outside 1..16 is hidden.
  TixChartItem off = Item(ckRect, 1, 1, 9, 9);
  off.Layer = 17;
  Pass p;
  p.Draw({off});
  EXPECT_TRUE(Inked(*p.bmp).empty());
}

TEST(ItemRenderer, BlackWhiteUsesBlackPensSilverFillsWhiteTextBoxes) {
  TixChartItem rect = Item(ckRect, 10, 10, 20, 20);
  rect.Color = clRed;
  rect.FillColor = clBlue;
  Pass p;
  p.blackWhite = true;
  p.Draw({rect});
  EXPECT_EQ(p.Canvas().Pixels(10, 10), clBlack);
  EXPECT_EQ(p.Canvas().Pixels(15, 15), clSilver);

  TixChartItem text = Item(ckText, 50, 50);
  text.ShortText.Assign("a\nb\nc");
  text.ParamA = 10;
  text.ParamB = 1;
  text.FillColor = clBlue;
  text.Color = clRed;
  Pass q;
  // White would not show on a white bitmap, hence the yellow ground. It is painted after
  // BeginPass, so the brush has to be put back by hand before drawing.
  q.Canvas().Brush().SetColor(clYellow);
  q.Canvas().FillRect(Rect(0, 0, 201, 151));
  q.Canvas().Brush().SetColor(clWhite);  // what the pass recorded
  q.blackWhite = true;
  q.Draw({text});
  EXPECT_EQ(q.Canvas().Pixels(47, 49), clWhite);  // inside the box, left of the text
}

TEST(ItemRenderer, MarksShowOnlyInsideTheRangesEndsIncluded) {
  struct Case {
    double x, y;
    uint8_t mode;
    bool drawn;
  };
  // The test is made on the exact value, not on the pixel: x = 10.000001 would round to column 200
  // like x = 10, yet it is hidden. Pixel positions are held to the same limits, so (200, 150)
  // still shows and 200.5 does not.
  const Case cases[] = {
      {10, 7.5, pmWorld, true},  {10.000001, 3, pmWorld, false}, {0, 0, pmWorld, true},
      {-1e-9, 3, pmWorld, false}, {kNaN, 3, pmWorld, false},     {200, 150, pmPixels, true},
      {200.5, 3, pmPixels, false}, {3, -0.1, pmPixels, false},   {5, 5, pmPixelXWorldY, true},
  };
  for (const Case& c : cases) {
    TixChartItem it = Item(ckMark, c.x, c.y, 0, 0, c.mode);
    it.MarkNum = 0;
    it.Color = clRed;
    Pass p;
    p.Draw({it});
    EXPECT_EQ(!Inked(*p.bmp).empty(), c.drawn) << c.x << "," << c.y << " mode " << int(c.mode);
  }
}

TEST(ItemRenderer, DuplicateMarksOneStepAwayAreSkipped) {
  TRenderSettings s;
  s.AvoidDuplicateMarks = true;
  s.MinDupMarkDist = 1;
  struct Case {
    int dx, dy, mark;
    bool drawn;
  };
  // Distance counts per axis: (1, 1) is within 1 although the diagonal is about 1.41 long, while
  // (2, 0) is too far to be a duplicate. A different mark number is no duplicate even on the same
  // spot.
  for (const Case& c : {Case{1, 0, 0, false}, Case{1, 1, 0, false}, Case{2, 0, 0, true}, Case{0, 0, 1, true}}) {
    Pass p(201, 151, s);
    TixChartItem a = Item(ckMark, 50, 50), b = Item(ckMark, 50 + c.dx, 50 + c.dy);
    a.MarkNum = 0;
    b.MarkNum = c.mark;
    // The second mark is red and the first black, so a red pixel proves that the second was drawn.
    b.Color = clRed;
    p.Draw({a, b});
    EXPECT_EQ(p.Canvas().Pixels(50 + c.dx, 50 + c.dy) == clRed, c.drawn) << c.dx << "," << c.dy;
  }
}

TEST(ItemRenderer, TextsSitOnTheirAnchor) {
  // One line, centred: centred horizontally, top h div 2 above the anchor,
  // an opaque background but no box.
  TixChartItem one = Item(ckText, 100, 60);
  one.ShortText.Assign("Hello");
  one.ParamA = 10;
  one.ParamB = 1;
  one.MarkNum = 2;
  one.FillColor = clYellow;
  Pass p;
  p.Draw({one});
  TCanvas& c = p.Canvas();
  int32_t h = 0, total = 0, w = 0;
  // Measured after Draw on the same canvas, so the sizes belong to the font the text was drawn
  // with. The call returns the number of lines and fills in line height, total height and the
  // width of the widest line.
  EXPECT_EQ(TItemRenderer::MeasureText("Hello", c, h, total, w), 1);
  // The opaque background counts as ink, so the bounds found below are those of the whole text
  // cell, not of the letters.
  const PixelSet ink = Inked(*p.bmp);
  ASSERT_FALSE(ink.empty());
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (auto [x, y] : ink) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  EXPECT_EQ(minX, 100 - w / 2);
  EXPECT_EQ(maxX, 100 - w / 2 + w - 1);
  EXPECT_EQ(minY, 60 - h / 2);
  EXPECT_EQ(maxY - minY + 1, h - 1);  // the text cell; h is the height plus 1

  // Three lines with a background: one box w + 8 wide and 3h + 4 high.
  TixChartItem three = Item(ckText, 100, 60);
  three.ShortText.Assign("ab\nlonger\nc");
  three.ParamA = 10;
  three.ParamB = 1;
  three.FillColor = clYellow;
  Pass q;
  q.Draw({three});
  EXPECT_EQ(TItemRenderer::MeasureText("ab\nlonger\nc", q.Canvas(), h, total, w), 3);
  EXPECT_EQ(total, 3 * h);
  const PixelSet box = Inked(*q.bmp);
  int bx1 = 1000, bx2 = -1, by1 = 1000, by2 = -1;
  for (auto [x, y] : box) {
    bx1 = std::min(bx1, x);
    bx2 = std::max(bx2, x);
    by1 = std::min(by1, y);
    by2 = std::max(by2, y);
  }
  // The padding is 4 pixels at each side and 2 above and below.
  EXPECT_EQ(bx2 - bx1 + 1, w + 8);
  EXPECT_EQ(by2 - by1 + 1, 3 * h + 4);
  // MarkNum is left at 0 here, so the text starts at the anchor instead of being centred on it,
  // and the box begins 4 pixels earlier. Vertically the first line sits on the anchor, not the
  // middle of the block.
  EXPECT_EQ(bx1, 100 - 4);
  EXPECT_EQ(by1, 60 - h / 2 - 2);
}

TEST(ItemRenderer, PosModesPlaceOnePointKinds) {
  // World (2, 3) is canvas (40, 90); item pixels (12, 34) are canvas (12, 34).
  struct Case {
    uint8_t mode;
    TPoint at;
  };
  // A kind with one point follows the first half of a mixed mode: pmWorldThenPixel acts as world
  // and pmPixelThenWorld as pixels. An unknown mode such as 9 counts as world.
  const Case cases[] = {{pmWorld, {40, 90}},       {pmPixels, {2, 3}},        {pmWorldThenPixel, {40, 90}},
                        {pmPixelThenWorld, {2, 3}}, {pmPixelXWorldY, {2, 90}}, {pmWorldXPixelY, {40, 3}},
                        {9, {40, 90}}};
  for (const Case& c : cases) {
    for (uint8_t kind : {ckMoveTo, ckLineTo}) {
      Pass p;
      p.Draw({Item(kind, 2, 3, 0, 0, c.mode)});
      EXPECT_EQ(p.renderer.CurrentPosition(), kind == ckMoveTo ? c.at : TPoint{c.at}) << "mode " << int(c.mode);
    }
    TixChartItem m = Item(ckMark, 2, 3, 0, 0, c.mode);
    m.Color = clRed;
    Pass p;
    p.Draw({m});
    // Every mode but 0 places a mark in pixels.
    const TPoint want = c.mode == pmWorld ? TPoint{40, 90} : TPoint{2, 3};
    EXPECT_EQ(Inked(*p.bmp), (PixelSet{{want.X, want.Y}})) << "mark mode " << int(c.mode);
  }
  // Two-point kinds: 2 = first world, second pixels; 3 the other way round.
  Pass p;
  p.Draw({Item(ckLine, 2, 3, 12, 34, pmWorldThenPixel)});
  EXPECT_EQ(p.Canvas().PenPos(), (TPoint{12, 34}));
  EXPECT_EQ(p.Canvas().Pixels(40, 90), clBlack);
  Pass q;
  q.Draw({Item(ckLine, 12, 34, 2, 3, pmPixelThenWorld)});
  EXPECT_EQ(q.Canvas().PenPos(), (TPoint{40, 90}));
  // Arrows with 4: x of both points in pixels, y in world.
  TixChartItem arrow = Item(ckArrow, 12, 3, 60, 3, pmPixelXWorldY);
  Pass a;
  a.Draw({arrow});
  EXPECT_EQ(a.Canvas().PenPos(), (TPoint{60, 90}));
  EXPECT_EQ(a.Canvas().Pixels(12, 90), clBlack);
}

TEST(ItemRenderer, FullSpanLinesCrossTheWholeArea) {
  Pass p;
  // Each kind reads one coordinate and ignores the other: world x = 2 gives column 40, and pixel y
  // = 33 gives row 33.
  p.Draw({Item(ckVertLine, 2, 0, 0, 0, pmWorld), Item(ckHorizLine, 0, 33, 0, 0, pmPixels)});
  for (int y = 0; y < 150; ++y) ASSERT_EQ(p.Canvas().Pixels(40, y), clBlack) << y;
  for (int x = 0; x < 200; ++x) ASSERT_EQ(p.Canvas().Pixels(x, 33), clBlack) << x;
  EXPECT_EQ(p.Canvas().Pixels(40, 150), clWhite);  // the line's end pixel is not drawn
}

TEST(ItemRenderer, RandomRecordsNeverCrashOrHang) {
  // The seed is fixed, so a failing record comes back at the same k on the next run.
  std::mt19937 rng(11);
  const double specials[] = {kNaN, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             1e300, -1e300, 1e10, 0, 5, -3};
  TLongTextArray texts;
  texts.Set(3, "three\nlines\nhere");
  auto bmp = WhiteBitmap(40, 40);
  LinearSpace space;
  TRenderSettings s;
  s.Space = &space;
  s.Frame = ChartFrame();
  s.AvoidDuplicateMarks = true;
  TItemRenderer r;
  r.BeginPass(bmp->Canvas(), s, 1, clWhite);
  for (int k = 0; k < 100000; ++k) {
    TixChartItem it;
    auto* bytes = reinterpret_cast<unsigned char*>(&it);
    // Raw random bytes reach values that no sensible caller would produce, in the enumerations,
    // lengths and coordinates alike.
    for (size_t b = 0; b < sizeof it; ++b) bytes[b] = static_cast<unsigned char>(rng());
    if (rng() % 2) {  // keep some records plausible so the kinds draw
      it.Kind = static_cast<uint8_t>(rng() % 26);
      it.Layer = 1;
      it.LineWidth = static_cast<int32_t>(rng() % 4);
      it.ParamA = static_cast<int32_t>(rng() % 40) - 5;
      it.ParamB = static_cast<int32_t>(rng() % 40) - 5;
      it.ShortText.Length = static_cast<uint8_t>(rng() % 30);
    }
    double* coords[] = {&it.PosX, &it.PosY, &it.Pos2X, &it.Pos2Y};
    // About a third of the coordinates become special values, a third small whole numbers from -10
    // to 49, and the rest keep what they had from the random bytes.
    for (double* d : coords)
      if (rng() % 3 == 0) *d = specials[rng() % std::size(specials)];
      else if (rng() % 2 == 0) *d = static_cast<double>(rng() % 60) - 10;
    r.RenderItem(bmp->Canvas(), it, k, k % 2 == 0, texts, k % 5 == 0, static_cast<int32_t>(rng() % 3), 0);
  }
  // Nothing is flushed by the test during the loop, so pending lines have to survive whatever
  // kinds come in between. Getting this far is the whole check.
  r.Flush(bmp->Canvas());
  SUCCEED();
}

}  // namespace
}  // namespace zelk
