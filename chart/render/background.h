// The chart-area background: a picture file placed, stretched or tiled, or
// the chart colour with a part of the area (given in world coordinates)
// coloured.
//
// The picture is kept between drawings and read again only when its name,
// size or modification time changed: the background is drawn on every
// repaint, and reading the file each time would dominate a repaint.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/enums.h"
#include "chart/model/chart_enums.h"
#include "platform/geometry.h"
#include "platform/raster/bitmap.h"

namespace zelk {

class TCanvas;

struct TBackgroundInput {
  std::string Name;  // picture file; empty: no picture
  TBkgFill FillMode = bfStretch;
  TBGAreaMode AreaMode = bamNone;
  TColor AreaColor = 0xDDDDDD;
  TColor ChartColor = clWhite;
  TColor ChartFrameColor = clBlack;
  // The area's corners (AreaLeft, AreaTop) and (AreaRight, AreaBottom) in
  // control pixels of the active layer, and the chart's margins.
  TPoint Corner1, Corner2;
  int32_t MarginLeft = 0, MarginTop = 0;
};

class TBackgroundPainter {
 public:
  // Paints the rectangle (left, top) of width x height. Returns false when a
  // named picture could not be loaded (the area shows the chart colour; the
  // caller clears the name so later drawings do not try again).
  bool Draw(TCanvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, const TBackgroundInput& in);
  // How many times a picture file was read (the cache's effect shows here).
  int32_t Loads() const { return loads_; }

 private:
  bool LoadPicture(const std::string& name);

  TBitmap picture_;
  std::string cachedName_;
  std::uintmax_t cachedSize_ = 0;
  std::filesystem::file_time_type cachedTime_{};
  bool cached_ = false;
  int32_t loads_ = 0;
};

}  // namespace zelk
