// The settings of a chart layer's axes.
//
// The user sets an axis through a small settings object; the chart draws it
// with an internal TScale that it keeps in step with the object. The
// settings objects are the authority for a layer's ranges; the scales and
// the layer transforms are derived from them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/dtlabel.h"
#include "base/enums.h"
#include "chart/model/chart_enums.h"
#include "chart/model/geometry.h"
#include "platform/model/component.h"
#include "platform/model/persistent.h"
#include "platform/raster/graphics.h"
#include "scale/scale.h"
#include "scale/scale_values.h"

namespace zelk {

// Where a chart's axis settings start from the scale's: on the unit range,
// below the chart area, with the caption right at its anchor point.
inline TScaleSettings ChartAxisDefaults() {
  TScaleSettings s;
  s.ScaleType = sctXT;
  s.RangeHigh = 1;
  s.CaptionPosX = 0;
  s.CaptionPosY = 0;
  return s;
}

class TScaleProps : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TScaleProps)
  TScaleProps();
  TScaleProps(const TScaleProps&) = delete;
  TScaleProps& operator=(const TScaleProps&) = delete;
  ~TScaleProps() override;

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
  TColor ColorScale() const { return settings_.ColorScale; }
  void SetColorScale(TColor v);
  // The own object; setting copies the given one's values into it.
  TDTLabel& DateFormat() { return *dateFormat_; }
  const TDTLabel& DateFormat() const { return *dateFormat_; }
  void SetDateFormat(const TDTLabel& v);
  // -3..12; -2 chooses from the range.
  int32_t DecPlaces() const { return settings_.DecPlaces; }
  void SetDecPlaces(int32_t v);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& v);
  // Switching on needs both ends >= 1e-100 and a label type other than
  // ftDateTime, except while the owning chart is being read from a form
  // (which may store Logarithmic before the range).
  bool Logarithmic() const { return settings_.Logarithmic; }
  void SetLogarithmic(bool v);
  // ftDateTime also switches Logarithmic off; ftTime sets DecPlaces to 4.
  TFigType LabelType() const { return settings_.LabelType; }
  void SetLabelType(TFigType v);
  int32_t MinTicks() const { return settings_.MinTicks; }
  void SetMinTicks(int32_t v);
  // The smallest span the range may have. Values <= 1e-100 and non-finite
  // values are ignored; a narrower range is widened around its centre.
  double MinRange() const { return minRange_; }
  void SetMinRange(double v);
  // The axis's own mouse action, read by the mouse handling.
  TMouseActMode MouseAction() const { return mouseAction_; }
  void SetMouseAction(TMouseActMode v);
  // The double click on a chart's scale switches pan and zoom without a
  // notification: nothing drawn changes.
  void SetMouseActionQuietly(TMouseActMode v) { mouseAction_ = v; }
  // Ends of the range. Non-finite values are ignored, and so are values
  // below 1e-100 on a logarithmic axis. An end closer than MinRange to the
  // other one moves the other one MinRange away; the range never becomes
  // empty, not even where adding MinRange no longer changes a value.
  double RangeLow() const { return settings_.RangeLow; }
  void SetRangeLow(double v);
  double RangeHigh() const { return settings_.RangeHigh; }
  void SetRangeHigh(double v);
  bool ShortTicks() const { return settings_.ShortTicks; }
  void SetShortTicks(bool v);
  const std::string& ScaleInscript() const { return settings_.ScaleInscript; }
  void SetScaleInscript(const std::string& v);
  // Pixels between the axis and the chart area's edge, counted outwards.
  int32_t ScalePos() const { return scalePos_; }
  void SetScalePos(int32_t v);
  const std::string& UserTickText() const { return settings_.UserTickText; }
  void SetUserTickText(const std::string& v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  // The side of the chart area the axis lies on.
  TScaleType ScaleType() const { return settings_.ScaleType; }
  bool Vertical() const { return settings_.Vertical(); }

  // Fired by every change.
  TNotifyEvent OnChange;

  // --- Owned by a chart ----------------------------------------------------
  // A chart binds its settings objects: changes then always reach that
  // chart (Assign from another chart's object does not take over its
  // handler), and Logarithmic is unchecked only while the chart is read.
  // Changed runs while Alive is alive.
  void BindOwner(const TComponent* Owner, std::weak_ptr<void> Alive, std::function<void()> Changed);
  bool Bound() const { return static_cast<bool>(ownerChanged_); }

  // What forms compare with when storing: the object as its chart built it
  // (set by the chart), or a fresh object of its class.
  const TScaleProps& StorageReference() const { return reference_ ? *reference_ : Fresh(); }
  void SetStorageReference(std::shared_ptr<const TScaleProps> Reference) { reference_ = std::move(Reference); }

  // Writes the range without the setters' rules or notification: the
  // chart's own range operations apply their rules themselves.
  void StoreRange(double Low, double High) {
    settings_.RangeLow = Low;
    settings_.RangeHigh = High;
  }

  // Copies every setting but MouseAction. The target keeps its orientation:
  // an x axis assigned from a y axis stays an x axis. An unbound target
  // takes over the source's OnChange handler (without firing it).
  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

  // Copies the settings into a chart's internal scale placed by Geometry.
  void CopyToScale(TScale& Scale, const TChartGeometry& Geometry) const;

 protected:
  virtual const TScaleProps& Fresh() const;
  void SetScaleType(TScaleType v);
  // Fires OnChange (or the bound owner's handler).
  void Changed();
  bool OwnerLoading() const;

 private:
  void BindParts();

  // What the internal scale is drawn with; the fields after the font are the
  // chart's own.
  TScaleSettings settings_ = ChartAxisDefaults();
  std::unique_ptr<TDTLabel> dateFormat_;
  TFont font_;
  double minRange_ = 1e-10;
  TMouseActMode mouseAction_ = maNone;
  int32_t scalePos_ = 0;
  bool visible_ = false;

  std::shared_ptr<const TScaleProps> reference_;
  const TComponent* owner_ = nullptr;
  std::weak_ptr<void> ownerAlive_;
  std::function<void()> ownerChanged_;
  // Handlers of the own parts (DateFormat, Font) reach this object through
  // this token; a handler copied elsewhere does nothing once it is gone.
  std::shared_ptr<TScaleProps*> aliveToken_;
};

class TScalePropsHoriz : public TScaleProps {
 public:
  ZELK_DECLARE_CLASS(TScalePropsHoriz)
  TScalePropsHoriz() { SetScaleType(sctXT); }
  // slTop puts the axis above the chart area (sctXB), slBottom below (sctXT).
  TScaleLocationHoriz ScaleLocation() const { return ScaleType() == sctXB ? slTop : slBottom; }
  void SetScaleLocation(TScaleLocationHoriz v) { SetScaleType(v == slTop ? sctXB : sctXT); }

 protected:
  const TScaleProps& Fresh() const override;
};

class TScalePropsVert : public TScaleProps {
 public:
  ZELK_DECLARE_CLASS(TScalePropsVert)
  TScalePropsVert() { SetScaleType(sctYR); }
  // slLeft puts the axis left of the chart area (sctYR), slRight right (sctYL).
  TScaleLocationVert ScaleLocation() const { return ScaleType() == sctYL ? slRight : slLeft; }
  void SetScaleLocation(TScaleLocationVert v) { SetScaleType(v == slRight ? sctYL : sctYR); }

 protected:
  const TScaleProps& Fresh() const override;
};

// The colour of layer i's axes (1..16).
TColor LayerScaleColor(int32_t Layer);

}  // namespace zelk
