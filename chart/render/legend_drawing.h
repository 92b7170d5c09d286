// Laying out and drawing a legend: a framed box of rows, each a sample of a
// line and a glyph followed by a text cut with "..." to the legend's width.
// Positions are the control's pixels; the caller says where the control's
// origin lies on the canvas.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/model/geometry.h"
#include "chart/model/legend.h"
#include "platform/geometry.h"
#include "platform/raster/canvas.h"

namespace zelk {


struct TLegendLayout {
  TRect Box{};                     // empty when the legend draws nothing
  std::vector<std::string> Texts;  // the rows' texts as drawn (cut)
  int32_t RowHeight = 0, TextHeight = 0;
};

// Measures with the legend's font on the canvas (the canvas's font changes).
TLegendLayout LayOutLegend(TCanvas& Canvas, const TLegend& Legend,
                           std::span<const TLegendEntry> Rows, const TChartGeometry& Frame);
// Draws a layout with the control's origin at Origin on the canvas.
void DrawLegend(TCanvas& Canvas, const TLegend& Legend, std::span<const TLegendEntry> Rows,
                const TLegendLayout& Layout, TPoint Origin);

}  // namespace zelk
