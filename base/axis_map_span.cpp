// The bulk form of TAxisMap::ToPixel, for rendering passes over many points.
//
// The exact per-point computation runs in extended precision, which the
// vector units do not have. A double kernel (base/axis_map_kernels.h) gives
// the same pixel for almost every value and marks the few it cannot be sure
// of; those go through the exact computation, so the bulk form never
// differs from the per-point call.
#include <algorithm>
#include <cstring>
#include <limits>

#include "base/axis_map.h"
#include "base/axis_map_kernels.h"

namespace zelk {

namespace {

// Small enough that the values the exact computation must redo are still
// in the cache when it looks for them.
constexpr size_t kChunk = 1024;

// The exact pixel of a value, moved by a whole number of pixels.
int32_t OffsetPixel(const TAxisMap& Map, double Value, int64_t Offset) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{Map.ToPixel(Value)} + Offset,
                                                  std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Whether the double kernels apply: axes with extent, linear or
// logarithmic. Without extent every value lands on the middle, which the
// per-value call gives at once.
bool HasExtent(const TAxisMap& Map) { return Map.K() != 0; }

// The pixels a kernel left to the exact computation.
void RedoExact(const TAxisMap& Map, TStrided<const double> Values, size_t start, size_t count, int32_t* px,
               int64_t Offset) {
  for (size_t i = 0; i < count; ++i)
    if (px[i] == axis_kernels::kExactPixel) px[i] = OffsetPixel(Map, *Values.At(start + i), Offset);
}

// One axis of one chunk. Contiguous pixels are written in place; others go
// through a small buffer.
void MapChunk(const TAxisMap& Map, TStrided<const double> Values, size_t start, size_t count,
              TStrided<int32_t> Pixels, int64_t Offset) {
  if (!HasExtent(Map)) {
    for (size_t i = 0; i < count; ++i) {
      const int32_t p = OffsetPixel(Map, *Values.At(start + i), Offset);
      std::memcpy(Pixels.At(start + i), &p, sizeof(int32_t));
    }
    return;
  }
  alignas(64) int32_t pixelBuffer[kChunk];
  const bool inPlace = Pixels.Stride == sizeof(int32_t);
  int32_t* px = inPlace ? Pixels.At(start) : pixelBuffer;
  if (axis_kernels::MapValues(Values.At(start), Values.Stride, count,
                              axis_kernels::FactorsOf(Map, Offset), px))
    RedoExact(Map, Values, start, count, px, Offset);
  if (!inPlace) {
    char* to = reinterpret_cast<char*>(Pixels.At(start));
    for (size_t i = 0; i < count; ++i, to += Pixels.Stride) std::memcpy(to, &px[i], sizeof(int32_t));
  }
}

}  // namespace

void TAxisMap::ToPixels(TStrided<const double> Values, size_t n, TStrided<int32_t> Pixels) const {
  for (size_t start = 0; start < n; start += kChunk)
    MapChunk(*this, Values, start, std::min(kChunk, n - start), Pixels, 0);
}

void MapPoints(const TAxisMap& MapX, const TAxisMap& MapY, TStrided<const double> X,
               TStrided<const double> Y, size_t n, TStrided<int32_t> PX, TStrided<int32_t> PY,
               TPixelOffset Offset) {
  if (HasExtent(MapX) && HasExtent(MapY) && X.Stride == Y.Stride && PX.Stride == sizeof(int32_t) &&
      PY.Stride == sizeof(int32_t)) {
    // The fields of one array of records: both read together.
    const axis_kernels::TAxisFactors fx = axis_kernels::FactorsOf(MapX, Offset.X),
                                     fy = axis_kernels::FactorsOf(MapY, Offset.Y);
    for (size_t start = 0; start < n; start += kChunk) {
      const size_t count = std::min(kChunk, n - start);
      int32_t* px = PX.At(start);
      int32_t* py = PY.At(start);
      if (!axis_kernels::MapRecords(X.At(start), Y.At(start), X.Stride, count, start + count < n, fx, fy, px, py))
        continue;
      RedoExact(MapX, X, start, count, px, Offset.X);
      RedoExact(MapY, Y, start, count, py, Offset.Y);
    }
    return;
  }
  // Both axes chunk by chunk: points stored as structs are read from memory
  // once, not once per axis.
  for (size_t start = 0; start < n; start += kChunk) {
    const size_t count = std::min(kChunk, n - start);
    MapChunk(MapX, X, start, count, PX, Offset.X);
    MapChunk(MapY, Y, start, count, PY, Offset.Y);
  }
}

}  // namespace zelk
