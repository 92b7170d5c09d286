// The chart control.
//
// Everything plotted is an item of a display list (chart/model/chart_item.h),
// appended with the drawing state in force at the time (colour, pen, class,
// layer) and drawn in list order each time the chart area is rendered.
// Bulk measured data live in data series (chart/model/data_series.h): two
// columns of points shown through one item of the list.
#pragma once

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/enums.h"
#include "base/errors.h"
#include "base/events.h"
#include "chart/model/chart_enums.h"
#include "chart/model/chart_item.h"
#include "chart/model/chart_settings.h"
#include "chart/model/data_sharing.h"
#include "base/crosshair.h"
#include "base/text_label.h"
#include "chart/model/background_settings.h"
#include "chart/model/geometry.h"
#include "chart/model/joint_layers.h"
#include "chart/model/legend.h"
#include "chart/model/layers.h"
#include "chart/mouse/mouse_trace.h"
#include "chart/model/scale_settings.h"
#include "platform/raster/bitmap.h"
#include "platform/model/controls.h"
#include "platform/exception.h"

namespace zelk {

struct TChartInternals;

class TCustomIxgraph : public TCustomControl {
 public:
  ZELK_DECLARE_CLASS(TCustomIxgraph)
  static constexpr int kLayerCount = zelk::kLayerCount;
  static constexpr int kClassCount = zelk::kClassCount;

  explicit TCustomIxgraph(TComponent* AOwner = nullptr);
  ~TCustomIxgraph() override;

  // --- Display lists ------------------------------------------------------
  // Appends a mark at world (x, y) of ActiveLayer to the data list, or to the
  // annotation list in annotation mode. Draws nothing.
  void AddMark(double x, double y, uint8_t MarkType);
  // Empties the data list and repaints the chart-area background into its
  // bitmap; annotations stay. The control is not repainted.
  void ClearItems();
  // Renders the lists into the chart area and shows the result; repaints
  // the whole control instead when an axis changed since it was drawn.
  void ShowItems();

  // Appends a ready record to the list AddMark would choose; returns its index.
  int32_t AddItem(const TixChartItem& item);

  // --- Typed adders (chart/item_adders.cpp) ---------------------------------
  // One per item kind, named after it. Each copies the drawing state in force
  // (DataColor, PenStyle, LineWidth, ClassDefault, ActiveLayer and, for kinds
  // that fill, FillColor), appends to the list AddMark would choose and
  // returns the new item's index in that list. A PosMode the kind does not
  // read, unequal spans or a long text without a free LongTexts slot raise
  // EZelkIxgraphError and add nothing. NaN coordinates are stored as given.
  int32_t AddMark(double x, double y, uint8_t MarkType, TItemPosMode Mode);
  int32_t AddLine(double x1, double y1, double x2, double y2, TItemPosMode Mode = pmWorld);
  int32_t AddLineTo(double x, double y, TItemPosMode Mode = pmWorld);
  int32_t AddRect(double x1, double y1, double x2, double y2, bool Hollow = false,
                  TItemPosMode Mode = pmWorld);
  int32_t AddFramedRect(double x1, double y1, double x2, double y2, TFrameStyle Style,
                        TColor DarkColor, TColor LightColor, TItemPosMode Mode = pmWorld);
  // AngleDeg: direction of the depth in degrees; Depth in pixels.
  int32_t Add3DBar(double x1, double y1, double x2, double y2, int32_t AngleDeg, int32_t Depth);
  // FontSize in points; the background follows TextBkStyle, the alignment
  // TextAlignment.
  int32_t AddText(double x, double y, std::string_view Text, int32_t FontSize,
                  TItemPosMode Mode = pmWorld);
  int32_t AddMoveTo(double x, double y, TItemPosMode Mode = pmWorld);
  int32_t AddEllipse(double cx, double cy, double HalfX, double HalfY, bool Hollow = false);
  int32_t AddMoveRel(double dx, double dy);
  int32_t AddLineRel(double dx, double dy);
  // HeadLength in pixels; 0 or less draws no head.
  int32_t AddArrow(double x1, double y1, double x2, double y2, int32_t HeadLength,
                   bool Hollow = false, TItemPosMode Mode = pmWorld);
  int32_t AddDoubleArrow(double x1, double y1, double x2, double y2, int32_t HeadLength,
                         bool Hollow = false, TItemPosMode Mode = pmWorld);
  // Text at world (x, y) moved by (dx, dy) pixels.
  int32_t AddTextOffset(double x, double y, double dx, double dy, std::string_view Text,
                        int32_t FontSize);
  int32_t AddPixelBox(double x, double y, int32_t HalfWidth, int32_t HalfHeight,
                      bool Hollow = false);
  // Reaches Below under and Above over the point (absolute values).
  int32_t AddErrorBar(double x, double y, double Below, double Above, bool Horizontal,
                      uint8_t MarkType);
  int32_t AddShiftedLine(double x1, double y1, double x2, double y2, int32_t dx, int32_t dy);
  // Angles in radians, stored in units of 1e-8 radian (within about +-21).
  int32_t AddArc(double cx, double cy, double HalfX, double HalfY, double StartAngle,
                 double EndAngle);
  int32_t AddPixelLine(double x, double y, double dx, double dy);
  int32_t AddVertLine(double x, TItemPosMode Mode = pmWorld);
  int32_t AddHorizLine(double y, TItemPosMode Mode = pmWorld);
  int32_t AddCross(double x, double y, double HalfX, double HalfY, TItemPosMode Mode = pmWorld);
  // One mark per pair; returns the index of the first (-1 for empty spans).
  int32_t AddMarks(std::span<const double> xs, std::span<const double> ys, uint8_t MarkType,
                   TItemPosMode Mode = pmWorld);
  // A move to the first point and lines to the others; index of the move.
  int32_t AddPolyline(std::span<const double> xs, std::span<const double> ys,
                      TItemPosMode Mode = pmWorld);
  // Empties the annotation list, its long texts and its series.
  void ClearAnnotations();

  const TIxItemContainer& DataItems() const { return sharing_.Data().Items; }
  const TIxItemContainer& AnnotationItems() const { return annotations_.Items; }
  TLongTextArray& DataLongTexts() { return sharing_.Data().LongTexts; }
  TLongTextArray& AnnotationLongTexts() { return annotations_.LongTexts; }

  // --- Data series (chart/series.cpp) ------------------------------------------
  // Adds a series of the points to the list AddMark would choose: one
  // ckSeries item in the drawing state in force (DataColor, PenStyle,
  // LineWidth, ClassDefault, ActiveLayer, FillColor for the gaps of a styled
  // line), drawing as Drawing says with glyph MarkType. The series lives
  // until ClearItems (ClearAnnotations for an annotation) or RemoveSeries;
  // append to it, then ShowItems. Unequal spans or a stride that does not
  // fit raise EZelkIxgraphError and add nothing.
  TDataSeries& AddSeries(std::span<const double> xs, std::span<const double> ys, TSeriesDrawing Drawing = sdLine,
                         uint8_t MarkType = 3, std::string_view Name = {});
  // n points whose x and y are Stride bytes apart (fields of records).
  TDataSeries& AddSeries(TStrided<const double> xs, TStrided<const double> ys, size_t n,
                         TSeriesDrawing Drawing = sdLine, uint8_t MarkType = 3, std::string_view Name = {});
  // The series of the data list, in the order they were added.
  int32_t SeriesCount() const;
  // 0-based; outside 0..SeriesCount()-1 raises EZelkIxgraphError.
  TDataSeries& Series(int32_t Index);
  // The first series of the data list with the name, or nullptr.
  TDataSeries* FindSeries(std::string_view Name);
  // The style the series is drawn in, and changing it (the item's record).
  // A series not of this chart raises EZelkIxgraphError.
  TSeriesStyle SeriesStyle(const TDataSeries& Series) const;
  void SetSeriesStyle(const TDataSeries& Series, const TSeriesStyle& Style);
  // The series goes; its item stays in the list and draws nothing.
  void RemoveSeries(const TDataSeries& Series);

  // --- Fit to data (chart/fit_to_data.cpp) -----------------------------------------
  // Sets the ranges of Layer (outside 1..16: ActiveLayer) to the bounds of
  // what its visible items and series show, widened by Padding of the span
  // on each side (on a logarithmic axis, of the span of the logarithms, and
  // only positive values count); the layers joined to it follow. One zoom
  // undo step; repaints. An axis with nothing to show keeps its range.
  void FitToData(int32_t Layer = 0, double Padding = 0.05);
  // A double click in the chart area fits the active layer to its data
  // (instead of the scale's mouse action switch). Off by default.
  bool DblClickFitsData() const { return dblClickFitsData_; }
  void SetDblClickFitsData(bool v) { dblClickFitsData_ = v; }

  // --- Data sharing (chart/data_sharing.h) --------------------------------
  // The chart whose data list this one shows, or nullptr (published).
  TCustomIxgraph* UseDataOf() const { return sharing_.Master(); }
  void SetUseDataOf(TCustomIxgraph* chart) { sharing_.SetUseDataOf(chart ? &chart->sharing_ : nullptr); }
  TDataSharing& DataSharing() { return sharing_; }
  const TDataSharing& DataSharing() const { return sharing_; }

  // --- Drawing state copied into new items --------------------------------
  TColor DataColor() const { return settings_.DataColor; }
  void SetDataColor(TColor c) { settings_.DataColor = c; }
  TPenStyle PenStyle() const { return settings_.PenStyle; }
  void SetPenStyle(TPenStyle s) { settings_.PenStyle = s; }
  uint8_t LineWidth() const { return settings_.LineWidth; }
  void SetLineWidth(uint8_t w) { settings_.LineWidth = w; }
  uint8_t ClassDefault() const { return settings_.ClassDefault; }
  void SetClassDefault(uint8_t c);  // 255 is reserved and ignored
  int32_t ActiveLayer() const { return settings_.ActiveLayer; }
  void SetActiveLayer(int32_t layer);  // outside 1..16 ignored
  // FillColor is published a second time as TextBkColor.
  TColor FillColor() const { return settings_.FillColor; }
  void SetFillColor(TColor c) { settings_.FillColor = c; }
  TTextBkg TextBkStyle() const { return settings_.TextBkStyle; }
  void SetTextBkStyle(TTextBkg s) { settings_.TextBkStyle = s; }
  TAlignment TextAlignment() const { return settings_.TextAlignment; }
  void SetTextAlignment(TAlignment a);
  TFont& TextFont() { return textFont_; }
  void SetTextFont(const TFont& f) { textFont_.Assign(f); }
  TFontStyles TextFontStyle() const { return textFont_.Style(); }
  void SetTextFontStyle(TFontStyles s) { textFont_.SetStyle(s); }

  // --- Colours of the control ----------------------------------------------
  TColor ChartColor() const { return settings_.ChartColor; }
  void SetChartColor(TColor c);
  TColor ChartFrameColor() const { return settings_.ChartFrameColor; }
  void SetChartFrameColor(TColor c);
  TColor WindColor() const { return settings_.WindColor; }
  void SetWindColor(TColor c);
  TColor GridColor() const { return settings_.GridColor; }
  void SetGridColor(TColor c);
  TColor ShadowColor() const { return settings_.ShadowColor; }
  void SetShadowColor(TColor c);
  TColor ShadowBakColor() const { return settings_.ShadowBakColor; }
  void SetShadowBakColor(TColor c);

  // --- Margins and the chart area --------------------------------------------
  int32_t MarginLeft() const { return settings_.MarginLeft; }
  int32_t MarginRight() const { return settings_.MarginRight; }
  int32_t MarginTop() const { return settings_.MarginTop; }
  int32_t MarginBottom() const { return settings_.MarginBottom; }
  // Clamped into 0..32768; the world ranges stay and spread over the new
  // chart area (chart/layout.cpp).
  void SetMarginLeft(int32_t v);
  void SetMarginRight(int32_t v);
  void SetMarginTop(int32_t v);
  void SetMarginBottom(int32_t v);
  int32_t ShadowWidth() const { return settings_.ShadowWidth; }
  void SetShadowWidth(int32_t v);  // clamped into 0..32
  TBitmap& ChartAreaBitmap() { return chartArea_; }

  // --- List and visibility switches ------------------------------------------
  int32_t AllocSize() const { return settings_.AllocSize; }
  void SetAllocSize(int32_t v);  // 1..1000000; anything else is ignored
  // Most items an adder may bring a list to (0: no limit but the 32-bit
  // count); an add beyond it raises EZelkIxgraphError and adds nothing.
  // Lowering it keeps the items already there. Negative values count as 0.
  int32_t MaxItemCount() const { return settings_.MaxItemCount; }
  void SetMaxItemCount(int32_t v);
  bool AutoRedraw() const { return settings_.AutoRedraw; }
  void SetAutoRedraw(bool v) { settings_.AutoRedraw = v; }
  bool AvoidDuplicateMarks() const { return settings_.AvoidDuplicateMarks; }
  void SetAvoidDuplicateMarks(bool v);
  int32_t MinDupMarkDist() const { return settings_.MinDupMarkDist; }
  void SetMinDupMarkDist(int32_t v);
  bool AnnotationMode() const { return settings_.AnnotationMode; }
  void SetAnnotationMode(bool v) { settings_.AnnotationMode = v; }
  bool ShowAnnotations() const { return settings_.ShowAnnotations; }
  void SetShowAnnotations(bool v) { settings_.ShowAnnotations = v; }
  bool AnnotTextOnTop() const { return settings_.AnnotTextOnTop; }
  void SetAnnotTextOnTop(bool v) { settings_.AnnotTextOnTop = v; }
  bool DataOnTop() const { return settings_.DataOnTop; }
  void SetDataOnTop(bool v) { settings_.DataOnTop = v; }
  bool ShowDataClass(uint8_t c) const { return settings_.ShowDataClass[c]; }
  void SetShowDataClass(uint8_t c, bool v) { settings_.ShowDataClass[c] = v; }
  bool ShowAnnotClass(uint8_t c) const { return settings_.ShowAnnotClass[c]; }
  void SetShowAnnotClass(uint8_t c, bool v) { settings_.ShowAnnotClass[c] = v; }
  // Layers 1..16; others read as hidden and are not stored.
  bool LayerVisible(int32_t layer) const;
  void SetLayerVisible(int32_t layer, bool v);

  // --- Layers, transforms and axis settings (chart/transforms.cpp) ------------
  // Where the chart area, its bitmap and the internal scales are.
  TChartGeometry Geometry() const;
  // World to control pixels on a layer (outside 1..16: the nearest).
  void WorldToPixel(int32_t Layer, double X, double Y, int32_t& PX, int32_t& PY) const;
  // n points at once, equal to n per-point calls; strides in bytes, so the
  // X and Y fields of an array of structs can be passed directly.
  void WorldToPixels(int32_t Layer, TStrided<const double> X, TStrided<const double> Y, size_t n,
                     TStrided<int32_t> PX, TStrided<int32_t> PY) const;
  // Control pixels to world; NaN on an axis without chart area.
  void PixelToWorld(int32_t Layer, int32_t PX, int32_t PY, double& X, double& Y) const;
  // The transforms of a layer (outside 1..16: the nearest).
  const TLayerMaps& LayerMaps(int32_t Layer) const;
  // Recomputes every layer's transform from its settings and the geometry.
  // Raises EZelkIxgraphError for a logarithmic axis with an end <= 0.
  virtual void CalcScaleFactors();
  // A layer's four range ends as its x and y settings hold them (outside
  // 1..16: the nearest layer's).
  TLayerRanges LayerRanges(int32_t Layer) const;
  // Changes one layer's ranges under the minimum-span, logarithmic and
  // (with ApplyLimits) pan/zoom rules; copies them into the layer's scales
  // and recomputes the transforms. Does not repaint.
  void SetLayerRange(int32_t Layer, Extended XLow, Extended YLow, Extended XHigh, Extended YHigh,
                     bool PushHistory, bool ApplyLimits);
  // Records every layer's current ranges in the range history.
  void PushRangeHistory();
  const TRangeHistory& RangeHistory() const { return history_; }
  // Groups the history pushes of one user action into one entry.
  TRangeHistoryGroup GroupRangeHistory() { return TRangeHistoryGroup(history_); }
  const TPanZoomLimits& PanZoomLimits() const { return limits_; }
  // Non-finite values are ignored; each axis's limits are put in order.
  void SetPanZoomLimits(Extended XMin, Extended YMin, Extended XMax, Extended YMax);
  // Settings of a layer's axes (outside 1..16: layer 1).
  TScalePropsHoriz& ScalePropsX(int32_t Layer);
  TScalePropsVert& ScalePropsY(int32_t Layer);
  const TScalePropsHoriz& ScalePropsX(int32_t Layer) const;
  const TScalePropsVert& ScalePropsY(int32_t Layer) const;
  // The internal scales drawing a layer's axes (outside 1..16: layer 1).
  TScale& ScaleX(int32_t Layer);
  TScale& ScaleY(int32_t Layer);
  // Copies every settings object into its scale and re-applies every
  // layer's ranges (joined layers follow their controllers), then repaints.
  void SyncScales();
  // Changes a layer's ranges and moves the layers joined to it along; a
  // joined axis of Layer itself keeps its controller's range. Pushes of the
  // call land in one history entry. Repaints once when painting is allowed.
  void SetJointRange(int32_t Layer, Extended XLow, Extended YLow, Extended XHigh, Extended YHigh,
                     bool PushHistory, bool ApplyLimits);
  TJointLayers& JointLayers() { return *joint_; }
  const TJointLayers& JointLayers() const { return *joint_; }
  // Copies the given object's 32 entries and resynchronises.
  void SetJointLayers(const TJointLayers& v);
  // The layout applied last; applying one sets margins, caption placement
  // and the first four pairs of axes (chart/layout.cpp).
  TixLayout StandardLayout() const { return settings_.StandardLayout; }
  void SetStandardLayout(TixLayout v);
  TMouseActMode MouseAction() const { return settings_.MouseAction; }
  void SetMouseAction(TMouseActMode v) { settings_.MouseAction = v; }

  // --- Mouse (chart/mouse/mouse.h; handlers in chart/mouse_port.cpp) ---------------
  // Layers taking part in chart-area pans, zooms and figures (1..16).
  bool LayerMouseActive(int32_t layer) const;
  void SetLayerMouseActive(int32_t layer, bool v);
  // World position (ActiveLayer) of the last move inside the chart area.
  double MouseWorldX() const;
  double MouseWorldY() const;
  // The box pick: arm it, read its state and corners once msFinished.
  void StartBoxPick();
  void CancelBoxPick();
  TBoxPickState BoxState() const;
  TPoint BoxStart() const;
  TPoint BoxEnd() const;
  TZoomRectState ZoomRectState() const;
  bool DragActive() const;
  // The recorded mouse trace (maDrawMTrace).
  const TMouseTrace& MouseTrace() const;
  int32_t MouseTraceCount() const { return MouseTrace().Count(); }
  const TMouseTracePoint& MouseTracePoint(int32_t i) const { return MouseTrace().Point(i); }
  void ClearMouseTrace();
  TColor MouseTraceColor() const { return settings_.MouseTraceColor; }
  void SetMouseTraceColor(TColor c) { settings_.MouseTraceColor = c; }
  bool MouseTraceInvert() const { return settings_.MouseTraceInvert; }
  void SetMouseTraceInvert(bool v) { settings_.MouseTraceInvert = v; }
  // Wheel zoom about the point under the cursor, step^(-delta/120); on by
  // default.
  bool WheelZoom() const { return settings_.WheelZoom; }
  void SetWheelZoom(bool v) { settings_.WheelZoom = v; }
  double WheelZoomStep() const { return settings_.WheelZoomStep; }
  void SetWheelZoomStep(double v);  // <= 1 or not finite: ignored
  // Undo and redo of the user's pans and zooms, one step per action.
  bool UndoZoom();
  bool RedoZoom();
  bool CanUndoZoom() const;
  bool CanRedoZoom() const;
  // --- Keys on the focused chart (chart/keys.cpp) ------------------------------
  // Arrows pan by KeyPanFraction of the view, '+' and '-' zoom by the wheel's
  // step about the centre, Home fits the active layer to its data, Backspace
  // and Ctrl+Z undo a zoom. OnKeyDown and OnKeyPress see a key first; a
  // handler that sets it to 0 keeps it from the chart.
  static constexpr double KeyPanFraction = 0.1;
  // Moves every mouse-active layer by these fractions of its spans (towards
  // the High ends for positive ones), keeping the spans at the pan/zoom
  // limits. One zoom undo step; repaints; OnZoomPan.
  void PanByFraction(double FractionX, double FractionY);
  // Zooms every mouse-active layer about the middle of its ranges as that
  // many notches of the wheel (positive narrows). One zoom undo step;
  // repaints; OnZoomPan.
  void ZoomAboutCentre(int32_t Notches);
  TMouseMoveInChartEvent OnMouseMoveInChart;
  TZoomPanEvent OnZoomPan;
  TSelectRectEvent OnRubberBand;
  TSelectRectEvent OnSelectRect;
  TBeforeCrossHMoveEvent OnBeforeCrossHairMove;
  TCrossHairMoveEvent OnCrossHairMove;
  TTextLabelMoveEvent OnTextLabelMove;

  // --- Layout settings (chart/layout.cpp) ---------------------------------------
  TShadowStyle ShadowStyle() const { return settings_.ShadowStyle; }
  void SetShadowStyle(TShadowStyle v);
  const std::string& Caption() const { return settings_.Caption; }
  void SetCaption(const std::string& v);
  // 0, or 5..100 (other values are clamped into it).
  int32_t CaptionTrim() const { return settings_.CaptionTrim; }
  void SetCaptionTrim(int32_t v);
  int32_t CaptionPosX() const { return settings_.CaptionPosX; }
  void SetCaptionPosX(int32_t v);
  int32_t CaptionPosY() const { return settings_.CaptionPosY; }
  void SetCaptionPosY(int32_t v);
  TAlignment CaptionAlignment() const { return settings_.CaptionAlignment; }
  void SetCaptionAlignment(TAlignment v);
  TCaptionAnchorHoriz CaptionAnchorHoriz() const { return settings_.CaptionAnchorHoriz; }
  void SetCaptionAnchorHoriz(TCaptionAnchorHoriz v);
  TCaptionAnchorVert CaptionAnchorVert() const { return settings_.CaptionAnchorVert; }
  void SetCaptionAnchorVert(TCaptionAnchorVert v);
  GridStyleType GridStyle() const { return settings_.GridStyle; }
  void SetGridStyle(GridStyleType v);
  // Values below -3 and non-finite values are ignored.
  double GridDx() const { return settings_.GridDx; }
  void SetGridDx(double v);
  double GridDy() const { return settings_.GridDy; }
  void SetGridDy(double v);
  // One world unit as long on y as on x: switching on fits every layer's y
  // range to its x range around the y centre; size and margin changes keep
  // it so. Without a chart area the ranges are left alone.
  bool Isometric() const { return settings_.Isometric; }
  void SetIsometric(bool v);
  // The screen's relative pixel width and height.
  int32_t AspectX() const { return ax_; }
  int32_t AspectY() const { return ay_; }

  // --- Owned settings objects (chart/lifecycle.cpp) -----------------------------
  // Crosshairs 1..4 and text labels 1..50; other numbers give the nearest.
  TCrossHair& CrossHair(int32_t n);
  const TCrossHair& CrossHair(int32_t n) const;
  TTextLabel& TextLabel(int32_t n);
  const TTextLabel& TextLabel(int32_t n) const;
  TBakGndImg& BackGroundImg() { return *backGround_; }
  const TBakGndImg& BackGroundImg() const { return *backGround_; }
  void SetBackGroundImg(const TBakGndImg& v);
  // The legend (chart/legend_chart.cpp): its settings and the program's
  // entries; the named series of the data list come first in it.
  TLegend& Legend() { return *legend_; }
  const TLegend& Legend() const { return *legend_; }
  void SetLegend(const TLegend& v);
  // Where the legend lies now, in the control's pixels (empty when hidden
  // or without entries).
  TRect LegendBox();

  // --- Mouse settings read by the mouse handling --------------------------------
  bool MouseCursorFixed() const { return settings_.MouseCursorFixed; }
  void SetMouseCursorFixed(bool v) { settings_.MouseCursorFixed = v; }
  double PanGridDx() const { return settings_.PanGridDx; }
  void SetPanGridDx(double v);
  double PanGridDy() const { return settings_.PanGridDy; }
  void SetPanGridDy(double v);
  double PanGridOffsX() const { return settings_.PanGridOffsX; }
  void SetPanGridOffsX(double v);
  double PanGridOffsY() const { return settings_.PanGridOffsY; }
  void SetPanGridOffsY(double v);

  // --- Copying (chart/lifecycle.cpp) --------------------------------------------
  // Copies a whole chart: settings, items (separate lists), layers, owned
  // objects; the owned objects keep reporting to this chart.
  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

  // --- Painting -----------------------------------------------------------------
  bool PaintSuppressed() const { return paintSuppressed_; }
  // Restoring the allowed state repaints once.
  virtual void SetPaintSuppressed(bool value);
  // Paints the chart colour into a rectangle of a canvas.
  virtual void DrawBackground(TCanvas& canvas, const TRect& area);

  // --- Data pass, grid and paint (chart/data_pass.cpp, chart/paint.cpp) -------
  // Draws grid, lists, labels and frame with the chart area's top-left
  // corner at (X0, Y0) of any canvas (the printer's too). BlackWhite draws
  // the items without colours; NoGrid non-zero leaves the grid out. All of
  // it stays inside the chart area and its frame; the two events draw freely.
  virtual void RenderData(TCanvas& Canvas, int32_t X0, int32_t Y0, bool BlackWhite, int32_t NoGrid);
  virtual void RenderDataToBitmap(TBitmap& Bitmap, int32_t X0, int32_t Y0, bool BlackWhite, int32_t NoGrid);
  // Margins, shadow and the 32 scales into the control bitmap, then
  // OnScalesRendered.
  void DrawMarginsAndScales(TCanvas& Canvas);
  // The whole control as last painted: the window's surface once a paint
  // has put its picture there (with whatever was drawn on the window since),
  // the control bitmap after a paint that failed on the way.
  const TBitmap& ControlBitmap() const { return *picture_; }
  TBeforeRenderChartItemEvent OnBeforeRenderChartItem;
  TBeforeRenderTextEvent OnBeforeRenderText;

  // --- Overlays (chart/crosshair_drawing.cpp, label_drawing.cpp, trace_drawing.cpp)
  // Draws the crosshairs into Image, whose pixel (0, 0) shows control pixel
  // (X, Y), inside the chart area's frame only, then copies Image onto
  // Canvas at (X, Y).
  void DrawCrossHairs(int32_t X, int32_t Y, TCanvas& Canvas, TBitmap& Image);
  // The drawing half of DrawCrossHairs: into Image only.
  void DrawCrossHairLines(int32_t X, int32_t Y, TBitmap& Image);
  // The same onto a canvas, as a device's page (Image nullptr) or Image's.
  void DrawCrossHairLines(int32_t X, int32_t Y, TCanvas& Canvas, TBitmap* Image);
  // Draws labels 50 down to 1 with the chart area's top-left corner at
  // (X0, Y0) of the canvas, as the data pass places items.
  void DrawTextLabels(TCanvas& Canvas, int32_t X0, int32_t Y0);
  // Control pixel of label n's reference point, before alignment.
  TPoint TextLabelAnchor(int32_t n) const;
  // Draws the segments of a recorded trace in the active layer's current
  // coordinates, with the chart area's top-left corner at (ox, oy).
  void DrawMouseTrace(TCanvas& Canvas, const TMouseTrace& Trace, int32_t ox, int32_t oy);

  // --- Events -------------------------------------------------------------------
  TRenderEvent OnScalesRendered;
  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;
  // Passed on from every internal scale.
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;

 protected:
  void Paint() override;
  // Paint alone: the picture covers the whole surface (chart/paint.cpp).
  void PaintWindow() override;
  void PaintForPicture() override;
  // Mouse handlers (chart/mouse_port.cpp).
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void MouseLeave() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void CreateWnd() override;
  void Loaded() override;
 public:
  // Keeps the control large enough for a chart area, then places the
  // internal scales and recomputes the transforms. Fails without change.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
 protected:

  // Repaints when AutoRedraw is on or the chart is being designed.
  void RepaintIfAuto();
  // Sizes the chart-area bitmap to the area inside the margins and shadow.
  void SizeChartArea();
  // Renders the chart area (background, then the lists) into its bitmap.
  void RenderChartArea();
  // The whole picture straight onto a device's page (chart/paint_device.cpp).
  void PaintOnDevice(TCanvas& Canvas);
  // Copies one layer's (or every layer's) settings into its scales.
  void CopySettingsToScales(int32_t Layer);
  void CopySettingsToScales();
  // Runs SyncScales once at the end of a bulk change instead of per setter.
  class TSyncDeferral;
  // After a change of margins or shadow: bitmap, scales, transforms, repaint.
  void LayoutChanged();
  // Every default of a new chart, in order (chart/lifecycle.cpp).
  void ApplyDefaults();
  // Fits layer i's y range to its x range (isometric mode).
  void IsometricCorrection(int32_t Layer);
  void IsometricCorrection();

 private:
  // Item adders: the list AddMark would choose, and a record carrying the
  // drawing state (chart/item_adders.cpp).
  TIxItemContainer& DataList() { return sharing_.Data().Items; }
  TChartData& TargetData();
  TIxItemContainer& TargetList();
  // TargetList with room for `adding` more items, or a refusal beyond
  // MaxItemCount; memory is had before anything is appended.
  TIxItemContainer& ListForAdding(size_t adding);
  TLongTextArray& TargetLongTexts();
  TixChartItem NewItem(TChartItemKind kind) const;
  // After an append to a list: keeps its runs up to date.
  void ItemAppended(const TIxItemContainer& list);
  int32_t StoreText(TixChartItem& item, std::string_view text, const char* operation);

 private:
  friend class TIxgraphMousePort;
  // The machinery behind the control (chart/chart_internals.h): its
  // renderer, run caches, mouse and what the last paint drew.
  friend struct TChartInternals;
  std::unique_ptr<TChartInternals> internals_;
  // Suppresses painting without the repaint of restoring: several setters
  // that each notify, followed by one repaint of the caller's.
  class TQuietPaint {
   public:
    explicit TQuietPaint(TCustomIxgraph& c) : c_(c), was_(c.paintSuppressed_) { c_.paintSuppressed_ = true; }
    ~TQuietPaint() { c_.paintSuppressed_ = was_; }
    TQuietPaint(const TQuietPaint&) = delete;
    TQuietPaint& operator=(const TQuietPaint&) = delete;
   private:
    TCustomIxgraph& c_;
    bool was_;
  };
  void CreateInternals();

  TDataSharing sharing_;  // the data list this chart shows, and its group
  TChartData annotations_;
  bool dblClickFitsData_ = false;

  // The plain settings (chart/model/chart_settings.h).
  TChartSettings settings_;
  TFont textFont_;

  // Layers: settings (the authority for ranges), internal scales, transforms.
  void CreateLayers();
  std::array<std::unique_ptr<TScalePropsHoriz>, kLayerCount> propsX_;
  std::array<std::unique_ptr<TScalePropsVert>, kLayerCount> propsY_;
  std::array<std::unique_ptr<TScale>, kLayerCount> scalesX_;
  std::array<std::unique_ptr<TScale>, kLayerCount> scalesY_;
  std::array<TLayerMaps, kLayerCount> maps_;
  std::unique_ptr<TJointLayers> joint_;
  std::array<std::unique_ptr<TCrossHair>, 4> crossHairs_;
  std::array<std::unique_ptr<TTextLabel>, 50> textLabels_;
  std::unique_ptr<TBakGndImg> backGround_;
  std::unique_ptr<TLegend> legend_;
  // A legend being dragged: where in its box the mouse took it.
  struct TLegendDrag {
    bool Active = false;
    TPoint Grab{};
  } legendDrag_;
  // The rows the legend shows: named series, then the program's entries.
  std::vector<TLegendEntry> LegendRows() const;
  // Lays the legend out and draws it with the control's origin at Origin
  // on the canvas, if it is visible where Inside says (the chart area, or
  // the margins).
  void DrawLegendOn(TCanvas& Canvas, TPoint Origin, bool Inside);
  // The legend takes a press of the left button on it; then moves follow.
  bool LegendPress(TMouseButton Button, int32_t X, int32_t Y);
  bool LegendMove(TShiftState Shift, int32_t X, int32_t Y);
  bool LegendRelease();
  int32_t ax_ = 1;
  int32_t ay_ = 1;
  TRangeHistory history_;
  TPanZoomLimits limits_;
  int32_t syncDeferred_ = 0;
  bool syncPending_ = false;
  bool layersReady_ = false;
  // Handlers the chart gives its parts reach it only while this lives.
  std::shared_ptr<TCustomIxgraph*> aliveToken_;

  // Data pass and paint (chart/data_pass.cpp, chart/paint.cpp).
  void WalkList(TCanvas& Canvas, const TChartData& Data, bool IsAnnotation, int Walk, bool BlackWhite, int32_t X0,
                int32_t Y0);
  void DrawChartGrid(TCanvas& Canvas, int32_t X0, int32_t Y0);
  void DrawCaption(TCanvas& Canvas);
  // Background, shadow and caption of the control bitmap; `Skip` (the chart
  // area's place, drawn over later) is left unfilled.
  void DrawMargins(TCanvas& Canvas, const std::optional<TRect>& Skip);
  // The chart-area bitmap's place in the control bitmap, when it lies inside.
  std::optional<TRect> ChartAreaPlace() const;
  // Whether an application handler runs between the margins and the chart
  // area of a paint (and might change the layout meanwhile).
  bool AreaHandlersSet() const;
  // Draws one ckSeries item of Data: the bulk way when Runs, else point by
  // point through the item renderer (the data pass's walk calls it).
  void DrawSeriesItem(TCanvas& Canvas, const TChartData& Data, const TixChartItem& Item, int32_t Index,
                      bool IsAnnotation, bool BlackWhite, int32_t X0, int32_t Y0, bool Runs);
  // Draws a list from its cached runs.
  void WalkRuns(TCanvas& Canvas, const TChartData& Data, bool IsAnnotation, int Walk, bool BlackWhite, int32_t X0,
                int32_t Y0);
  bool inDataPass_ = false;
  bool inPaint_ = false;

  bool paintSuppressed_ = true;
  TBitmap chartArea_;
  TBitmap controlBitmap_;
  // Where ControlBitmap() finds the last picture.
  const TBitmap* picture_ = &controlBitmap_;
  // The part of the control bitmap the chart area covers in the paint
  // under way, left out by the margins' fill.
  std::optional<TRect> areaInPicture_;
};

// Defers SyncScales to the end of a bulk change: the scales resynchronise
// once, with the same end state as after every single change.
class TCustomIxgraph::TSyncDeferral {
 public:
  explicit TSyncDeferral(TCustomIxgraph& c) : chart_(c) { ++chart_.syncDeferred_; }
  ~TSyncDeferral() noexcept(false) {
    if (--chart_.syncDeferred_ == 0 && chart_.syncPending_) {
      chart_.syncPending_ = false;
      chart_.SyncScales();
    }
  }

 private:
  TCustomIxgraph& chart_;
};

// The chart with its properties published.
class TIxgraph : public TCustomIxgraph {
 public:
  ZELK_DECLARE_CLASS(TIxgraph)
  explicit TIxgraph(TComponent* AOwner = nullptr) : TCustomIxgraph(AOwner) {}
};

}  // namespace zelk
