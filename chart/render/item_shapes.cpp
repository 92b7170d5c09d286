// The item kinds, in families: lines, boxes, texts, arrows and bars, marks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/frames.h"
#include "base/marks.h"
#include "chart/render/item_renderer.h"
#include "chart/render/item_rules.h"
#include "platform/numeric.h"
#include "platform/raster/printer.h"

namespace zelk {

namespace {

// A pixel offset from a rounded world or pixel length. Saturated
// symmetrically so that negating it (the far corner, the other wing of a
// head) stays defined for absurd lengths.
int64_t RoundOffset(Extended v) {
  // A quarter of the 64-bit range also leaves headroom for Offset, which adds a 32-bit coordinate
  // to the result in 64 bits before saturating.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 4;
  return std::clamp<int64_t>(Round64(v), -kMax, kMax);
}

// Text kinds keep the number of a long text in LineWidth, so RenderItem must not take that field
// as a pen width for them.
bool IsText(uint8_t kind) { return kind == ckText || kind == ckTextOffset; }

// Whether a coordinate the kind reads is not a number: such an item draws
// nothing at all.
bool HasNaN(const TixChartItem& it) {
  const bool first = std::isnan(it.PosX) || std::isnan(it.PosY);
  const bool second = std::isnan(it.Pos2X) || std::isnan(it.Pos2Y);
  // The cases follow which fields each kind reads: a vertical line with a NaN PosY is still drawn,
  // as it uses PosX alone. A kind added to RenderItem needs a case here too, or its NaN
  // coordinates reach the conversion to pixels.
  switch (it.Kind) {
    case ckMoveTo: case ckLineTo: case ckMoveRel: case ckLineRel: case ckMark: case ckText:
    case ckPixelBox:
      return first;
    case ckVertLine: return std::isnan(it.PosX);
    case ckHorizLine: return std::isnan(it.PosY);
    case ckLine: case ckRect: case ckFramedRect: case ck3DBar: case ckEllipse: case ckArrow:
    case ckDoubleArrow: case ckTextOffset: case ckErrorBar: case ckShiftedLine: case ckArc:
    case ckPixelLine: case ckCross:
      return first || second;
    default: return false;
  }
}

// Adding zero borrows the saturation of SaturatingAdd to narrow a 64-bit value to a canvas
// coordinate.
int32_t Sat(int64_t v) { return SaturatingAdd(v, 0); }

TPoint Offset(TPoint p, int64_t dx, int64_t dy) { return {Sat(int64_t{p.X} + dx), Sat(int64_t{p.Y} + dy)}; }

// Of the two x coordinates the larger grows by one (the first when equal),
// and likewise y, so the figure covers both corner pixels.
void InclusiveBox(TPoint& a, TPoint& b) {
  (a.X >= b.X ? a.X : b.X) = Sat(int64_t{std::max(a.X, b.X)} + 1);
  (a.Y >= b.Y ? a.Y : b.Y) = Sat(int64_t{std::max(a.Y, b.Y)} + 1);
}

}  // namespace

// One item on one canvas; the state lives in the renderer.
struct TShapeDrawer {
  TItemRenderer& r;
  TCanvas& c;
  const TixChartItem& it;
  const TItemCoords& at;
  bool bw;

  TPenStyle Style() const { return ItemPenStyle(it.PenStyle); }
  TColor Pen() const { return ItemPenColor(it, bw); }
  // Brush of the line kinds: it colours the gaps of a styled pen.
  TColor LineBrush() const { return it.FillColor; }
  // Black and white replaces the fill of shapes by silver, while LineBrush keeps the item's own
  // colour.
  TColor ShapeBrush() const { return bw ? clSilver : it.FillColor; }
  bool OnPrinter() const { return &c == &Printer().Canvas(); }

  // A figure whose two points coincide is that one pixel.
  bool Degenerate(TPoint a, TPoint b, TColor color) {
    // On true the item is finished and the caller must return. Box kinds ask this before
    // InclusiveBox, which always makes the two corners differ.
    if (a != b) return false;
    c.SetPixels(a.X, a.Y, color);
    return true;
  }

  void LineAttributes() {
    r.ApplyPenColor(c, Pen());
    r.ApplyPenStyle(c, Style());
    r.ApplyBrushColor(c, LineBrush());
  }
  void ShapeAttributes() {
    r.ApplyPenColor(c, Pen());
    r.ApplyBrushColor(c, ShapeBrush());
    r.ApplyPenStyle(c, Style());
  }
  void HollowOrSolid() {
    // The style stays on the canvas after the item. Bar3D, FramedRect, Cross, Arrow and Text
    // therefore set their own instead of relying on what the last shape left.
    if (it.Hollow != 0) {
      c.Brush().SetStyle(bsClear);
    } else {
      c.Brush().SetStyle(bsSolid);
      r.SetBrushColor(c, ShapeBrush());
    }
  }

  // --- Lines ---------------------------------------------------------------
  void MoveTo() {
    const TPoint p = at.OnePoint(it);
    r.FlushLineBatch(c);
    r.current_ = p;
    c.MoveTo(p.X, p.Y);
  }
  void ContinueLine(TPoint p) {
    // Points of one look pile up in the line batch. When the look changes, the batch is flushed
    // before the pen is touched; otherwise the points already collected would come out in the new
    // colour. A change of width is handled the same way in RenderItem.
    if (Pen() != r.penColor_ || Style() != r.penStyle_ || LineBrush() != r.brushColor_) {
      r.FlushLineBatch(c);
      r.SetPenColor(c, Pen());
      r.SetPenStyle(c, Style());
      r.SetBrushColor(c, LineBrush());
    }
    r.AddLinePoint(p.X, p.Y, c);
  }
  TPoint Relative() const {
    // PosX and PosY are pixel offsets here, not world values: from (100, 50) an item with (2.6,
    // -3) leads to (103, 47).
    const TPoint from = r.LastPoint(c);
    return Offset(from, Round(it.PosX), Round(it.PosY));
  }
  void MoveRel() {
    // The target is found from the last point before the flush and before current_ moves.
    // RenderItem returns early for this kind, so the pending line has to be flushed here.
    const TPoint p = Relative();
    r.FlushLineBatch(c);
    r.current_ = p;
    c.MoveTo(p.X, p.Y);
  }
  void PixelLine() {
    LineAttributes();
    const TPoint p1 = at.WorldToCanvas(it.Layer, it.PosX, it.PosY);
    // The first end is a world point, the second a pixel offset from it.
    const TPoint p2 = Offset(p1, Round(it.Pos2X), Round(it.Pos2Y));
    if (Degenerate(p1, p2, Pen())) return;
    // The line goes through the same batch as ckLineTo, which continues from current_, so the
    // start has to be set before the end is added. A following ckLineTo then carries on from p2.
    r.current_ = p1;
    r.AddLinePoint(p2.X, p2.Y, c);
  }
  void Segment(TPoint p1, TPoint p2) {
    LineAttributes();
    if (Degenerate(p1, p2, Pen())) return;
    c.MoveTo(p1.X, p1.Y);
    c.LineTo(p2.X, p2.Y);
  }
  void FullSpanLine(bool vertical) {
    r.SetPenColor(c, Pen());
    r.SetPenStyle(c, Style());
    r.SetBrushColor(c, LineBrush());
    const TChartGeometry& f = at.Frame();
    const TPoint o = at.Origin();
    // Both modes give the first point in pixels, and this kind reads no second point.
    const bool pixel = it.PosMode == pmPixels || it.PosMode == pmPixelThenWorld;
    if (vertical) {
      // Only the x of the result is used, so the y passed in is a mere filler; the horizontal case
      // mirrors this. The other extent comes from the frame, not from the item.
      const int32_t x = pixel ? at.ItemPixelX(it.PosX) : at.WorldToCanvas(it.Layer, it.PosX, 0).X;
      c.MoveTo(x, o.Y);
      c.LineTo(x, SaturatingAdd(o.Y, f.InnerHeight()));
    } else {
      const int32_t y = pixel ? at.ItemPixelY(it.PosY) : at.WorldToCanvas(it.Layer, 0, it.PosY).Y;
      c.MoveTo(o.X, y);
      c.LineTo(SaturatingAdd(o.X, f.InnerWidth()), y);
    }
  }
  void ErrorBar() {
    const auto ranges = at.Space().LayerRanges(it.Layer);
    // The signs of the lengths do not matter: Pos2X reaches towards lower values and Pos2Y towards
    // higher ones. A vertical bar at PosY 5 with lengths 1 and 2 runs from 4 to 7.
    const double e1 = std::fabs(it.Pos2X), e2 = std::fabs(it.Pos2Y);
    // The ends a and b are sorted first, so an axis running backwards works too: for a range of 10
    // to 0, a bar from 9 to 12 overlaps, since 12 >= 0 and 9 <= 10.
    const auto overlaps = [](double lo, double hi, double a, double b) {
      return hi >= std::min(a, b) && lo <= std::max(a, b);
    };
    if (!overlaps(it.PosX - e1, it.PosX + e2, ranges.XLow, ranges.XHigh) ||
        !overlaps(it.PosY - e1, it.PosY + e2, ranges.YLow, ranges.YHigh))
      return;
    r.ApplyPenColor(c, Pen());
    r.ApplyPenStyle(c, Style());
    r.ApplyBrushColor(c, LineBrush());
    const TPoint p = at.WorldToCanvas(it.Layer, it.PosX, it.PosY);
    PrinterGlyphFont();
    const bool vertical = it.ParamA == 0;
    // Each half is drawn from the centre outwards and finished with a cap across its end. The cap
    // runs from -3 to +4 because a line leaves out its end pixel, which makes seven pixels centred
    // on the bar.
    for (const double e : {-e1, e2}) {
      const TPoint end = vertical ? at.WorldToCanvas(it.Layer, it.PosX, it.PosY + e)
                                  : at.WorldToCanvas(it.Layer, it.PosX + e, it.PosY);
      c.MoveTo(p.X, p.Y);
      if (vertical) {
        c.LineTo(p.X, end.Y);
        c.MoveTo(Sat(int64_t{p.X} - 3), end.Y);
        c.LineTo(Sat(int64_t{p.X} + 4), end.Y);
      } else {
        c.LineTo(end.X, p.Y);
        c.MoveTo(end.X, Sat(int64_t{p.Y} - 3));
        c.LineTo(end.X, Sat(int64_t{p.Y} + 4));
      }
    }
    DrawMark(c, it.MarkNum & 0xFF, p.X, p.Y);
    // A character glyph is drawn with the canvas font, behind the renderer's back, so the
    // remembered font colour no longer counts and the next text must set it again.
    if (CharacterGlyph(it.MarkNum)) r.fontColorKnown_ = false;
  }

  // --- Boxes ---------------------------------------------------------------
  void Rect(TPoint p1, TPoint p2) {
    ShapeAttributes();
    HollowOrSolid();
    if (Degenerate(p1, p2, Pen())) return;
    InclusiveBox(p1, p2);
    c.Rectangle(p1.X, p1.Y, p2.X, p2.Y);
  }
  void Ellipse() {
    ShapeAttributes();
    HollowOrSolid();
    // Pos2X and Pos2Y are half axes around the centre, in world units. They are applied before the
    // conversion, so the canvas box follows the layer's transform.
    const TPoint p1 = at.WorldToCanvas(it.Layer, it.PosX - it.Pos2X, it.PosY + it.Pos2Y);
    TPoint a = p1, b = at.WorldToCanvas(it.Layer, it.PosX + it.Pos2X, it.PosY - it.Pos2Y);
    if (Degenerate(a, b, Pen())) return;
    InclusiveBox(a, b);
    c.Ellipse(a.X, a.Y, b.X, b.Y);
  }
  void Cross() {
    ShapeAttributes();
    c.Brush().SetStyle(bsSolid);
    // The style was set on the canvas directly, so the remembered colour is read back from the
    // brush to keep the two in step. Arrow and Text do the same.
    r.brushColor_ = c.Brush().Color();
    TPoint a, b;
    if (it.PosMode == pmPixels) {
      a = {at.ItemPixelX(it.PosX - it.Pos2X), at.ItemPixelY(it.PosY + it.Pos2Y)};
      b = {at.ItemPixelX(it.PosX + it.Pos2X), at.ItemPixelY(it.PosY - it.Pos2Y)};
    } else if (it.PosMode == pmWorldThenPixel) {
      // World centre with an arm length in pixels: the cross keeps its size when the chart is
      // zoomed.
      const TPoint m = at.WorldToCanvas(it.Layer, it.PosX, it.PosY);
      const int64_t hx = RoundOffset(it.Pos2X), hy = RoundOffset(it.Pos2Y);
      a = Offset(m, -hx, hy);
      b = Offset(m, hx, -hy);
    } else {
      a = at.WorldToCanvas(it.Layer, it.PosX - it.Pos2X, it.PosY + it.Pos2Y);
      b = at.WorldToCanvas(it.Layer, it.PosX + it.Pos2X, it.PosY - it.Pos2Y);
    }
    if (Degenerate(a, b, Pen())) {
      r.current_ = a;
      return;
    }
    InclusiveBox(a, b);
    // The middle of the enlarged box is still the centre: with m.X = 100 and an arm of 4 the box
    // runs from 96 to 105, and 201 / 2 gives 100. The sum is taken in 64 bits because two large
    // coordinates can exceed 32.
    const int32_t mx = static_cast<int32_t>((int64_t{a.X} + b.X) / 2), my = static_cast<int32_t>((int64_t{a.Y} + b.Y) / 2);
    c.MoveTo(mx, a.Y);
    c.LineTo(mx, b.Y);
    c.MoveTo(a.X, my);
    c.LineTo(b.X, my);
    r.current_ = {mx, my};
  }
  void Arc() {
    r.ApplyPenColor(c, Pen());
    TPoint a = at.WorldToCanvas(it.Layer, it.PosX - it.Pos2X, it.PosY - it.Pos2Y);
    TPoint b = at.WorldToCanvas(it.Layer, it.PosX + it.Pos2X, it.PosY + it.Pos2Y);
    const TPoint m = at.WorldToCanvas(it.Layer, it.PosX, it.PosY);
    if (Degenerate(a, b, Pen())) return;
    InclusiveBox(a, b);
    // The angles are stored as integers in units of 1e-8 radian, so 157079633 is a quarter turn.
    const Extended ra = static_cast<Extended>(it.ParamA) * 1e-8L, rb = static_cast<Extended>(it.ParamB) * 1e-8L;
    // Arc takes only the direction of these points from the centre. Placing them 1e8 pixels away
    // keeps the angle exact after rounding to whole pixels. The sine is negated as canvas y grows
    // downwards: a quarter turn gives the offset (0, -100000000).
    const TPoint s = Offset(m, RoundOffset(1e8L * std::cos(ra)), RoundOffset(-1e8L * std::sin(ra)));
    const TPoint e = Offset(m, RoundOffset(1e8L * std::cos(rb)), RoundOffset(-1e8L * std::sin(rb)));
    c.Arc(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);
  }
  void Bar3D() {
    ShapeAttributes();
    c.Brush().SetStyle(bsSolid);
    const TPoint p1 = at.WorldToCanvas(it.Layer, it.PosX, it.PosY);
    const TPoint p2 = at.WorldToCanvas(it.Layer, it.Pos2X, it.Pos2Y);
    int32_t x1 = std::min(p1.X, p2.X), x2 = std::max(p1.X, p2.X);
    const int32_t y1 = std::min(p1.Y, p2.Y), y2 = std::max(p1.Y, p2.Y);
    // ParamA is the direction of the depth in degrees and ParamB its length in pixels. 45 degrees
    // and 10 pixels give dx = 7 and dy = -7, up and to the right.
    const Extended angle = static_cast<Extended>(it.ParamA) * std::numbers::pi_v<Extended> / 180;
    const int64_t dx = RoundOffset(std::cos(angle) * it.ParamB), dy = -RoundOffset(std::sin(angle) * it.ParamB);
    // Beyond 90 degrees the depth leans to the left, so the visible side face is the left one.
    // After the swap x2 is the left edge, and the side polygon below is built there without a case
    // of its own.
    if (it.ParamA > 90) std::swap(x1, x2);
    const TPoint top[4] = {{x1, y1}, Offset({x1, y1}, dx, dy), Offset({x2, y1}, dx, dy), {x2, y1}};
    c.Polygon(top);
    const TPoint side[4] = {Offset({x2, y1}, dx, dy), {x2, y1}, {x2, y2}, Offset({x2, y2}, dx, dy)};
    c.Polygon(side);
    // The front is painted last, over the edges of the two depth faces. InclusiveBox enlarges
    // whichever x is larger, so it copes with swapped edges.
    TPoint a{x1, y1}, b{x2, y2};
    InclusiveBox(a, b);
    c.Rectangle(a.X, a.Y, b.X, b.Y);
  }
  void FramedRect() {
    const TColor f = bw ? clSilver : it.FillColor;
    r.ApplyPenStyle(c, Style());
    // The body is drawn with pen and brush in one colour so that it has no border of its own; the
    // frame lines are laid over it afterwards.
    r.ApplyPenColor(c, f);
    r.ApplyBrushColor(c, f);
    c.Brush().SetStyle(bsSolid);
    const TPoint p1 = at.TwoPoint(it, TItemPoint::First), p2 = at.TwoPoint(it, TItemPoint::Second);
    if (Degenerate(p1, p2, f)) return;
    const int32_t L = std::min(p1.X, p2.X), R = std::max(p1.X, p2.X);
    const int32_t T = std::min(p1.Y, p2.Y), B = std::max(p1.Y, p2.Y);
    c.Rectangle(L, B, R, T);
    // With moveFirst false the path goes on from where the canvas position was left, so two calls
    // can draw one closed outline in two colours.
    const auto outline = [&](TColor color, std::initializer_list<TPoint> pts, bool moveFirst) {
      r.ApplyPenColor(c, color);
      bool first = moveFirst;
      for (const TPoint& p : pts) {
        if (first) c.MoveTo(p.X, p.Y);
        else c.LineTo(p.X, p.Y);
        first = false;
      }
    };
    const auto in = [](int32_t v, int d) { return Sat(int64_t{v} + d); };
    const TColor dark = it.FrameColorDark, light = it.FrameColorLight;
    switch (it.FrameStyle) {
      case fsLowered:
      case fsRaised: {
        const bool lowered = it.FrameStyle == fsLowered;
        // The first stroke covers the left and top edges and ends at (R, T), where the second
        // takes over for the right and bottom ones. Swapping dark and light turns raised into
        // lowered.
        outline(lowered ? dark : light, {{L, B}, {L, T}, {R, T}}, true);
        outline(lowered ? light : dark, {{R, B}, {L, B}}, false);
        break;
      }
      case fsEmbossed:
      case fsEngraved: {
        const bool embossed = it.FrameStyle == fsEmbossed;
        // Two full outlines lie one pixel apart. With L = 10 and R = 50 the first spans x from 11
        // to 50 and the second from 10 to 49, and where they cross the second one wins.
        outline(embossed ? dark : light,
                {{in(L, 1), B}, {in(L, 1), in(T, 1)}, {R, in(T, 1)}, {R, B}, {in(L, 1), B}}, true);
        outline(embossed ? light : dark,
                {{L, in(B, -1)}, {L, T}, {in(R, -1), T}, {in(R, -1), in(B, -1)}, {L, in(B, -1)}}, true);
        break;
      }
      default: break;
    }
  }

  // --- Arrows --------------------------------------------------------------
  void Arrow(bool twoHeads) {
    ShapeAttributes();
    c.Brush().SetStyle(it.Hollow != 0 ? bsClear : bsSolid);
    r.brushColor_ = c.Brush().Color();
    const TPoint p1 = at.TwoPoint(it, TItemPoint::First), p2 = at.TwoPoint(it, TItemPoint::Second);
    if (Degenerate(p1, p2, Pen())) return;
    c.MoveTo(p1.X, p1.Y);
    // The brush colours the gaps of a styled pen, so with equal colours the dashes would merge
    // into a solid line. The shaft gets a contrasting brush, and the old colour is put back before
    // the heads are filled.
    if (Style() != psSolid && c.Brush().Color() == c.Pen().Color()) {
      const TColor keep = c.Brush().Color();
      c.Brush().SetColor(ContrastBWColor(c.Pen().Color()));
      c.LineTo(p2.X, p2.Y);
      c.Brush().SetColor(keep);
    } else {
      c.LineTo(p2.X, p2.Y);
    }
    // ParamA is the length of the heads in pixels; without one only the shaft is drawn.
    if (it.ParamA <= 0) return;
    const Extended dx = static_cast<Extended>(p2.X) - p1.X, dy = static_cast<Extended>(p2.Y) - p1.Y;
    const Extended pi = std::numbers::pi_v<Extended>;
    Extended theta;
    // Theta is the direction from p1 to p2, clockwise from straight up, so that (sin, -cos) points
    // along the shaft: right is pi / 2, down is pi, left is 3 pi / 2. The vertical case stands
    // apart as it would divide by zero.
    if (dx == 0) theta = dy > 0 ? pi : 2 * pi;
    else if (dx < 0) theta = std::atan(dy / dx) + 3 * pi / 2;
    else theta = std::atan(dy / dx) + pi / 2;
    r.SetPenStyle(c, psSolid);
    // Each wing is turned 20 degrees away from the shaft, here in radians.
    constexpr Extended delta = 0.3490658503988659L;
    const Extended len = it.ParamA;
    // The sign makes the wings point back along the shaft: +1 at p1, -1 at p2. For an arrow from
    // (0, 0) to (100, 0) with length 10, the head at p2 has its wings at (91, -3) and (91, 3).
    const auto head = [&](TPoint tip, int sign) {
      const TPoint w1 = Offset(tip, sign * RoundOffset(std::sin(theta + delta) * len), -sign * RoundOffset(std::cos(theta + delta) * len));
      const TPoint w2 = Offset(tip, sign * RoundOffset(std::sin(theta - delta) * len), -sign * RoundOffset(std::cos(theta - delta) * len));
      if (it.Hollow == 0) {
        const TPoint tri[3] = {tip, w1, w2};
        c.Polygon(tri);
      } else {
        c.MoveTo(tip.X, tip.Y);
        c.LineTo(w1.X, w1.Y);
        c.MoveTo(tip.X, tip.Y);
        c.LineTo(w2.X, w2.Y);
      }
    };
    if (twoHeads) head(p1, 1);
    head(p2, -1);
  }

  // --- Texts ---------------------------------------------------------------
  // A character glyph or text on the printer keeps its pixel height from
  // the screen, at the printer's resolution.
  void FontSize(int32_t points) {
    if (OnPrinter()) {
      // A negative height asks for the height of the characters themselves. At 96 screen pixels
      // per inch, 9 points would become -12.
      c.Font().SetHeight(-MulDiv(points, TFont::kScreenPixelsPerInch, 72));
      c.Font().SetPixelsPerInch(GetDeviceCaps(&c, LOGPIXELSY));
    } else {
      c.Font().SetSize(points);
    }
  }
  void PrinterGlyphFont() {
    if (OnPrinter() && CharacterGlyph(it.MarkNum)) FontSize(it.ParamA);
  }
  void Text(int32_t index, bool isAnnotation, const TLongTextArray& texts) {
    r.ApplyFontColor(c, Pen());
    // The shared text font supplies only style and name; size and colour come from the item.
    if (r.settings_.TextFont != nullptr) {
      c.Font().SetStyle(r.settings_.TextFont->Style());
      c.Font().SetName(r.settings_.TextFont->Name());
    }
    FontSize(it.ParamA);
    r.ApplyBrushColor(c, bw ? clWhite : it.FillColor);
    const bool opaque = (it.ParamB & 0xFF) != 0;
    c.Brush().SetStyle(opaque ? bsSolid : bsClear);
    r.brushColor_ = c.Brush().Color();
    TPoint p;
    if (it.Kind == ckTextOffset) {
      // The anchor is a world point and Pos2X, Pos2Y shift it in pixels. The sum is rounded once,
      // in control coordinates, and only then moved to the canvas.
      const TPoint w = at.Space().WorldToPixel(it.Layer, it.PosX, it.PosY);
      p = at.ControlToCanvas({Round(static_cast<Extended>(w.X) + it.Pos2X), Round(static_cast<Extended>(w.Y) + it.Pos2Y)});
    } else {
      p = at.OnePoint(it);
    }
    // A positive LineWidth is the number of a long text kept outside the item; otherwise the short
    // text inside the item is used.
    std::string text = it.LineWidth > 0 ? texts.Get(it.LineWidth) : std::string(it.ShortText.View());
    Fire(r.settings_.OnBeforeRenderText, r.settings_.Sender, text, index, isAnnotation);
    // Measuring comes after the event, so the size fits the text as the handler leaves it.
    int32_t h = 0, total = 0, w = 0;
    const int32_t lines = TItemRenderer::MeasureText(text, c, h, total, w);
    // The first line is centred vertically on the anchor; further lines go below it.
    int64_t x = p.X, y = int64_t{p.Y} - h / 2;
    // MarkNum doubles as the alignment: 1 ends the text at the anchor, 2 centres it, and other
    // values start it there. With the anchor at 200 and a width of 80 the text begins at 120, 160
    // or 200.
    const int32_t align = it.MarkNum == 1 || it.MarkNum == 2 ? it.MarkNum : 0;
    if (align == 1) x -= w;
    if (align == 2) x -= w / 2;
    const int32_t X = Sat(x), Y = Sat(y);
    if (lines == 1) {
      c.TextOut(X, Y, text);
      return;
    }
    // Several lines of unequal width would leave a ragged background, so one box is filled behind
    // the whole block, with a margin of 4 pixels at the sides and 2 above and below. Its pen takes
    // the brush colour to hide the border.
    if (opaque) {
      r.ApplyPenColor(c, c.Brush().Color());
      c.Rectangle(Sat(x - 4), Sat(y - 2), Sat(x + w + 4), Sat(y + int64_t{lines} * h + 2));
    }
    size_t start = 0;
    for (int32_t k = 0; k < lines; ++k) {
      // The last line has no line feed and ends with the text. The loop relies on MeasureText
      // counting one line more than there are feeds, since start lies past the end of the text
      // after the last line.
      const size_t feed = std::min(text.find('\n', start), text.size());
      const std::string_view line(text.data() + start, feed - start);
      const int32_t wk = c.TextWidth(line);
      // Each line is aligned within the block: in a width of 80 a line of 50 moves by 30 when
      // right-aligned and by 15 when centred.
      const int64_t o = align == 1 ? w - wk : align == 2 ? (w - wk) / 2 : 0;
      c.TextOut(Sat(x + o), Sat(y + int64_t{k} * h), line);
      start = feed + 1;
    }
  }

  // --- Marks ---------------------------------------------------------------
  void Mark() {
    // World marks are tested against the layer's range before any conversion; marks in the other
    // modes are tested in pixels against the inner chart area, its edges included.
    if (it.PosMode == pmWorld) {
      const auto ranges = at.Space().LayerRanges(it.Layer);
      if (!TMarkBox::Of(ranges.XLow, ranges.XHigh, ranges.YLow, ranges.YHigh).Holds(it.PosX, it.PosY)) return;
    } else {
      const TChartGeometry& f = at.Frame();
      if (!(it.PosX >= 0 && it.PosX <= f.InnerWidth() && it.PosY >= 0 && it.PosY <= f.InnerHeight())) return;
    }
    const int32_t glyph = it.MarkNum & 0xFF;
    const bool character = CharacterGlyph(glyph);
    // A run of equal marks is drawn in one canvas call.
    if (!r.markRun_.empty() && (glyph != r.markRunNum_ || Pen() != r.penColor_)) r.FlushMarks(c);
    r.ApplyPenColor(c, Pen());
    r.ApplyPenStyle(c, Style());
    const TPoint p = it.PosMode == pmWorld ? at.WorldToCanvas(it.Layer, it.PosX, it.PosY)
                                           : TPoint{at.ItemPixelX(it.PosX), at.ItemPixelY(it.PosY)};
    PrinterGlyphFont();
    // A mark that fails the duplicate test is dropped here, after the pen has been set, so the pen
    // state is the same as if it had been drawn.
    if (r.settings_.AvoidDuplicateMarks && !r.PassDuplicateTest(p, it.MarkNum)) return;
    // The mark only joins the run here and reaches the canvas with FlushMarks. Character glyphs
    // stay out as they are drawn with the font, and so do charts that avoid duplicates.
    if (r.settings_.BatchMarks && !r.settings_.AvoidDuplicateMarks && !character) {
      r.markRunNum_ = glyph;
      r.markRun_.push_back(p);
      return;
    }
    DrawMark(c, glyph, p.X, p.Y);
    if (character) r.fontColorKnown_ = false;
  }
};

// Brings the canvas state in line with the item and hands it to a shape drawer. Marks and line
// points may still be waiting in their batches, so anything that would paint over them or change
// their pen flushes them first; this keeps the painting order equal to the item order.
void TItemRenderer::RenderItem(TCanvas& canvas, const TixChartItem& item, int32_t index, bool isAnnotation,
                               const TLongTextArray& texts, bool blackWhite, int32_t X0, int32_t Y0) {
  // Such an item returns before any flush or pen change, which the run cache counts on when it
  // lets these items sit inside a run.
  if (!DrawableLayer(item.Layer) || HasNaN(item) || settings_.Space == nullptr) return;
  settings_.Origin = {X0, Y0};
  if (item.Kind != ckMark) FlushMarks(canvas);
  // The width applies to everything pending, so both batches are drawn before it changes.
  if (!IsText(item.Kind) && item.LineWidth != penWidth_) {
    Flush(canvas);
    canvas.Pen().SetWidth(item.LineWidth);
    penWidth_ = item.LineWidth;
  }
  const TItemCoords at(*settings_.Space, settings_.Frame, settings_.Origin);
  TShapeDrawer d{*this, canvas, item, at, blackWhite};
  // Kinds that extend or handle the line batch themselves leave here, ahead of the general flush
  // below.
  switch (item.Kind) {
    case ckLineTo: d.ContinueLine(at.OnePoint(item)); return;
    case ckLineRel: d.ContinueLine(d.Relative()); return;
    case ckMoveRel: d.MoveRel(); return;
    case ckMark:
      FlushLineBatch(canvas);
      d.Mark();
      return;
    default: break;
  }
  // Kinds that draw nothing return before the flush, so they do not split a connected line.
  if (item.Kind == ckNone || item.Kind == 10 || item.Kind == 11 || item.Kind > ckCross) return;
  FlushLineBatch(canvas);
  switch (item.Kind) {
    case ckMoveTo: d.MoveTo(); break;
    case ckPixelLine: d.PixelLine(); break;
    case ckLine: d.Segment(at.TwoPoint(item, TItemPoint::First), at.TwoPoint(item, TItemPoint::Second)); break;
    // Both world ends move by the same ParamA, ParamB pixels, so the shift does not depend on the
    // zoom.
    case ckShiftedLine:
      d.Segment(Offset(at.WorldToCanvas(item.Layer, item.PosX, item.PosY), item.ParamA, item.ParamB),
                Offset(at.WorldToCanvas(item.Layer, item.Pos2X, item.Pos2Y), item.ParamA, item.ParamB));
      break;
    case ckVertLine: d.FullSpanLine(true); break;
    case ckHorizLine: d.FullSpanLine(false); break;
    case ckErrorBar: d.ErrorBar(); break;
    case ckRect: d.Rect(at.TwoPoint(item, TItemPoint::First), at.TwoPoint(item, TItemPoint::Second)); break;
    case ckPixelBox: {
      const TPoint m = at.WorldToCanvas(item.Layer, item.PosX, item.PosY);
      // ParamA and ParamB are half sizes in pixels: ParamA = 3 gives a box 7 pixels wide. They are
      // widened to 64 bits before the negation because the smallest 32-bit value has no positive
      // counterpart.
      d.Rect(Offset(m, -int64_t{item.ParamA}, -int64_t{item.ParamB}), Offset(m, item.ParamA, item.ParamB));
      break;
    }
    case ckEllipse: d.Ellipse(); break;
    case ckCross: d.Cross(); break;
    case ckArc: d.Arc(); break;
    case ck3DBar: d.Bar3D(); break;
    case ckFramedRect: d.FramedRect(); break;
    case ckArrow: d.Arrow(false); break;
    case ckDoubleArrow: d.Arrow(true); break;
    case ckText:
    case ckTextOffset: d.Text(index, isAnnotation, texts); break;
    default: break;
  }
}

}  // namespace zelk
