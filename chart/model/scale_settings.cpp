/*
 * Holds the settings of a chart axis, reports changes to them and pushes them into the internal
 * scale that draws the axis. Setters store an acceptable value and end in Changed, which calls the
 * owning chart once BindOwner has supplied a handler and OnChange otherwise. Edits made directly
 * to the font or date label reach Changed through handlers from BindParts, which have to be
 * installed again after a label is assigned. CopyToScale hands the result to the scale and returns
 * early when nothing differs. The class descriptions at the end let a form store just what departs
 * from a reference object.
 */
#include "chart/model/scale_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/model/controls.h"
#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

// Layers count from 1 while the table counts from 0. Numbers outside 1..16 take the nearest end,
// so 0 gives clBlack like layer 1, and 20 gives clWhite like layer 16.
TColor LayerScaleColor(int32_t Layer) {
  static constexpr std::array<TColor, 16> kColors{
      clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
      clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
  return kColors[static_cast<size_t>(std::clamp(Layer, 1, 16) - 1)];
}

// The token has to exist before BindParts runs, because the handlers keep a weak copy of it; taken
// from an empty token, that copy would never lock and edits to the parts would go unreported. The
// date defaults are written before the handlers are in place, so they announce nothing.
TScaleProps::TScaleProps()
    : dateFormat_(std::make_unique<TDTLabel>()),
      aliveToken_(std::make_shared<TScaleProps*>(this)) {
  SetDateFormatDefaults(*dateFormat_);
  BindParts();
}

TScaleProps::~TScaleProps() {
  // Dropped first, so that a handler copied into another label or font finds the token expired
  // instead of calling into a half-destroyed object.
  aliveToken_.reset();
  font_.OnChange = nullptr;
  dateFormat_->OnChange = nullptr;
}

void TScaleProps::BindParts() {
  // The handlers capture a weak token and not this, since assigning a label copies its handler
  // along and the copy may outlive this object.
  std::weak_ptr<TScaleProps*> token = aliveToken_;
  const auto changed = [token] {
    if (auto self = token.lock()) (*self)->Changed();
  };
  dateFormat_->OnChange = [changed](TObject*) { changed(); };
  font_.OnChange = changed;
}

void TScaleProps::BindOwner(const TComponent* Owner, std::weak_ptr<void> Alive,
                            std::function<void()> Changed) {
  // An empty Changed leaves the object unbound, so notifications go to OnChange. The owner pointer
  // is used only while Alive has not expired, so both must describe the same chart.
  owner_ = Owner;
  ownerAlive_ = std::move(Alive);
  ownerChanged_ = std::move(Changed);
}

void TScaleProps::Changed() {
  if (ownerChanged_) {
    // The chart that owns this object may already be gone (a handler
    // copied out of it by an earlier version of a caller): stay silent then.
    if (!ownerAlive_.expired()) Fire(ownerChanged_);
    // A bound object never falls through to OnChange, not even when its chart is gone.
    return;
  }
  Fire(OnChange, this);
}

bool TScaleProps::OwnerLoading() const {
  // The expiry test stands before the dereference: owner_ is a plain pointer and dangles once the
  // chart is destroyed.
  return owner_ && !ownerAlive_.expired() && owner_->ComponentState().Contains(csLoading);
}

// --- Setters: validate, store, notify -------------------------------------------
// Every setter ends by notifying, also of a value that was there already (a
// form, a program, may rely on a write being announced); MinRange and values
// that cannot be stored are the exceptions.

void TScaleProps::SetCaption(const std::string& v) {
  WriteSetting(settings_.Caption, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetCaptionPosX(int32_t v) {
  WriteSetting(settings_.CaptionPosX, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetCaptionPosY(int32_t v) {
  WriteSetting(settings_.CaptionPosY, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetCaptionAlignment(TAlignment v) {
  WriteSetting(settings_.CaptionAlignment, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor v) {
  WriteSetting(settings_.CaptionAnchor, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetColorScale(TColor v) {
  WriteSetting(settings_.ColorScale, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetMinTicks(int32_t v) {
  WriteSetting(settings_.MinTicks, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetMouseAction(TMouseActMode v) {
  WriteSetting(mouseAction_, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetShortTicks(bool v) {
  WriteSetting(settings_.ShortTicks, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetScaleInscript(const std::string& v) {
  WriteSetting(settings_.ScaleInscript, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetScalePos(int32_t v) {
  // scalePos_, visible_, minRange_ and mouseAction_ live outside settings_, so copying that struct
  // does not carry them; Assign and CopyToScale have to name the ones they need.
  WriteSetting(scalePos_, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetUserTickText(const std::string& v) {
  WriteSetting(settings_.UserTickText, v, TOnWrite::Always, [this] { Changed(); });
}
void TScaleProps::SetVisible(bool v) {
  WriteSetting(visible_, v, TOnWrite::Always, [this] { Changed(); });
}
// Protected, and reached through ScaleLocation in the derived classes, which keeps a horizontal
// axis on sctXT or sctXB and a vertical one on sctYL or sctYR.
void TScaleProps::SetScaleType(TScaleType v) {
  WriteSetting(settings_.ScaleType, v, TOnWrite::Always, [this] { Changed(); });
}

void TScaleProps::SetDecPlaces(int32_t v) {
  WriteSetting(settings_.DecPlaces, v, kDecPlacesRange, TOnWrite::Always, [this] { Changed(); });
}

void TScaleProps::SetDateFormat(const TDTLabel& v) {
  // DateFormat() hands out the own object, so a caller can pass it straight back; that is no
  // change and is not announced.
  if (&v == dateFormat_.get()) return;
  // The copy reports through the own handler, which Assign replaces with
  // the source's; the own one is put back and the change reported once.
  dateFormat_->Assign(v);
  BindParts();
  Changed();
}

void TScaleProps::SetFont(const TFont& v) {
  if (&v == &font_) return;
  font_.Assign(v);  // reports through the own handler when something changed
}

void TScaleProps::SetLogarithmic(bool v) {
  // A refused switch keeps the axis linear and is announced all the same.
  if (settings_.AcceptsLogarithmic(v, OwnerLoading())) settings_.Logarithmic = v;
  Changed();
}

void TScaleProps::SetLabelType(TFigType v) {
  // The label type can alter Logarithmic and DecPlaces too, so one notification afterwards covers
  // them together.
  settings_.ApplyLabelType(v);
  Changed();
}

void TScaleProps::SetMinRange(double v) {
  if (!std::isfinite(v) || v <= kLogFloor) return;
  // The new minimum is kept even when the range below needs no widening or cannot be widened; only
  // an actual widening notifies.
  minRange_ = v;
  if (std::fabs(settings_.RangeHigh - settings_.RangeLow) >= v) return;
  // Each end is halved before adding, so two huge ends do not overflow. With the range 2..4 and v
  // = 6 the centre is 3 and the new range 0..6. A reversed range comes out ascending.
  const double c = settings_.RangeHigh / 2 + settings_.RangeLow / 2;
  double lo = c - v / 2;
  double hi = c + v / 2;
  // Around a large centre a small v is lost in rounding: at 1e20 with v = 1 both ends stay 1e20,
  // and the step keeps the range from being empty.
  if (hi == lo) hi = StepAway(lo, 1);
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  settings_.RangeLow = lo;
  settings_.RangeHigh = hi;
  Changed();
}

void TScaleProps::SetRangeLow(double v) {
  // An end a logarithmic axis cannot show is ignored, like a non-finite one.
  if (!std::isfinite(v) || (settings_.Logarithmic && v < kLogFloor)) return;
  // The distance is absolute, so a low end above the high one is accepted as a reversed range.
  // With MinRange 2 and a high end of 5, setting 4 is too close and moves the high end to 6, while
  // setting 8 leaves it at 5.
  if (std::fabs(settings_.RangeHigh - v) < minRange_) {
    const double hi = StepAway(v, minRange_);
    // Checked before anything is stored, so a refused value leaves both ends as they were.
    if (!std::isfinite(hi)) return;
    settings_.RangeLow = v;
    settings_.RangeHigh = hi;
    Changed();
    return;
  }
  settings_.RangeLow = v;
  Changed();
}

void TScaleProps::SetRangeHigh(double v) {
  // An end a logarithmic axis cannot show is ignored, like a non-finite one.
  if (!std::isfinite(v) || (settings_.Logarithmic && v < kLogFloor)) return;
  if (std::fabs(settings_.RangeLow - v) < minRange_) {
    const double lo = StepAway(v, -minRange_);
    // Moving the low end down can take it below the logarithmic floor, a case SetRangeLow does not
    // have because it moves the high end upwards. The whole write is refused then.
    if (!std::isfinite(lo) || (settings_.Logarithmic && lo < kLogFloor)) return;
    settings_.RangeHigh = v;
    settings_.RangeLow = lo;
    Changed();
    return;
  }
  settings_.RangeHigh = v;
  Changed();
}

// --- Copying ---------------------------------------------------------------------

void TScaleProps::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TScaleProps*>(&Source);
  // A source of another class is left to the base class.
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  dateFormat_->Assign(*s->dateFormat_);
  // The font's copy reports through the own handler, so a bound chart
  // resynchronises here; it still finds this object's own range then.
  font_.Assign(s->font_);
  // An x axis stays an x axis: only a source of the same orientation
  // decides the side.
  const TScaleType scaleType =
      s->Vertical() == Vertical() ? s->settings_.ScaleType : settings_.ScaleType;
  // The struct copy also overwrites the side, so the side was worked out beforehand and is put
  // back next. An sctXB target keeps sctXB when the source is sctYL, but becomes sctXT when the
  // source is sctXT.
  settings_ = s->settings_;
  settings_.ScaleType = scaleType;
  minRange_ = s->minRange_;
  scalePos_ = s->scalePos_;
  visible_ = s->visible_;
  // A bound object keeps reporting to its own chart and does not pick up a foreign handler.
  if (!Bound()) OnChange = s->OnChange;
  // Has to follow the label's Assign above, which left the source's handler in the own label.
  BindParts();
}

namespace {

// Whether a scale placed at p shows these settings already: the chart copies
// every axis into its scale at every paint, and the scale's setters would
// rebuild its transform half a dozen times for nothing.
bool ShowsAlready(const TScale& Scale, const TScalePlacement& p, const TScaleSettings& settings, bool visible,
                  const TFont& font, const TDTLabel& dateFormat) {
  // The scale keeps MinTicks in the form StoredMinTicks gives it. Comparing the raw number could
  // report a difference at each paint and defeat the shortcut.
  TScaleSettings stored = settings;
  stored.MinTicks = StoredMinTicks(settings.MinTicks);
  const bool vertical = settings.Vertical();
  // Start and end run along the axis and base lies across it. This mapping has to match the
  // margins CopyToScale writes, or the comparison looks at the wrong sides.
  const int32_t start = vertical ? Scale.MarginTop() : Scale.MarginLeft();
  const int32_t end = vertical ? Scale.MarginBottom() : Scale.MarginRight();
  const int32_t base = settings.ScaleType == sctYL   ? Scale.MarginLeft()
                       : settings.ScaleType == sctYR ? Scale.MarginRight()
                       : settings.ScaleType == sctXB ? Scale.MarginBottom()
                                                     : Scale.MarginTop();
  // A setting that CopyToScale writes but this test leaves out would not reach the scale when it
  // alone changes.
  return Scale.Settings() == stored && Scale.Width() == p.Width && Scale.Height() == p.Height &&
         start == p.MarginStart && end == p.MarginEnd && base == p.MarginBase && Scale.Visible() == visible &&
         Scale.Font().SameAs(font) && Scale.DateFormat().SameAs(dateFormat);
}

}  // namespace

void TScaleProps::CopyToScale(TScale& Scale, const TChartGeometry& Geometry) const {
  const TScalePlacement p = Geometry.ScalePlacement(settings_.ScaleType, scalePos_);
  if (ShowsAlready(Scale, p, settings_, visible_, font_, *dateFormat_)) return;
  Scale.SetScaleType(settings_.ScaleType);
  if (Scale.Width() != p.Width || Scale.Height() != p.Height)
    Scale.SetBounds(Scale.Left(), Scale.Top(), p.Width, p.Height);
  if (Vertical()) {
    Scale.SetMarginTop(p.MarginStart);
    Scale.SetMarginBottom(p.MarginEnd);
    if (settings_.ScaleType == sctYL)
      Scale.SetMarginLeft(p.MarginBase);
    else Scale.SetMarginRight(p.MarginBase);
  } else {
    Scale.SetMarginLeft(p.MarginStart);
    Scale.SetMarginRight(p.MarginEnd);
    if (settings_.ScaleType == sctXB)
      Scale.SetMarginBottom(p.MarginBase);
    else Scale.SetMarginTop(p.MarginBase);
  }
  Scale.SetRange(settings_.RangeLow, settings_.RangeHigh);
  Scale.SetVisible(visible_);
  Scale.SetCaption(settings_.Caption);
  Scale.SetCaptionPosX(settings_.CaptionPosX);
  Scale.SetCaptionPosY(settings_.CaptionPosY);
  Scale.SetCaptionAlignment(settings_.CaptionAlignment);
  Scale.SetCaptionAnchor(settings_.CaptionAnchor);
  Scale.SetColorScale(settings_.ColorScale);
  Scale.SetDecPlaces(settings_.DecPlaces);
  Scale.SetLogarithmic(settings_.Logarithmic);
  Scale.SetLabelType(settings_.LabelType);
  Scale.SetShortTicks(settings_.ShortTicks);
  Scale.SetMinTicks(settings_.MinTicks);
  Scale.SetScaleInscript(settings_.ScaleInscript);
  Scale.SetUserTickText(settings_.UserTickText);
  Scale.SetFont(font_);
  Scale.Font().SetColor(font_.Color());
  // Going field by field leaves the scale label's own OnChange in place; Assign would replace it
  // with this object's handler.
  TDTLabel& f = Scale.DateFormat();
  const TDTLabel& g = *dateFormat_;
  if (f.TimeFormat() != g.TimeFormat()) f.SetTimeFormat(g.TimeFormat());
  f.SetDateSeparator(g.DateSeparator());
  f.SetTimeSeparator(g.TimeSeparator());
  f.SetYearLength(g.YearLength());
  f.SetMonthName(g.MonthName());
  f.SetDateForTime(g.DateForTime());
  if (f.DateOrder() != g.DateOrder()) f.SetDateOrder(g.DateOrder());
}

// Built on the first call and shared from then on. Derived classes override this because their
// constructors choose different sides, so each needs a reference of its own class.
const TScaleProps& TScaleProps::Fresh() const {
  static const TScaleProps fresh;
  return fresh;
}

const TScaleProps& TScalePropsHoriz::Fresh() const {
  static const TScalePropsHoriz fresh;
  return fresh;
}

const TScaleProps& TScalePropsVert::Fresh() const {
  static const TScalePropsVert fresh;
  return fresh;
}

// --- Published properties ------------------------------------------------------

namespace {

// Stored when the value differs from the one the object had when its chart
// built it: axes of different layers start with different colours, sides
// and distances, so one declared default per property cannot serve.
template <class C, class G>
auto Differs(G get) {
  return [get](C& c) {
    // The cast is unchecked, so a reference given to SetStorageReference must be of class C; Fresh
    // meets this through its overrides.
    return !(std::invoke(get, c) == std::invoke(get, static_cast<const C&>(c.StorageReference())));
  };
}

// Covers the seven fields CopyToScale writes and leaves the handler out.
bool SameDateFormat(const TDTLabel& a, const TDTLabel& b) {
  return a.TimeFormat() == b.TimeFormat() && a.DateSeparator() == b.DateSeparator() &&
         a.TimeSeparator() == b.TimeSeparator() && a.YearLength() == b.YearLength() &&
         a.MonthName() == b.MonthName() && a.DateOrder() == b.DateOrder() &&
         a.DateForTime() == b.DateForTime();
}

// C is the concrete class, so the three classes share one list. Each StoredIf belongs to the
// property just before it. DateFormat and Font have no setter here: edits to them report through
// the handlers from BindParts.
template <class C>
TClassBuilder<C, TPersistent>& PublishCommon(TClassBuilder<C, TPersistent>& b) {
  return b.String("Caption", &C::Caption, &C::SetCaption).StoredIf(Differs<C>(&C::Caption))
      .Integer("CaptionPosX", &C::CaptionPosX, &C::SetCaptionPosX).StoredIf(Differs<C>(&C::CaptionPosX))
      .Integer("CaptionPosY", &C::CaptionPosY, &C::SetCaptionPosY).StoredIf(Differs<C>(&C::CaptionPosY))
      .Enum("CaptionAlignment", &C::CaptionAlignment, &C::SetCaptionAlignment)
      .StoredIf(Differs<C>(&C::CaptionAlignment))
      .Enum("CaptionAnchor", &C::CaptionAnchor, &C::SetCaptionAnchor).StoredIf(Differs<C>(&C::CaptionAnchor))
      .Color("ColorScale", &C::ColorScale, &C::SetColorScale).StoredIf(Differs<C>(&C::ColorScale))
      .Object("DateFormat", [](C& c) -> TDTLabel& { return c.DateFormat(); })
      .StoredIf([](C& c) { return !SameDateFormat(c.DateFormat(), c.StorageReference().DateFormat()); })
      .Integer("DecPlaces", &C::DecPlaces, &C::SetDecPlaces).StoredIf(Differs<C>(&C::DecPlaces))
      .Object("Font", [](C& c) -> TFont& { return c.Font(); }, &FontClassInfo())
      .StoredIf([](C& c) { return !c.Font().SameAs(c.StorageReference().Font()); })
      // Before the range: a form stores Logarithmic first, and reading it
      // while the chart loads is unchecked.
      .Boolean("Logarithmic", &C::Logarithmic, &C::SetLogarithmic).StoredIf(Differs<C>(&C::Logarithmic))
      .Enum("LabelType", &C::LabelType, &C::SetLabelType).StoredIf(Differs<C>(&C::LabelType))
      .Integer("MinTicks", &C::MinTicks, &C::SetMinTicks).StoredIf(Differs<C>(&C::MinTicks))
      .Float("MinRange", &C::MinRange, &C::SetMinRange).StoredIf(Differs<C>(&C::MinRange))
      .Enum("MouseAction", &C::MouseAction, &C::SetMouseAction).StoredIf(Differs<C>(&C::MouseAction))
      .Float("RangeLow", &C::RangeLow, &C::SetRangeLow).StoredIf(Differs<C>(&C::RangeLow))
      .Float("RangeHigh", &C::RangeHigh, &C::SetRangeHigh).StoredIf(Differs<C>(&C::RangeHigh))
      .Boolean("ShortTicks", &C::ShortTicks, &C::SetShortTicks).StoredIf(Differs<C>(&C::ShortTicks))
      .String("ScaleInscript", &C::ScaleInscript, &C::SetScaleInscript).StoredIf(Differs<C>(&C::ScaleInscript))
      .Integer("ScalePos", &C::ScalePos, &C::SetScalePos).StoredIf(Differs<C>(&C::ScalePos))
      .String("UserTickText", &C::UserTickText, &C::SetUserTickText).StoredIf(Differs<C>(&C::UserTickText))
      .Boolean("Visible", &C::Visible, &C::SetVisible).StoredIf(Differs<C>(&C::Visible))
      .Event("OnChange", [](C& c) -> TNotifyEvent& { return c.OnChange; });
}

}  // namespace

const TClassInfo& TScaleProps::StaticClassInfo() {
  static const TClassInfo info = [] {
    // A named builder is needed because PublishCommon takes it by non-const reference.
    TClassBuilder<TScaleProps, TPersistent> b("TScaleProps");
    return PublishCommon(b).Build();
  }();
  return info;
}

const TClassInfo& TScalePropsHoriz::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The parent is given as TPersistent and not TScaleProps, as PublishCommon already adds the
    // shared properties for this class.
    TClassBuilder<TScalePropsHoriz, TPersistent> b("TScalePropsHoriz");
    return PublishCommon(b)
        .Enum("ScaleLocation", &TScalePropsHoriz::ScaleLocation, &TScalePropsHoriz::SetScaleLocation)
        .StoredIf(Differs<TScalePropsHoriz>(&TScalePropsHoriz::ScaleLocation))
        .Build();
  }();
  return info;
}

const TClassInfo& TScalePropsVert::StaticClassInfo() {
  static const TClassInfo info = [] {
    // ScaleLocation is the published form of the side: a fresh vertical axis is sctYR and reads
    // slLeft, so without a chart's reference only slRight is stored.
    TClassBuilder<TScalePropsVert, TPersistent> b("TScalePropsVert");
    return PublishCommon(b)
        .Enum("ScaleLocation", &TScalePropsVert::ScaleLocation, &TScalePropsVert::SetScaleLocation)
        .StoredIf(Differs<TScalePropsVert>(&TScalePropsVert::ScaleLocation))
        .Build();
  }();
  return info;
}

}  // namespace zelk
