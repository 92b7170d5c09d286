// Raster geometry as paths, cut to a box.
#include "platform/vector/vector_geometry.h"

#include <algorithm>
#include <cmath>

namespace zelk::vector {

namespace {

// The part [t0, t1] of the segment p + t (q - p), t in [0, 1], inside the
// box (Liang and Barsky); false when none of it is.
bool ClipSegment(TPointF p, TPointF q, const TBoxF& box, double& t0, double& t1) {
  // Starts with the whole segment and lets each edge narrow it: an edge being entered raises t0,
  // one being left lowers t1. From (-2, 1) to (2, 1) in a box from 0 to 4 both ways, the left edge
  // gives t0 = 0.5 and t1 stays 1.
  t0 = 0;
  t1 = 1;
  const double dx = q.X - p.X, dy = q.Y - p.Y;
  const double num[4] = {p.X - box.Left, box.Right - p.X, p.Y - box.Top, box.Bottom - p.Y};
  const double den[4] = {-dx, dx, -dy, dy};
  for (int i = 0; i < 4; ++i) {
    if (den[i] == 0) {
      if (num[i] < 0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = num[i] / den[i];
    if (den[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // Equality counts as inside, so a segment that just touches the box yields a single point.
  return t0 <= t1;
}

TPointF At(TPointF p, TPointF q, double t) {
  return TPointF{p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)};
}

// The chain without repeated points (zero-length segments draw nothing);
// a closed chain also loses a last point equal to its first.
std::vector<TPointF> WithoutRepeats(std::span<const TPointF> points, bool closed) {
  // Only neighbours are compared: closed A A B A becomes A B, while a point revisited later in the
  // chain stays.
  std::vector<TPointF> out;
  out.reserve(points.size());
  for (const TPointF& p : points)
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  if (closed && out.size() >= 2 && out.back() == out.front()) out.pop_back();
  return out;
}

// Steps of a segment between pixel centres: pixels along the major axis.
int64_t Steps(TPointF a, TPointF b) {
  // Centres are whole pixels apart, so rounding only removes floating-point noise: (0.5, 0.5) to
  // (3.5, 1.5) is 3 steps.
  return std::llround(std::max(std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)));
}

}  // namespace

std::vector<TPointF> PixelCentres(std::span<const TPoint> points, int64_t dx, int64_t dy) {
  // The 64-bit offsets widen the sum before it becomes a double. Pixel (2, 3) with no offset gives
  // (2.5, 3.5).
  std::vector<TPointF> out;
  out.reserve(points.size());
  for (const TPoint& p : points)
    out.push_back(
        TPointF{static_cast<double>(p.X + dx) + 0.5, static_cast<double>(p.Y + dy) + 0.5});
  return out;
}

void ClipPolyline(const TPolylineF& line, const TBoxF& box, std::vector<TPolylineF>& out) {
  const std::vector<TPointF>& pts = line.Points;
  if (pts.size() < 2) return;
  if (std::all_of(pts.begin(), pts.end(), [&](TPointF p) { return box.Contains(p); })) {
    // Passed on whole, so a closed line keeps its closing join.
    out.push_back(line);
    return;
  }
  // A closed line has one more segment, from the last point back to the first.
  const size_t n = line.Closed ? pts.size() : pts.size() - 1;
  TPolylineF piece;
  for (size_t i = 0; i < n; ++i) {
    const TPointF p = pts[i], q = pts[(i + 1) % pts.size()];
    double t0, t1;
    if (!ClipSegment(p, q, box, t0, t1)) {
      if (piece.Points.size() >= 2) out.push_back(std::move(piece));
      piece = {};
      continue;
    }
    // A piece goes on only where the previous segment reached its end.
    if (t0 > 0 || piece.Points.empty()) {
      if (piece.Points.size() >= 2) out.push_back(std::move(piece));
      piece = {};
      piece.Points.push_back(At(p, q, t0));
    }
    piece.Points.push_back(At(p, q, t1));
    // The line left the box within this segment, so the piece ends here and the next visible
    // segment starts a new one.
    if (t1 < 1) {
      out.push_back(std::move(piece));
      piece = {};
    }
  }
  if (piece.Points.size() >= 2) out.push_back(std::move(piece));
}

std::vector<TPointF> ClipPolygon(std::span<const TPointF> points, const TBoxF& box) {
  std::vector<TPointF> poly(points.begin(), points.end());
  if (std::all_of(poly.begin(), poly.end(), [&](TPointF p) { return box.Contains(p); }))
    return poly;
  // Sutherland and Hodgman: one edge of the box after the other.
  for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
    // Points on the edge count as inside, so those placed there by an earlier cut survive.
    const auto inside = [&](TPointF p) {
      switch (edge) {
        case 0: return p.X >= box.Left;
        case 1: return p.X <= box.Right;
        case 2: return p.Y >= box.Top;
        default: return p.Y <= box.Bottom;
      }
    };
    const auto cross = [&](TPointF p, TPointF q) {
      // Called only when p and q lie on different sides of this edge, so the divisor is not zero.
      const double t = edge == 0   ? (box.Left - p.X) / (q.X - p.X)
                       : edge == 1 ? (box.Right - p.X) / (q.X - p.X)
                       : edge == 2 ? (box.Top - p.Y) / (q.Y - p.Y)
                                   : (box.Bottom - p.Y) / (q.Y - p.Y);
      TPointF r = At(p, q, t);
      // Exactly on the edge, whatever the rounding.
      if (edge == 0)
        r.X = box.Left;
      else if (edge == 1)
        r.X = box.Right;
      else if (edge == 2)
        r.Y = box.Top;
      else
        r.Y = box.Bottom;
      return r;
    };
    std::vector<TPointF> next;
    next.reserve(poly.size() + 4);
    for (size_t i = 0; i < poly.size(); ++i) {
      const TPointF p = poly[i], q = poly[(i + 1) % poly.size()];
      const bool pin = inside(p), qin = inside(q);
      // Leaving the box adds p and then the crossing; entering adds just the crossing, as q
      // follows in its own turn. This keeps the outline's order.
      if (pin) next.push_back(p);
      if (pin != qin) next.push_back(cross(p, q));
    }
    poly = std::move(next);
  }
  return poly;
}

void ThinStrokes(std::span<const TPointF> centres, bool closed, const raster::Stroke& stroke,
                 const TBoxF& box, TThinStrokes& out) {
  std::vector<TPointF> pts = WithoutRepeats(centres, closed);
  if (pts.size() < 2) return;
  const size_t segments = closed ? pts.size() : pts.size() - 1;
  const auto step = [&](size_t i) {
    const TPointF a = pts[i], b = pts[(i + 1) % pts.size()];
    // Not zero for pixel centres, since repeated points are gone. The step is one pixel along the
    // major axis and at most one along the other.
    const double n = static_cast<double>(Steps(a, b));
    return TPointF{(b.X - a.X) / n, (b.Y - a.Y) / n};
  };
  if (stroke.Solid()) {
    TPolylineF line{pts, closed};
    if (!closed) {
      // The first pixel is covered from its own edge on; the last segment
      // stops where its end pixel begins.
      const TPointF s0 = step(0), s1 = step(segments - 1);
      // From (0.5, 0.5) to (4.5, 0.5) the step is (1, 0), so the line runs from x = 0 to x = 4:
      // pixels 0 to 3 are covered, the end pixel is not. A closed chain has no ends to shift.
      line.Points.front().X -= s0.X / 2;
      line.Points.front().Y -= s0.Y / 2;
      line.Points.back().X -= s1.X / 2;
      line.Points.back().Y -= s1.Y / 2;
    }
    ClipPolyline(line, box, out.Dashes);
    return;
  }
  // Pattern position at the start of the segment, in pixels, so dashes run on around corners.
  int64_t phase = 0;
  for (size_t i = 0; i < segments; ++i) {
    const TPointF a = pts[i], b = pts[(i + 1) % pts.size()];
    const int64_t n = Steps(a, b);
    const TPointF s = step(i);
    // Pixel k of the segment covers [k, k + 1] steps from half a step
    // before the start.
    const TPointF from{a.X - s.X / 2, a.Y - s.Y / 2}, to{b.X - s.X / 2, b.Y - s.Y / 2};
    double t0, t1;
    if (ClipSegment(from, to, box, t0, t1)) {
      // Rounded outwards to whole pixels, so a partly visible one is kept: n = 10, t0 = 0.25 and
      // t1 = 0.55 give pixels 2 to 5. Only these are walked, however long the segment is.
      const int64_t k0 =
          std::max<int64_t>(0, static_cast<int64_t>(std::floor(t0 * static_cast<double>(n))));
      const int64_t k1 =
          std::min<int64_t>(n, static_cast<int64_t>(std::ceil(t1 * static_cast<double>(n))));
      for (int64_t k = k0; k < k1;) {
        const bool on = stroke.OnAt(phase + k);
        int64_t e = k + 1;
        while (e < k1 && stroke.OnAt(phase + e) == on) ++e;
        if (on || stroke.opaqueGaps) {
          // Pixel k reaches half a step either side of its centre. A dash on pixels 2 and 3 has k
          // = 2 and e = 4, and so runs from 1.5 to 3.5 steps.
          const double u = static_cast<double>(k) - 0.5, v = static_cast<double>(e) - 0.5;
          (on ? out.Dashes : out.Gaps)
              .push_back(TPolylineF{
                  {TPointF{a.X + u * s.X, a.Y + u * s.Y}, TPointF{a.X + v * s.X, a.Y + v * s.Y}},
                  false});
        }
        k = e;
      }
    }
    // Advances for segments outside the box too; otherwise the visible dashes would shift with the
    // clip.
    phase += n;
  }
}

void WideStrokes(std::span<const TPointF> centres, bool closed, const TBoxF& box,
                 std::vector<TPolylineF>& out) {
  // The cut follows the centre line and takes no account of pen width, so the box must already
  // include any margin the pen needs.
  std::vector<TPointF> pts = WithoutRepeats(centres, closed);
  if (pts.size() < 2) return;
  ClipPolyline(TPolylineF{std::move(pts), closed}, box, out);
}

std::vector<TPointF> CurvePoints(double cx, double cy, double rx, double ry, double t1,
                                 double sweep, const TBoxF& box) {
  // The larger radius bounds the error for the whole ellipse.
  const double r = std::max(rx, ry);
  const auto at = [&](double t) { return TPointF{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
  std::vector<TPointF> out{at(t1)};
  // A chord over dt strays from the curve by at most r dt^2 / 8.
  const auto refine = [&](auto& self, double ta, double tb, TPointF pb, int depth) -> void {
    // Pieces are emitted in order, so the last point written is where this one starts.
    const TPointF pa = out.back();
    const double dt = tb - ta, sag = r * dt * dt / 8;
    // The chord's box grown by the sag holds the curve piece. One that misses the clip box keeps
    // its coarse chord, which saves points on huge ellipses.
    const bool near = TBoxF{std::min(pa.X, pb.X), std::min(pa.Y, pb.Y), std::max(pa.X, pb.X),
                            std::max(pa.Y, pb.Y)}
                          .Grown(sag + 1)
                          .Meets(box);
    // A full turn with r = 4000 starts with a sag of about 0.3 and is halved once, to about 0.075.
    // The depth limit ends the recursion whatever the input.
    if (depth < 64 && sag > 0.1 && near) {
      const double tm = (ta + tb) / 2;
      self(self, ta, tm, at(tm), depth + 1);
      self(self, tm, tb, pb, depth + 1);
      return;
    }
    out.push_back(pb);
  };
  constexpr int kCoarse = 256;
  for (int i = 1; i <= kCoarse; ++i) {
    // Both angles are computed from i, so rounding errors do not add up along the curve.
    const double ta = t1 + sweep * (i - 1) / kCoarse, tb = t1 + sweep * i / kCoarse;
    refine(refine, ta, tb, at(tb), 0);
  }
  return out;
}

std::vector<double> DashLengths(const raster::Stroke& stroke) {
  std::vector<double> out;
  for (int32_t k = 0; k < stroke.period;) {
    const bool on = stroke.OnAt(k);
    int32_t e = k + 1;
    while (e < stroke.period && stroke.OnAt(e) == on) ++e;
    // On for 3, off for 2, on for 3 gives 3, 2, 3, and the closing zero gap below makes the count
    // even. A period of 0 gives an empty list.
    out.push_back(e - k);
    k = e;
  }
  // A pattern must start with a dash and pair dashes with gaps.
  if (out.size() % 2 != 0) out.push_back(0);
  return out;
}

std::vector<TPixelRun> PixelRuns(std::span<const TPoint> offsets) {
  std::vector<TPoint> sorted(offsets.begin(), offsets.end());
  std::sort(sorted.begin(), sorted.end(),
            [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  // Needed for the merge below: a duplicate would not continue its run and would start a second
  // one over the same pixel.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<TPixelRun> runs;
  for (const TPoint& p : sorted) {
    // Offsets (1, 0), (0, 0) and (3, 0) become a run of 2 from x = 0 and a run of 1 at x = 3. The
    // 64-bit sum keeps a run near the integer limit from overflowing.
    if (!runs.empty() && runs.back().DY == p.Y &&
        int64_t{runs.back().DX} + runs.back().Length == p.X)
      ++runs.back().Length;
    else
      runs.push_back(TPixelRun{p.X, p.Y, 1});
  }
  return runs;
}

}  // namespace zelk::vector
