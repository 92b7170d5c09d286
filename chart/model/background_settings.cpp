/*
 * Stores a chart background's settings and tells whoever depends on them when one is set. Each
 * setter writes its field and then goes through Changed, which notifies the bound owner first and
 * falls back to the OnChange event. Assign bypasses that path and writes the fields directly, so a
 * caller that needs a repaint after a copy has to ask for one itself.
 */
#include "chart/model/background_settings.h"

#include <cmath>

#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

std::string FileNamePart(const std::string& Path) {
  // "C:\img\a.bmp" gives "a.bmp" and "C:a.bmp" gives the same; a path that ends in a separator
  // gives an empty string.
  const size_t cut = Path.find_last_of("/\\:");
  return cut == std::string::npos ? Path : Path.substr(cut + 1);
}

void TBakGndImg::Changed() {
  // OnChange fires only when Notify returns false, so one change is never reported both ways.
  if (!owner_.Notify()) Fire(OnChange, this);
}

// Setters store and notify without comparing with the value there. A
// non-finite area edge is ignored.
void TBakGndImg::SetName(const std::string& v) {
  // The flag is consulted at the moment of writing, so switching IncludePath on later does not
  // bring back a directory already cut off.
  name_ = includePath_ ? v : FileNamePart(v);
  Changed();
}

void TBakGndImg::SetIncludePath(bool v) {
  includePath_ = v;
  if (!v) name_ = FileNamePart(name_);
  Changed();
}

void TBakGndImg::SetFillMode(TBkgFill v) {
  WriteSetting(fillMode_, v, TOnWrite::Always, [this] { Changed(); });
}
void TBakGndImg::SetAreaMode(TBGAreaMode v) {
  WriteSetting(areaMode_, v, TOnWrite::Always, [this] { Changed(); });
}
void TBakGndImg::SetAreaColor(TColor v) {
  WriteSetting(areaColor_, v, TOnWrite::Always, [this] { Changed(); });
}
void TBakGndImg::SetAreaLeft(double v) {
  WriteSetting(areaLeft_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}
void TBakGndImg::SetAreaRight(double v) {
  WriteSetting(areaRight_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}
void TBakGndImg::SetAreaTop(double v) {
  WriteSetting(areaTop_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}
void TBakGndImg::SetAreaBottom(double v) {
  WriteSetting(areaBottom_, v, TFiniteOnly{}, TOnWrite::Always, [this] { Changed(); });
}

void TBakGndImg::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TBakGndImg*>(&Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  // Copied field by field because SetName would cut the source's path by this object's old flag,
  // and each setter would notify.
  name_ = s->name_;
  includePath_ = s->includePath_;
  fillMode_ = s->fillMode_;
  areaMode_ = s->areaMode_;
  areaColor_ = s->areaColor_;
  areaLeft_ = s->areaLeft_;
  areaRight_ = s->areaRight_;
  areaTop_ = s->areaTop_;
  areaBottom_ = s->areaBottom_;
  if (!owner_.Bound()) OnChange = s->OnChange;
}


// The defaults listed here repeat the member initialisers in the header, so change both together.
const TClassInfo& TBakGndImg::StaticClassInfo() {
  using C = TBakGndImg;
  // IncludePath before Name: a stored path survives reading only when the
  // flag is already set.
  static const TClassInfo info =
      TClassBuilder<C, TPersistent>("TBakGndImg")
          .Boolean("IncludePath", &C::IncludePath, &C::SetIncludePath, false)
          .String("Name", &C::Name, &C::SetName, "")
          .Enum("FillMode", &C::FillMode, &C::SetFillMode, bfStretch)
          .Enum("AreaMode", &C::AreaMode, &C::SetAreaMode, bamNone)
          .Color("AreaColor", &C::AreaColor, &C::SetAreaColor, 0xDDDDDD)
          .Float("AreaLeft", &C::AreaLeft, &C::SetAreaLeft, -1.0L)
          .Float("AreaRight", &C::AreaRight, &C::SetAreaRight, 1.0L)
          .Float("AreaTop", &C::AreaTop, &C::SetAreaTop, 1.0L)
          .Float("AreaBottom", &C::AreaBottom, &C::SetAreaBottom, -1.0L)
          .Build();
  return info;
}

}  // namespace zelk
