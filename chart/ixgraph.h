// The chart control.
//
// A chart keeps no series objects: everything plotted is an item of a
// display list (chart/chart_item.h), appended with the drawing state in
// force at the time (colour, pen, class, layer) and drawn in list order each
// time the chart area is rendered.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "base/enums.h"
#include "base/errors.h"
#include "base/events.h"
#include "chart/chart_enums.h"
#include "chart/chart_item.h"
#include "platform/raster/bitmap.h"
#include "platform/model/controls.h"
#include "platform/exception.h"

namespace zelk {

class TCustomIxgraph : public TCustomControl {
 public:
  ZELK_DECLARE_CLASS(TCustomIxgraph)
  static constexpr int kLayerCount = 16;
  static constexpr int kClassCount = 256;

  explicit TCustomIxgraph(TComponent* AOwner = nullptr);
  ~TCustomIxgraph() override;

  // --- Display lists ------------------------------------------------------
  // Appends a mark at world (x, y) of ActiveLayer to the data list, or to the
  // annotation list in annotation mode. Draws nothing.
  void AddMark(double x, double y, uint8_t MarkType);
  // Empties the data list and repaints the chart-area background into its
  // bitmap; annotations stay. The control is not repainted.
  void ClearItems();
  // Renders the lists into the chart area and shows the result.
  void ShowItems();

  const TIxItemContainer& DataItems() const { return *data_; }
  const TIxItemContainer& AnnotationItems() const { return annotations_; }
  TLongTextArray& DataLongTexts() { return dataTexts_; }
  TLongTextArray& AnnotationLongTexts() { return annotationTexts_; }

  // --- Drawing state copied into new items --------------------------------
  TColor DataColor() const { return dataColor_; }
  void SetDataColor(TColor c) { dataColor_ = c; }
  TPenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(TPenStyle s) { penStyle_ = s; }
  uint8_t LineWidth() const { return lineWidth_; }
  void SetLineWidth(uint8_t w) { lineWidth_ = w; }
  uint8_t ClassDefault() const { return classDefault_; }
  void SetClassDefault(uint8_t c);  // 255 is reserved and ignored
  int32_t ActiveLayer() const { return activeLayer_; }
  void SetActiveLayer(int32_t layer);  // outside 1..16 ignored
  // FillColor is published a second time as TextBkColor.
  TColor FillColor() const { return fillColor_; }
  void SetFillColor(TColor c) { fillColor_ = c; }
  TTextBkg TextBkStyle() const { return textBkStyle_; }
  void SetTextBkStyle(TTextBkg s) { textBkStyle_ = s; }
  TAlignment TextAlignment() const { return textAlignment_; }
  void SetTextAlignment(TAlignment a);
  TFont& TextFont() { return textFont_; }
  void SetTextFont(const TFont& f) { textFont_.Assign(f); }
  TFontStyles TextFontStyle() const { return textFont_.Style(); }
  void SetTextFontStyle(TFontStyles s) { textFont_.SetStyle(s); }

  // --- Colours of the control ----------------------------------------------
  TColor ChartColor() const { return chartColor_; }
  void SetChartColor(TColor c) { chartColor_ = c; RepaintIfAuto(); }
  TColor ChartFrameColor() const { return chartFrameColor_; }
  void SetChartFrameColor(TColor c) { chartFrameColor_ = c; RepaintIfAuto(); }
  TColor WindColor() const { return windColor_; }
  void SetWindColor(TColor c) { windColor_ = c; RepaintIfAuto(); }
  TColor GridColor() const { return gridColor_; }
  void SetGridColor(TColor c) { gridColor_ = c; RepaintIfAuto(); }
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor c) { shadowColor_ = c; RepaintIfAuto(); }
  TColor ShadowBakColor() const { return shadowBakColor_; }
  void SetShadowBakColor(TColor c) { shadowBakColor_ = c; RepaintIfAuto(); }

  // --- Margins and the chart area --------------------------------------------
  int32_t MarginLeft() const { return marginLeft_; }
  int32_t MarginRight() const { return marginRight_; }
  int32_t MarginTop() const { return marginTop_; }
  int32_t MarginBottom() const { return marginBottom_; }
  void SetMarginLeft(int32_t v);
  void SetMarginRight(int32_t v);
  void SetMarginTop(int32_t v);
  void SetMarginBottom(int32_t v);
  int32_t ShadowWidth() const { return shadowWidth_; }
  void SetShadowWidth(int32_t v);  // clamped into 0..32
  TBitmap& ChartAreaBitmap() { return chartArea_; }

  // --- List and visibility switches ------------------------------------------
  int32_t AllocSize() const { return allocSize_; }
  void SetAllocSize(int32_t v);  // 1..1000000; anything else is ignored
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { autoRedraw_ = v; }
  bool AvoidDuplicateMarks() const { return avoidDuplicateMarks_; }
  void SetAvoidDuplicateMarks(bool v);
  int32_t MinDupMarkDist() const { return minDupMarkDist_; }
  void SetMinDupMarkDist(int32_t v);
  bool AnnotationMode() const { return annotationMode_; }
  void SetAnnotationMode(bool v) { annotationMode_ = v; }
  bool ShowAnnotations() const { return showAnnotations_; }
  void SetShowAnnotations(bool v) { showAnnotations_ = v; }
  bool AnnotTextOnTop() const { return annotTextOnTop_; }
  void SetAnnotTextOnTop(bool v) { annotTextOnTop_ = v; }
  bool DataOnTop() const { return dataOnTop_; }
  void SetDataOnTop(bool v) { dataOnTop_ = v; }
  bool ShowDataClass(uint8_t c) const { return showDataClass_[c]; }
  void SetShowDataClass(uint8_t c, bool v) { showDataClass_[c] = v; }
  bool ShowAnnotClass(uint8_t c) const { return showAnnotClass_[c]; }
  void SetShowAnnotClass(uint8_t c, bool v) { showAnnotClass_[c] = v; }
  // Layers 1..16; others read as hidden and are not stored.
  bool LayerVisible(int32_t layer) const;
  void SetLayerVisible(int32_t layer, bool v);

  // --- Painting -----------------------------------------------------------------
  bool PaintSuppressed() const { return paintSuppressed_; }
  // Restoring the allowed state repaints once.
  virtual void SetPaintSuppressed(bool value);
  // Paints the chart colour into a rectangle of a canvas.
  virtual void DrawBackground(TCanvas& canvas, const TRect& area);

  // --- Events -------------------------------------------------------------------
  TRenderEvent OnScalesRendered;
  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;

 protected:
  void Paint() override;
  void PaintForPicture() override;
  void CreateWnd() override;
  void BoundsChanged(bool resized, int32_t oldClientWidth, int32_t oldClientHeight) override;

  // Repaints when AutoRedraw is on or the chart is being designed.
  void RepaintIfAuto();
  // Sizes the chart-area bitmap to the area inside the margins and shadow.
  void SizeChartArea();
  // Renders the chart area (background, then the lists) into its bitmap.
  void RenderChartArea();

 private:
  std::unique_ptr<TIxItemContainer> ownData_;
  TIxItemContainer* data_;  // the data list this chart shows
  TIxItemContainer annotations_;
  TLongTextArray dataTexts_, annotationTexts_;

  TColor dataColor_ = clBlack;
  TPenStyle penStyle_ = psSolid;
  uint8_t lineWidth_ = 1;
  uint8_t classDefault_ = 0;
  int32_t activeLayer_ = 1;
  TColor fillColor_ = clSilver;
  TTextBkg textBkStyle_ = tbClear;
  TAlignment textAlignment_ = taCenter;
  TFont textFont_;

  TColor chartColor_ = clWhite;
  TColor chartFrameColor_ = clBlack;
  TColor windColor_ = clBtnFace;
  TColor gridColor_ = clBlack;
  TColor shadowColor_ = clGrayText;
  TColor shadowBakColor_ = clBtnFace;

  int32_t marginLeft_ = 50, marginRight_ = 20, marginTop_ = 20, marginBottom_ = 40;
  int32_t shadowWidth_ = 0;

  int32_t allocSize_ = 1000;
  bool autoRedraw_ = true;
  bool avoidDuplicateMarks_ = false;
  int32_t minDupMarkDist_ = 1;
  bool annotationMode_ = false;
  bool showAnnotations_ = true;
  bool annotTextOnTop_ = true;
  bool dataOnTop_ = false;
  std::bitset<kClassCount> showDataClass_, showAnnotClass_;
  std::bitset<kLayerCount> layerVisible_;

  bool paintSuppressed_ = true;
  TBitmap chartArea_;
  TBitmap controlBitmap_;
};

// The chart with its properties published.
class TIxgraph : public TCustomIxgraph {
 public:
  ZELK_DECLARE_CLASS(TIxgraph)
  explicit TIxgraph(TComponent* AOwner = nullptr) : TCustomIxgraph(AOwner) {}
};

}  // namespace zelk
