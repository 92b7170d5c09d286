// Grid positions (pure) and the grid drawing of the data pass.
//
// Each axis walks from a start value in steps given by GridDx / GridDy:
//   0          the tick positions of the layer's scale;
//   s > 0      multiples of s (also on logarithmic axes);
//   -1 (log)   one line per decade: 1, 10, 100, ...;
//   -2 (log)   2, 5, 10, 20, 50, ...;
//   -3 (log)   1, 2, ..., 9, 10, 20, ... (as any other negative code);
//   negative on a linear axis: multiples of |s|.
// A walk stops before the upper range end and after 1000 values. The
// arithmetic is extended precision throughout: a date-time axis ticked at
// one second (46000 days x 86400 s) overflows 32-bit ceilings.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "chart/model/chart_enums.h"
#include "platform/geometry.h"
#include "platform/color.h"
#include "platform/numeric.h"

namespace zelk {

class TCanvas;

struct TGridAxis {
  double rangeLow = 0, rangeHigh = 1;  // the settings' two ends, either order
  bool logarithmic = false;
  double step = 0;                     // GridDx or GridDy
  std::span<const double> ticks;       // the scale's tick positions, for step 0
  double fallbackStart = 0;            // start for step 0 when there are no ticks
};

inline constexpr int kGridLimit = 1000;

// The values of one axis walk, in order.
std::vector<Extended> GridValues(const TGridAxis& axis);

// Draws the grid with the canvas's pen width, pen colour gridColor and a
// solid brush in chartColor (the gaps of dotted lines). worldToCanvas maps a
// world point of the grid's layer to canvas pixels.
struct TGridDrawing {
  GridStyleType style = gsNone;
  TColor gridColor = 0;
  TColor chartColor = 0;
  TGridAxis x, y;
  std::function<TPoint(double x, double y)> worldToCanvas;
};
void DrawGrid(TCanvas& canvas, const TGridDrawing& grid);

}  // namespace zelk
