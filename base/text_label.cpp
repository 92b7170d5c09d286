/*
 * Holds the settings of a chart text label and reports each accepted edit to whoever should hear
 * of it. Setters write their field, some through a filter, and then reach Changed(), which picks
 * the bound owner or, for an unbound label, the public OnChange. Edits made directly on the font
 * take the same route through a handler installed by the constructor. Assign bypasses the setters
 * and stays silent, so a caller that wants a repaint or an update must trigger it itself. The
 * class info at the end publishes the settings as named properties.
 */
#include "base/text_label.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/model/controls.h"
#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

TCustomTextLabel::TCustomTextLabel() : aliveToken_(std::make_shared<TCustomTextLabel*>(this)) {
  // The handler captures a weak reference. A captured shared one would keep the token alive after
  // the destructor resets it, and lock() would then yield a pointer to a destroyed label.
  std::weak_ptr<TCustomTextLabel*> token = aliveToken_;
  font_.OnChange = [token] {
    if (auto self = token.lock()) (*self)->Changed();
  };
}

TCustomTextLabel::~TCustomTextLabel() {
  // Expires the token first, so a copy of the font's handler held elsewhere finds nothing to call.
  aliveToken_.reset();
  font_.OnChange = nullptr;
}

// A bound label never falls back to OnChange, even once its owner is gone: Notify still returns
// true then, having called nobody.
void TCustomTextLabel::Changed() {
  if (!owner_.Notify()) Fire(OnChange, this);
}

// Setters store and notify without comparing with the value there. A
// non-finite position is ignored, and so is a layer outside 1..16.
namespace {
// An empty result makes the write a no-op without notification: 0 and 17 are dropped, 1 and 16
// pass.
const auto InLayerRange = [](int32_t v) -> std::optional<int32_t> {
  if (v < 1 || v > 16) return std::nullopt;
  return v;
};
}  // namespace

void TCustomTextLabel::SetPosX(double v) {
  WriteSetting(posX_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetPosY(double v) {
  WriteSetting(posY_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetLayer(int32_t v) {
  WriteSetting(layer_, v, InLayerRange, TOnWrite::Always, [this] { Changed(); });
}
// No filter here, so negative offsets are stored as given.
void TCustomTextLabel::SetShadowDx(int32_t v) {
  WriteSetting(shadowDx_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetShadowDy(int32_t v) {
  WriteSetting(shadowDy_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetColorShadow(TColor v) {
  WriteSetting(colorShadow_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetAlignment(TAlignment v) {
  WriteSetting(alignment_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetVerticalAlignment(TVerticalAlignment v) {
  WriteSetting(verticalAlignment_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetAttachToData(TTxtLblAttachMode v) {
  WriteSetting(attachToData_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetColorBkg(TColor v) {
  WriteSetting(colorBkg_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetColorBorder(TColor v) {
  WriteSetting(colorBorder_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetTransparent(bool v) {
  WriteSetting(transparent_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetMode(TTxtLblMode v) {
  WriteSetting(mode_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCustomTextLabel::SetVisible(bool v) {
  WriteSetting(visible_, v, TOnWrite::Always, [this] { Changed(); });
}

// Passing the label's own font does nothing and reports nothing. Calling Changed() here as well
// would report one edit twice.
void TCustomTextLabel::SetFont(const TFont& v) {
  if (&v != &font_) font_.Assign(v);  // the font's handler reports a change
}

void TCustomTextLabel::SetCaption(const std::string& v) {
  std::string s = v;
  // The unsigned cast matters where char is signed: the UTF-8 byte 0xC3 would read as -61, fall
  // below 32 and be blanked. A tab becomes a space, and CR LF becomes a space followed by a line
  // feed.
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < 32 && ch != '\n') ch = ' ';
  caption_ = std::move(s);
  Changed();
}

// Any label class is accepted as source, since the cast is to the common base. Fields are copied
// without filtering because the source's own setters already applied it. The owner binding is not
// copied, so a copy of a chart's label does not start reporting to that chart.
void TCustomTextLabel::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TCustomTextLabel*>(&Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  posX_ = s->posX_;
  posY_ = s->posY_;
  layer_ = s->layer_;
  shadowDx_ = s->shadowDx_;
  shadowDy_ = s->shadowDy_;
  colorShadow_ = s->colorShadow_;
  alignment_ = s->alignment_;
  verticalAlignment_ = s->verticalAlignment_;
  attachToData_ = s->attachToData_;
  colorBkg_ = s->colorBkg_;
  colorBorder_ = s->colorBorder_;
  transparent_ = s->transparent_;
  {
    // Copying the font must not report: Assign fires nothing.
    auto handler = std::move(font_.OnChange);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    font_.OnChange = nullptr;
    font_.Assign(s->font_);
    // Puts this label's own handler back; without it later font edits would no longer reach
    // Changed().
    font_.OnChange = std::move(handler);
  }
  caption_ = s->caption_;
  mode_ = s->mode_;
  visible_ = s->visible_;
  if (!owner_.Bound()) OnChange = s->OnChange;
}


const TClassInfo& TCustomTextLabel::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomTextLabel, TPersistent>("TCustomTextLabel").Build();
  return info;
}

// These defaults differ from the values a newly constructed label holds: PosX is 0 here but starts
// at 100, and Visible is false here but starts true. Changing one side does not change the other.
const TClassInfo& TTextLabel::StaticClassInfo() {
  // Defaults are those a chart gives its labels, whose objects are what
  // forms store.
  using C = TTextLabel;
  static const TClassInfo info =
      TClassBuilder<C, TCustomTextLabel>("TTextLabel")
          .Float("PosX", &C::PosX, &C::SetPosX, 0.0L)
          .Float("PosY", &C::PosY, &C::SetPosY, 0.0L)
          .Integer("Layer", &C::Layer, &C::SetLayer, 1)
          .Integer("ShadowDx", &C::ShadowDx, &C::SetShadowDx, 3)
          .Integer("ShadowDy", &C::ShadowDy, &C::SetShadowDy, 3)
          .Color("ColorShadow", &C::ColorShadow, &C::SetColorShadow, 8421504)
          .Enum("Alignment", &C::Alignment, &C::SetAlignment, taCenter)
          .Enum("VerticalAlignment", &C::VerticalAlignment, &C::SetVerticalAlignment, vaBottom)
          .Enum("AttachToData", &C::AttachToData, &C::SetAttachToData, tlamBoth)
          .Color("ColorBkg", &C::ColorBkg, &C::SetColorBkg, clWhite)
          .Color("ColorBorder", &C::ColorBorder, &C::SetColorBorder, clBlack)
          .Boolean("Transparent", &C::Transparent, &C::SetTransparent, false)
          .Object("Font", [](C& c) -> TFont& { return c.Font(); }, &FontClassInfo())
          .String("Caption", &C::Caption, &C::SetCaption, "")
          .Enum("Mode", &C::Mode, &C::SetMode, tlOff)
          .Boolean("Visible", &C::Visible, &C::SetVisible, false)
          .Event("OnChange", [](C& c) -> TNotifyEvent& { return c.OnChange; })
          .Build();
  return info;
}

}  // namespace zelk
