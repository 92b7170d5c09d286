#include "base/crosshair.h"

#include <algorithm>
#include <cmath>

#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

void TCrossHair::Changed() {
  if (!owner_.Notify()) Fire(OnChange, this);
}

// Setters store and notify without comparing with the value there: a
// program that sets a crosshair hears of it every time. A non-finite
// position has no pixel and is ignored.
void TCrossHair::SetPosX(double v) {
  WriteSetting(posX_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}
void TCrossHair::SetPosY(double v) {
  WriteSetting(posY_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}
void TCrossHair::SetColor(TColor v) {
  WriteSetting(color_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCrossHair::SetMode(TCrossHMode v) {
  WriteSetting(mode_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCrossHair::SetLineType(TPenStyle v) {
  WriteSetting(lineType_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCrossHair::SetLineWid(int32_t v) {
  WriteSetting(lineWid_, v, TOnWrite::Always, [this] { Changed(); });
}
void TCrossHair::SetLayer(int32_t v) {
  WriteSetting(layer_, v, Clamped(1, 16), TOnWrite::Always, [this] { Changed(); });
}

void TCrossHair::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TCrossHair*>(&Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  posX_ = s->posX_;
  posY_ = s->posY_;
  color_ = s->color_;
  mode_ = s->mode_;
  lineType_ = s->lineType_;
  lineWid_ = s->lineWid_;
  layer_ = s->layer_;
  if (!owner_.Bound()) OnChange = s->OnChange;
}


const TClassInfo& TCrossHair::StaticClassInfo() {
  // Defaults are those of a chart's crosshairs, whose objects are what
  // forms store; the layer default differs per crosshair and is decided by
  // the chart.
  using C = TCrossHair;
  static const TClassInfo info =
      TClassBuilder<C, TPersistent>("TCrossHair")
          .Float("PosX", &C::PosX, &C::SetPosX, 0.0L)
          .Float("PosY", &C::PosY, &C::SetPosY, 0.0L)
          .Color("Color", &C::Color, &C::SetColor, clRed)
          .Enum("Mode", &C::Mode, &C::SetMode, chOff)
          .Enum("LineType", &C::LineType, &C::SetLineType, psDashDotDot)
          .Integer("LineWid", &C::LineWid, &C::SetLineWid, 1)
          .Integer("Layer", &C::Layer, &C::SetLayer)
          .StoredIf([](C& c) { return c.Layer() != c.HomeLayer(); })
          .Event("OnChange", [](C& c) -> TNotifyEvent& { return c.OnChange; })
          .Build();
  return info;
}

}  // namespace zelk
