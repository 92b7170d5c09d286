/*
 * Turns the step codes of two axes into lists of world values and draws them as grid lines, or as
 * points where they cross. GridValues takes its first value from Start and each further one from
 * Next, which works from the value before or, for step 0, from a running number. DrawGrid builds
 * both lists first, then maps world points to the canvas through the callback.
 */
#include "chart/render/grid.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/canvas.h"

namespace zelk {

namespace {

// log10 v split into decade k and leading digit m (rounded).
void DecadeAndDigit(Extended v, bool snap, Extended& k, Extended& m) {
  Extended g = Log10(v);
  // Rounding can leave the logarithm of 1000 just under 3, which would give decade 2 and digit 10.
  // Snapped, it gives decade 3 and digit 1, so Next goes on to 2000.
  if (snap && std::fabs(g - std::nearbyint(g)) < 1e-14L) g = std::nearbyint(g);
  k = std::floor(g);
  m = std::nearbyint(Pow10(g - k));
}

Extended Start(const TGridAxis& a, Extended lo) {
  const Extended s = a.step;
  if (s == 0) return a.ticks.empty() ? Extended{a.fallbackStart} : Extended{a.ticks[0]};
  if (!a.logarithmic || s > 0) return std::ceil(lo / s) * s;
  if (s == -1) return Pow10(std::ceil(Log10(lo)));
  Extended k, m;
  DecadeAndDigit(lo, false, k, m);
  // A lower end of 30 has k = 1 and m = 3, so the walk starts at 50.
  if (s == -2) return Pow10(k) * (m <= 2 ? 2 : m <= 5 ? 5 : 10);
  if (s == -3) return Pow10(k) * m;
  return lo;
}

Extended Next(const TGridAxis& a, Extended v, int n, Extended hi) {
  const Extended s = a.step;
  // n counts from 1, so the second value is ticks[1]. Past the last tick hi is returned, which
  // ends the loop in GridValues.
  if (s == 0) return n >= 1 && static_cast<size_t>(n) <= a.ticks.size() ? Extended{a.ticks[static_cast<size_t>(n - 1)]} : hi;
  if (!a.logarithmic || s > 0) return v + std::fabs(s);
  if (s == -1) return v * 10;
  Extended k, m;
  DecadeAndDigit(v, true, k, m);
  if (s == -2) return Pow10(k) * (m < 2 ? 2 : m < 5 ? 5 : 10);
  return Pow10(k) * (m + 1);
}

}  // namespace

std::vector<Extended> GridValues(const TGridAxis& a) {
  const Extended lo = std::min(a.rangeLow, a.rangeHigh), hi = std::max(a.rangeLow, a.rangeHigh);
  std::vector<Extended> out;
  Extended v = Start(a, lo);
  for (int n = 1; v < hi && static_cast<int>(out.size()) < kGridLimit; ) {
    out.push_back(v);
    ++n;
    v = Next(a, v, n, hi);
  }
  return out;
}

void DrawGrid(TCanvas& c, const TGridDrawing& g) {
  if (g.style == gsNone || !g.worldToCanvas) return;
  c.Brush().SetColor(g.chartColor);
  // A solid brush keeps dotted gaps the same on every repaint.
  c.Brush().SetStyle(bsSolid);
  c.Pen().SetColor(g.gridColor);
  const std::vector<Extended> xs = GridValues(g.x), ys = GridValues(g.y);
  if (g.style == gsPoints) {
    int points = 0;
    for (const Extended x : xs)
      for (const Extended y : ys) {
        // The limit covers both axes together: with 30 y values, drawing stops 10 points into the
        // 34th column.
        if (points++ >= kGridLimit) return;
        const TPoint p = g.worldToCanvas(ToDouble(x), ToDouble(y));
        c.SetPixels(p.X, p.Y, g.gridColor);
      }
    return;
  }
  const bool dotted = g.style == gsHorizDotLines || g.style == gsVertDotLines || g.style == gsDotLines;
  c.Pen().SetStyle(dotted ? psDot : psSolid);
  const bool vertical = g.style == gsVertLines || g.style == gsVertDotLines || g.style == gsLines || g.style == gsDotLines;
  const bool horizontal = g.style == gsHorizLines || g.style == gsHorizDotLines || g.style == gsLines || g.style == gsDotLines;
  if (vertical)
    for (const Extended x : xs) {
      const TPoint a = g.worldToCanvas(ToDouble(x), g.y.rangeLow), b = g.worldToCanvas(ToDouble(x), g.y.rangeHigh);
      c.MoveTo(a.X, a.Y);
      c.LineTo(b.X, b.Y);
    }
  if (horizontal)
    for (const Extended y : ys) {
      const TPoint a = g.worldToCanvas(g.x.rangeLow, ToDouble(y)), b = g.worldToCanvas(g.x.rangeHigh, ToDouble(y));
      c.MoveTo(a.X, a.Y);
      c.LineTo(b.X, b.Y);
    }
  if (dotted) c.Pen().SetStyle(psSolid);
}

}  // namespace zelk
