// How far items reach in world coordinates: what a fit to data must show.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/model/chart_item.h"
#include "chart/model/series_index.h"

namespace zelk {

// The finite values of one axis: their extremes and the smallest positive
// one (what a logarithmic axis can show).
struct TAxisExtent {
  bool Any = false;
  double Min = std::numeric_limits<double>::infinity();
  double Max = -std::numeric_limits<double>::infinity();
  double MinPositive = std::numeric_limits<double>::infinity();

  void Add(double v) {
    if (!std::isfinite(v)) return;
    Any = true;
    Min = std::min(Min, v);
    Max = std::max(Max, v);
    if (v > 0) MinPositive = std::min(MinPositive, v);
  }
  void Merge(const TAxisExtent& o) {
    if (!o.Any) return;
    Any = true;
    Min = std::min(Min, o.Min);
    Max = std::max(Max, o.Max);
    MinPositive = std::min(MinPositive, o.MinPositive);
  }
  static TAxisExtent X(const TSeriesBounds& b) { return {b.Any, b.XMin, b.XMax, b.XMinPositive}; }
  static TAxisExtent Y(const TSeriesBounds& b) { return {b.Any, b.YMin, b.YMax, b.YMinPositive}; }
};

// Calls fx(x) for every world x and fy(y) for every world y the item
// reaches; coordinates given in pixels, and relative moves, reach none.
// (Series are measured by their own bounds.)
template <class Fx, class Fy>
void ForEachWorldValue(const TixChartItem& it, Fx&& fx, Fy&& fy) {
  const uint8_t mode = it.PosMode;
  const bool firstX = mode == pmWorld || mode == pmWorldThenPixel || mode == pmWorldXPixelY;
  const bool firstY = mode == pmWorld || mode == pmWorldThenPixel || mode == pmPixelXWorldY;
  const bool secondX = mode == pmWorld || mode == pmPixelThenWorld || mode == pmWorldXPixelY;
  const bool secondY = mode == pmWorld || mode == pmPixelThenWorld || mode == pmPixelXWorldY;
  const auto first = [&] {
    if (firstX) fx(it.PosX);
    if (firstY) fy(it.PosY);
  };
  // A centre with half sizes in world units.
  const auto box = [&] {
    if (mode != pmWorld) return;
    const double hx = std::fabs(it.Pos2X), hy = std::fabs(it.Pos2Y);
    fx(it.PosX - hx);
    fx(it.PosX + hx);
    fy(it.PosY - hy);
    fy(it.PosY + hy);
  };
  switch (it.Kind) {
    case ckMark: case ckMoveTo: case ckLineTo: case ckText:
      first();
      break;
    case ckTextOffset: case ckPixelBox: case ckPixelLine:
      fx(it.PosX);
      fy(it.PosY);
      break;
    case ckLine: case ckRect: case ckFramedRect: case ckArrow: case ckDoubleArrow:
      first();
      if (secondX) fx(it.Pos2X);
      if (secondY) fy(it.Pos2Y);
      break;
    case ck3DBar: case ckShiftedLine:
      fx(it.PosX);
      fy(it.PosY);
      fx(it.Pos2X);
      fy(it.Pos2Y);
      break;
    case ckEllipse: case ckArc:
      box();
      break;
    case ckCross:
      if (mode == pmWorld) box();
      else if (mode == pmWorldThenPixel) first();
      break;
    case ckErrorBar: {
      const double below = std::fabs(it.Pos2X), above = std::fabs(it.Pos2Y);
      const bool vertical = it.ParamA == 0;
      fx(it.PosX);
      fy(it.PosY);
      if (vertical) {
        fy(it.PosY - below);
        fy(it.PosY + above);
      } else {
        fx(it.PosX - below);
        fx(it.PosX + above);
      }
      break;
    }
    case ckVertLine:
      if (mode == pmWorld || mode == pmWorldThenPixel) fx(it.PosX);
      break;
    case ckHorizLine:
      if (mode == pmWorld || mode == pmWorldThenPixel) fy(it.PosY);
      break;
    default:
      break;
  }
}

}  // namespace zelk
