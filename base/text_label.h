// Text labels: annotation texts placed on a chart in pixels or in world
// coordinates of a layer, with an optional box, border, underline or
// shadow. TCustomTextLabel holds the settings; TTextLabel publishes them.
// Drawing and dragging belong to the chart.
#pragma once

#include <cstdint>
#include <string>

#include "base/enums.h"
#include "base/owner_binding.h"
#include "platform/model/persistent.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TCustomTextLabel : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TCustomTextLabel)
  TCustomTextLabel();
  TCustomTextLabel(const TCustomTextLabel&) = delete;
  TCustomTextLabel& operator=(const TCustomTextLabel&) = delete;
  ~TCustomTextLabel() override;

  double PosX() const { return posX_; }
  void SetPosX(double v);  // non-finite values are ignored
  double PosY() const { return posY_; }
  void SetPosY(double v);
  // Values outside 1..16 are ignored.
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t v);
  int32_t ShadowDx() const { return shadowDx_; }
  void SetShadowDx(int32_t v);
  int32_t ShadowDy() const { return shadowDy_; }
  void SetShadowDy(int32_t v);
  TColor ColorShadow() const { return colorShadow_; }
  void SetColorShadow(TColor v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
  void SetVerticalAlignment(TVerticalAlignment v);
  TTxtLblAttachMode AttachToData() const { return attachToData_; }
  void SetAttachToData(TTxtLblAttachMode v);
  TColor ColorBkg() const { return colorBkg_; }
  void SetColorBkg(TColor v);
  TColor ColorBorder() const { return colorBorder_; }
  void SetColorBorder(TColor v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& v);
  // Control characters other than the line feed become spaces; a line feed
  // starts a new line.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  TTxtLblMode Mode() const { return mode_; }
  void SetMode(TTxtLblMode v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  TNotifyEvent OnChange;
  // A chart binds its own labels: they then always report to it.
  void BindOwner(std::weak_ptr<void> Alive, std::function<void()> Changed) { owner_.Bind(std::move(Alive), std::move(Changed)); }

  // Copies every setting and the font's attributes; an unbound target also
  // takes the source's OnChange handler. Fires nothing.
  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

 private:
  void Changed();

  double posX_ = 100.0;
  double posY_ = 10.0;
  int32_t layer_ = 1;
  int32_t shadowDx_ = 0;
  int32_t shadowDy_ = 0;
  TColor colorShadow_ = 8421504;
  TAlignment alignment_ = taCenter;
  TVerticalAlignment verticalAlignment_ = vaBottom;
  TTxtLblAttachMode attachToData_ = tlamNone;
  TColor colorBkg_ = 12632256;
  TColor colorBorder_ = clBlack;
  bool transparent_ = false;
  TFont font_;
  std::string caption_;
  TTxtLblMode mode_ = tlsimple;
  bool visible_ = true;
  TOwnerBinding owner_;
  // The font's handler reaches this label only while it lives.
  std::shared_ptr<TCustomTextLabel*> aliveToken_;
};

class TTextLabel : public TCustomTextLabel {
 public:
  ZELK_DECLARE_CLASS(TTextLabel)
  TTextLabel() = default;
};

}  // namespace zelk
