// The vector device: lines, shapes, fills, pixels and pictures. Text is in
// vector_text.cpp.
#include "platform/vector/vector_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/raster/bitmap.h"
#include "platform/raster/raster.h"

namespace zelk {

using vector::TBoxF;
using vector::TPointF;
using vector::TPolylineF;

namespace {

// Page coordinates beyond this many pixels from the page are not given to
// cairo as they are (its fixed-point paths hold about 8 million units):
// curves that reach so far are drawn as polygons cut to the page.
constexpr double kFarAway = double{1 << 22};

raster::Box PageBox(const TCanvas& c, const TRect& r) {
  const TRect& a = c.DeviceArea();
  return raster::Box{int64_t{r.Left} + a.Left, int64_t{r.Top} + a.Top, int64_t{r.Right} + a.Left,
                     int64_t{r.Bottom} + a.Top};
}

// Where a pen mode's raster operation can be drawn on paper, and with which
// colour: blend modes that match the operation on black and white, and for
// the other combining modes the colour they give on white paper.
struct TInk {
  cairo_operator_t Operator = CAIRO_OPERATOR_OVER;
  uint32_t Rgb = 0;
};

TInk InkOf(TColor color, TPenMode mode) {
  const uint32_t pen = raster::PixelOf(color);
  switch (mode) {
    case pmCopy: return {CAIRO_OPERATOR_OVER, pen};
    case pmNot: return {CAIRO_OPERATOR_DIFFERENCE, 0xFFFFFFu};
    case pmXor: return {CAIRO_OPERATOR_DIFFERENCE, pen};
    case pmNotXor: return {CAIRO_OPERATOR_DIFFERENCE, ~pen};
    case pmMerge: return {CAIRO_OPERATOR_LIGHTEN, pen};
    case pmMask: return {CAIRO_OPERATOR_DARKEN, pen};
    case pmMergeNotPen: return {CAIRO_OPERATOR_LIGHTEN, ~pen};
    case pmMaskNotPen: return {CAIRO_OPERATOR_DARKEN, ~pen};
    default: return {CAIRO_OPERATOR_OVER, raster::Rop2(mode, 0xFFFFFFFFu, pen)};
  }
}

double Channel(uint32_t rgb, int shift) {
  return static_cast<double>((rgb >> shift) & 0xFF) / 255.0;
}

void AddRect(cairo_t* cr, const raster::Box& b, const TBoxF& clip) {
  const double l = std::clamp(static_cast<double>(b.x1), clip.Left, clip.Right);
  const double r = std::clamp(static_cast<double>(b.x2), clip.Left, clip.Right);
  const double t = std::clamp(static_cast<double>(b.y1), clip.Top, clip.Bottom);
  const double btm = std::clamp(static_cast<double>(b.y2), clip.Top, clip.Bottom);
  if (l < r && t < btm) cairo_rectangle(cr, l, t, r - l, btm - t);
}

void AddPolygon(cairo_t* cr, std::span<const TPointF> points) {
  if (points.size() < 3) return;
  cairo_move_to(cr, points[0].X, points[0].Y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].X, points[i].Y);
  cairo_close_path(cr);
}

bool FarAway(const raster::Box& b, const TBoxF& clip) {
  const TBoxF near = clip.Grown(kFarAway);
  return b.x1 < near.Left || b.x2 > near.Right || b.y1 < near.Top || b.y2 > near.Bottom;
}

// Radians in [0, 2 pi) of a direction, counter-clockwise on the screen.
double ScreenAngle(double dx, double dy) {
  double a = std::atan2(-dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

// The parameter t of the point at screen angle a on the ellipse
// (rx cos t, ry sin t) in cairo's y-down space.
double EllipseParameter(double a, double rx, double ry) {
  return std::atan2(-std::sin(a) / std::max(ry, 1e-9), std::cos(a) / std::max(rx, 1e-9));
}

}  // namespace

TVectorDevice::TVectorDevice(cairo_surface_t* surface, double scale, double offsetX, double offsetY,
                             bool keepTextRuns)
    : cr_(cairo_create(surface)), keepTextRuns_(keepTextRuns) {
  cairo_translate(cr_, offsetX, offsetY);
  cairo_scale(cr_, scale, scale);
  // The state every clip change goes back to.
  cairo_save(cr_);
}

TVectorDevice::~TVectorDevice() {
  cairo_destroy(cr_);
  for (auto& [key, face] : fonts_) cairo_font_face_destroy(face);
}

void TVectorDevice::ShowPage() { cairo_show_page(cr_); }

bool TVectorDevice::Clip(const TCanvas& c, TBoxF& box) {
  const TRect clip = c.ClipRect();
  const TRect& a = c.DeviceArea();
  const int64_t l = std::max(clip.Left, 0), t = std::max(clip.Top, 0);
  const int64_t r = std::min(clip.Right, a.Width()), b = std::min(clip.Bottom, a.Height());
  if (l >= r || t >= b) return false;
  box = TBoxF{static_cast<double>(l + a.Left), static_cast<double>(t + a.Top),
              static_cast<double>(r + a.Left), static_cast<double>(b + a.Top)};
  if (!clipSet_ || !(box == clip_)) {
    cairo_restore(cr_);
    cairo_save(cr_);
    cairo_rectangle(cr_, box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
    cairo_clip(cr_);
    clip_ = box;
    clipSet_ = true;
  }
  return true;
}

bool TVectorDevice::SetInk(TColor color, TPenMode mode) {
  if (mode == pmNop) return false;
  const TInk ink = InkOf(color, mode);
  cairo_set_operator(cr_, ink.Operator);
  cairo_set_source_rgb(cr_, Channel(ink.Rgb, 16), Channel(ink.Rgb, 8), Channel(ink.Rgb, 0));
  return true;
}

bool TVectorDevice::BrushDraws(const TCanvas& c, TPenMode mode) const {
  return c.Brush().Style() != bsClear && mode != pmNop;
}

void TVectorDevice::FillWithBrush(const TCanvas& c, TPenMode mode, cairo_fill_rule_t rule) {
  const TBrush& brush = c.Brush();
  cairo_set_fill_rule(cr_, rule);
  if (!BrushDraws(c, mode)) {
    cairo_new_path(cr_);
    return;
  }
  SetInk(brush.Color(), mode);
  if (brush.Style() == bsSolid) {
    cairo_fill(cr_);
    return;
  }
  // A hatch: its 1-pixel lines through the pixels the raster's 8 x 8
  // pattern sets (on the canvas's own grid), inside the path.
  cairo_save(cr_);
  cairo_clip(cr_);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  const TRect& a = c.DeviceArea();
  // Canvas coordinates of the extents, to whole periods of 8 beyond them.
  const double ox = a.Left, oy = a.Top;
  const double l = std::floor((x1 - ox) / 8) * 8 - 8, t = std::floor((y1 - oy) / 8) * 8 - 8;
  const double r = std::ceil((x2 - ox) / 8) * 8 + 8, b = std::ceil((y2 - oy) / 8) * 8 + 8;
  const TBrushStyle style = brush.Style();
  const bool rows = style == bsHorizontal || style == bsCross;
  const bool columns = style == bsVertical || style == bsCross;
  const bool falling = style == bsFDiagonal || style == bsDiagCross;  // x - y = 0 (mod 8)
  const bool rising = style == bsBDiagonal || style == bsDiagCross;   // x + y = 7 (mod 8)
  for (double y = t; rows && y <= b; y += 8) {
    cairo_move_to(cr_, ox + l, oy + y + 0.5);
    cairo_line_to(cr_, ox + r, oy + y + 0.5);
  }
  for (double x = l; columns && x <= r; x += 8) {
    cairo_move_to(cr_, ox + x + 0.5, oy + t);
    cairo_line_to(cr_, ox + x + 0.5, oy + b);
  }
  // Diagonals through pixel centres (x - y = 0 there, or x + y = 8 with
  // the half pixels added), from the top edge of the extents down.
  const double h = b - t;
  for (double x = l - h; falling && x <= r; x += 8) {
    cairo_move_to(cr_, ox + x, oy + t);
    cairo_line_to(cr_, ox + x + h, oy + t + h);
  }
  for (double x = l; rising && x <= r + h; x += 8) {
    cairo_move_to(cr_, ox + x, oy + t);
    cairo_line_to(cr_, ox + x - h, oy + t + h);
  }
  cairo_set_line_width(cr_, 1);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_dash(cr_, nullptr, 0, 0);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void TVectorDevice::AddPolylines(const std::vector<TPolylineF>& lines) {
  for (const TPolylineF& line : lines) {
    if (line.Points.size() < 2) continue;
    cairo_move_to(cr_, line.Points[0].X, line.Points[0].Y);
    for (size_t i = 1; i < line.Points.size(); ++i)
      cairo_line_to(cr_, line.Points[i].X, line.Points[i].Y);
    if (line.Closed) cairo_close_path(cr_);
  }
}

void TVectorDevice::StrokeChain(const TCanvas& c, std::span<const TPointF> centres, bool closed,
                                const TBoxF& box) {
  const TPen& pen = c.Pen();
  if (!raster::PenDraws(pen)) return;
  cairo_set_dash(cr_, nullptr, 0, 0);
  if (pen.Width() == 1) {
    const raster::Stroke stroke = raster::PenStroke(pen, c.Brush());
    vector::TThinStrokes strokes;
    vector::ThinStrokes(centres, closed, stroke, box.Grown(3), strokes);
    cairo_set_line_width(cr_, 1);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    // Square corners (a frame drawn as one chain), but no long spikes
    // where a data line turns sharply.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr_, 2);
    if (!strokes.Gaps.empty() && SetInk(c.Brush().Color(), pen.Mode())) {
      AddPolylines(strokes.Gaps);
      cairo_stroke(cr_);
    }
    if (!strokes.Dashes.empty() && SetInk(pen.Color(), pen.Mode())) {
      AddPolylines(strokes.Dashes);
      cairo_stroke(cr_);
    }
    return;
  }
  // The raster's wide pen is a capsule round the pixel centres for odd
  // widths, round the pixel corners (half a pixel up and left) for even
  // ones.
  std::vector<TPointF> axis(centres.begin(), centres.end());
  if (pen.Width() % 2 == 0)
    for (TPointF& p : axis) {
      p.X -= 0.5;
      p.Y -= 0.5;
    }
  std::vector<TPolylineF> lines;
  vector::WideStrokes(axis, closed, box.Grown(pen.Width() + 2), lines);
  if (lines.empty() || !SetInk(pen.Color(), pen.Mode())) return;
  cairo_set_line_width(cr_, pen.Width());
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  AddPolylines(lines);
  cairo_stroke(cr_);
}

void TVectorDevice::Lines(const TCanvas& c, std::span<const TPoint> points, bool closed) {
  TBoxF box;
  if (points.size() < 2 || !Clip(c, box)) return;
  const std::vector<TPointF> centres =
      vector::PixelCentres(points, c.DeviceArea().Left, c.DeviceArea().Top);
  StrokeChain(c, centres, closed, box);
}

void TVectorDevice::Polygon(const TCanvas& c, std::span<const TPoint> points) {
  TBoxF box;
  if (points.size() < 2 || !Clip(c, box)) return;
  const std::vector<TPointF> centres =
      vector::PixelCentres(points, c.DeviceArea().Left, c.DeviceArea().Top);
  // The raster fills the pixels whose top-left corner lies inside the
  // polygon through the points: the pixels whose centres lie inside the
  // polygon through the points' centres.
  if (points.size() >= 3 && BrushDraws(c, c.Pen().Mode())) {
    AddPolygon(cr_, vector::ClipPolygon(centres, box.Grown(2)));
    FillWithBrush(c, c.Pen().Mode(), CAIRO_FILL_RULE_EVEN_ODD);
  }
  StrokeChain(c, centres, true, box);
}

void TVectorDevice::Rectangle(const TCanvas& c, const TRect& r) {
  TBoxF box;
  if (!Clip(c, box)) return;
  const TBoxF near = box.Grown(2);
  const raster::Box b = PageBox(c, r);
  const TPen& pen = c.Pen();
  if (!raster::PenDraws(pen)) {
    AddRect(cr_, b, near);
    FillWithBrush(c, pen.Mode(), CAIRO_FILL_RULE_WINDING);
    return;
  }
  raster::Box outer, inner;
  raster::OutlineBoxes(b, pen, outer, inner);
  const bool hollow = !inner.Empty();
  if (hollow) {
    AddRect(cr_, inner, near);
    FillWithBrush(c, pen.Mode(), CAIRO_FILL_RULE_WINDING);
  }
  const raster::Stroke stroke = raster::PenStroke(pen, c.Brush());
  if (stroke.Solid()) {
    // The outline is the ring between the two boxes, as on the raster.
    if (SetInk(pen.Color(), pen.Mode())) {
      AddRect(cr_, outer, near);
      if (hollow) AddRect(cr_, inner, near);
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr_);
    }
    return;
  }
  // A dashed outline runs clockwise from the top-left corner, as one chain;
  // a single row or column is one line.
  const double l = static_cast<double>(b.x1) + 0.5, t = static_cast<double>(b.y1) + 0.5;
  const double rt = static_cast<double>(b.x2) - 0.5, btm = static_cast<double>(b.y2) - 0.5;
  if (b.y2 - b.y1 == 1) {
    const TPointF line[2] = {{l, t}, {rt + 1, t}};
    StrokeChain(c, line, false, box);
  } else if (b.x2 - b.x1 == 1) {
    const TPointF line[2] = {{l, t}, {l, btm + 1}};
    StrokeChain(c, line, false, box);
  } else {
    const TPointF ring[4] = {{l, t}, {rt, t}, {rt, btm}, {l, btm}};
    StrokeChain(c, ring, true, box);
  }
}

void TVectorDevice::AddEllipse(const raster::Box& b, const TBoxF& clip) {
  const double cx = static_cast<double>(b.x1 + b.x2) / 2, cy = static_cast<double>(b.y1 + b.y2) / 2;
  const double rx = static_cast<double>(b.x2 - b.x1) / 2, ry = static_cast<double>(b.y2 - b.y1) / 2;
  if (rx <= 0 || ry <= 0) return;
  if (FarAway(b, clip)) {
    const std::vector<TPointF> pts =
        vector::CurvePoints(cx, cy, rx, ry, 0, 2 * std::numbers::pi, clip);
    AddPolygon(cr_, vector::ClipPolygon(pts, clip.Grown(2)));
    return;
  }
  cairo_new_sub_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr_);
  cairo_close_path(cr_);
}

void TVectorDevice::Ellipse(const TCanvas& c, const TRect& r) {
  TBoxF box;
  if (!Clip(c, box)) return;
  const raster::Box b = PageBox(c, r);
  const TPen& pen = c.Pen();
  if (!raster::PenDraws(pen)) {
    AddEllipse(b, box);
    FillWithBrush(c, pen.Mode(), CAIRO_FILL_RULE_WINDING);
    return;
  }
  raster::Box outer, inner;
  raster::OutlineBoxes(b, pen, outer, inner);
  const bool hollow = !inner.Empty();
  if (hollow) {
    AddEllipse(inner, box);
    FillWithBrush(c, pen.Mode(), CAIRO_FILL_RULE_WINDING);
  }
  const raster::Stroke stroke = raster::PenStroke(pen, c.Brush());
  if (stroke.Solid()) {
    if (SetInk(pen.Color(), pen.Mode())) {
      AddEllipse(outer, box);
      if (hollow) AddEllipse(inner, box);
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr_);
    }
    return;
  }
  // A dashed 1-pixel outline: the dashes along the ring's centre line.
  const raster::Box line{outer.x1, outer.y1, outer.x2, outer.y2};
  cairo_set_line_width(cr_, 1);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  const auto addCentreLine = [&] {
    const double cx = static_cast<double>(line.x1 + line.x2) / 2,
                 cy = static_cast<double>(line.y1 + line.y2) / 2;
    const double rx = std::max(static_cast<double>(line.x2 - line.x1) / 2 - 0.5, 0.0);
    const double ry = std::max(static_cast<double>(line.y2 - line.y1) / 2 - 0.5, 0.0);
    if (FarAway(line, box)) {
      std::vector<TPolylineF> pieces;
      vector::ClipPolyline(
          TPolylineF{vector::CurvePoints(cx, cy, rx, ry, 0, 2 * std::numbers::pi, box), true},
          box.Grown(3), pieces);
      AddPolylines(pieces);
      return;
    }
    cairo_new_sub_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, std::max(rx, 1e-9), std::max(ry, 1e-9));
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr_);
    cairo_close_path(cr_);
  };
  if (stroke.opaqueGaps && SetInk(c.Brush().Color(), pen.Mode())) {
    cairo_set_dash(cr_, nullptr, 0, 0);
    addCentreLine();
    cairo_stroke(cr_);
  }
  if (SetInk(pen.Color(), pen.Mode())) {
    const std::vector<double> dashes = vector::DashLengths(stroke);
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
    addCentreLine();
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
}

void TVectorDevice::Arc(const TCanvas& c, const TRect& r, TPoint from, TPoint to) {
  TBoxF box;
  const TPen& pen = c.Pen();
  if (!raster::PenDraws(pen) || !Clip(c, box)) return;
  const raster::Box b = PageBox(c, r);
  raster::Box outer, inner;
  raster::OutlineBoxes(b, pen, outer, inner);
  const TRect& a = c.DeviceArea();
  const double cx = static_cast<double>(outer.x1 + outer.x2) / 2,
               cy = static_cast<double>(outer.y1 + outer.y2) / 2;
  // The rays from the centre through the two points' pixel centres; both
  // alike give the whole ellipse.
  const double a1 = ScreenAngle(static_cast<double>(int64_t{from.X} + a.Left) + 0.5 - cx,
                                static_cast<double>(int64_t{from.Y} + a.Top) + 0.5 - cy);
  const double a2 = ScreenAngle(static_cast<double>(int64_t{to.X} + a.Left) + 0.5 - cx,
                                static_cast<double>(int64_t{to.Y} + a.Top) + 0.5 - cy);
  double sweep = a2 - a1;
  if (sweep < 0) sweep += 2 * std::numbers::pi;
  if (sweep == 0) sweep = 2 * std::numbers::pi;
  // Cairo's parameters of the two rays on an ellipse with radii rx, ry,
  // t2 below t1 (cairo's negative direction is counter-clockwise on the
  // screen).
  const auto parameters = [&](double rx, double ry, double& t1, double& t2) {
    t1 = EllipseParameter(a1, rx, ry);
    if (sweep >= 2 * std::numbers::pi) {
      t2 = t1 - 2 * std::numbers::pi;
      return;
    }
    t2 = EllipseParameter(a1 + sweep, rx, ry);
    while (t2 >= t1) t2 -= 2 * std::numbers::pi;
  };
  const bool far = FarAway(outer, box);
  // The arc on the ellipse with radii rx, ry as a path: counter-clockwise
  // on the screen, or back the other way.
  const auto addArc = [&](double rx, double ry, bool back) {
    double t1, t2;
    parameters(rx, ry, t1, t2);
    if (back) {
      cairo_save(cr_);
      cairo_translate(cr_, cx, cy);
      cairo_scale(cr_, std::max(rx, 1e-9), std::max(ry, 1e-9));
      cairo_arc(cr_, 0, 0, 1, t2, t1);
      cairo_restore(cr_);
      return;
    }
    cairo_new_sub_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, std::max(rx, 1e-9), std::max(ry, 1e-9));
    cairo_arc_negative(cr_, 0, 0, 1, t1, t2);
    cairo_restore(cr_);
  };
  // The same as points, for an ellipse too far out for cairo's arcs.
  const auto arcPoints = [&](double rx, double ry, bool back) {
    double t1, t2;
    parameters(rx, ry, t1, t2);
    return back ? vector::CurvePoints(cx, cy, rx, ry, t2, t1 - t2, box)
                : vector::CurvePoints(cx, cy, rx, ry, t1, t2 - t1, box);
  };
  if (pen.Width() == 1) {
    const raster::Stroke stroke = raster::PenStroke(pen, c.Brush());
    const double rx = std::max(static_cast<double>(outer.x2 - outer.x1) / 2 - 0.5, 0.0);
    const double ry = std::max(static_cast<double>(outer.y2 - outer.y1) / 2 - 0.5, 0.0);
    const auto addLine = [&] {
      if (!far) {
        addArc(rx, ry, false);
        return;
      }
      std::vector<TPolylineF> pieces;
      vector::ClipPolyline(TPolylineF{arcPoints(rx, ry, false), false}, box.Grown(3), pieces);
      AddPolylines(pieces);
    };
    cairo_set_line_width(cr_, 1);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr_, nullptr, 0, 0);
    if (!stroke.Solid() && stroke.opaqueGaps && SetInk(c.Brush().Color(), pen.Mode())) {
      addLine();
      cairo_stroke(cr_);
    }
    if (SetInk(pen.Color(), pen.Mode())) {
      const std::vector<double> dashes = vector::DashLengths(stroke);
      if (!stroke.Solid()) cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
      addLine();
      cairo_stroke(cr_);
      cairo_set_dash(cr_, nullptr, 0, 0);
    }
    return;
  }
  // A wide pen: the ring between the two ellipses, cut along the rays.
  if (!SetInk(pen.Color(), pen.Mode())) return;
  const double ox = static_cast<double>(outer.x2 - outer.x1) / 2,
               oy = static_cast<double>(outer.y2 - outer.y1) / 2;
  const double ix = static_cast<double>(inner.x2 - inner.x1) / 2,
               iy = static_cast<double>(inner.y2 - inner.y1) / 2;
  if (far) {
    std::vector<TPointF> ring = arcPoints(ox, oy, false);
    if (inner.Empty()) {
      ring.push_back(TPointF{cx, cy});
    } else {
      const std::vector<TPointF> back = arcPoints(ix, iy, true);
      ring.insert(ring.end(), back.begin(), back.end());
    }
    AddPolygon(cr_, vector::ClipPolygon(ring, box.Grown(2)));
  } else {
    addArc(ox, oy, false);
    if (inner.Empty())
      cairo_line_to(cr_, cx, cy);
    else
      addArc(ix, iy, true);
    cairo_close_path(cr_);
  }
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
}

void TVectorDevice::FillRect(const TCanvas& c, const TRect& r, const TRect* hole) {
  TBoxF box;
  if (!Clip(c, box)) return;
  const TBoxF near = box.Grown(2);
  const raster::Box b = PageBox(c, r);
  AddRect(cr_, b, near);
  if (hole != nullptr) {
    // Only the part of the hole inside the rectangle is left out.
    raster::Box h = PageBox(c, *hole);
    h = raster::Box{std::max(h.x1, b.x1), std::max(h.y1, b.y1), std::min(h.x2, b.x2),
                    std::min(h.y2, b.y2)};
    if (!h.Empty()) AddRect(cr_, h, near);
  }
  // FillRect paints with the brush as a pattern copy.
  FillWithBrush(c, pmCopy, CAIRO_FILL_RULE_EVEN_ODD);
}

void TVectorDevice::Pixels(const TCanvas& c, std::span<const TPoint> origins,
                           std::span<const TPoint> offsets, TColor color) {
  TBoxF box;
  if (origins.empty() || offsets.empty() || !Clip(c, box)) return;
  const std::vector<vector::TPixelRun> runs = vector::PixelRuns(offsets);
  int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
  for (const vector::TPixelRun& run : runs) {
    l = std::min<int64_t>(l, run.DX);
    r = std::max<int64_t>(r, int64_t{run.DX} + run.Length);
    t = std::min<int64_t>(t, run.DY);
    b = std::max<int64_t>(b, int64_t{run.DY} + 1);
  }
  const TRect& a = c.DeviceArea();
  bool any = false;
  for (const TPoint& o : origins) {
    const int64_t x = int64_t{o.X} + a.Left, y = int64_t{o.Y} + a.Top;
    if (!box.Meets(TBoxF{static_cast<double>(x + l), static_cast<double>(y + t),
                         static_cast<double>(x + r), static_cast<double>(y + b)}))
      continue;
    for (const vector::TPixelRun& run : runs)
      cairo_rectangle(cr_, static_cast<double>(x + run.DX), static_cast<double>(y + run.DY),
                      run.Length, 1);
    any = true;
  }
  if (!any) return;
  SetInk(color, pmCopy);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
}

void TVectorDevice::Picture(const TCanvas& c, const TRect& to, const TBitmap& picture,
                            const TRect& from) {
  TBoxF box;
  if (picture.Empty() || to.Width() == 0 || to.Height() == 0 || from.Width() == 0 ||
      from.Height() == 0 || !Clip(c, box))
    return;
  // The source pixels the copy can reach, cut to the picture.
  const int64_t cl = std::max<int64_t>(std::min(from.Left, from.Right), 0);
  const int64_t cr = std::min<int64_t>(std::max(from.Left, from.Right), picture.Width());
  const int64_t ct = std::max<int64_t>(std::min(from.Top, from.Bottom), 0);
  const int64_t cb = std::min<int64_t>(std::max(from.Top, from.Bottom), picture.Height());
  if (cl >= cr || ct >= cb) return;
  const raster::Box dest = PageBox(c, to);
  const raster::Box place{std::min(dest.x1, dest.x2), std::min(dest.y1, dest.y2),
                          std::max(dest.x1, dest.x2), std::max(dest.y1, dest.y2)};
  if (!box.Meets(TBoxF{static_cast<double>(place.x1), static_cast<double>(place.y1),
                       static_cast<double>(place.x2), static_cast<double>(place.y2)}))
    return;

  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(cr - cl),
                                                      static_cast<int>(cb - ct));
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // The bitmap's pixels are 0xFFRRGGBB words, which is cairo's RGB24.
  for (int64_t y = ct; y < cb; ++y)
    std::memcpy(data + (y - ct) * stride, picture.ScanLine(static_cast<int32_t>(y)) + cl,
                static_cast<size_t>(cr - cl) * sizeof(uint32_t));
  cairo_surface_mark_dirty(image);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  cairo_surface_destroy(image);
  // Each page pixel shows the source pixel under its centre, as the
  // raster's nearest-neighbour copy does; a mirrored rectangle mirrors.
  const double sx =
      static_cast<double>(from.Right - from.Left) / static_cast<double>(dest.x2 - dest.x1);
  const double sy =
      static_cast<double>(from.Bottom - from.Top) / static_cast<double>(dest.y2 - dest.y1);
  cairo_matrix_t m;
  cairo_matrix_init(
      &m, sx, 0, 0, sy,
      static_cast<double>(from.Left) - static_cast<double>(dest.x1) * sx - static_cast<double>(cl),
      static_cast<double>(from.Top) - static_cast<double>(dest.y1) * sy - static_cast<double>(ct));
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
  // Filled as a rectangle: cairo writes the image itself under that clip,
  // marked not to be interpolated.
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_source(cr_, pattern);
  cairo_pattern_destroy(pattern);
  AddRect(cr_, place, box);
  cairo_fill(cr_);
}

}  // namespace zelk
