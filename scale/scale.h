// TScale: one scale (axis) with a base line, major and short ticks, tick
// labels and a caption. Placed on a form it is a stand-alone control; inside
// the chart every layer owns a horizontal and a vertical one that the chart
// fills with its settings and paints onto its own bitmap.
//
// This header holds the scale's data: its published properties and their
// adjustments, the range rules, the transform from world values to pixels,
// construction, loading and copying. Ticks and label texts come from the
// tick generators (scale/ticks.h) through TickParams().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/axis_map.h"
#include "base/dtlabel.h"
#include "base/enums.h"
#include "base/events.h"
#include "platform/model/controls.h"
#include "scale/scale_drag.h"
#include "scale/scale_values.h"
#include "scale/tick_list.h"
#include "scale/tick_params.h"
#include "scale/ticks.h"

namespace zelk {

// Drag state of the stand-alone control's mouse handling.
struct TScaleDragState {
  bool DragActive = false;
  int32_t StartX = 0;
  int32_t StartY = 0;
  double SavedLow = 0;
  double SavedHigh = 0;
};

class TScale : public TCustomControl {
 public:
  ZELK_DECLARE_CLASS(TScale)
  explicit TScale(TComponent* AOwner = nullptr);
  ~TScale() override;

  // --- Published properties -------------------------------------------------
  // Every axis setting at once.
  const TScaleSettings& Settings() const { return settings_; }
  TScaleType ScaleType() const { return settings_.ScaleType; }
  void SetScaleType(TScaleType v);
  // The range is never empty: setting one end to the other's value moves the
  // other end to the new value + 1. Values that are not finite are ignored.
  double RangeLow() const { return settings_.RangeLow; }
  void SetRangeLow(double v);
  double RangeHigh() const { return settings_.RangeHigh; }
  void SetRangeHigh(double v);
  // True is accepted while Creating, otherwise only with both ends >= 1e-100
  // and LabelType other than ftDateTime; a refused True changes nothing.
  bool Logarithmic() const { return settings_.Logarithmic; }
  void SetLogarithmic(bool v);
  // 0 (a tick at every integer) or 2..10.
  int32_t MinTicks() const { return settings_.MinTicks; }
  void SetMinTicks(int32_t v);
  bool ShortTicks() const { return settings_.ShortTicks; }
  void SetShortTicks(bool v);
  // -3..12; -2 (and -3 on linear scales) choose from the range.
  int32_t DecPlaces() const { return settings_.DecPlaces; }
  void SetDecPlaces(int32_t v);
  // ftDateTime also makes the scale linear; ftTime sets DecPlaces to 4.
  TFigType LabelType() const { return settings_.LabelType; }
  void SetLabelType(TFigType v);
  // The scale's own object; setting copies the given one's settings into it.
  TDTLabel& DateFormat() { return *dateFormat_; }
  const TDTLabel& DateFormat() const { return *dateFormat_; }
  void SetDateFormat(const TDTLabel& v);
  const std::string& UserTickText() const { return settings_.UserTickText; }
  void SetUserTickText(const std::string& v);
  const std::string& ScaleInscript() const { return settings_.ScaleInscript; }
  void SetScaleInscript(const std::string& v);
  const std::string& Caption() const { return settings_.Caption; }
  void SetCaption(const std::string& v);
  int32_t CaptionPosX() const { return settings_.CaptionPosX; }
  void SetCaptionPosX(int32_t v);
  int32_t CaptionPosY() const { return settings_.CaptionPosY; }
  void SetCaptionPosY(int32_t v);
  TAlignment CaptionAlignment() const { return settings_.CaptionAlignment; }
  void SetCaptionAlignment(TAlignment v);
  TScaleUnitAnchor CaptionAnchor() const { return settings_.CaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor v);
  // Margins between the control's edges and the scale; never negative.
  int32_t MarginTop() const { return control_.MarginTop; }
  void SetMarginTop(int32_t v);
  int32_t MarginBottom() const { return control_.MarginBottom; }
  void SetMarginBottom(int32_t v);
  int32_t MarginLeft() const { return control_.MarginLeft; }
  void SetMarginLeft(int32_t v);
  int32_t MarginRight() const { return control_.MarginRight; }
  void SetMarginRight(int32_t v);
  bool ShowBaseLine() const { return control_.ShowBaseLine; }
  void SetShowBaseLine(bool v);
  bool Transparent() const { return control_.Transparent; }
  void SetTransparent(bool v);
  TColor ColorScale() const { return settings_.ColorScale; }
  void SetColorScale(TColor v);
  TColor ColorBackGnd() const { return control_.ColorBackGnd; }
  void SetColorBackGnd(TColor v);
  TColorScheme ColorScheme() const { return control_.ColorScheme; }
  void SetColorScheme(TColorScheme v);
  TFrameStyle FrameStyle() const { return control_.FrameStyle; }
  void SetFrameStyle(TFrameStyle v);
  // Written without side effects.
  TMouseActMode MouseAction() const { return control_.MouseAction; }
  void SetMouseAction(TMouseActMode v) { control_.MouseAction = v; }
  // Positions in the tick list of the last drawing.
  int32_t NumTicks() const { return tickList_.NumTicks(); }

  TZoomPanEvent OnZoomPan;
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;
  TScaleRenderedEvent OnBeforeScaleRendered;
  TScaleRenderedEvent OnAfterScaleRendered;

  // --- Internal state -------------------------------------------------------
  // Pixels per world unit (per unit of ln on logarithmic scales), and the
  // pixel of world value 0 (of ln = 0).
  double ScaleFactor() const { return ToDouble(axisMap_.K()); }
  double ScaleOffset() const { return ToDouble(axisMap_.C()); }
  // The transform itself, the same kind the chart maps its data with.
  const TAxisMap& AxisMap() const { return axisMap_; }
  TColor FrameDarkColor() const { return frameDarkColor_; }
  TColor FrameShadowColor() const { return frameShadowColor_; }
  TColor FrameHighlightColor() const { return frameHighlightColor_; }
  // Set by SetDefaults, and honoured only while a form is being read: a
  // scale made in code never runs Loaded and gets the same checks at once.
  bool Creating() const { return creating_ && ComponentState().Contains(csLoading); }
  bool Embedded() const { return embedded_; }
  bool PaintSuspended() const { return paintSuspended_; }
  TCanvas* TargetCanvas() const { return targetCanvas_; }
  int32_t TargetOffsetX() const { return targetOffsetX_; }
  int32_t TargetOffsetY() const { return targetOffsetY_; }
  bool Vertical() const { return settings_.Vertical(); }

  // --- Operations -----------------------------------------------------------
  // Every default of the scale; painting is suspended afterwards.
  void SetDefaults();
  // Both ends at once; equal ends give High = Low + 1.
  void SetRange(double Low, double High);
  // Pixel of a world value along the scale, clamped to +-2147483647 and
  // rounded half to even.
  int32_t ValueToPixel(double Value) const;
  double TickPosition(int32_t Index) const { return tickList_.TickPosition(Index); }
  // Clearing it redraws the scale.
  void SetPaintSuspended(bool Value);
  // Redraws even while suspended, then restores the suspension.
  void ForceRepaint();
  // Draws onto Canvas at this offset instead of the own surface; nullptr
  // returns to the own surface. The canvas must outlive its use here.
  void SetTargetCanvas(TCanvas* Canvas, int32_t OffsetX, int32_t OffsetY);
  void SetEmbedded(bool Value);

  // Ticks, labels and caption along the base row BaseY (horizontal: up from
  // it for sctXB, down for sctXT) or the base column BaseX (vertical: right
  // of it for sctYL, left for sctYR), with the canvas's pen colour and font.
  // The base line, background and frame belong to the paint. Refills the
  // tick list and raises OnBeforeTickLabel and OnScaleTickDrawn.
  void DrawHorizScale(TCanvas& Canvas, int32_t BaseY);
  void DrawVertScale(TCanvas& Canvas, int32_t BaseX);

  // The settings the tick generators read.
  TTickParams TickParams() const;
  TDateLabelFormat DateLabelFormat() const;
  TTickList& TickList() { return tickList_; }
  const TTickList& TickList() const { return tickList_; }
  // How many times drawing computed its ticks; a repaint with unchanged
  // settings replays the last ones instead.
  int64_t TicksComputed() const { return tickMemo_.Computed(); }

  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

 protected:
  void Loaded() override;
  void CreateWnd() override;
  void Paint() override;
  // Leaves out the framework's background fill when the paint covers the
  // whole surface anyway.
  void PaintWindow() override;
  void PaintForPicture() override;
  void DblClick() override;
  // Pan and zoom with the left button (MouseAction); the drag starts at the
  // first move inside the scale's active area and ends with the release.
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  // Paints now, or for a transparent stand-alone scale asks the framework
  // to repaint (the scale and what lies behind it).
  void RedrawScale();
  // Factor and offset of ValueToPixel from the range, margins and size.
  void UpdateTransform();
  // A setting the transform depends on changed: UpdateTransform, then redraw.
  void TransformChanged();
  // The handler of the own DateFormat.
  void DateFormatChanged();
  // Whether Paint may draw now.
  bool PaintAllowed() const;

 private:
  // Points the own DateFormat's OnChange back at this scale. Copying
  // another object's settings also copies its handler; re-binding keeps
  // changes of this scale's settings redrawing this scale.
  void BindDateFormat();
  // Ticks, labels, caption and base line on canvas; the offsets move the
  // scale across its axis only.
  void DrawScaleOn(TCanvas& canvas, int64_t ox, int64_t oy);
  // Background, scale, OnAfterScaleRendered and frame: the whole picture of
  // a non-transparent scale on a canvas of the control's size.
  void PaintPicture(TCanvas& canvas);
  // Whether a move at (X, Y) with these buttons takes part in a drag.
  bool DragMoveActive(TShiftState Shift, int X, int Y) const;

  // The published settings but DateFormat, each with its default.
  TScaleSettings settings_;
  // The picture a paint onto a target canvas is drawn in first, kept from
  // one paint to the next: a large scale would otherwise have megabytes
  // mapped, faulted in, cleared and freed at every paint.
  TBitmap offscreen_;
  TScaleControlSettings control_;
  std::unique_ptr<TDTLabel> dateFormat_;

  TAxisMap axisMap_;
  TColor frameDarkColor_ = clBlack;
  TColor frameShadowColor_ = 0x808080;
  TColor frameHighlightColor_ = 0xFFFFFF;
  bool creating_ = true;
  bool embedded_ = false;
  // Suspended from the start, before the framework's construction runs:
  // nothing paints until the window exists or the owner asks for it.
  bool paintSuspended_ = true;
  TCanvas* targetCanvas_ = nullptr;
  int32_t targetOffsetX_ = 0;
  int32_t targetOffsetY_ = 0;
  TTickList tickList_;
  TTickMemo tickMemo_;
  TScaleDragState drag_;

  // Handlers of this scale that other objects may hold (a DateFormat's
  // OnChange copied elsewhere by Assign) reach the scale only through this
  // token; it dies with the scale, and such handlers then do nothing.
  std::shared_ptr<TScale*> aliveToken_;
};

}  // namespace zelk
