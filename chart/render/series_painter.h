// Draws a data series: its ckSeries item gives the style, the series the
// points.
//
// The picture is by definition the one its points drawn as records give:
// a ckMoveTo to the first point a chart can draw and a ckLineTo to each
// later point (the line), then a ckMark at each point (the marks), all in
// the item's style. DrawPlain draws exactly that, record by record, through
// the item renderer: the reference, and the way for a pass that must see
// every item (handlers, the duplicate-mark test, the printer).
//
// Draw gives the same pixels with bulk paths:
//  - marks of a pixel-pattern glyph: the distinct centres on the canvas,
//    stamped once each; other shape glyphs in one canvas call;
//  - a solid line: a 1-pixel one reduced to the four points per pixel
//    column that decide its pixels, a wider one as one polyline;
//  - x never decreasing: only the points whose marks can be inside the
//    layer's range are read, and a 1-pixel line is walked pixel column by
//    column, its extremes read from the series' block summaries, so its
//    cost follows the width of the chart, not the number of points.
// The rest (styled pens, character glyphs) is drawn record by record.
#pragma once

#include <cstdint>
#include <vector>

#include "base/axis_map.h"
#include "chart/model/chart_item.h"
#include "chart/render/item_renderer.h"
#include "chart/model/data_series.h"
#include "chart/render/item_rules.h"
#include "chart/render/mark_centres.h"

namespace zelk {

// What drawing a series needs of its layer and of the canvas.
struct TSeriesPlace {
  const TAxisMap* MapX = nullptr;
  const TAxisMap* MapY = nullptr;
  // Control pixels to canvas pixels.
  TPixelOffset Offset;
  // The layer's ranges, as marks test them.
  TMarkBox Range;
  // The canvas pixels drawing can change (the clip rectangle within the
  // bitmap); right and bottom exclusive.
  TRect Visible;
  // Where the renderer places the chart area (the pass's X0, Y0).
  int32_t X0 = 0, Y0 = 0;
};

class TSeriesPainter {
 public:
  // `item` is the series' record (its style), `index` its place in the list.
  void Draw(TItemRenderer& renderer, TCanvas& canvas, const TixChartItem& item, const TDataSeries& series,
            const TSeriesPlace& place, int32_t index, bool isAnnotation, bool blackWhite);
  static void DrawPlain(TItemRenderer& renderer, TCanvas& canvas, const TixChartItem& item,
                        const TDataSeries& series, const TSeriesPlace& place, int32_t index, bool isAnnotation,
                        bool blackWhite);

  // How the last Draw went, for tests: points mapped to pixels, and pixel
  // columns walked with the block summaries.
  struct TStats {
    size_t MappedPoints = 0;
    size_t Columns = 0;
    bool ColumnWalk = false;
  };
  const TStats& LastStats() const { return stats_; }

 private:
  struct TPass;
  void DrawMarks(TPass& p);
  void DrawLine(TPass& p);
  // A 1-pixel solid line through points [from, to) of the storage, x never
  // decreasing: the reduced points, column by column.
  void WalkColumns(TPass& p, size_t from, size_t to, std::vector<TPoint>& out);
  // Canvas points of storage positions [from, to), NaN points left out.
  void MapRange(TPass& p, size_t from, size_t to, std::vector<TPoint>& out);

  TMarkCentres centres_;
  std::vector<int32_t> px_, py_;
  std::vector<TPoint> points_, outside_;
  TStats stats_;
};

}  // namespace zelk
