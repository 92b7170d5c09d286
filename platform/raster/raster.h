// The raster device behind TCanvas: pixel arithmetic, spans, lines and
// shapes on a 32-bit pixel buffer. Internal to platform/.
//
// Every routine here clips to the surface before it touches memory, and
// clips arithmetically: coordinates anywhere in the 32-bit range cost time
// proportional to the visible part only. Intermediate products of line and
// polygon arithmetic exceed 64 bits near the ends of that range, so those use
// 128-bit integers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TBitmap;

namespace raster {

using i128 = __int128;

// Floor and ceiling of a / b for b > 0, any sign of a.
inline i128 CeilDiv(i128 a, i128 b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
inline int64_t FloorDiv64(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Narrows a 128-bit value that is only compared with 64-bit bounds.
inline int64_t Clamp64(i128 v) {
  constexpr int64_t kBig = int64_t{1} << 62;
  return v > kBig ? kBig : v < -kBig ? -kBig : static_cast<int64_t>(v);
}

// A bitmap's pixels and the box drawing may touch. Coordinates are the
// bitmap's own everywhere; the box (the whole bitmap, or the canvas's clip
// rectangle inside it) is the only bound routines clip against, so a clipped
// figure is exactly the unclipped one cut to the box.
struct Surface {
  uint32_t* bits = nullptr;  // pixel (0, 0)
  int32_t stride = 0;        // pixels from one row to the next in memory
  int32_t rows = 0;          // the bitmap's height
  int32_t cols = 0;          // the bitmap's width (below stride when it shows part of another)
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // the box, right and bottom exclusive

  bool Empty() const { return bits == nullptr || right <= left || bottom <= top; }
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Contains(int64_t x, int64_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  uint32_t* Row(int32_t y) const { return bits + static_cast<ptrdiff_t>(y) * stride; }
};
// The whole bitmap, or the part of it inside `box` (which may be empty).
Surface SurfaceOf(TBitmap* bitmap);
Surface SurfaceOf(TBitmap* bitmap, const TRect& box);

// The stored pixel of a colour; system colours go through the palette here,
// at the moment a pixel is written.
inline uint32_t PixelOf(TColor c) {
  const uint32_t rgb = static_cast<uint32_t>(ColorToRGB(c));
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The 16 binary raster operations of the pen modes, on the colour bits; the
// alpha byte stays opaque.
inline uint32_t Rop2(TPenMode mode, uint32_t dst, uint32_t pen) {
  uint32_t r;
  switch (mode) {
    case pmBlack: r = 0; break;
    case pmWhite: r = 0xFFFFFFu; break;
    case pmNop: r = dst; break;
    case pmNot: r = ~dst; break;
    case pmCopy: r = pen; break;
    case pmNotCopy: r = ~pen; break;
    case pmMergePenNot: r = pen | ~dst; break;
    case pmMaskPenNot: r = pen & ~dst; break;
    case pmMergeNotPen: r = ~pen | dst; break;
    case pmMaskNotPen: r = ~pen & dst; break;
    case pmMerge: r = pen | dst; break;
    case pmNotMerge: r = ~(pen | dst); break;
    case pmMask: r = pen & dst; break;
    case pmNotMask: r = ~(pen & dst); break;
    case pmXor: r = pen ^ dst; break;
    case pmNotXor: r = ~(pen ^ dst); break;
    default: r = pen; break;
  }
  return r | 0xFF000000u;
}

// n pixels from p combined with one colour.
void FillPixels(uint32_t* p, size_t n, uint32_t color, TPenMode mode);

// What a brush writes into the interior of a shape. Hatched brushes set only
// their hatch lines and leave the background between them alone.
struct Fill {
  uint32_t color = 0;
  TPenMode mode = pmCopy;
  TBrushStyle style = bsSolid;
  bool Visible() const { return style != bsClear && mode != pmNop; }
};
Fill BrushFill(const TBrush& brush, TPenMode mode);
bool HatchBit(TBrushStyle style, int64_t x, int64_t y);
// Fills pixels [x0, x1) of row y, clipped to the surface.
void FillRowSpan(const Surface& s, int64_t y, int64_t x0, int64_t x1, const Fill& fill);
// Fills [x1, x2) x [y1, y2), clipped.
void FillBox(const Surface& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Fill& fill);
// The same, leaving out the pixels inside `hole`.
void FillBoxAround(const Surface& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const TRect& hole,
                   const Fill& fill);

// Whether the pen draws at all (a psClear pen or the pmNop mode does not).
inline bool PenDraws(const TPen& pen) { return pen.Style() != psClear && pen.Mode() != pmNop; }

// A box of pixels, right and bottom exclusive.
struct Box {
  int64_t x1, y1, x2, y2;
  bool Empty() const { return x1 >= x2 || y1 >= y2; }
};

// The boxes a pen's outline of Rectangle, Ellipse or Arc over b lies
// between: outline = outer minus inner. A wide pen straddles b's edge,
// except psInsideFrame, which keeps inside it.
inline void OutlineBoxes(const Box& b, const TPen& pen, Box& outer, Box& inner) {
  const int64_t w = pen.Width();
  if (w <= 1) {
    outer = b;
    inner = Box{b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1};
  } else if (pen.Style() == psInsideFrame) {
    outer = b;
    inner = Box{b.x1 + w, b.y1 + w, b.x2 - w, b.y2 - w};
  } else {
    outer = Box{b.x1 - w / 2, b.y1 - w / 2, b.x2 + w / 2, b.y2 + w / 2};
    inner = Box{outer.x1 + w, outer.y1 + w, outer.x2 - w, outer.y2 - w};
  }
}

// A 1-pixel pen: colour, mode and the on/off pattern of its style. Gap
// pixels get the brush colour when the background is opaque.
struct Stroke {
  uint32_t color = 0;
  uint32_t gap = 0;
  TPenMode mode = pmCopy;
  bool opaqueGaps = false;
  uint32_t pattern = 1;  // bit k: pixel k of the period is on
  int32_t period = 1;
  bool Solid() const { return period == 1; }
  bool OnAt(int64_t step) const { return ((pattern >> (step % period)) & 1u) != 0; }
};
Stroke PenStroke(const TPen& pen, const TBrush& brush);
// The fill a wide pen (width > 1) writes: always solid.
Fill PenFill(const TPen& pen);

// Walks the 1-pixel line from (x0, y0) towards (x1, y1) without its end
// pixel, visiting only steps that fall inside a width x height surface.
// plot(index, step) receives the pixel index y * stride + x and the step
// number along the whole line. Returns the number of steps of the whole line.
//
// Step i sits at major offset i and minor offset round(i * minor / major),
// halves rounding back towards the start: the pixel set of the classic
// integer line algorithm. The visible range of i is solved in closed form,
// so a line from -2^31 to 2^31 costs as much as its visible part.
template <class Plot>
int64_t WalkLine(int32_t width, int32_t height, int64_t stride, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 Plot&& plot) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int64_t n = xMajor ? adx : ady, m = xMajor ? ady : adx;
  if (n == 0 || width <= 0 || height <= 0) return n;
  const int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
  const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t majorSize = xMajor ? width : height, minorSize = xMajor ? height : width;

  int64_t lo = 0, hi = n - 1;
  if (majorSign > 0) {
    lo = std::max(lo, -majorStart);
    hi = std::min(hi, majorSize - 1 - majorStart);
  } else {
    lo = std::max(lo, majorStart - (majorSize - 1));
    hi = std::min(hi, majorStart);
  }
  // Minor offsets (always >= 0) that stay on the surface.
  const int64_t kLo = minorSign > 0 ? -minorStart : minorStart - (minorSize - 1);
  const int64_t kHi = minorSign > 0 ? minorSize - 1 - minorStart : minorStart;
  if (kHi < 0 || lo > hi) return n;
  const i128 twoN = i128{2} * n, twoM = i128{2} * m;
  if (m == 0) {
    if (kLo > 0) return n;
  } else {
    if (kLo > 0) lo = std::max(lo, Clamp64(CeilDiv(twoN * kLo - n + 1, twoM)));
    hi = std::min(hi, Clamp64(CeilDiv(twoN * (kHi + 1) - n + 1, twoM) - 1));
  }
  if (lo > hi) return n;

  // 128-bit division is slow and lines on a bitmap are short: use it only
  // for lines whose error terms could overflow 64 bits.
  int64_t offset = 0, err = n - 1;
  if (m != 0) {
    if (n < (int64_t{1} << 30) && lo < (int64_t{1} << 30)) {
      const int64_t num = 2 * m * lo + (n - 1);
      offset = num / (2 * n);
      err = num % (2 * n);
    } else {
      const i128 num = twoM * lo + (n - 1);
      offset = static_cast<int64_t>(num / twoN);
      err = static_cast<int64_t>(num % twoN);
    }
  }
  const int64_t major = majorStart + majorSign * lo, minor = minorStart + minorSign * offset;
  const int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
  ptrdiff_t index = static_cast<ptrdiff_t>(y * stride + x);
  const ptrdiff_t majorStep = xMajor ? majorSign : majorSign * stride;
  const ptrdiff_t minorStep = xMajor ? minorSign * stride : minorSign;
  const int64_t step2M = 2 * m, step2N = 2 * n;
  for (int64_t i = lo; i <= hi; ++i) {
    plot(index, i);
    index += majorStep;
    err += step2M;
    if (err >= step2N) {
      err -= step2N;
      index += minorStep;
    }
  }
  return n;
}
template <class Plot>
int64_t WalkLine(int32_t width, int32_t height, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot&& plot) {
  return WalkLine(width, height, width, x0, y0, x1, y1, std::forward<Plot>(plot));
}
// The same walk over a surface's box, in bitmap coordinates: the index is
// y * stride + x of the bitmap. Moving the start into the box's corner
// changes no pixel, as a line's pixels depend on its end points' difference.
template <class Plot>
int64_t WalkLine(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot&& plot) {
  const ptrdiff_t corner = static_cast<ptrdiff_t>(s.top) * s.stride + s.left;
  return WalkLine(s.Width(), s.Height(), s.stride, x0 - s.left, y0 - s.top, x1 - s.left, y1 - s.top,
                  [&plot, corner](ptrdiff_t i, int64_t step) { plot(i + corner, step); });
}

// Draws a 1-pixel line without its end pixel; the dash pattern starts at
// step `phase`. Returns the line's step count (to continue the pattern).
int64_t ThinLine(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                 const Stroke& stroke, int64_t phase);

// Horizontal pixel runs, used where pixels must be written exactly once
// (combining pen modes) or subtracted from a fill.
struct Span {
  int32_t y;
  int32_t x0;  // first pixel
  int32_t x1;  // one past the last pixel
};
// Sorts by row and merges overlapping and touching runs.
void NormalizeSpans(std::vector<Span>& spans);
// Fills every run of a normalised list, leaving out the runs of `holes`
// (also normalised).
void FillSpansExcept(const Surface& s, const std::vector<Span>& spans, const std::vector<Span>& holes,
                     const Fill& fill);

// The round-capped band a pen `width` pixels wide covers along the segment
// (x0, y0)-(x1, y1), as runs clipped to the surface's box, or filled at once.
// Odd widths centre the band on the pixel centres of the path, even widths
// on its pixel corners, so a horizontal line is exactly `width` rows thick.
void WideSegmentSpans(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                      int32_t width, std::vector<Span>& out);
void WideSegmentFill(const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t width,
                     const Fill& fill);

// Polygon interior by the alternate (even-odd) rule. A vertex (x, y) is the
// centre of pixel (x, y), as for lines, so the outline meets the fill; a
// pixel exactly on a left or top edge is inside, on a right or bottom edge
// outside (the outline covers those). Runs are appended to `out` row by row,
// clipped to the surface's box.
void PolygonSpans(const Surface& s, std::span<const TPoint> points, std::vector<Span>& out);

// The ellipse inscribed in [x1, x2) x [y1, y2): a pixel belongs to it when
// its centre lies inside. Rows are mirror-symmetric by construction.
class EllipseShape {
 public:
  EllipseShape(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  bool Empty() const { return x2_ <= x1_ || y2_ <= y1_; }
  int64_t Top() const { return y1_; }
  int64_t Bottom() const { return y2_; }  // exclusive
  // Pixels [l, r] of row y (inclusive); false when the row is empty.
  bool Row(int64_t y, int64_t& l, int64_t& r) const;
  // Pixels of row y none of whose four neighbours lies outside.
  bool InnerRow(int64_t y, int64_t& l, int64_t& r) const;
  // Twice the centre, in pixel-index coordinates.
  int64_t CenterX2() const { return x1_ + x2_ - 1; }
  int64_t CenterY2() const { return y1_ + y2_ - 1; }

 private:
  int64_t x1_, y1_, x2_, y2_;
  double a_, b_;
  int64_t mid_;  // centre column (odd width) or the column left of the centre
  bool oddWidth_;
};

// Walks the 1-pixel outline of an ellipse (its pixels with a neighbour
// outside) counter-clockwise as seen on the screen, starting right of the
// centre, over the rows top .. bottom-1 only. Each call of piece(y,
// from, to) is a run of row y walked from column `from` to column `to`
// (inclusive, in either direction).
void WalkEllipseOutline(const EllipseShape& e, int64_t top, int64_t bottom,
                        const std::function<void(int64_t y, int64_t from, int64_t to)>& piece);

// --- Fast paths (raster_fast.cpp). Each gives exactly the pixels of the
// plain routine it replaces; tests compare the two byte for byte.

// n pixels set to one colour with explicitly wide stores (16 pixels each).
void FillWide(uint32_t* p, size_t n, uint32_t color);

// Writes `pixel` at origin + offset for every origin and offset, clipped:
// the pixels of one SetPixels(origin, offsets, colour) per origin. Stamps
// wholly inside skip the per-pixel tests; very many stamps go through a
// bitmask of occupied origins dilated by the pattern.
enum class StampPath : uint8_t { Direct, Masked };
StampPath StampPattern(const Surface& s, std::span<const TPoint> origins, std::span<const TPoint> offsets,
                       uint32_t pixel);

// Pen modes in which writing a pixel twice gives what writing it once does.
bool WritesIdempotently(TPenMode mode);
// For a solid 1-pixel pen in such a mode: replaces each run of more than
// four consecutive points in one pixel column by its first, lowest, highest
// and last point (the last run stays whole). The polyline through `out`
// colours the same pixels as the one through `in`. Returns whether any run
// was shortened.
bool ReduceColumnRuns(std::span<const TPoint> in, std::vector<TPoint>& out);

}  // namespace raster
}  // namespace zelk
