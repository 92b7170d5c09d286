// The published properties of TScale, in declaration order, with the
// defaults the constructor sets; the writer stores what differs from them.
#include "platform/model/properties.h"
#include "scale/scale.h"

namespace zelk {

namespace {

TClassInfo BuildScaleClassInfo() {
  TClassInfo info =
      TClassBuilder<TScale, TCustomControl>("TScale")
          .Publish({"Align", "Anchors", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
                    "ShowHint", "Visible", "OnClick", "OnDblClick", "OnMouseMove",
                    "OnMouseDown", "OnMouseUp", "OnContextPopup"})
          .Enum("ScaleType", &TScale::ScaleType, &TScale::SetScaleType, sctXB)
          .Float("RangeLow", &TScale::RangeLow, &TScale::SetRangeLow, 0.0L)
          .Float("RangeHigh", &TScale::RangeHigh, &TScale::SetRangeHigh, 100.0L)
          .Boolean("Logarithmic", &TScale::Logarithmic, &TScale::SetLogarithmic, false)
          .Integer("MinTicks", &TScale::MinTicks, &TScale::SetMinTicks, 3)
          .Boolean("ShortTicks", &TScale::ShortTicks, &TScale::SetShortTicks, true)
          .Integer("DecPlaces", &TScale::DecPlaces, &TScale::SetDecPlaces, -2)
          .Enum("LabelType", &TScale::LabelType, &TScale::SetLabelType, ftNum)
          .Object("DateFormat", [](TScale& s) -> TDTLabel& { return s.DateFormat(); })
          .String("UserTickText", &TScale::UserTickText, &TScale::SetUserTickText, "")
          .String("ScaleInscript", &TScale::ScaleInscript, &TScale::SetScaleInscript, "")
          .String("Caption", &TScale::Caption, &TScale::SetCaption, "")
          .Integer("CaptionPosX", &TScale::CaptionPosX, &TScale::SetCaptionPosX, 4)
          .Integer("CaptionPosY", &TScale::CaptionPosY, &TScale::SetCaptionPosY, 4)
          .Enum("CaptionAlignment", &TScale::CaptionAlignment, &TScale::SetCaptionAlignment,
                taCenter)
          .Enum("CaptionAnchor", &TScale::CaptionAnchor, &TScale::SetCaptionAnchor, uaSclTopLft)
          .Integer("MarginTop", &TScale::MarginTop, &TScale::SetMarginTop, 20)
          .Integer("MarginBottom", &TScale::MarginBottom, &TScale::SetMarginBottom, 20)
          .Integer("MarginLeft", &TScale::MarginLeft, &TScale::SetMarginLeft, 20)
          .Integer("MarginRight", &TScale::MarginRight, &TScale::SetMarginRight, 20)
          .Boolean("ShowBaseLine", &TScale::ShowBaseLine, &TScale::SetShowBaseLine, true)
          .Boolean("Transparent", &TScale::Transparent, &TScale::SetTransparent, false)
          .Color("ColorScale", &TScale::ColorScale, &TScale::SetColorScale, clBlack)
          .Color("ColorBackGnd", &TScale::ColorBackGnd, &TScale::SetColorBackGnd, clBtnFace)
          .Enum("ColorScheme", &TScale::ColorScheme, &TScale::SetColorScheme, csBWG)
          .Enum("FrameStyle", &TScale::FrameStyle, &TScale::SetFrameStyle, fsLowered)
          .Enum("MouseAction", &TScale::MouseAction, &TScale::SetMouseAction, maNone)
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

const TClassInfo& TScale::StaticClassInfo() {
  static const TClassInfo info = BuildScaleClassInfo();
  return info;
}

}  // namespace zelk
