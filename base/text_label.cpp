#include "base/text_label.h"

#include <cmath>

#include "platform/model/controls.h"
#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

TCustomTextLabel::TCustomTextLabel() : aliveToken_(std::make_shared<TCustomTextLabel*>(this)) {
  std::weak_ptr<TCustomTextLabel*> token = aliveToken_;
  font_.OnChange = [token] {
    if (auto self = token.lock()) (*self)->Changed();
  };
}

TCustomTextLabel::~TCustomTextLabel() {
  aliveToken_.reset();
  font_.OnChange = nullptr;
}

void TCustomTextLabel::Changed() {
  if (!owner_.Notify()) Fire(OnChange, this);
}

// Setters: validate, store if changed, notify.
void TCustomTextLabel::SetPosX(double v) { if (std::isfinite(v) && StoreSetting(posX_, v)) Changed(); }
void TCustomTextLabel::SetPosY(double v) { if (std::isfinite(v) && StoreSetting(posY_, v)) Changed(); }
void TCustomTextLabel::SetLayer(int32_t v) { if (v >= 1 && v <= 16 && StoreSetting(layer_, v)) Changed(); }
void TCustomTextLabel::SetShadowDx(int32_t v) { if (StoreSetting(shadowDx_, v)) Changed(); }
void TCustomTextLabel::SetShadowDy(int32_t v) { if (StoreSetting(shadowDy_, v)) Changed(); }
void TCustomTextLabel::SetColorShadow(TColor v) { if (StoreSetting(colorShadow_, v)) Changed(); }
void TCustomTextLabel::SetAlignment(TAlignment v) { if (StoreSetting(alignment_, v)) Changed(); }
void TCustomTextLabel::SetVerticalAlignment(TVerticalAlignment v) { if (StoreSetting(verticalAlignment_, v)) Changed(); }
void TCustomTextLabel::SetAttachToData(TTxtLblAttachMode v) { if (StoreSetting(attachToData_, v)) Changed(); }
void TCustomTextLabel::SetColorBkg(TColor v) { if (StoreSetting(colorBkg_, v)) Changed(); }
void TCustomTextLabel::SetColorBorder(TColor v) { if (StoreSetting(colorBorder_, v)) Changed(); }
void TCustomTextLabel::SetTransparent(bool v) { if (StoreSetting(transparent_, v)) Changed(); }
void TCustomTextLabel::SetMode(TTxtLblMode v) { if (StoreSetting(mode_, v)) Changed(); }
void TCustomTextLabel::SetVisible(bool v) { if (StoreSetting(visible_, v)) Changed(); }

void TCustomTextLabel::SetFont(const TFont& v) {
  if (&v != &font_) font_.Assign(v);  // the font's handler reports a change
}

void TCustomTextLabel::SetCaption(const std::string& v) {
  std::string s = v;
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < 32 && ch != '\n') ch = ' ';
  if (StoreSetting(caption_, s)) Changed();
}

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
    font_.OnChange = nullptr;
    font_.Assign(s->font_);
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
