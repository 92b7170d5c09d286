// The data pass: grid, data and annotation lists, labels and frame of the
// chart area, with the render events around them.
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "base/marks.h"
#include "chart/render/grid.h"
#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "chart/render/walk_choice.h"
#include "platform/raster/printer.h"
#include "platform/raster/raster.h"

namespace zelk {

namespace {

// The chart's transforms and ranges as the item renderer reads them.
class TChartItemSpace final : public TItemSpace {
 public:
  explicit TChartItemSpace(const TCustomIxgraph& chart) : chart_(chart) {}
  TPoint WorldToPixel(int32_t layer, double x, double y) const override {
    TPoint p;
    chart_.WorldToPixel(layer, x, y, p.X, p.Y);
    return p;
  }
  TLayerRanges LayerRanges(int32_t layer) const override { return chart_.LayerRanges(layer); }

 private:
  const TCustomIxgraph& chart_;
};

// Which items a walk of a list takes.
enum TWalk : int { kAllItems = 0, kNoTexts = 1, kOnlyTexts = 2 };

bool TakenBy(int walk, uint8_t kind) {
  const bool text = kind == ckText || kind == ckTextOffset;
  return walk == kAllItems || (walk == kOnlyTexts) == text;
}

// Marks a pass as running for its duration, also when a handler raises.
class TPassGuard {
 public:
  explicit TPassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TPassGuard() { flag_ = false; }
  TPassGuard(const TPassGuard&) = delete;
  TPassGuard& operator=(const TPassGuard&) = delete;

 private:
  bool& flag_;
};

// Items [from, to) of a list one at a time. A handler may clear or grow
// the list: the walk never goes past `to`, nor past the items there are now.
// Series go the bulk way when the walk is the runs' (Runs), else point by
// point.
void WalkItems(TCustomIxgraph& chart, TItemRenderer& renderer, TCanvas& Canvas, const TChartData& Data,
               bool IsAnnotation, int Walk, bool BlackWhite, int32_t X0, int32_t Y0, int32_t from, int32_t to,
               bool Runs) {
  const TIxItemContainer& List = Data.Items;
  for (int32_t i = from; i < std::min(to, List.Count()); ++i) {
    TixChartItem item = List[i];
    const bool shown = IsAnnotation ? chart.ShowAnnotClass(item.ItemClass) : chart.ShowDataClass(item.ItemClass);
    if (!shown || !chart.LayerVisible(item.Layer) || !TakenBy(Walk, item.Kind)) continue;
    Fire(chart.OnBeforeRenderChartItem, &chart, item, i, IsAnnotation);
    if (item.Kind == ckSeries) {
      TChartInternals::DrawSeriesItem(chart, Canvas, Data, item, i, IsAnnotation, BlackWhite, X0, Y0, Runs);
      continue;
    }
    renderer.RenderItem(Canvas, item, i, IsAnnotation, Data.LongTexts, BlackWhite, X0, Y0);
  }
}

}  // namespace

void TCustomIxgraph::WalkList(TCanvas& Canvas, const TChartData& Data, bool IsAnnotation, int Walk, bool BlackWhite,
                              int32_t X0, int32_t Y0) {
  TWalkConditions conditions;
  conditions.ItemHandler = static_cast<bool>(OnBeforeRenderChartItem);
  conditions.AvoidDuplicateMarks = settings_.AvoidDuplicateMarks;
  conditions.CanvasFastPaths = Canvas.FastPaths();
  conditions.OnlyTexts = Walk == kOnlyTexts;
  conditions.Printer = &Canvas == &Printer().Canvas();
  conditions.Bitmap = Canvas.Target() != nullptr;
  conditions.IdempotentPen = raster::WritesIdempotently(Canvas.Pen().Mode());
  internals_->LastWalk = ChooseWalk(conditions);
  if (internals_->LastWalk.Runs) {
    WalkRuns(Canvas, Data, IsAnnotation, Walk, BlackWhite, X0, Y0);
  } else {
    WalkItems(*this, internals_->Renderer, Canvas, Data, IsAnnotation, Walk, BlackWhite, X0, Y0, 0, Data.Items.Count(), false);
  }
  internals_->Renderer.Flush(Canvas);
}

void TCustomIxgraph::WalkRuns(TCanvas& Canvas, const TChartData& Data, bool IsAnnotation, int Walk, bool BlackWhite,
                              int32_t X0, int32_t Y0) {
  const TIxItemContainer& List = Data.Items;
  TItemRunCache& cache = internals_->ItemRuns[IsAnnotation ? 1 : 0];
  const auto& shownClass = IsAnnotation ? settings_.ShowAnnotClass : settings_.ShowDataClass;
  const TItemRunCache::TStructureKey sk = TChartInternals::RunStructureKey(*this, List, Walk, BlackWhite, IsAnnotation);
  TItemRunCache::TPositionKey pk;
  pk.Words.reserve(16 * 10 + 4);
  const auto addExtended = [&](Extended v) {
    uint64_t w[2] = {0, 0};
    std::memcpy(w, &v, std::min(sizeof v, sizeof w));
    // Only the value bytes count (an 80-bit value leaves padding undefined).
    if constexpr (sizeof(Extended) > 8) w[1] &= 0xFFFF;
    pk.Words.push_back(w[0]);
    pk.Words.push_back(w[1]);
  };
  const auto addDouble = [&](double v) { pk.Words.push_back(std::bit_cast<uint64_t>(v)); };
  for (int32_t l = 1; l <= kLayerCount; ++l) {
    const TLayerMaps& m = LayerMaps(l);
    for (const TAxisMap* a : {&m.X, &m.Y}) {
      addExtended(a->K());
      addExtended(a->C());
      pk.Words.push_back((uint64_t{a->Logarithmic()} << 32) | static_cast<uint32_t>(a->BelowLogFloor()));
    }
    addDouble(ScalePropsX(l).RangeLow());
    addDouble(ScalePropsX(l).RangeHigh());
    addDouble(ScalePropsY(l).RangeLow());
    addDouble(ScalePropsY(l).RangeHigh());
  }
  pk.Words.push_back((uint64_t{static_cast<uint32_t>(X0)} << 32) | static_cast<uint32_t>(Y0));
  pk.Words.push_back((uint64_t{static_cast<uint32_t>(settings_.MarginLeft)} << 32) | static_cast<uint32_t>(settings_.MarginTop));
  pk.CanvasWidth = Canvas.Target()->Width();
  pk.CanvasHeight = Canvas.Target()->Height();

  const auto shown = [&](const TixChartItem& it) {
    return shownClass[it.ItemClass] && LayerVisible(it.Layer) && TakenBy(Walk, it.Kind);
  };
  // Chart-area pixels placed on the canvas, as the item renderer places them.
  const TPixelOffset offset{int64_t{X0} - settings_.MarginLeft, int64_t{Y0} - settings_.MarginTop};
  const auto map = [&](int32_t layer, const double* x, const double* y, size_t n, int32_t* px, int32_t* py) {
    const TLayerMaps& m = LayerMaps(layer);
    MapPoints(m.X, m.Y, {x}, {y}, n, {px}, {py}, offset);
  };
  const auto ranges = [&](int32_t layer) { return LayerRanges(layer); };
  cache.Prepare(List, sk, pk, shown, map, ranges);

  const TIxItemContainer::TVersion version = List.Version();
  const int32_t start = List.Count();
  for (const TItemRunCache::TSegment& s : cache.Segments()) {
    if (s.Type == TItemRunCache::TSegmentType::Items) {
      for (int32_t i = s.Begin; i < s.End; ++i) {
        WalkItems(*this, internals_->Renderer, Canvas, Data, IsAnnotation, Walk, BlackWhite, X0, Y0, i, i + 1, true);
        if (List.Version() != version) {
          // A text handler changed the list: the rest goes item by item, as
          // far as the plain walk would go.
          WalkItems(*this, internals_->Renderer, Canvas, Data, IsAnnotation, Walk, BlackWhite, X0, Y0, i + 1, start, false);
          cache.Clear();
          return;
        }
      }
      continue;
    }
    const TixChartItem first = List[s.Begin];
    internals_->Renderer.RenderItem(Canvas, first, s.Begin, IsAnnotation, Data.LongTexts, BlackWhite, X0, Y0);
    if (s.Type == TItemRunCache::TSegmentType::PatternMarks) {
      internals_->Renderer.Flush(Canvas);
      static constexpr TPoint kPixel{0, 0};
      const std::span<const TPoint> all(s.Positions);
      const std::span<const TPoint> stamp = s.Centres ? GlyphPattern(s.Glyph) : std::span<const TPoint>(&kPixel, 1);
      for (const auto& c : s.Colours) Canvas.StampPixels(all.subspan(c.Begin, c.End - c.Begin), stamp, c.Colour);
      if (s.AnyAfterFirst) internals_->Renderer.ContinueMarkRun(Canvas, s.Glyph, s.LastPen, static_cast<TPenStyle>(s.PenStyle), {});
    } else if (s.Type == TItemRunCache::TSegmentType::Marks) {
      internals_->Renderer.ContinueMarkRun(Canvas, s.Glyph, s.Pen, static_cast<TPenStyle>(s.PenStyle), s.Positions);
    } else {
      internals_->Renderer.ContinueChain(Canvas, s.Positions);
    }
  }
}

TItemRunCache::TStructureKey TChartInternals::RunStructureKey(const TCustomIxgraph& chart, const TIxItemContainer& List,
                                                             int Walk, bool BlackWhite, bool IsAnnotation) {
  const auto& shownClass = IsAnnotation ? chart.settings_.ShowAnnotClass : chart.settings_.ShowDataClass;
  TItemRunCache::TStructureKey sk;
  sk.List = List.Version();
  sk.Count = List.Count();
  sk.Walk = Walk;
  sk.BlackWhite = BlackWhite;
  sk.Shown.resize(kClassCount + kLayerCount);
  for (size_t c = 0; c < kClassCount; ++c) sk.Shown[c] = shownClass[c];
  for (int32_t l = 1; l <= kLayerCount; ++l) sk.Shown[kClassCount + static_cast<size_t>(l - 1)] = chart.LayerVisible(l);
  return sk;
}

void TCustomIxgraph::DrawSeriesItem(TCanvas& Canvas, const TChartData& Data, const TixChartItem& Item, int32_t Index,
                                    bool IsAnnotation, bool BlackWhite, int32_t X0, int32_t Y0, bool Runs) {
  if (!DrawableLayer(Item.Layer)) return;
  // Held for the drawing: nothing a handler did before can free it now.
  const std::shared_ptr<const TDataSeries> series = Data.SeriesAt(Item.ParamA);
  if (!series || series->Empty()) return;
  const TLayerMaps& maps = LayerMaps(Item.Layer);
  TSeriesPlace place;
  place.MapX = &maps.X;
  place.MapY = &maps.Y;
  place.Offset = {int64_t{X0} - settings_.MarginLeft, int64_t{Y0} - settings_.MarginTop};
  const TScaleProps& px = ScalePropsX(Item.Layer);
  const TScaleProps& py = ScalePropsY(Item.Layer);
  place.Range = TMarkBox::Of(px.RangeLow(), px.RangeHigh(), py.RangeLow(), py.RangeHigh());
  place.Visible = Canvas.ClipRect();
  if (const TBitmap* target = Canvas.Target()) {
    place.Visible.Left = std::max(place.Visible.Left, 0);
    place.Visible.Top = std::max(place.Visible.Top, 0);
    place.Visible.Right = std::min(place.Visible.Right, target->Width());
    place.Visible.Bottom = std::min(place.Visible.Bottom, target->Height());
  }
  place.X0 = X0;
  place.Y0 = Y0;
  if (Runs) {
    internals_->SeriesPainter.Draw(internals_->Renderer, Canvas, Item, *series, place, Index, IsAnnotation, BlackWhite);
  } else {
    TSeriesPainter::DrawPlain(internals_->Renderer, Canvas, Item, *series, place, Index, IsAnnotation, BlackWhite);
  }
}

void TCustomIxgraph::DrawChartGrid(TCanvas& Canvas, int32_t X0, int32_t Y0) {
  const int32_t L = settings_.ActiveLayer;
  const TScaleProps& px = ScalePropsX(L);
  const TScaleProps& py = ScalePropsY(L);
  const auto tickPositions = [](const TScale& s) {
    std::vector<double> t;
    for (int32_t k = 1; k <= s.NumTicks(); ++k) t.push_back(s.TickPosition(k));
    return t;
  };
  const std::vector<double> xt = tickPositions(ScaleX(L)), yt = tickPositions(ScaleY(L));
  TGridDrawing g;
  g.style = settings_.GridStyle;
  g.gridColor = settings_.GridColor;
  g.chartColor = settings_.ChartColor;
  g.x = TGridAxis{px.RangeLow(), px.RangeHigh(), px.Logarithmic(), settings_.GridDx, xt,
                  std::min(ScaleX(L).RangeLow(), ScaleX(L).RangeHigh())};
  g.y = TGridAxis{py.RangeLow(), py.RangeHigh(), py.Logarithmic(), settings_.GridDy, yt,
                  std::min(py.RangeLow(), py.RangeHigh())};
  g.worldToCanvas = [&](double x, double y) {
    int32_t cx = 0, cy = 0;
    WorldToPixel(L, x, y, cx, cy);
    return TPoint{SaturatingAdd(int64_t{cx} - settings_.MarginLeft, X0), SaturatingAdd(int64_t{cy} - settings_.MarginTop, Y0)};
  };
  DrawGrid(Canvas, g);
}

void TCustomIxgraph::RenderData(TCanvas& Canvas, int32_t X0, int32_t Y0, bool BlackWhite, int32_t NoGrid) {
  // A handler that repaints or renders again inside a pass gets nothing:
  // passes do not nest.
  if (inDataPass_) return;
  TPassGuard guard(inDataPass_);
  const TChartGeometry g = Geometry();
  const int32_t top = SaturatingAdd(settings_.MarginTop, -int64_t{Y0}), left = SaturatingAdd(settings_.MarginLeft, -int64_t{X0});

  // Before anything: the handler's own drawing, with the colours kept.
  {
    const TColor pen = Canvas.Pen().Color(), brush = Canvas.Brush().Color();
    Fire(OnBeforeRenderData, this, &Canvas, top, left);
    Canvas.Pen().SetColor(pen);
    Canvas.Brush().SetColor(brush);
  }
  // Grid, items, labels and frame stay inside the chart area with its frame
  // (w + 1 by h + 1 pixels at (X0, Y0)): on a printer page zoomed lines and
  // labels would otherwise run across the page. On the chart's own bitmap
  // that is the whole bitmap.
  const int32_t w = static_cast<int32_t>(std::clamp<int64_t>(g.AreaWidth(), INT32_MIN, INT32_MAX));
  const int32_t h = static_cast<int32_t>(std::clamp<int64_t>(g.AreaHeight(), INT32_MIN, INT32_MAX));
  const TRect area{X0, Y0, SaturatingAdd(SaturatingAdd(X0, w), 1), SaturatingAdd(SaturatingAdd(Y0, h), 1)};
  std::optional<TClipScope> clip(std::in_place, Canvas, area);
  if (settings_.GridStyle != gsNone && NoGrid == 0) DrawChartGrid(Canvas, X0, Y0);

  TChartItemSpace space(*this);
  TRenderSettings s;
  s.Space = &space;
  s.Frame = Geometry();
  s.Origin = {X0, Y0};
  s.AvoidDuplicateMarks = settings_.AvoidDuplicateMarks;
  s.MinDupMarkDist = settings_.MinDupMarkDist;
  s.TextFont = &textFont_;
  s.Sender = this;
  s.OnBeforeRenderText = OnBeforeRenderText;
  // A per-item handler may draw between items: every item goes out in turn.
  s.BatchMarks = !OnBeforeRenderChartItem;
  internals_->Renderer.BeginPass(Canvas, s, settings_.LineWidth, settings_.ChartColor);
  // A brush left clear by a caption or a hollow item would change dash gaps
  // between repaints.
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.SetTextAlign(TA_LEFT | TA_TOP);

  // The pass walks the data it took here, whatever a handler does to the
  // chart's sharing group meanwhile.
  const std::shared_ptr<const TChartData> data = sharing_.HeldData();
  if (!settings_.DataOnTop) WalkList(Canvas, *data, false, kAllItems, BlackWhite, X0, Y0);
  if (settings_.ShowAnnotations) {
    if (settings_.AnnotTextOnTop) {
      WalkList(Canvas, annotations_, true, kNoTexts, BlackWhite, X0, Y0);
      WalkList(Canvas, annotations_, true, kOnlyTexts, BlackWhite, X0, Y0);
    } else {
      WalkList(Canvas, annotations_, true, kAllItems, BlackWhite, X0, Y0);
    }
  }
  if (settings_.DataOnTop) WalkList(Canvas, *data, false, kAllItems, BlackWhite, X0, Y0);
  Canvas.Pen().SetWidth(1);
  DrawTextLabels(Canvas, X0, Y0);
  // The legend over the data, as a print or an exported picture shows it.
  DrawLegendOn(Canvas,
               {SaturatingAdd(X0, -int64_t{settings_.MarginLeft}), SaturatingAdd(Y0, -int64_t{settings_.MarginTop})},
               true);

  // The application's own drawing is not the chart's to cut.
  clip.reset();
  Fire(OnDataRendered, this, &Canvas, top, left);

  // The frame: on the chart's own bitmap, its outermost ring.
  clip.emplace(Canvas, area);
  Canvas.Pen().SetColor(settings_.ChartFrameColor);
  Canvas.Pen().SetStyle(psSolid);
  const int32_t x1 = SaturatingAdd(X0, w), y1 = SaturatingAdd(Y0, h);
  Canvas.MoveTo(X0, Y0);
  Canvas.LineTo(x1, Y0);
  Canvas.LineTo(x1, y1);
  Canvas.LineTo(X0, y1);
  Canvas.LineTo(X0, Y0);
}

void TCustomIxgraph::RenderDataToBitmap(TBitmap& Bitmap, int32_t X0, int32_t Y0, bool BlackWhite, int32_t NoGrid) {
  RenderData(Bitmap.Canvas(), X0, Y0, BlackWhite, NoGrid);
}

}  // namespace zelk
