// The published properties of TScale, in declaration order, with the
// defaults of the settings structs a new scale starts from; the writer
// stores what differs from them.
#include "platform/model/properties.h"
#include "scale/scale.h"

namespace zelk {

namespace {

// Builds the table through which a scale's properties are read and written by name: one builder
// chain ties each name to its accessors and, for plain values, to a default read from a settings
// struct. The finished table is then adjusted once, for NumTicks, and handed by value to
// StaticClassInfo, which keeps the one copy that callers see.
TClassInfo BuildScaleClassInfo() {
  // Default-constructed, so each default is the member initializer in scale_values.h: 3 for
  // MinTicks, -2 for DecPlaces. Changing an initializer there also changes which values count as
  // default here. Being static, the struct outlives the call, so references to its members stay
  // valid.
  static const TScaleSettings kScale;
  static const TScaleControlSettings kControl;
  // Not const, because the loop after Build still edits an entry. NumTicks gets a setter that does
  // nothing in the chain, and the loop, which finds the entry by its name, replaces that with
  // null. Rename the property in one place only and the empty setter stays, so a write would be
  // accepted and silently dropped. DateFormat has neither setter nor default: its lambda hands out
  // the scale's own object, which is changed in place.
  TClassInfo info =
      TClassBuilder<TScale, TCustomControl>("TScale")
          .Publish({"Align", "Anchors", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
                    "ShowHint", "Visible", "OnClick", "OnDblClick", "OnMouseMove", "OnMouseDown",
                    "OnMouseUp", "OnContextPopup"})
          .Enum("ScaleType", &TScale::ScaleType, &TScale::SetScaleType, kScale.ScaleType)
          .Float("RangeLow", &TScale::RangeLow, &TScale::SetRangeLow, kScale.RangeLow)
          .Float("RangeHigh", &TScale::RangeHigh, &TScale::SetRangeHigh, kScale.RangeHigh)
          .Boolean("Logarithmic", &TScale::Logarithmic, &TScale::SetLogarithmic, kScale.Logarithmic)
          .Integer("MinTicks", &TScale::MinTicks, &TScale::SetMinTicks, kScale.MinTicks)
          .Boolean("ShortTicks", &TScale::ShortTicks, &TScale::SetShortTicks, kScale.ShortTicks)
          .Integer("DecPlaces", &TScale::DecPlaces, &TScale::SetDecPlaces, kScale.DecPlaces)
          .Enum("LabelType", &TScale::LabelType, &TScale::SetLabelType, kScale.LabelType)
          .Object("DateFormat", [](TScale& s) -> TDTLabel& { return s.DateFormat(); })
          .String("UserTickText", &TScale::UserTickText, &TScale::SetUserTickText,
                  kScale.UserTickText)
          .String("ScaleInscript", &TScale::ScaleInscript, &TScale::SetScaleInscript,
                  kScale.ScaleInscript)
          .String("Caption", &TScale::Caption, &TScale::SetCaption, kScale.Caption)
          .Integer("CaptionPosX", &TScale::CaptionPosX, &TScale::SetCaptionPosX, kScale.CaptionPosX)
          .Integer("CaptionPosY", &TScale::CaptionPosY, &TScale::SetCaptionPosY, kScale.CaptionPosY)
          .Enum("CaptionAlignment", &TScale::CaptionAlignment, &TScale::SetCaptionAlignment,
                kScale.CaptionAlignment)
          .Enum("CaptionAnchor", &TScale::CaptionAnchor, &TScale::SetCaptionAnchor,
                kScale.CaptionAnchor)
          .Integer("MarginTop", &TScale::MarginTop, &TScale::SetMarginTop, kControl.MarginTop)
          .Integer("MarginBottom", &TScale::MarginBottom, &TScale::SetMarginBottom,
                   kControl.MarginBottom)
          .Integer("MarginLeft", &TScale::MarginLeft, &TScale::SetMarginLeft, kControl.MarginLeft)
          .Integer("MarginRight", &TScale::MarginRight, &TScale::SetMarginRight,
                   kControl.MarginRight)
          .Boolean("ShowBaseLine", &TScale::ShowBaseLine, &TScale::SetShowBaseLine,
                   kControl.ShowBaseLine)
          .Boolean("Transparent", &TScale::Transparent, &TScale::SetTransparent,
                   kControl.Transparent)
          .Color("ColorScale", &TScale::ColorScale, &TScale::SetColorScale, kScale.ColorScale)
          .Color("ColorBackGnd", &TScale::ColorBackGnd, &TScale::SetColorBackGnd,
                 kControl.ColorBackGnd)
          .Enum("ColorScheme", &TScale::ColorScheme, &TScale::SetColorScheme, kControl.ColorScheme)
          .Enum("FrameStyle", &TScale::FrameStyle, &TScale::SetFrameStyle, kControl.FrameStyle)
          .Enum("MouseAction", &TScale::MouseAction, &TScale::SetMouseAction, kControl.MouseAction)
          .Integer("NumTicks", &TScale::NumTicks, [](TScale&, int32_t) {})
          .Stored(false)
          .Event("OnZoomPan", &TScale::OnZoomPan)
          .Event("OnScaleTickDrawn", &TScale::OnScaleTickDrawn)
          .Event("OnBeforeTickLabel", &TScale::OnBeforeTickLabel)
          .Event("OnBeforeScaleRendered", &TScale::OnBeforeScaleRendered)
          .Event("OnAfterScaleRendered", &TScale::OnAfterScaleRendered)
          .Build();
  // NumTicks reports the last drawing; nothing may write it.
  for (TPropInfo& p : info.Properties)
    if (p.Name == "NumTicks") p.Setter = nullptr;
  return info;
}

}  // namespace

// Every call returns a reference to the same object, so callers may keep it or compare addresses.
const TClassInfo& TScale::StaticClassInfo() {
  // Built on the first call rather than at program start, so it does not depend on the
  // initialization order of other files' globals; the language runs the initializer once even when
  // threads race here. Const from then on, so any change to the table belongs in the builder.
  static const TClassInfo info = BuildScaleClassInfo();
  return info;
}

}  // namespace zelk
