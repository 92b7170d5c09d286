#include "scale/scale_drag.h"

#include <cmath>

#include "platform/numeric.h"
#include "scale/tick_math.h"

namespace zelk {

bool ScaleDragRange(int32_t X, int32_t Y, int32_t StartX, int32_t StartY, int32_t Width,
                    int32_t Height, int32_t MarginLeft, int32_t MarginRight, int32_t MarginTop,
                    int32_t MarginBottom, double SavedLow, double SavedHigh,
                    TMouseActMode Action, TScaleType Orientation, bool Logarithmic,
                    double RangeLow, double RangeHigh, double& NewLow, double& NewHigh) {
  if (Action != maPan && Action != maZoom && Action != maZoomDrag) return false;

  const bool horizontal = Orientation == sctXB || Orientation == sctXT;
  // Pixel values go to extended before any arithmetic: differences of
  // extreme 32-bit coordinates must not overflow.
  const Extended x = X, y = Y, sx = StartX, sy = StartY;
  const Extended w = Width, h = Height;
  const Extended ml = MarginLeft, mr = MarginRight, mt = MarginTop, mb = MarginBottom;
  const Extended l0 = SavedLow, h0 = SavedHigh;
  const Extended lc = RangeLow, hc = RangeHigh;
  const Extended aw = w - ml - mr;
  const Extended ah = h - mt - mb;
  const Extended gm = std::sqrt(h0 * l0);  // geometric centre of the saved range
  const Extended c = (h0 + l0) / 2;

  Extended lo = l0, hi = h0;
  switch (Action) {
    case maPan:
      if (horizontal) {
        if (Logarithmic) {
          const Extended f = std::exp(std::log(hc / lc) * (sx - x) / aw);
          lo = l0 * f;
          hi = h0 * f;
        } else {
          const Extended d = (hc - lc) * (x - sx) / aw;
          lo = l0 - d;
          hi = h0 - d;
        }
      } else {
        // Rows grow downwards while values grow upwards.
        if (Logarithmic) {
          const Extended f = std::exp(std::log(hc / lc) * (y - sy) / ah);
          lo = l0 * f;
          hi = h0 * f;
        } else {
          const Extended d = (hc - lc) * (y - sy) / ah;
          lo = l0 + d;
          hi = h0 + d;
        }
      }
      break;

    case maZoomDrag: {
      const Extended k = horizontal ? 1 - (x - sx) / w : 1 + (y - sy) / h;
      if (Logarithmic) {
        const Extended f = std::exp(std::log(h0 / gm) * k);
        lo = gm / f;
        hi = gm * f;
      } else {
        lo = c - (h0 - l0) * k / 2;
        hi = c + (h0 - l0) * k / 2;
      }
      break;
    }

    case maZoom:
      if (horizontal) {
        const Extended mid = ml + aw / 2;
        if (sx < mid) {  // the high end stays
          if (Logarithmic) {
            const Extended k = 1 + (x - sx) / aw;
            lo = gm / std::exp(std::log(h0 / gm) * k);
          } else {
            const Extended r = (w - x - mr) / (w - sx - mr);
            lo = h0 - (h0 - l0) / r;
          }
        } else {  // the low end stays
          if (Logarithmic) {
            const Extended k = 1 + (sx - x) / aw;
            hi = gm * std::exp(std::log(h0 / gm) * k);
          } else {
            const Extended r = (x - ml) / (sx - ml);
            hi = l0 + (h0 - l0) / r;
          }
        }
      } else {
        const Extended mid = mt + ah / 2;
        if (sy > mid) {  // started in the lower half: the high end stays
          if (Logarithmic) {
            const Extended k = 1 + (sy - y) / ah;
            lo = gm / std::exp(std::log(h0 / gm) * k);
          } else {
            const Extended r = (y - mt) / (sy - mt);
            lo = h0 - (h0 - l0) / r;
          }
        } else {
          if (Logarithmic) {
            const Extended k = 1 + (y - sy) / ah;
            hi = gm * std::exp(std::log(h0 / gm) * k);
          } else {
            const Extended r = (h - y - mb) / (h - sy - mb);
            hi = l0 + (h0 - l0) / r;
          }
        }
      }
      break;

    default:
      return false;
  }

  // A drag that produced no usable range is not reported as a zoom.
  const double newLow = ToDouble(lo);
  const double newHigh = ToDouble(hi);
  if (!std::isfinite(newLow) || !std::isfinite(newHigh)) return false;
  NewLow = newLow;
  NewHigh = newHigh;
  return true;
}

}  // namespace zelk
