// Pixel combination, runs, pens and lines of the raster device.
#include <cmath>
#include <cstdlib>

#include "platform/raster/bitmap.h"
#include "platform/raster/raster.h"

namespace zelk::raster {

Surface SurfaceOf(TBitmap* bitmap) {
  if (bitmap == nullptr || bitmap->Empty()) return {};
  const int32_t w = bitmap->Width(), h = bitmap->Height();
  return Surface{bitmap->Bits(), bitmap->Stride(), h, w, 0, 0, w, h};
}

Surface SurfaceOf(TBitmap* bitmap, const TRect& box) {
  Surface s = SurfaceOf(bitmap);
  s.left = std::clamp(std::max(box.Left, s.left), s.left, s.right);
  s.top = std::clamp(std::max(box.Top, s.top), s.top, s.bottom);
  s.right = std::clamp(std::min(box.Right, s.right), s.left, s.right);
  s.bottom = std::clamp(std::min(box.Bottom, s.bottom), s.top, s.bottom);
  return s;
}

void FillPixels(uint32_t* p, size_t n, uint32_t color, TPenMode mode) {
  // The common modes get loops the compiler can vectorise; pmCopy is a plain
  // fill, which is what makes clearing a bitmap run at memory speed.
  switch (mode) {
    case pmCopy:
      if (n < 16) {
        for (size_t i = 0; i < n; ++i) p[i] = color;
      } else {
        // Clearing bitmaps is the single biggest pixel cost of a repaint.
        FillWide(p, n, color);
      }
      return;
    case pmNop: return;
    case pmBlack: std::fill_n(p, n, 0xFF000000u); return;
    case pmWhite: std::fill_n(p, n, 0xFFFFFFFFu); return;
    case pmNotCopy: std::fill_n(p, n, ~color | 0xFF000000u); return;
    case pmXor: {
      const uint32_t bits = color & 0xFFFFFFu;
      for (size_t i = 0; i < n; ++i) p[i] ^= bits;
      return;
    }
    case pmNot:
      for (size_t i = 0; i < n; ++i) p[i] = ~p[i] | 0xFF000000u;
      return;
    default:
      for (size_t i = 0; i < n; ++i) p[i] = Rop2(mode, p[i], color);
      return;
  }
}

Fill BrushFill(const TBrush& brush, TPenMode mode) {
  return Fill{PixelOf(brush.Color()), mode, brush.Style()};
}

// Hatches repeat every 8 pixels and are anchored at the bitmap's origin, so
// neighbouring shapes continue each other's pattern.
bool HatchBit(TBrushStyle style, int64_t x, int64_t y) {
  const int64_t hx = x & 7, hy = y & 7;
  switch (style) {
    case bsHorizontal: return hy == 0;
    case bsVertical: return hx == 0;
    case bsFDiagonal: return ((hx - hy) & 7) == 0;
    case bsBDiagonal: return ((hx + hy) & 7) == 7;
    case bsCross: return hx == 0 || hy == 0;
    case bsDiagCross: return ((hx - hy) & 7) == 0 || ((hx + hy) & 7) == 7;
    default: return true;
  }
}

void FillRowSpan(const Surface& s, int64_t y, int64_t x0, int64_t x1, const Fill& fill) {
  if (y < s.top || y >= s.bottom) return;
  x0 = std::max<int64_t>(x0, s.left);
  x1 = std::min<int64_t>(x1, s.right);
  if (x0 >= x1) return;
  uint32_t* row = s.Row(static_cast<int32_t>(y));
  if (fill.style == bsSolid) {
    FillPixels(row + x0, static_cast<size_t>(x1 - x0), fill.color, fill.mode);
    return;
  }
  if (fill.style == bsClear) return;
  for (int64_t x = x0; x < x1; ++x)
    if (HatchBit(fill.style, x, y)) row[x] = Rop2(fill.mode, row[x], fill.color);
}

void FillBoxAround(const Surface& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const TRect& hole,
                   const Fill& fill) {
  if (s.Empty() || !fill.Visible()) return;
  x1 = std::max<int64_t>(x1, s.left);
  x2 = std::min<int64_t>(x2, s.right);
  y1 = std::max<int64_t>(y1, s.top);
  y2 = std::min<int64_t>(y2, s.bottom);
  if (x1 >= x2 || y1 >= y2) return;
  const int64_t hx1 = std::max<int64_t>(hole.Left, x1), hx2 = std::min<int64_t>(hole.Right, x2);
  const int64_t hy1 = std::max<int64_t>(hole.Top, y1), hy2 = std::min<int64_t>(hole.Bottom, y2);
  if (hx1 >= hx2 || hy1 >= hy2) {
    FillBox(s, x1, y1, x2, y2, fill);
    return;
  }
  FillBox(s, x1, y1, x2, hy1, fill);
  FillBox(s, x1, hy2, x2, y2, fill);
  if (fill.style == bsSolid && x1 == 0 && x2 == s.cols && s.stride == s.cols) {
    // Beside the hole the right part of one row and the left part of the
    // next are one run of memory: one fill per row instead of two short ones.
    uint32_t* from = s.Row(static_cast<int32_t>(hy1));
    for (int64_t y = hy1; y < hy2; ++y) {
      uint32_t* row = s.Row(static_cast<int32_t>(y));
      FillPixels(from, static_cast<size_t>(row + hx1 - from), fill.color, fill.mode);
      from = row + hx2;
    }
    FillPixels(from, static_cast<size_t>(s.Row(static_cast<int32_t>(hy2 - 1)) + x2 - from), fill.color, fill.mode);
    return;
  }
  FillBox(s, x1, hy1, hx1, hy2, fill);
  FillBox(s, hx2, hy1, x2, hy2, fill);
}

void FillBox(const Surface& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Fill& fill) {
  if (s.Empty() || !fill.Visible()) return;
  y1 = std::max<int64_t>(y1, s.top);
  y2 = std::min<int64_t>(y2, s.bottom);
  if (y1 < y2 && x1 <= 0 && x2 >= s.cols && s.left == 0 && s.right == s.cols && s.stride == s.cols &&
      fill.style == bsSolid) {
    // Whole rows are one run of memory.
    FillPixels(s.Row(static_cast<int32_t>(y1)), static_cast<size_t>(y2 - y1) * static_cast<size_t>(s.stride),
               fill.color, fill.mode);
    return;
  }
  for (int64_t y = y1; y < y2; ++y) FillRowSpan(s, y, x1, x2, fill);
}

namespace {

struct DashPattern {
  uint32_t bits;
  int32_t period;
};

// The classic cosmetic pen patterns, in pixels:
// dash 18 on 6 off; dot 3 on 3 off; dash-dot 9 on 6 off 3 on 6 off;
// dash-dot-dot 9 on 3 off 3 on 3 off 3 on 3 off.
DashPattern PatternOf(TPenStyle style) {
  switch (style) {
    case psDash: return {0x3FFFFu, 24};
    case psDot: return {0x7u, 6};
    case psDashDot: return {0x1FFu | (0x7u << 15), 24};
    case psDashDotDot: return {0x1FFu | (0x7u << 12) | (0x7u << 18), 24};
    default: return {1u, 1};
  }
}

}  // namespace

Stroke PenStroke(const TPen& pen, const TBrush& brush) {
  Stroke s;
  s.color = PixelOf(pen.Color());
  s.mode = pen.Mode();
  // Only a 1-pixel pen is styled; wider pens draw solid.
  const DashPattern p = pen.Width() == 1 ? PatternOf(pen.Style()) : DashPattern{1u, 1};
  s.pattern = p.bits;
  s.period = p.period;
  // The background between dashes is opaque for a solid brush only: a clear
  // brush and a hatched one (whose own background is transparent) leave it.
  s.opaqueGaps = brush.Style() == bsSolid;
  s.gap = PixelOf(brush.Color());
  return s;
}

Fill PenFill(const TPen& pen) { return Fill{PixelOf(pen.Color()), pen.Mode(), bsSolid}; }

int64_t ThinLine(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Stroke& stroke,
                 int64_t phase) {
  uint32_t* const bits = s.bits;
  if (s.Empty()) return std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
  if (stroke.Solid()) {
    if (stroke.mode == pmCopy) {
      const uint32_t c = stroke.color;
      return WalkLine(s, x0, y0, x1, y1, [bits, c](ptrdiff_t i, int64_t) { bits[i] = c; });
    }
    const uint32_t c = stroke.color;
    const TPenMode mode = stroke.mode;
    return WalkLine(s, x0, y0, x1, y1,
                    [bits, c, mode](ptrdiff_t i, int64_t) { bits[i] = Rop2(mode, bits[i], c); });
  }
  // The walk hands over its steps one after another: the place in the
  // pattern needs one division for the first step and a counter after it.
  bool first = true;
  int64_t at = 0;
  const auto onAt = [&](int64_t step) {
    if (first) {
      first = false;
      at = (phase + step) % stroke.period;
    } else if (++at == stroke.period) {
      at = 0;
    }
    return ((stroke.pattern >> at) & 1u) != 0;
  };
  if (stroke.mode == pmCopy) {
    const uint32_t on = Rop2(pmCopy, 0, stroke.color), off = Rop2(pmCopy, 0, stroke.gap);
    const bool gaps = stroke.opaqueGaps;
    return WalkLine(s, x0, y0, x1, y1, [&](ptrdiff_t i, int64_t step) {
      if (onAt(step))
        bits[i] = on;
      else if (gaps)
        bits[i] = off;
    });
  }
  return WalkLine(s, x0, y0, x1, y1, [&](ptrdiff_t i, int64_t step) {
    if (onAt(step))
      bits[i] = Rop2(stroke.mode, bits[i], stroke.color);
    else if (stroke.opaqueGaps)
      bits[i] = Rop2(stroke.mode, bits[i], stroke.gap);
  });
}

void NormalizeSpans(std::vector<Span>& spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  size_t out = 0;
  for (const Span& sp : spans) {
    if (sp.x0 >= sp.x1) continue;
    if (out > 0 && spans[out - 1].y == sp.y && sp.x0 <= spans[out - 1].x1) {
      spans[out - 1].x1 = std::max(spans[out - 1].x1, sp.x1);
    } else {
      spans[out++] = sp;
    }
  }
  spans.resize(out);
}

void FillSpansExcept(const Surface& s, const std::vector<Span>& spans, const std::vector<Span>& holes,
                     const Fill& fill) {
  size_t h = 0;
  for (const Span& sp : spans) {
    while (h < holes.size() && (holes[h].y < sp.y || (holes[h].y == sp.y && holes[h].x1 <= sp.x0))) ++h;
    int32_t x = sp.x0;
    for (size_t k = h; k < holes.size() && holes[k].y == sp.y && holes[k].x0 < sp.x1; ++k) {
      if (holes[k].x0 > x) FillRowSpan(s, sp.y, x, holes[k].x0, fill);
      x = std::max(x, holes[k].x1);
    }
    if (x < sp.x1) FillRowSpan(s, sp.y, x, sp.x1, fill);
  }
}

namespace {

// Clips the segment to a box (Liang-Barsky); false when nothing is left.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double lo_x, double lo_y, double hi_x,
                 double hi_y) {
  double t0 = 0, t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - lo_x, hi_x - ax, ay - lo_y, hi_y - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const double nax = ax + t0 * dx, nay = ay + t0 * dy;
  bx = ax + t1 * dx;
  by = ay + t1 * dy;
  ax = nax;
  ay = nay;
  return true;
}

// Widens [lo, hi] by the solutions of lower <= c * x + e <= upper.
bool LinearRange(double c, double e, double lower, double upper, double& lo, double& hi) {
  if (c == 0) return e >= lower && e <= upper;
  double a = (lower - e) / c, b = (upper - e) / c;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
  return lo <= hi;
}

// The far-end cut is to the whole bitmap, never to the box, so a clipped
// segment does exactly the floating-point arithmetic of the unclipped one.
template <class Emit>
void WideSegment(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t width,
                 Emit&& emit) {
  if (s.Empty() || width < 1) return;
  const int32_t sw = s.cols, sh = s.rows;
  const double r = width / 2.0;
  const double o = (width & 1) ? 0.0 : 0.5;
  double ax = static_cast<double>(x0), ay = static_cast<double>(y0);
  double bx = static_cast<double>(x1), by = static_cast<double>(y1);
  // Far ends are cut where their caps can no longer reach the surface.
  if (!ClipSegment(ax, ay, bx, by, -r - 2, -r - 2, sw + r + 2, sh + r + 2)) return;
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy, len = std::sqrt(len2);
  const double yTop = std::max(std::ceil(std::min(ay, by) - r - o), static_cast<double>(s.top));
  const double yBottom = std::min(std::floor(std::max(ay, by) + r - o), s.bottom - 1.0);
  for (double py = yTop; py <= yBottom; ++py) {
    const double Y = py + o;
    double left = INFINITY, right = -INFINITY;
    for (const auto& c : {std::pair{ax, ay}, std::pair{bx, by}}) {
      const double h = Y - c.second;
      if (std::fabs(h) <= r) {
        const double half = std::sqrt(r * r - h * h);
        left = std::min(left, c.first - half);
        right = std::max(right, c.first + half);
      }
    }
    if (len2 > 0) {
      double lo = -INFINITY, hi = INFINITY;
      const double hy = Y - ay;
      if (LinearRange(dx, -ax * dx + hy * dy, 0, len2, lo, hi) &&
          LinearRange(-dy, ax * dy + hy * dx, -r * len, r * len, lo, hi)) {
        left = std::min(left, lo);
        right = std::max(right, hi);
      }
    }
    if (!(left <= right)) continue;
    const double first = std::max(std::ceil(left - o), static_cast<double>(s.left));
    const double last = std::min(std::floor(right - o), s.right - 1.0);
    if (first > last) continue;
    emit(static_cast<int32_t>(py), static_cast<int32_t>(first), static_cast<int32_t>(last));
  }
}

}  // namespace

void WideSegmentSpans(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t width,
                      std::vector<Span>& out) {
  WideSegment(s, x0, y0, x1, y1, width,
              [&out](int32_t y, int32_t first, int32_t last) { out.push_back(Span{y, first, last + 1}); });
}

void WideSegmentFill(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t width,
                     const Fill& fill) {
  if (s.Empty()) return;
  WideSegment(s, x0, y0, x1, y1, width, [&](int32_t y, int32_t first, int32_t last) {
    FillPixels(s.Row(y) + first, static_cast<size_t>(last - first + 1), fill.color, fill.mode);
  });
}

}  // namespace zelk::raster
