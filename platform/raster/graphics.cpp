// Font size arithmetic and font assignment.
#include "platform/raster/graphics.h"

#include <cstdlib>
#include <limits>

namespace zelk {

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  // |number * numerator| < 2^62, and doubling it for the rounding still fits.
  int64_t num = static_cast<int64_t>(number) * numerator;
  int64_t den = denominator;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const int64_t magnitude = (std::llabs(num) * 2 + den) / (den * 2);  // half away from zero
  const int64_t result = num < 0 ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (result < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(result);
}

// Size and Height are two views of one value: a negative Height is the
// character height in pixels, which at PixelsPerInch is Size points.
namespace {
// Negating INT32_MIN would overflow; such sizes are nonsense, so saturate.
int32_t Negate(int32_t v) {
  return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -v;
}
}  // namespace

int32_t TFont::Size() const { return Negate(MulDiv(height_, 72, ppi_)); }

void TFont::SetSize(int32_t points) { SetHeight(Negate(MulDiv(points, ppi_, 72))); }

void TFont::Assign(const TFont& other) {
  if (&other == this) return;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  Changed();
}

}  // namespace zelk
