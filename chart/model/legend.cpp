/*
 * Holds the legend's settings and entries and reports changes through one private method, which
 * turns to the bound owner first and falls back to OnChange. Setters pass that method to
 * WriteSetting as the action for a changed value, while edits of the font arrive through the
 * font's own change handler. Assign goes past the setters and copies the fields silently.
 */
#include "chart/model/legend.h"

#include <algorithm>

#include "platform/model/controls.h"
#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

// The font's handler holds only a weak reference to the token, so a copy of it that runs after the
// legend is gone does nothing. The token stores this, which stays valid because a legend can be
// neither copied nor moved.
TLegend::TLegend() : aliveToken_(std::make_shared<TLegend*>(this)) {
  std::weak_ptr<TLegend*> token = aliveToken_;
  font_.OnChange = [token] {
    if (auto self = token.lock()) (*self)->Changed();
  };
}

TLegend::~TLegend() {
  // Dropped first, so a font notification during the rest of the destruction no longer reaches the
  // legend.
  aliveToken_.reset();
  font_.OnChange = nullptr;
}

void TLegend::Changed() {
  // OnChange fires only when Notify returns false, so a change is not reported twice.
  if (!owner_.Notify()) Fire(OnChange, this);
}

namespace {
// Sizes: nothing below 0, and nothing that could overflow a layout sum.
constexpr int32_t kLargestSize = 1 << 20;
}  // namespace

void TLegend::SetVisible(bool v) {
  WriteSetting(visible_, v, TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetPlacement(TLegendPlacement v) {
  // An ordinal past the last placement is ignored and the current one stays. The type is unsigned,
  // so no lower check is needed; a placement appended after lpFree needs this bound moved along.
  if (v > lpFree) return;
  WriteSetting(placement_, v, TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetSpacing(int32_t v) {
  WriteSetting(spacing_, v, Clamped(0, kLargestSize), TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetLeft(int32_t v) {
  WriteSetting(left_, v, Clamped(-kLargestSize, kLargestSize), TOnWrite::IfChanged,
               [this] { Changed(); });
}
void TLegend::SetTop(int32_t v) {
  WriteSetting(top_, v, Clamped(-kLargestSize, kLargestSize), TOnWrite::IfChanged,
               [this] { Changed(); });
}
void TLegend::SetDraggable(bool v) {
  WriteSetting(draggable_, v, TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetFrame(bool v) {
  WriteSetting(frame_, v, TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetFrameColor(TColor v) {
  WriteSetting(frameColor_, v, TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetColor(TColor v) {
  WriteSetting(color_, v, TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetTransparent(bool v) {
  WriteSetting(transparent_, v, TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetEntrySpacing(int32_t v) {
  WriteSetting(entrySpacing_, v, Clamped(0, kLargestSize), TOnWrite::IfChanged,
               [this] { Changed(); });
}
void TLegend::SetMaxWidth(int32_t v) {
  WriteSetting(maxWidth_, v, Clamped(0, kLargestSize), TOnWrite::IfChanged, [this] { Changed(); });
}
void TLegend::SetFont(const TFont& v) {
  if (&v != &font_) font_.Assign(v);  // the font's handler reports a change
}

void TLegend::AddEntry(const TLegendEntry& Entry) {
  // Equal entries are kept side by side, and each call reports a change of its own.
  entries_.push_back(Entry);
  Changed();
}

void TLegend::ClearEntries() {
  // Clearing an empty list reports nothing.
  if (entries_.empty()) return;
  entries_.clear();
  Changed();
}

void TLegend::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TLegend*>(&Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  // Written to the fields directly, because the setters would report each one; the values were
  // already limited by the source's setters.
  visible_ = s->visible_;
  placement_ = s->placement_;
  spacing_ = s->spacing_;
  left_ = s->left_;
  top_ = s->top_;
  draggable_ = s->draggable_;
  frame_ = s->frame_;
  frameColor_ = s->frameColor_;
  color_ = s->color_;
  transparent_ = s->transparent_;
  entrySpacing_ = s->entrySpacing_;
  maxWidth_ = s->maxWidth_;
  entries_ = s->entries_;
  // The font's own handler stays: it reports to this legend.
  auto handler = std::move(font_.OnChange);
  font_.Assign(s->font_);
  // Put back only after the copy, so that later edits of the font reach this legend again.
  font_.OnChange = std::move(handler);
  if (!owner_.Bound()) OnChange = s->OnChange;
}

const TClassInfo& TLegend::StaticClassInfo() {
  using C = TLegend;
  // The last argument of each plain property repeats the field's initial value in the class, such
  // as 8 for Spacing and 250 for MaxWidth; change both together.
  static const TClassInfo info =
      TClassBuilder<C, TPersistent>("TLegend")
          .Boolean("Visible", &C::Visible, &C::SetVisible, false)
          .Enum("Placement", &C::Placement, &C::SetPlacement, lpTopRight)
          .Integer("Spacing", &C::Spacing, &C::SetSpacing, 8)
          .Integer("Left", &C::Left, &C::SetLeft, 0)
          .Integer("Top", &C::Top, &C::SetTop, 0)
          .Boolean("Draggable", &C::Draggable, &C::SetDraggable, true)
          .Boolean("Frame", &C::Frame, &C::SetFrame, true)
          .Color("FrameColor", &C::FrameColor, &C::SetFrameColor, clBlack)
          .Color("Color", &C::Color, &C::SetColor, clWhite)
          .Boolean("Transparent", &C::Transparent, &C::SetTransparent, false)
          .Integer("EntrySpacing", &C::EntrySpacing, &C::SetEntrySpacing, 2)
          .Integer("MaxWidth", &C::MaxWidth, &C::SetMaxWidth, 250)
          .Object(
              "Font", [](C& c) -> TFont& { return c.Font(); }, &FontClassInfo())
          .Build();
  return info;
}

}  // namespace zelk
