// Fast paths of the raster device. Each one computes exactly the pixels of
// the plain routine it stands for (the tests compare them byte for byte);
// they only skip work that cannot change the result.
#include <array>
#include <bit>
#include <cstring>

#include "platform/raster/raster.h"

namespace zelk::raster {

namespace {

// 16 pixels per store. The vector type makes the width explicit, so the
// loop is wide whatever the optimiser decides about plain loops; the clones
// pick the widest registers the CPU has.
using Wide16 = uint32_t __attribute__((vector_size(64)));

}  // namespace

__attribute__((target_clones("avx512f", "avx2", "default"))) void FillWide(uint32_t* p, size_t n,
                                                                          uint32_t color) {
  Wide16 v;
  for (int i = 0; i < 16; ++i) v[i] = color;
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    std::memcpy(p + i, &v, sizeof v);
    std::memcpy(p + i + 16, &v, sizeof v);
    std::memcpy(p + i + 32, &v, sizeof v);
    std::memcpy(p + i + 48, &v, sizeof v);
  }
  for (; i + 16 <= n; i += 16) std::memcpy(p + i, &v, sizeof v);
  for (; i < n; ++i) p[i] = color;
}

namespace {

struct PatternBox {
  int64_t minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
};

PatternBox BoxOf(std::span<const TPoint> offsets) {
  PatternBox b{offsets[0].X, offsets[0].X, offsets[0].Y, offsets[0].Y};
  for (const TPoint& o : offsets) {
    b.minDx = std::min<int64_t>(b.minDx, o.X);
    b.maxDx = std::max<int64_t>(b.maxDx, o.X);
    b.minDy = std::min<int64_t>(b.minDy, o.Y);
    b.maxDy = std::max<int64_t>(b.maxDy, o.Y);
  }
  return b;
}

// out |= in shifted by `shift` bit positions towards higher indices
// (negative: towards lower), over `words` 64-bit words; |shift| < 64.
void ShiftedOr(uint64_t* out, const uint64_t* in, size_t words, int shift) {
  if (shift == 0) {
    for (size_t i = 0; i < words; ++i) out[i] |= in[i];
  } else if (shift > 0) {
    out[0] |= in[0] << shift;
    for (size_t i = 1; i < words; ++i) out[i] |= (in[i] << shift) | (in[i - 1] >> (64 - shift));
  } else {
    const int t = -shift;
    for (size_t i = 0; i + 1 < words; ++i) out[i] |= (in[i] >> t) | (in[i + 1] << (64 - t));
    out[words - 1] |= in[words - 1] >> t;
  }
}

// Many stamps of one small pattern: mark the occupied origins in a bitmask,
// dilate it by the pattern with shifted word ORs and write each covered
// pixel once. Every stamp writes the same colour without a pen mode, so the
// covered set is all that decides the result.
void StampMasked(const Surface& s, std::span<const TPoint> origins, std::span<const TPoint> offsets,
                 uint32_t pixel, const PatternBox& box) {
  // Origins that can reach the surface: x in [xlo, xhi], y in [ylo, yhi].
  // Bit b of a mask row stands for column b + left, a range that holds both
  // those origins and the surface's own columns.
  const int64_t xlo = s.left - box.maxDx, xhi = s.right - 1 - box.minDx;
  const int64_t ylo = s.top - box.maxDy, yhi = s.bottom - 1 - box.minDy;
  const int64_t left = std::min<int64_t>(xlo, s.left), right = std::max<int64_t>(xhi, s.right - 1);
  const size_t words = static_cast<size_t>((right - left + 1 + 63) / 64);
  const size_t rows = static_cast<size_t>(yhi - ylo + 1);
  std::vector<uint64_t> mask(words * rows, 0);
  for (const TPoint& o : origins) {
    if (o.X < xlo || o.X > xhi || o.Y < ylo || o.Y > yhi) continue;
    const size_t b = static_cast<size_t>(o.X - left);
    mask[static_cast<size_t>(o.Y - ylo) * words + b / 64] |= uint64_t{1} << (b % 64);
  }
  std::vector<uint64_t> cover(words);
  for (int32_t y = s.top; y < s.bottom; ++y) {
    std::fill(cover.begin(), cover.end(), 0);
    bool any = false;
    for (const TPoint& o : offsets) {
      const int64_t row = y - o.Y - ylo;  // always inside [0, rows)
      const uint64_t* in = mask.data() + static_cast<size_t>(row) * words;
      ShiftedOr(cover.data(), in, words, o.X);
      any = true;
    }
    if (!any) continue;
    uint32_t* out = s.Row(y);
    for (size_t w = 0; w < words; ++w) {
      uint64_t bits = cover[w];
      while (bits != 0) {
        const int64_t x = static_cast<int64_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))) + left;
        bits &= bits - 1;
        if (x >= s.left && x < s.right) out[x] = pixel;
      }
    }
  }
}

}  // namespace

StampPath StampPattern(const Surface& s, std::span<const TPoint> origins, std::span<const TPoint> offsets,
                       uint32_t pixel) {
  if (s.Empty() || origins.empty() || offsets.empty()) return StampPath::Direct;
  const PatternBox box = BoxOf(offsets);
  const int64_t spanX = box.maxDx - box.minDx, spanY = box.maxDy - box.minDy;
  // The mask pays one pass over the surface per pattern pixel; it wins when
  // there are more origins than mask words.
  const int64_t maskWords = (s.Width() + spanX + 63) / 64 * (s.Height() + spanY);
  if (spanX < 32 && spanY < 32 && static_cast<int64_t>(origins.size()) > maskWords) {
    StampMasked(s, origins, offsets, pixel, box);
    return StampPath::Masked;
  }
  // Offsets as index steps, computed once; a stamp wholly inside needs no
  // per-pixel test.
  std::array<ptrdiff_t, 64> steps{};
  const bool stepsFit = offsets.size() <= steps.size();
  if (stepsFit)
    for (size_t k = 0; k < offsets.size(); ++k)
      steps[k] = static_cast<ptrdiff_t>(offsets[k].Y) * s.stride + offsets[k].X;
  const int64_t w = s.stride;
  for (const TPoint& o : origins) {
    const int64_t x = o.X, y = o.Y;
    if (stepsFit && x + box.minDx >= s.left && x + box.maxDx < s.right && y + box.minDy >= s.top &&
        y + box.maxDy < s.bottom) {
      uint32_t* base = s.bits + static_cast<ptrdiff_t>(y * w + x);
      for (size_t k = 0; k < offsets.size(); ++k) base[steps[k]] = pixel;
      continue;
    }
    for (const TPoint& off : offsets) {
      const int64_t px = x + off.X, py = y + off.Y;
      if (s.Contains(px, py)) s.bits[py * w + px] = pixel;
    }
  }
  return StampPath::Direct;
}

bool WritesIdempotently(TPenMode mode) {
  switch (mode) {
    case pmCopy: case pmMerge: case pmMask: case pmBlack: case pmWhite: case pmNotCopy: case pmNop:
      return true;
    default:
      return false;
  }
}

bool ReduceColumnRuns(std::span<const TPoint> in, std::vector<TPoint>& out) {
  out.clear();
  const size_t n = in.size();
  size_t i = 0;
  bool reduced = false;
  while (i < n) {
    size_t j = i + 1;
    int32_t lo = in[i].Y, hi = in[i].Y;
    size_t loAt = i, hiAt = i;
    while (j < n && in[j].X == in[i].X) {
      if (in[j].Y < lo) { lo = in[j].Y; loAt = j; }
      if (in[j].Y > hi) { hi = in[j].Y; hiAt = j; }
      ++j;
    }
    // The last run stays whole: its last point is the polyline's end, which
    // is not drawn, so its pixel set depends on the order inside the run.
    if (j == n || j - i <= 4) {
      out.insert(out.end(), in.begin() + static_cast<ptrdiff_t>(i), in.begin() + static_cast<ptrdiff_t>(j));
    } else {
      // Inside one column the segments cover [lo, hi] whatever their order,
      // and the segment leaving the run starts at its last point.
      out.push_back(in[i]);
      out.push_back(in[std::min(loAt, hiAt)]);
      out.push_back(in[std::max(loAt, hiAt)]);
      out.push_back(in[j - 1]);
      reduced = true;
    }
    i = j;
  }
  return reduced;
}

}  // namespace zelk::raster
