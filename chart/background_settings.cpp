/*
 * Keeps the settings of a chart's background picture and reports changes to them. A setter stores
 * through StoreSetting and, if that reports a change, calls Changed, which tells the owner or,
 * when Notify returns false, fires OnChange. While includePath_ is false, name_ is held without
 * its directory part, so SetName and SetIncludePath both use FileNamePart. Assign copies the
 * fields directly and announces nothing.
 */
#include "chart/background_settings.h"

#include <cmath>

#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

// Cuts after the last slash, backslash or colon on every platform: "C:\pics\a.bmp" and "C:a.bmp"
// both give "a.bmp". A path ending in a separator gives an empty string.
std::string FileNamePart(const std::string& Path) {
  const size_t cut = Path.find_last_of("/\\:");
  return cut == std::string::npos ? Path : Path.substr(cut + 1);
}

void TBakGndImg::Changed() {
  if (!owner_.Notify()) Fire(OnChange, this);
}

void TBakGndImg::SetName(const std::string& v) {
  if (StoreSetting(name_, includePath_ ? v : FileNamePart(v))) Changed();
}

void TBakGndImg::SetIncludePath(bool v) {
  bool changed = StoreSetting(includePath_, v);
  // The dropped path is gone for good: setting the flag again does not restore it. Both stores
  // share one Changed call.
  if (!v) changed |= StoreSetting(name_, FileNamePart(name_));
  if (changed) Changed();
}

void TBakGndImg::SetFillMode(TBkgFill v) { if (StoreSetting(fillMode_, v)) Changed(); }
void TBakGndImg::SetAreaMode(TBGAreaMode v) { if (StoreSetting(areaMode_, v)) Changed(); }
void TBakGndImg::SetAreaColor(TColor v) { if (StoreSetting(areaColor_, v)) Changed(); }
// For all four edges, NaN and infinities are ignored and the old value stays.
void TBakGndImg::SetAreaLeft(double v) { if (std::isfinite(v) && StoreSetting(areaLeft_, v)) Changed(); }
void TBakGndImg::SetAreaRight(double v) { if (std::isfinite(v) && StoreSetting(areaRight_, v)) Changed(); }
void TBakGndImg::SetAreaTop(double v) { if (std::isfinite(v) && StoreSetting(areaTop_, v)) Changed(); }
void TBakGndImg::SetAreaBottom(double v) { if (std::isfinite(v) && StoreSetting(areaBottom_, v)) Changed(); }

void TBakGndImg::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TBakGndImg*>(&Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  name_ = s->name_;
  includePath_ = s->includePath_;
  fillMode_ = s->fillMode_;
  areaMode_ = s->areaMode_;
  areaColor_ = s->areaColor_;
  areaLeft_ = s->areaLeft_;
  areaRight_ = s->areaRight_;
  areaTop_ = s->areaTop_;
  areaBottom_ = s->areaBottom_;
  // A bound object keeps its own handler; only an unbound one takes the source's.
  if (!owner_.Bound()) OnChange = s->OnChange;
}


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
