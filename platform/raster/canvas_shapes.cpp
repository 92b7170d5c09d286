// TCanvas lines and shapes.
//
// Choices where the classic device leaves room:
//  - A zero-length line (MoveTo p, LineTo p) draws nothing, for every pen.
//  - The pen mode applies to everything a shape writes: outline, dash gaps
//    and brush interior (so an XOR shape drawn twice vanishes completely).
//    Every pixel of one Rectangle, Ellipse, Arc or Polygon is written once.
//    FillRect, text and bitmap copies ignore the pen mode.
//  - The dash pattern runs on across the segments of one Polyline, Polygon
//    or Rectangle outline and restarts with every LineTo.
//  - A wide pen (width > 1) draws solid whatever its style. Lines get round
//    ends; rectangle outlines stay square. The outline straddles the shape's
//    edge (width / 2 outside), except for psInsideFrame, which keeps it
//    inside the corners given.
//  - With a psClear pen, Rectangle and Ellipse fill the whole area given.
#include <cmath>
#include <numbers>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/raster/canvas_device.h"
#include "platform/raster/raster.h"

namespace zelk {

using raster::Fill;
using raster::Span;
using raster::Stroke;
using raster::Surface;

namespace {

using raster::PenDraws;

// One pixel of a dashed pen at `step` of its pattern: the pen colour on a
// dash, the brush colour in an opaque gap.
void PlotStroke(uint32_t& pixel, const Stroke& st, int64_t step) {
  if (st.OnAt(step)) pixel = raster::Rop2(st.mode, pixel, st.color);
  else if (st.opaqueGaps) pixel = raster::Rop2(st.mode, pixel, st.gap);
}

// A dashed 1-pixel run of row y from `from` to `to`, continuing the pattern
// at `phase`; returns the phase after the run.
int64_t StrokeRun(const Surface& s, int64_t y, int64_t from, int64_t to, const Stroke& st, int64_t phase) {
  const int64_t n = (from <= to ? to - from : from - to) + 1;
  if (y >= s.top && y < s.bottom) {
    const int64_t dir = from <= to ? 1 : -1;
    uint32_t* row = s.Row(static_cast<int32_t>(y));
    const int64_t lo = std::max<int64_t>(std::min(from, to), s.left);
    const int64_t hi = std::min<int64_t>(std::max(from, to), s.right - 1);
    for (int64_t x = lo; x <= hi; ++x) {
      PlotStroke(row[x], st, phase + (x - from) * dir);
    }
  }
  return phase + n;
}

using raster::Box;
using raster::OutlineBoxes;

Box Normalized(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Coverage of a thin outline chain as runs (pixels it writes).
void ThinChainSpans(const Surface& s, std::span<const TPoint> pts, bool closed, const Stroke& st,
                    std::vector<Span>& out) {
  int64_t phase = 0;
  const size_t n = closed ? pts.size() : pts.size() - 1;
  for (size_t i = 0; i < n; ++i) {
    const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
    const int32_t w = s.stride;
    phase += raster::WalkLine(s, a.X, a.Y, b.X, b.Y, [&](ptrdiff_t idx, int64_t step) {
      if (st.OnAt(phase + step) || st.opaqueGaps) {
        const int32_t y = static_cast<int32_t>(idx / w), x = static_cast<int32_t>(idx % w);
        out.push_back(Span{y, x, x + 1});
      }
    });
  }
}

// Draws an open or closed chain of segments with the pen. Wide pens in a
// mode other than pmCopy go through merged runs so joints are written once.
void DrawChain(const Surface& s, std::span<const TPoint> pts, bool closed, const TPen& pen, const TBrush& brush) {
  if (s.Empty() || pts.size() < 2 || !PenDraws(pen)) return;
  const size_t n = closed ? pts.size() : pts.size() - 1;
  if (pen.Width() == 1) {
    const Stroke st = raster::PenStroke(pen, brush);
    int64_t phase = 0;
    for (size_t i = 0; i < n; ++i) {
      const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      phase += raster::ThinLine(s, a.X, a.Y, b.X, b.Y, st, phase);
    }
    return;
  }
  const Fill fill = raster::PenFill(pen);
  std::vector<Span> spans;
  for (size_t i = 0; i < n; ++i) {
    const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
    if (a == b) continue;
    if (pen.Mode() == pmCopy)
      raster::WideSegmentFill(s, a.X, a.Y, b.X, b.Y, pen.Width(), fill);
    else
      raster::WideSegmentSpans(s, a.X, a.Y, b.X, b.Y, pen.Width(), spans);
  }
  if (!spans.empty()) {
    raster::NormalizeSpans(spans);
    raster::FillSpansExcept(s, spans, {}, fill);
  }
}

// Radians in [0, 2 pi) of a direction, counter-clockwise on the screen.
double ScreenAngle(double dx, double dy) {
  double a = std::atan2(-dy, dx);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

// The part of an ellipse's outline an arc keeps: counter-clockwise from
// the ray through (x3, y3) to the ray through (x4, y4), both from the
// ellipse's centre.
class ArcSector {
 public:
  ArcSector(const raster::EllipseShape& e, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
      : cx_(e.CenterX2() / 2.0), cy_(e.CenterY2() / 2.0), start_(ScreenAngle(x3 - cx_, y3 - cy_)) {
    sweep_ = ScreenAngle(x4 - cx_, y4 - cy_) - start_;
    if (sweep_ < 0) sweep_ += 2 * std::numbers::pi;
    if (sweep_ == 0) sweep_ = 2 * std::numbers::pi;  // both rays alike: the whole ellipse
  }
  bool Contains(int64_t x, int64_t y) const {
    double a = ScreenAngle(x - cx_, y - cy_) - start_;
    if (a < 0) a += 2 * std::numbers::pi;
    return a <= sweep_;
  }
  // Below the start ray's angle: reached only after the walk passed 2 pi.
  bool Wrapped(int64_t x, int64_t y) const { return ScreenAngle(x - cx_, y - cy_) < start_; }

 private:
  double cx_, cy_, start_, sweep_ = 0;
};

// A 1-pixel dashed or solid arc. The outline is walked counter-clockwise;
// the pass from the start ray to angle 2 pi comes before the wrapped part,
// so the dashes begin at the start ray. The dashes are counted over the
// outline's pixels on the whole bitmap, so a clip rectangle leaves them
// where they are.
void ThinArc(const Surface& s, const raster::EllipseShape& e, const ArcSector& sector, const Stroke& st) {
  int64_t phase = 0;
  for (const bool wrappedPass : {false, true}) {
    raster::WalkEllipseOutline(e, 0, s.rows, [&](int64_t y, int64_t from, int64_t to) {
      const int64_t dir = from <= to ? 1 : -1;
      const int64_t lo = std::max<int64_t>(std::min(from, to), 0);
      const int64_t hi = std::min<int64_t>(std::max(from, to), s.cols - 1);
      if (lo > hi) return;
      const bool rowInside = y >= s.top && y < s.bottom;
      uint32_t* row = s.Row(static_cast<int32_t>(y));
      for (int64_t k = 0, x = dir > 0 ? lo : hi; k <= hi - lo; ++k, x += dir) {
        if (!sector.Contains(x, y) || sector.Wrapped(x, y) != wrappedPass) continue;
        if (rowInside && x >= s.left && x < s.right) PlotStroke(row[x], st, phase);
        ++phase;
      }
    });
  }
}

// Columns [il, ir] of row y inside the ring between the outer ellipse and
// the inner one; false when the ring covers the whole row.
bool RingHole(const raster::EllipseShape& eo, const raster::EllipseShape& ei, int64_t y, int64_t& il,
              int64_t& ir) {
  int64_t jl, jr;
  if (!eo.InnerRow(y, il, ir) || !ei.Row(y, jl, jr)) return false;
  il = std::max(il, jl);
  ir = std::min(ir, jr);
  return il <= ir;
}

// The ring of a wide pen between the two ellipses, cut to the sector: each
// row's pixels inside the sector are filled as runs.
void WideArc(const Surface& s, const raster::EllipseShape& eo, const raster::EllipseShape& ei,
             const ArcSector& sector, const Fill& ring) {
  for (int64_t y = std::max<int64_t>(eo.Top(), s.top); y < std::min<int64_t>(eo.Bottom(), s.bottom); ++y) {
    int64_t l, r, il, ir;
    if (!eo.Row(y, l, r)) continue;
    const bool hollow = RingHole(eo, ei, y, il, ir);
    int64_t runStart = -1;  // first column of the run in the sector so far
    const int64_t last = std::min<int64_t>(r, s.right - 1);
    for (int64_t x = std::max<int64_t>(l, s.left); x <= last + 1; ++x) {
      const bool inHole = hollow && x >= il && x <= ir;
      const bool drawn = x <= last && !inHole && sector.Contains(x, y);
      if (drawn && runStart < 0) runStart = x;
      if (!drawn && runStart >= 0) {
        raster::FillRowSpan(s, y, runStart, x, ring);
        runStart = -1;
      }
      if (inHole) x = ir;  // the hole is skipped whole
    }
  }
}

}  // namespace

void TCanvas::LineTo(int32_t x, int32_t y) {
  const TPoint from = penPos_;
  penPos_ = TPoint{x, y};
  const TPoint pts[2] = {from, penPos_};
  if (device_ != nullptr)
    device_->Lines(*this, pts, false);
  else
    DrawChain(DrawSurface(), pts, false, pen_, brush_);
  Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (device_ != nullptr) {
    device_->Lines(*this, points, false);
    Changed();
    return;
  }
  // A data line has many points per pixel column; for a solid thin pen
  // that writes idempotently, those runs collapse to four points each.
  if (fastPaths_ && points.size() > 4 && pen_.Width() == 1 && pen_.Style() == psSolid &&
      raster::WritesIdempotently(pen_.Mode()) && raster::ReduceColumnRuns(points, scratch_)) {
    ++fastCounts_.reducedPolylines;
    DrawChain(DrawSurface(), scratch_, false, pen_, brush_);
  } else {
    DrawChain(DrawSurface(), points, false, pen_, brush_);
  }
  Changed();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (device_ != nullptr) {
    device_->Polygon(*this, points);
    Changed();
    return;
  }
  const Surface s = DrawSurface();
  if (!s.Empty() && points.size() >= 2) {
    const Fill fill = raster::BrushFill(brush_, pen_.Mode());
    const bool outline = PenDraws(pen_);
    if (fill.Visible() && points.size() >= 3) {
      std::vector<Span> inside, holes;
      raster::PolygonSpans(s, points, inside);
      if (outline && pen_.Mode() != pmCopy) {
        // The outline's own pixels stay out of the fill, so that combining
        // modes touch every pixel once.
        if (pen_.Width() == 1) {
          ThinChainSpans(s, points, true, raster::PenStroke(pen_, brush_), holes);
        } else {
          for (size_t i = 0; i < points.size(); ++i) {
            const TPoint a = points[i], b = points[(i + 1) % points.size()];
            if (a != b) raster::WideSegmentSpans(s, a.X, a.Y, b.X, b.Y, pen_.Width(), holes);
          }
        }
        raster::NormalizeSpans(holes);
      }
      raster::FillSpansExcept(s, inside, holes, fill);
    }
    DrawChain(s, points, true, pen_, brush_);
  }
  Changed();
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Box b = Normalized(x1, y1, x2, y2);
  if (device_ != nullptr) {
    if (!b.Empty())
      device_->Rectangle(
          *this, TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    Changed();
    return;
  }
  const Surface s = DrawSurface();
  if (!s.Empty() && !b.Empty()) {
    const Fill fill = raster::BrushFill(brush_, pen_.Mode());
    if (!PenDraws(pen_)) {
      raster::FillBox(s, b.x1, b.y1, b.x2, b.y2, fill);
    } else {
      Box outer, inner;
      OutlineBoxes(b, pen_, outer, inner);
      const bool hollow = !inner.Empty();
      if (hollow) raster::FillBox(s, inner.x1, inner.y1, inner.x2, inner.y2, fill);
      const Stroke st = raster::PenStroke(pen_, brush_);
      if (st.Solid()) {
        const Fill ring = raster::PenFill(pen_);
        for (int64_t y = std::max<int64_t>(outer.y1, s.top); y < std::min<int64_t>(outer.y2, s.bottom); ++y) {
          if (hollow && y >= inner.y1 && y < inner.y2) {
            raster::FillRowSpan(s, y, outer.x1, inner.x1, ring);
            raster::FillRowSpan(s, y, inner.x2, outer.x2, ring);
          } else {
            raster::FillRowSpan(s, y, outer.x1, outer.x2, ring);
          }
        }
      } else if (b.y2 - b.y1 == 1) {  // a single row or column is all outline
        raster::ThinLine(s, b.x1, b.y1, b.x2, b.y1, st, 0);
      } else if (b.x2 - b.x1 == 1) {
        raster::ThinLine(s, b.x1, b.y1, b.x1, b.y2, st, 0);
      } else {
        // Clockwise from the top-left corner, each corner once.
        const int64_t l = b.x1, t = b.y1, r = b.x2 - 1, btm = b.y2 - 1;
        int64_t phase = 0;
        phase += raster::ThinLine(s, l, t, r, t, st, phase);
        phase += raster::ThinLine(s, r, t, r, btm, st, phase);
        phase += raster::ThinLine(s, r, btm, l, btm, st, phase);
        raster::ThinLine(s, l, btm, l, t, st, phase);
      }
    }
  }
  Changed();
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const Box b = Normalized(x1, y1, x2, y2);
  if (device_ != nullptr) {
    if (!b.Empty())
      device_->Ellipse(
          *this, TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    Changed();
    return;
  }
  const Surface s = DrawSurface();
  if (!s.Empty() && !b.Empty()) {
    const Fill fill = raster::BrushFill(brush_, pen_.Mode());
    if (!PenDraws(pen_)) {
      const raster::EllipseShape e(b.x1, b.y1, b.x2, b.y2);
      if (fill.Visible())
        for (int64_t y = std::max<int64_t>(b.y1, s.top); y < std::min<int64_t>(b.y2, s.bottom); ++y) {
          int64_t l, r;
          if (e.Row(y, l, r)) raster::FillRowSpan(s, y, l, r + 1, fill);
        }
    } else {
      Box outer, inner;
      OutlineBoxes(b, pen_, outer, inner);
      const raster::EllipseShape eo(outer.x1, outer.y1, outer.x2, outer.y2);
      const raster::EllipseShape ei(inner.x1, inner.y1, inner.x2, inner.y2);
      const bool wide = pen_.Width() > 1;
      const Stroke st = raster::PenStroke(pen_, brush_);
      const Fill ring = raster::PenFill(pen_);
      for (int64_t y = std::max<int64_t>(outer.y1, s.top); y < std::min<int64_t>(outer.y2, s.bottom); ++y) {
        int64_t l, r, il, ir;
        if (!eo.Row(y, l, r)) continue;
        bool hollow = eo.InnerRow(y, il, ir);
        if (hollow && wide) {
          int64_t jl, jr;
          hollow = ei.Row(y, jl, jr);
          il = std::max(il, jl);
          ir = std::min(ir, jr);
          hollow = hollow && il <= ir;
        }
        if (hollow) raster::FillRowSpan(s, y, il, ir + 1, fill);
        if (!st.Solid()) continue;  // a dashed outline is walked below
        if (hollow) {
          raster::FillRowSpan(s, y, l, il, ring);
          raster::FillRowSpan(s, y, ir + 1, r + 1, ring);
        } else {
          raster::FillRowSpan(s, y, l, r + 1, ring);
        }
      }
      if (!st.Solid()) {
        int64_t phase = 0;
        // Over every row of the bitmap, so that clipping leaves the dashes
        // in place.
        raster::WalkEllipseOutline(eo, 0, s.rows, [&](int64_t y, int64_t from, int64_t to) {
          phase = StrokeRun(s, y, from, to, st, phase);
        });
      }
    }
  }
  Changed();
}

void TCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
  const Box b = Normalized(x1, y1, x2, y2);
  if (device_ != nullptr) {
    if (!b.Empty())
      device_->Arc(*this,
                   TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)},
                   TPoint{x3, y3}, TPoint{x4, y4});
    Changed();
    return;
  }
  const Surface s = DrawSurface();
  if (!s.Empty() && !b.Empty() && PenDraws(pen_)) {
    Box outer, inner;
    OutlineBoxes(b, pen_, outer, inner);
    const raster::EllipseShape eo(outer.x1, outer.y1, outer.x2, outer.y2);
    const ArcSector sector(eo, x3, y3, x4, y4);
    if (pen_.Width() == 1) {
      ThinArc(s, eo, sector, raster::PenStroke(pen_, brush_));
    } else {
      const raster::EllipseShape ei(inner.x1, inner.y1, inner.x2, inner.y2);
      WideArc(s, eo, ei, sector, raster::PenFill(pen_));
    }
  }
  Changed();
}

}  // namespace zelk
