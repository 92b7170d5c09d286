// The machinery behind the chart control: how it draws (renderer, series
// painter, run caches, background), what its last paint drew, and its mouse.
// The control's own files and the tests see it; a program using the chart
// does not, and the header is not installed.
#pragma once

#include <array>
#include <memory>

#include "chart/ixgraph.h"
#include "chart/mouse/mouse.h"
#include "chart/render/background.h"
#include "chart/render/drawn_axes.h"
#include "chart/render/item_renderer.h"
#include "chart/render/item_runs.h"
#include "chart/render/series_painter.h"
#include "chart/render/walk_choice.h"

namespace zelk {

struct TChartInternals {
  explicit TChartInternals(TCustomIxgraph& chart);

  TItemRenderer Renderer;
  TSeriesPainter SeriesPainter;
  // How the last list the data pass walked was walked, and why.
  TWalkChoice LastWalk;
  // Runs of the data list [0] and of the annotation list [1].
  std::array<TItemRunCache, 2> ItemRuns;
  TBackgroundPainter Background;
  // What the internal scales showed in the last picture that reached the
  // surface.
  TDrawnAxes DrawnAxes;
  std::unique_ptr<TMousePort> MousePort;
  std::unique_ptr<TChartMouse> Mouse;

  // A chart's machinery, for the tests and benchmarks that read what a
  // paint did (run builds, walk choice, series statistics).
  static const TChartInternals& Of(const TCustomIxgraph& chart) { return *chart.internals_; }
  static TChartInternals& Of(TCustomIxgraph& chart) { return *chart.internals_; }

  // What the runs of a list depend on besides its items.
  static TItemRunCache::TStructureKey RunStructureKey(const TCustomIxgraph& chart, const TIxItemContainer& List,
                                                      int Walk, bool BlackWhite, bool IsAnnotation);
  // The data pass's walk draws a series item through the chart.
  static void DrawSeriesItem(TCustomIxgraph& chart, TCanvas& Canvas, const TChartData& Data, const TixChartItem& Item,
                             int32_t Index, bool IsAnnotation, bool BlackWhite, int32_t X0, int32_t Y0, bool Runs) {
    chart.DrawSeriesItem(Canvas, Data, Item, Index, IsAnnotation, BlackWhite, X0, Y0, Runs);
  }
  // What every internal scale would show if drawn now.
  static TDrawnAxes::TLooks AxisLooks(TCustomIxgraph& chart);
};

}  // namespace zelk
