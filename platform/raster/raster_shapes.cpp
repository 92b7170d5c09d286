// Polygon interiors and ellipse geometry of the raster device.
#include <cmath>

#include "platform/raster/raster.h"

namespace zelk::raster {

namespace {

struct Edge {
  int64_t xa, ya, xb, yb;  // ya < yb
};

}  // namespace

void PolygonSpans(const Surface& s, std::span<const TPoint> points, std::vector<Span>& out) {
  if (points.size() < 3 || s.Empty()) return;
  std::vector<Edge> edges;
  edges.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const TPoint a = points[i], b = points[(i + 1) % points.size()];
    if (a.Y == b.Y) continue;  // horizontal edges bound rows, never cross them
    Edge e = a.Y < b.Y ? Edge{a.X, a.Y, b.X, b.Y} : Edge{b.X, b.Y, a.X, a.Y};
    // The edge crosses rows ya .. yb-1 (a vertex row counts for the edge
    // leaving it downwards, so every row crosses an even number of edges).
    if (e.yb <= s.top || e.ya >= s.bottom) continue;
    edges.push_back(e);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.ya < b.ya; });
  int64_t yFirst = std::max<int64_t>(edges.front().ya, s.top), yEnd = s.top;
  for (const Edge& e : edges) yEnd = std::max(yEnd, e.yb);
  yEnd = std::min<int64_t>(yEnd, s.bottom);

  std::vector<const Edge*> active;
  std::vector<int64_t> xs;
  size_t next = 0;
  for (int64_t y = yFirst; y < yEnd; ++y) {
    while (next < edges.size() && edges[next].ya <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->yb <= y; });
    xs.clear();
    for (const Edge* e : active) {
      // The first pixel at or right of the crossing: ceil(x) with
      // x = xa + (y - ya)(xb - xa)/(yb - ya), exactly.
      const i128 dy = e->yb - e->ya;
      const i128 num = i128{e->xa} * dy + i128{y - e->ya} * (e->xb - e->xa);
      xs.push_back(Clamp64(CeilDiv(num, dy)));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      const int64_t x0 = std::max<int64_t>(xs[k], s.left), x1 = std::min<int64_t>(xs[k + 1], s.right);
      if (x0 < x1)
        out.push_back(Span{static_cast<int32_t>(y), static_cast<int32_t>(x0), static_cast<int32_t>(x1)});
    }
  }
}

EllipseShape::EllipseShape(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
    : x1_(std::min(x1, x2)), y1_(std::min(y1, y2)), x2_(std::max(x1, x2)), y2_(std::max(y1, y2)) {
  a_ = static_cast<double>(x2_ - x1_) / 2.0;
  b_ = static_cast<double>(y2_ - y1_) / 2.0;
  oddWidth_ = ((x2_ - x1_) & 1) != 0;
  mid_ = FloorDiv64(x1_ + x2_ - 1, 2);
}

bool EllipseShape::Row(int64_t y, int64_t& l, int64_t& r) const {
  if (y < y1_ || y >= y2_ || Empty()) return false;
  // Distance of the row centre from the centre, exact in halves.
  const double dy = std::fabs(static_cast<double>(2 * y - (y1_ + y2_ - 1)) / 2.0);
  const double t = (b_ - dy) * (b_ + dy);
  if (t < 0) return false;
  const double half = a_ / b_ * std::sqrt(t);
  // The span is counted outwards from the middle, so the left and right
  // ends mirror each other exactly. Every row keeps its middle pixel(s) and
  // the middle row(s) reach the sides, so the ellipse touches all four
  // sides of its box even when it is very flat or very narrow.
  const int64_t full = oddWidth_ ? (x2_ - x1_ - 1) / 2 : (x2_ - x1_) / 2 - 1;
  int64_t n = full;
  if (dy > 0.5) {
    const double f = std::floor(std::min(half, a_) - (oddWidth_ ? 0.0 : 0.5));
    n = f < 0 ? 0 : std::min(full, static_cast<int64_t>(f));
  }
  l = mid_ - n;
  r = mid_ + n + (oddWidth_ ? 0 : 1);
  return true;
}

bool EllipseShape::InnerRow(int64_t y, int64_t& l, int64_t& r) const {
  int64_t l0, r0, lu, ru, ld, rd;
  if (!Row(y, l0, r0) || !Row(y - 1, lu, ru) || !Row(y + 1, ld, rd)) return false;
  l = std::max({l0 + 1, lu, ld});
  r = std::min({r0 - 1, ru, rd});
  return l <= r;
}

void WalkEllipseOutline(const EllipseShape& e, int64_t top, int64_t bottom,
                        const std::function<void(int64_t y, int64_t from, int64_t to)>& piece) {
  if (e.Empty() || bottom <= top) return;
  const int64_t rightFrom = FloorDiv64(e.CenterX2() + 1, 2);  // first column of the right half
  const int64_t lowerFrom = FloorDiv64(e.CenterY2() + 1, 2);  // first row of the lower half
  const int64_t visTop = std::max<int64_t>(e.Top(), top);
  const int64_t visEnd = std::min<int64_t>(e.Bottom(), bottom);

  // The outline runs of row y (at most two), ordered left to right.
  auto runs = [&e](int64_t y, int64_t out[2][2]) {
    int64_t l, r, il, ir;
    if (!e.Row(y, l, r)) return 0;
    if (!e.InnerRow(y, il, ir)) {
      out[0][0] = l;
      out[0][1] = r;
      return 1;
    }
    int n = 0;
    if (il > l) { out[n][0] = l; out[n][1] = il - 1; ++n; }
    if (ir < r) { out[n][0] = ir + 1; out[n][1] = r; ++n; }
    return n;
  };
  // Emits the parts of the row's runs in one half, walking left or right.
  auto emit = [&](int64_t y, bool rightHalf, bool leftwards) {
    int64_t rs[2][2];
    const int n = runs(y, rs);
    int64_t parts[2][2];
    int m = 0;
    for (int k = 0; k < n; ++k) {
      int64_t a = rs[k][0], b = rs[k][1];
      if (rightHalf) a = std::max(a, rightFrom); else b = std::min(b, rightFrom - 1);
      if (a <= b) { parts[m][0] = a; parts[m][1] = b; ++m; }
    }
    if (leftwards)
      for (int k = m - 1; k >= 0; --k) piece(y, parts[k][1], parts[k][0]);
    else
      for (int k = 0; k < m; ++k) piece(y, parts[k][0], parts[k][1]);
  };
  const int64_t upperEnd = std::min(lowerFrom, visEnd), lowerStart = std::max(lowerFrom, visTop);
  for (int64_t y = upperEnd - 1; y >= visTop; --y) emit(y, true, true);    // up the right side
  for (int64_t y = visTop; y < upperEnd; ++y) emit(y, false, true);        // down the upper left
  for (int64_t y = lowerStart; y < visEnd; ++y) emit(y, false, false);     // down the lower left
  for (int64_t y = visEnd - 1; y >= lowerStart; --y) emit(y, true, false); // back up the right
}

}  // namespace zelk::raster
