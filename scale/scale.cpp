/*
 * Keeps one axis's settings, turns them into a map from world values to pixels, and asks for a
 * repaint when a setting is written. A setter stores its value and then either only redraws or,
 * where the value can move pixels, first rebuilds the map with UpdateTransform. RedrawScale is the
 * common way to the screen, and PaintAllowed holds painting back during loading, destruction and
 * suspension. The date format is a separate object that reports changes through a handler bound to
 * this scale by a token that expires with it. The range is kept from being empty, because
 * UpdateTransform builds no map for equal ends.
 */
#include "scale/scale.h"

#include <cmath>

#include "platform/model/setting.h"
#include "platform/numeric.h"
#include "scale/tick_math.h"

namespace zelk {

namespace {

// The value one above v, for the "never empty" rule; at the very top of the
// doubles, where there is none, the next one below.
double OneAbove(double v) {
  const double r = StepAway(v, 1);
  // At the largest double, SetRangeLow therefore leaves RangeHigh just below the new low end: a
  // reversed range, but not an empty one.
  return std::isfinite(r) ? r : StepAway(v, -1);
}

}  // namespace

// The date format and the token are made in the initialiser list because SetDefaults, called in
// the body, binds one to the other. paintSuspended_ starts true, so the redraw that SetBounds asks
// for draws nothing yet.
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
  // Goes after the token, so a change notice raised on the way out finds nothing to redraw.
  dateFormat_.reset();
}

// --- Setters -----------------------------------------------------------------
// Which writes of an unchanged value still redraw is part of each property's
// contract (TOnWrite below); the stand-alone scale's users rely on it.

void TScale::SetScaleType(TScaleType v) {
  // A change between a horizontal and a vertical type makes the map use the other dimension and
  // the other pair of margins, so a redraw alone would not do.
  WriteSetting(settings_.ScaleType, v, TOnWrite::IfChanged, [this] { TransformChanged(); });
}

void TScale::SetRangeLow(double v) {
  // NaN compares unequal to everything, so without this test it would pass the check for equal
  // ends and be stored.
  if (!std::isfinite(v)) return;
  // The other end moves before the write, because the write's callback rebuilds the map and
  // UpdateTransform returns early on equal ends. With a range of 0..100, setting the low end to
  // 100 gives 100..101.
  if (v == settings_.RangeHigh) settings_.RangeHigh = OneAbove(v);
  WriteSetting(settings_.RangeLow, v, TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetRangeHigh(double v) {
  if (!std::isfinite(v)) return;
  // Moving the low end above the new high end reverses the scale.
  if (v == settings_.RangeLow) settings_.RangeLow = OneAbove(v);
  WriteSetting(settings_.RangeHigh, v, TOnWrite::Always, [this] { TransformChanged(); });
}

// Stores both ends before a single rebuild and redraw. Going from 0..10 to 10..20 through the two
// setters would first show 10..11. Equal arguments such as 5 and 5 give 5..6.
void TScale::SetRange(double Low, double High) {
  if (!std::isfinite(Low) || !std::isfinite(High)) return;
  settings_.RangeLow = Low;
  settings_.RangeHigh = Low == High ? OneAbove(Low) : High;
  TransformChanged();
}

// Outside loading the range has to be positive first: with 0..100 a switch to logarithmic is
// refused and the scale stays linear, while 1..100 is accepted. During loading the check is
// relaxed, since the range may not have been read yet.
void TScale::SetLogarithmic(bool v) {
  // A refused switch is silent.
  if (!settings_.AcceptsLogarithmic(v, Creating())) return;
  WriteSetting(settings_.Logarithmic, v, TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetMinTicks(int32_t v) {
  const auto rule = [](int32_t n) -> std::optional<int32_t> { return StoredMinTicks(n); };
  WriteSetting(settings_.MinTicks, v, rule, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetShortTicks(bool v) {
  WriteSetting(settings_.ShortTicks, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::SetDecPlaces(int32_t v) {
  WriteSetting(settings_.DecPlaces, v, kDecPlacesRange, TOnWrite::Always,
               [this] { TransformChanged(); });
}

void TScale::SetLabelType(TFigType v) {
  settings_.ApplyLabelType(v);
  // Only a switch to linear moves the pixels.
  if (v == ftDateTime) UpdateTransform();
  // Runs for an unchanged type too, as there is no comparison with the old one.
  RedrawScale();
}

void TScale::SetDateFormat(const TDTLabel& v) {
  dateFormat_->Assign(v);
  // The copied settings can bring the source's handler with them, which would send later changes
  // of this format to another scale.
  BindDateFormat();
  RedrawScale();
}

// The text, caption and colour setters from here on leave the pixel map alone and only redraw; the
// margin setters among them rebuild it, because UpdateTransform takes the axis ends from the
// margins.
void TScale::SetUserTickText(const std::string& v) {
  WriteSetting(settings_.UserTickText, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetScaleInscript(const std::string& v) {
  WriteSetting(settings_.ScaleInscript, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaption(const std::string& v) {
  WriteSetting(settings_.Caption, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionPosX(int32_t v) {
  WriteSetting(settings_.CaptionPosX, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionPosY(int32_t v) {
  WriteSetting(settings_.CaptionPosY, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionAlignment(TAlignment v) {
  WriteSetting(settings_.CaptionAlignment, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor v) {
  WriteSetting(settings_.CaptionAnchor, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetMarginTop(int32_t v) {
  WriteSetting(control_.MarginTop, v, AtLeast(0), TOnWrite::Always, [this] { TransformChanged(); });
}

void TScale::SetMarginBottom(int32_t v) {
  WriteSetting(control_.MarginBottom, v, AtLeast(0), TOnWrite::Always,
               [this] { TransformChanged(); });
}

void TScale::SetMarginLeft(int32_t v) {
  WriteSetting(control_.MarginLeft, v, AtLeast(0), TOnWrite::Always,
               [this] { TransformChanged(); });
}

void TScale::SetMarginRight(int32_t v) {
  WriteSetting(control_.MarginRight, v, AtLeast(0), TOnWrite::Always,
               [this] { TransformChanged(); });
}

void TScale::SetShowBaseLine(bool v) {
  WriteSetting(control_.ShowBaseLine, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetTransparent(bool v) {
  WriteSetting(control_.Transparent, v, TOnWrite::Always, [this] { RedrawScale(); });
}

void TScale::SetColorScale(TColor v) {
  WriteSetting(settings_.ColorScale, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::SetColorBackGnd(TColor v) {
  WriteSetting(control_.ColorBackGnd, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::SetColorScheme(TColorScheme v) {
  WriteSetting(control_.ColorScheme, v, TOnWrite::IfChanged, [this, v] {
    // The shadow and highlight colours are derived from the scheme and must be set before the
    // redraw. frameDarkColor_ is the same in every scheme.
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
  WriteSetting(control_.FrameStyle, v, TOnWrite::IfChanged, [this] { RedrawScale(); });
}

void TScale::TransformChanged() {
  // Comes first, or the redraw would still place values by the old map.
  UpdateTransform();
  RedrawScale();
}

// --- Operations --------------------------------------------------------------

void TScale::SetDefaults() {
  paintSuspended_ = true;
  creating_ = true;
  drag_ = TScaleDragState{};

  // The inscript keeps its text through a reset.
  std::string inscript = std::move(settings_.ScaleInscript);
  settings_ = TScaleSettings{};
  settings_.ScaleInscript = std::move(inscript);
  control_ = TScaleControlSettings{};
  frameDarkColor_ = clBlack;
  frameShadowColor_ = 0x808080;
  frameHighlightColor_ = 0xFFFFFF;
  embedded_ = false;
  targetCanvas_ = nullptr;
  targetOffsetX_ = 0;
  targetOffsetY_ = 0;
  // Dropped here because UpdateTransform can return early, during loading for instance, and would
  // otherwise leave the map of the old settings in place.
  axisMap_ = TAxisMap{};

  OnScaleTickDrawn = nullptr;
  OnBeforeTickLabel = nullptr;
  OnZoomPan = nullptr;
  OnBeforeScaleRendered = nullptr;
  OnAfterScaleRendered = nullptr;

  // Each default the date format takes reports a change and asks for a
  // redraw, which paints nothing: painting is suspended above.
  BindDateFormat();
  SetDateFormatDefaults(*dateFormat_);

  // The control's size is not reset, so the default range and margins are mapped over the current
  // width and height.
  UpdateTransform();
}

void TScale::UpdateTransform() {
  // While a form is being read the size, margins and range arrive one by one, so the map waits for
  // Loaded. Equal ends have no span to divide the pixels by. In both cases the previous map stays.
  if (ComponentState().Contains(csLoading) || settings_.RangeHigh == settings_.RangeLow) return;
  TAxisSpec desc;
  desc.Low = settings_.RangeLow;
  desc.High = settings_.RangeHigh;
  desc.Logarithmic = settings_.Logarithmic;
  desc.Vertical = Vertical();
  // Values below the logarithmic floor go to the low edge, or to the far
  // edge (the control's width, for either orientation) on a reversed scale.
  desc.BelowLogFloor = settings_.RangeHigh >= settings_.RangeLow ? 0 : Width();
  if (!desc.Vertical) {
    desc.First = control_.MarginLeft;
    // The last pixel inside the right margin, hence the -1: width 400 with margins of 40 and 10
    // gives 40..349, which is 310 pixels.
    desc.Last = int64_t{Width()} - control_.MarginRight - 1;
    // Dividing by a floating value keeps the half of an odd size: 401 gives 200.5.
    desc.Middle = Width() / 2.0L;
  } else {
    // Pixel rows grow downwards: RangeHigh lands on the top margin.
    desc.First = control_.MarginTop;
    desc.Last = int64_t{Height()} - control_.MarginBottom - 1;
    desc.Middle = Height() / 2.0L;
  }
  // A refused range (a non-positive end on a logarithmic scale) keeps the
  // previous transform.
  TAxisMap::Build(desc, axisMap_);
}

int32_t TScale::ValueToPixel(double Value) const { return axisMap_.ToPixel(Value); }

// The suspension is a flag, not a counter: the first clearing ends it however often it was set.
// Changes made meanwhile are then shown by one redraw.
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
    // Drawing may throw, and the scale would otherwise stay unsuspended.
    paintSuspended_ = saved;
    throw;
  }
  paintSuspended_ = saved;
}

// Asks for no redraw; the new target counts from the next paint.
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

// The tick generators learn of the settings through this structure, so a new setting that shapes
// ticks or labels has to be added here. DrawingParams later replaces Vertical with the direction
// of the routine that draws.
TTickParams TScale::TickParams() const {
  TTickParams p;
  p.RangeLow = settings_.RangeLow;
  p.RangeHigh = settings_.RangeHigh;
  p.MinTicks = settings_.MinTicks;
  p.ShortTicks = settings_.ShortTicks;
  p.Logarithmic = settings_.Logarithmic;
  p.Vertical = Vertical();
  p.LabelType = settings_.LabelType;
  p.DecPlaces = settings_.DecPlaces;
  p.UserTickText = settings_.UserTickText;
  p.ScaleInscript = settings_.ScaleInscript;
  p.DateFormat = DateLabelFormat();
  return p;
}

// --- Life cycle ----------------------------------------------------------------

void TScale::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Must come first, as UpdateTransform reads the new size through Width and Height.
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateTransform();
  RedrawScale();
}

void TScale::Loaded() {
  // The base call precedes the rest because UpdateTransform and PaintAllowed both give up while
  // csLoading is set.
  TCustomControl::Loaded();
  UpdateTransform();
  creating_ = false;
  RedrawScale();
}

void TScale::CreateWnd() {
  TCustomControl::CreateWnd();
  // Written directly, since SetPaintSuspended(false) would also redraw. This also ends a
  // suspension the owner set before the window existed.
  paintSuspended_ = false;
}

// Swaps pan and zoom and leaves other modes, such as maZoomDrag, as they are. The swap precedes
// the base call, so code run from there sees the new mode.
void TScale::DblClick() {
  if (control_.MouseAction == maPan)
    control_.MouseAction = maZoom;
  else if (control_.MouseAction == maZoom)
    control_.MouseAction = maPan;
  TCustomControl::DblClick();
}

void TScale::RedrawScale() {
  if (control_.Transparent && !embedded_)
    Invalidate();
  else
    Paint();
}

// Loading, destruction and suspension outrank visibility. A hidden scale is still drawn in the
// designer, unless it is embedded.
bool TScale::PaintAllowed() const {
  const TComponentState state = ComponentState();
  if (state.Contains(csLoading) || state.Contains(csDestroying) || paintSuspended_) return false;
  return Visible() || (state.Contains(csDesigning) && !embedded_);
}

void TScale::DateFormatChanged() { RedrawScale(); }

void TScale::BindDateFormat() {
  // The handler holds the token weakly: a shared copy would keep it alive after the destructor's
  // reset, and lock would then hand out a pointer to a destroyed scale.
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
  // Everything the scale draws with; the mouse action stays this scale's.
  settings_ = s->settings_;
  const TMouseActMode mouseAction = control_.MouseAction;
  control_ = s->control_;
  control_.MouseAction = mouseAction;
  frameDarkColor_ = s->frameDarkColor_;
  frameShadowColor_ = s->frameShadowColor_;
  frameHighlightColor_ = s->frameHighlightColor_;
  axisMap_ = s->axisMap_;
  dateFormat_->Assign(*s->dateFormat_);
  BindDateFormat();
  tickList_ = s->tickList_;  // NumTicks with it
  targetOffsetX_ = s->targetOffsetX_;
  targetOffsetY_ = s->targetOffsetY_;
  embedded_ = s->embedded_;
  // A suspended source makes this scale suspended too, and the redraw at the end then paints
  // nothing. The target canvas, OnZoomPan and a drag in progress are not taken over.
  paintSuspended_ = s->paintSuspended_;
  OnScaleTickDrawn = s->OnScaleTickDrawn;
  OnBeforeTickLabel = s->OnBeforeTickLabel;
  OnBeforeScaleRendered = s->OnBeforeScaleRendered;
  OnAfterScaleRendered = s->OnAfterScaleRendered;
  RedrawScale();
}

}  // namespace zelk
