#include "scale/scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/model/setting.h"
#include "platform/numeric.h"
#include "scale/tick_math.h"

namespace zelk {

namespace {

// The value one above v, for the "never empty" rule. Far out, where v + 1
// rounds back to v, the next representable value serves (and at the very
// top, the next one below).
double OneAbove(double v) {
  double r = v + 1;
  if (r == v) r = std::nextafter(v, std::numeric_limits<double>::infinity());
  if (!std::isfinite(r)) r = std::nextafter(v, -std::numeric_limits<double>::infinity());
  return r;
}

}  // namespace

TScale::TScale(TComponent* AOwner)
    : TCustomControl(AOwner),
      dateFormat_(std::make_unique<TDTLabel>()),
      aliveToken_(std::make_shared<TScale*>(this)) {
  SetBounds(Left(), Top(), 400, 400);
  SetDefaults();
}

TScale::~TScale() {
  // From here on handlers held elsewhere find the scale gone.
  aliveToken_.reset();
  dateFormat_.reset();
}

// --- Setters -----------------------------------------------------------------
// Which writes of an unchanged value still redraw is part of each property's
// contract (TOnWrite below); the stand-alone scale's users rely on it.

void TScale::SetScaleType(TScaleType v) {
  WriteSetting(scaleType_, v, TOnWrite::IfChanged, [this] { TransformChanged(); });
}

void TScale::SetRangeLow(double v) {
  if (!std::isfinite(v)) return;
  if (v == rangeHigh_) rangeHigh_ = OneAbove(v);
  WriteSetting(rangeLow_, v, TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetRangeHigh(double v) {
  if (!std::isfinite(v)) return;
  // Moving the low end above the new high end reverses the scale.
  if (v == rangeLow_) rangeLow_ = OneAbove(v);
  WriteSetting(rangeHigh_, v, TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetRange(double Low, double High) {
  if (!std::isfinite(Low) || !std::isfinite(High)) return;
  rangeLow_ = Low;
  rangeHigh_ = Low == High ? OneAbove(Low) : High;
  TransformChanged();
}

void TScale::SetLogarithmic(bool v) {
  const bool refused = v && !Creating() &&
      !(rangeLow_ >= kLogFloor && rangeHigh_ >= kLogFloor && labelType_ != ftDateTime);
  if (refused) return;
  WriteSetting(logarithmic_, v, TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetMinTicks(int32_t v) {
  const auto rule = [](int32_t n) -> std::optional<int32_t> { return StoredMinTicks(n); };
  WriteSetting(minTicks_, v, rule, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetShortTicks(bool v) {
  WriteSetting(shortTicks_, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::SetDecPlaces(int32_t v) {
  WriteSetting(decPlaces_, v, Clamped(-3, 12), TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetLabelType(TFigType v) {
  WriteSetting(labelType_, v, TOnWrite::Always, [this, v] {
    if (v == ftDateTime) {
      logarithmic_ = false;
      UpdateTransform();
    } else if (v == ftTime) {
      decPlaces_ = 4;
    }
    RedrawScale();
  });
}

void TScale::SetDateFormat(const TDTLabel& v) {
  dateFormat_->Assign(v);
  BindDateFormat();
  RedrawScale();
}

void TScale::SetUserTickText(const std::string& v) {
  WriteSetting(userTickText_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetScaleInscript(const std::string& v) {
  WriteSetting(scaleInscript_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaption(const std::string& v) {
  WriteSetting(caption_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionPosX(int32_t v) {
  WriteSetting(captionPosX_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionPosY(int32_t v) {
  WriteSetting(captionPosY_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionAlignment(TAlignment v) {
  WriteSetting(captionAlignment_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor v) {
  WriteSetting(captionAnchor_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetMarginTop(int32_t v) {
  WriteSetting(marginTop_, v, AtLeast(0), TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetMarginBottom(int32_t v) {
  WriteSetting(marginBottom_, v, AtLeast(0), TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetMarginLeft(int32_t v) {
  WriteSetting(marginLeft_, v, AtLeast(0), TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetMarginRight(int32_t v) {
  WriteSetting(marginRight_, v, AtLeast(0), TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetShowBaseLine(bool v) {
  WriteSetting(showBaseLine_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetTransparent(bool v) {
  WriteSetting(transparent_, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetColorScale(TColor v) {
  WriteSetting(colorScale_, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::SetColorBackGnd(TColor v) {
  WriteSetting(colorBackGnd_, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::SetColorScheme(TColorScheme v) {
  WriteSetting(colorScheme_, v, TOnWrite::IfChanged, [this, v] {
    if (v == csBWG) {
      frameShadowColor_ = 0x808080;
      frameHighlightColor_ = 0xFFFFFF;
    } else {
      frameShadowColor_ = clBtnShadow;
      frameHighlightColor_ = clBtnHighlight;
    }
    RedrawScale();
  });
}

void TScale::SetFrameStyle(TFrameStyle v) {
  WriteSetting(frameStyle_, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::TransformChanged() {
  UpdateTransform();
  RedrawScale();
}

// --- Operations --------------------------------------------------------------

void TScale::SetDefaults() {
  paintSuspended_ = true;
  creating_ = true;
  drag_ = TScaleDragState{};

  frameStyle_ = fsLowered;
  colorScale_ = clBlack;
  colorBackGnd_ = clBtnFace;
  colorScheme_ = csBWG;
  frameDarkColor_ = clBlack;
  frameShadowColor_ = 0x808080;
  frameHighlightColor_ = 0xFFFFFF;
  caption_.clear();
  userTickText_.clear();  // the inscript keeps its text
  embedded_ = false;
  targetCanvas_ = nullptr;
  targetOffsetX_ = 0;
  targetOffsetY_ = 0;
  logarithmic_ = false;

  axisMap_ = TAxisMap{};
  rangeHigh_ = 100;
  rangeLow_ = 0;

  shortTicks_ = true;
  decPlaces_ = -2;
  minTicks_ = 3;
  mouseAction_ = maNone;
  scaleType_ = sctXB;
  labelType_ = ftNum;
  showBaseLine_ = true;
  transparent_ = false;
  marginTop_ = marginBottom_ = marginLeft_ = marginRight_ = 20;
  captionPosX_ = captionPosY_ = 4;
  captionAlignment_ = taCenter;
  captionAnchor_ = uaSclTopLft;

  OnScaleTickDrawn = nullptr;
  OnBeforeTickLabel = nullptr;
  OnZoomPan = nullptr;
  OnBeforeScaleRendered = nullptr;
  OnAfterScaleRendered = nullptr;

  // Each of these reports a change and asks for a redraw, which paints
  // nothing: painting is suspended above.
  BindDateFormat();
  TDTLabel& f = *dateFormat_;
  f.SetTimeFormat(tfHHMMSS);
  f.SetDateSeparator('-');
  f.SetTimeSeparator(':');
  f.SetYearLength(ylYYYY);
  f.SetMonthName(true);
  f.SetDateForTime(dtOnePerDay);
  f.SetDateOrder(doDDMMYY);

  UpdateTransform();
}

void TScale::UpdateTransform() {
  if (ComponentState().Contains(csLoading) || rangeHigh_ == rangeLow_) return;
  TAxisSpec desc;
  desc.Low = rangeLow_;
  desc.High = rangeHigh_;
  desc.Logarithmic = logarithmic_;
  desc.Vertical = Vertical();
  // Values below the logarithmic floor go to the low edge, or to the far
  // edge (the control's width, for either orientation) on a reversed scale.
  desc.BelowLogFloor = rangeHigh_ >= rangeLow_ ? 0 : Width();
  if (!desc.Vertical) {
    desc.First = marginLeft_;
    desc.Last = int64_t{Width()} - marginRight_ - 1;
    desc.Middle = Width() / 2.0L;
  } else {
    // Pixel rows grow downwards: RangeHigh lands on the top margin.
    desc.First = marginTop_;
    desc.Last = int64_t{Height()} - marginBottom_ - 1;
    desc.Middle = Height() / 2.0L;
  }
  // A refused range (a non-positive end on a logarithmic scale) keeps the
  // previous transform.
  TAxisMap::Build(desc, axisMap_);
}

int32_t TScale::ValueToPixel(double Value) const { return axisMap_.ToPixel(Value); }

void TScale::SetPaintSuspended(bool Value) {
  if (Value == paintSuspended_) return;
  paintSuspended_ = Value;
  if (!Value) RedrawScale();
}

void TScale::ForceRepaint() {
  const bool saved = paintSuspended_;
  paintSuspended_ = false;
  RedrawScale();
  paintSuspended_ = saved;
}

void TScale::PaintForPicture() {
  // A scale made in code is suspended until it has a window; a picture asked
  // for explicitly is painted anyway, and the suspension stays as it was.
  const bool saved = paintSuspended_;
  paintSuspended_ = false;
  try {
    TCustomControl::PaintForPicture();
  } catch (...) {
    paintSuspended_ = saved;
    throw;
  }
  paintSuspended_ = saved;
}

void TScale::SetTargetCanvas(TCanvas* Canvas, int32_t OffsetX, int32_t OffsetY) {
  targetCanvas_ = Canvas;
  targetOffsetX_ = OffsetX;
  targetOffsetY_ = OffsetY;
}

void TScale::SetEmbedded(bool Value) {
  WriteSetting(embedded_, Value, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

TDateLabelFormat TScale::DateLabelFormat() const {
  const TDTLabel& f = *dateFormat_;
  TDateLabelFormat r;
  r.TimeFormat = f.TimeFormat();
  r.DateSeparator = f.DateSeparator();
  r.TimeSeparator = f.TimeSeparator();
  r.YearLength = f.YearLength();
  r.MonthName = f.MonthName();
  r.DateOrder = f.DateOrder();
  r.DateForTime = f.DateForTime();
  return r;
}

TTickParams TScale::TickParams() const {
  TTickParams p;
  p.RangeLow = rangeLow_;
  p.RangeHigh = rangeHigh_;
  p.MinTicks = minTicks_;
  p.ShortTicks = shortTicks_;
  p.Logarithmic = logarithmic_;
  p.Vertical = Vertical();
  p.LabelType = labelType_;
  p.DecPlaces = decPlaces_;
  p.UserTickText = userTickText_;
  p.ScaleInscript = scaleInscript_;
  p.DateFormat = DateLabelFormat();
  return p;
}

// --- Life cycle ----------------------------------------------------------------

void TScale::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateTransform();
  RedrawScale();
}

void TScale::Loaded() {
  TCustomControl::Loaded();
  UpdateTransform();
  creating_ = false;
  RedrawScale();
}

void TScale::CreateWnd() {
  TCustomControl::CreateWnd();
  paintSuspended_ = false;
}

void TScale::DblClick() {
  if (mouseAction_ == maPan)
    mouseAction_ = maZoom;
  else if (mouseAction_ == maZoom)
    mouseAction_ = maPan;
  TCustomControl::DblClick();
}

void TScale::RedrawScale() {
  if (transparent_ && !embedded_)
    Invalidate();
  else
    Paint();
}

bool TScale::PaintAllowed() const {
  const TComponentState state = ComponentState();
  if (state.Contains(csLoading) || state.Contains(csDestroying) || paintSuspended_) return false;
  return Visible() || (state.Contains(csDesigning) && !embedded_);
}

void TScale::DateFormatChanged() { RedrawScale(); }

void TScale::BindDateFormat() {
  std::weak_ptr<TScale*> token = aliveToken_;
  dateFormat_->OnChange = [token](TObject*) {
    if (auto self = token.lock()) (*self)->DateFormatChanged();
  };
}

// --- Copying -------------------------------------------------------------------

void TScale::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TScale*>(&Source);
  if (!s) {
    TCustomControl::Assign(Source);
    return;
  }
  if (s == this) return;
  frameStyle_ = s->frameStyle_;
  colorBackGnd_ = s->colorBackGnd_;
  colorScale_ = s->colorScale_;
  frameDarkColor_ = s->frameDarkColor_;
  frameShadowColor_ = s->frameShadowColor_;
  frameHighlightColor_ = s->frameHighlightColor_;
  colorScheme_ = s->colorScheme_;
  OnScaleTickDrawn = s->OnScaleTickDrawn;
  OnBeforeTickLabel = s->OnBeforeTickLabel;
  logarithmic_ = s->logarithmic_;
  axisMap_ = s->axisMap_;
  rangeHigh_ = s->rangeHigh_;
  rangeLow_ = s->rangeLow_;
  shortTicks_ = s->shortTicks_;
  minTicks_ = s->minTicks_;
  decPlaces_ = s->decPlaces_;
  showBaseLine_ = s->showBaseLine_;
  transparent_ = s->transparent_;
  labelType_ = s->labelType_;
  dateFormat_->Assign(*s->dateFormat_);
  BindDateFormat();
  marginTop_ = s->marginTop_;
  marginBottom_ = s->marginBottom_;
  marginLeft_ = s->marginLeft_;
  marginRight_ = s->marginRight_;
  captionPosX_ = s->captionPosX_;
  captionPosY_ = s->captionPosY_;
  userTickText_ = s->userTickText_;
  scaleInscript_ = s->scaleInscript_;
  tickList_ = s->tickList_;  // NumTicks with it
  caption_ = s->caption_;
  captionAnchor_ = s->captionAnchor_;
  captionAlignment_ = s->captionAlignment_;
  targetOffsetX_ = s->targetOffsetX_;
  targetOffsetY_ = s->targetOffsetY_;
  scaleType_ = s->scaleType_;
  embedded_ = s->embedded_;
  OnBeforeScaleRendered = s->OnBeforeScaleRendered;
  OnAfterScaleRendered = s->OnAfterScaleRendered;
  paintSuspended_ = s->paintSuspended_;
  RedrawScale();
}


}  // namespace zelk
