// The chart's published properties: what form descriptions store and load.
#include "chart/ixgraph.h"
#include "platform/model/properties.h"

namespace zelk {

const TClassInfo& TCustomIxgraph::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomIxgraph, TCustomControl>("TCustomIxgraph").Build();
  return info;
}

const TClassInfo& TIxgraph::StaticClassInfo() {
  using C = TIxgraph;
  static const TClassInfo info =
      TClassBuilder<C, TCustomIxgraph>("TIxgraph")
          .Publish({"Align", "Anchors", "Constraints", "DragCursor", "DragKind", "DragMode", "Font",
                    "ParentFont", "PopupMenu", "ShowHint", "ParentShowHint", "Visible", "OnClick",
                    "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnStartDrag",
                    "OnMouseMove", "OnMouseDown", "OnMouseUp", "OnKeyDown", "OnKeyUp",
                    "OnKeyPress", "OnMouseWheel", "OnMouseWheelUp", "OnMouseWheelDown",
                    "OnCanResize", "OnResize", "OnMouseEnter", "OnMouseLeave"})
          .Integer("AllocSize", &C::AllocSize, &C::SetAllocSize, 1000)
          .Integer("MaxItemCount", &C::MaxItemCount, &C::SetMaxItemCount, 0)
          .Boolean("AutoRedraw", &C::AutoRedraw, &C::SetAutoRedraw, true)
          .Boolean("AvoidDuplicateMarks", &C::AvoidDuplicateMarks, &C::SetAvoidDuplicateMarks, false)
          .Integer("MinDupMarkDist", &C::MinDupMarkDist, &C::SetMinDupMarkDist, 1)
          .Color("DataColor", &C::DataColor, &C::SetDataColor, clBlack)
          .Enum("PenStyle", &C::PenStyle, &C::SetPenStyle, psSolid)
          .Integer("LineWidth", &C::LineWidth, &C::SetLineWidth, 1)
          .Color("FillColor", &C::FillColor, &C::SetFillColor, clSilver)
          .Integer("ClassDefault", &C::ClassDefault, &C::SetClassDefault, 0)
          .Object("TextFont", [](C& c) -> TFont& { return c.TextFont(); }, &FontClassInfo())
          .Set("TextFontStyle", &C::TextFontStyle, &C::SetTextFontStyle, TFontStyles{})
          .Enum("TextBkStyle", &C::TextBkStyle, &C::SetTextBkStyle, tbClear)
          // The same value as FillColor under the name text items know it by;
          // stored once, as FillColor.
          .Color("TextBkColor", &C::FillColor, &C::SetFillColor, clSilver).Stored(false)
          .Enum("TextAlignment", &C::TextAlignment, &C::SetTextAlignment, taCenter)
          .Color("ChartColor", &C::ChartColor, &C::SetChartColor, clWhite)
          .Color("ChartFrameColor", &C::ChartFrameColor, &C::SetChartFrameColor, clBlack)
          .Color("WindColor", &C::WindColor, &C::SetWindColor, clBtnFace)
          .Color("GridColor", &C::GridColor, &C::SetGridColor, clBlack)
          // Defaults are the values a new chart has (from its standard
          // layout), so a stored form holds exactly what differs from a new
          // chart and reads back to the same values.
          .Integer("MarginLeft", &C::MarginLeft, &C::SetMarginLeft, 50)
          .Integer("MarginRight", &C::MarginRight, &C::SetMarginRight, 20)
          .Integer("MarginTop", &C::MarginTop, &C::SetMarginTop, 20)
          .Integer("MarginBottom", &C::MarginBottom, &C::SetMarginBottom, 40)
          .Integer("LRim", &C::MarginLeft, &C::SetMarginLeft, 50).Stored(false)
          .Integer("RRim", &C::MarginRight, &C::SetMarginRight, 20).Stored(false)
          .Integer("TRim", &C::MarginTop, &C::SetMarginTop, 20).Stored(false)
          .Integer("BRim", &C::MarginBottom, &C::SetMarginBottom, 40).Stored(false)
          .Integer("ShadowWidth", &C::ShadowWidth, &C::SetShadowWidth, 0)
          .Color("ShadowColor", &C::ShadowColor, &C::SetShadowColor, clGrayText)
          .Color("ShadowBakColor", &C::ShadowBakColor, &C::SetShadowBakColor, clBtnFace)
          .Enum("ShadowStyle", &C::ShadowStyle, &C::SetShadowStyle, ssFlying)
          .String("Caption", &C::Caption, &C::SetCaption, "")
          .Integer("CaptionTrim", &C::CaptionTrim, &C::SetCaptionTrim, 100)
          .Integer("CaptionPosX", &C::CaptionPosX, &C::SetCaptionPosX, 0)
          .Integer("CaptionPosY", &C::CaptionPosY, &C::SetCaptionPosY, -16)
          .Enum("CaptionAlignment", &C::CaptionAlignment, &C::SetCaptionAlignment, taRightJustify)
          .Enum("CaptionAnchorHoriz", &C::CaptionAnchorHoriz, &C::SetCaptionAnchorHoriz, cahChartRight)
          .Enum("CaptionAnchorVert", &C::CaptionAnchorVert, &C::SetCaptionAnchorVert, cavChartTop)
          .Enum("GridStyle", &C::GridStyle, &C::SetGridStyle, gsNone)
          .Float("GridDx", &C::GridDx, &C::SetGridDx, 0.0L)
          .Float("GridDy", &C::GridDy, &C::SetGridDy, 0.0L)
          .Boolean("Isometric", &C::Isometric, &C::SetIsometric, false)
          .Object("BackGroundImg", [](C& c) -> TBakGndImg& { return c.BackGroundImg(); })
          .Object("Legend", [](C& c) -> TLegend& { return c.Legend(); })
          .Object("CrossHair1", [](C& c) -> TCrossHair& { return c.CrossHair(1); })
          .Object("CrossHair2", [](C& c) -> TCrossHair& { return c.CrossHair(2); })
          .Object("CrossHair3", [](C& c) -> TCrossHair& { return c.CrossHair(3); })
          .Object("CrossHair4", [](C& c) -> TCrossHair& { return c.CrossHair(4); })
          .Component("UseDataOf", &C::UseDataOf, &C::SetUseDataOf)
          .Enum("MouseAction", &C::MouseAction, &C::SetMouseAction, maNone)
          .Boolean("MouseCursorFixed", &C::MouseCursorFixed, &C::SetMouseCursorFixed, true)
          .Float("PanGridDx", &C::PanGridDx, &C::SetPanGridDx, 1.0L)
          .Float("PanGridDy", &C::PanGridDy, &C::SetPanGridDy, 1.0L)
          .Float("PanGridOffsX", &C::PanGridOffsX, &C::SetPanGridOffsX, 0.0L)
          .Float("PanGridOffsY", &C::PanGridOffsY, &C::SetPanGridOffsY, 0.0L)
          .Color("MouseTraceColor", &C::MouseTraceColor, &C::SetMouseTraceColor, clWhite)
          .Boolean("MouseTraceInvert", &C::MouseTraceInvert, &C::SetMouseTraceInvert, true)
          .Boolean("WheelZoom", &C::WheelZoom, &C::SetWheelZoom, true)
          .Float("WheelZoomStep", &C::WheelZoomStep, &C::SetWheelZoomStep, 1.25L)
          // Applying a layout sets margins and axes; those are what is stored.
          .Enum("StandardLayout", &C::StandardLayout, &C::SetStandardLayout, ixl_X1Bottom_Y1Left)
          .Stored(false)
          .Object("Scale1X", [](C& c) -> TScalePropsHoriz& { return c.ScalePropsX(1); })
          .Object("Scale1Y", [](C& c) -> TScalePropsVert& { return c.ScalePropsY(1); })
          .Object("Scale2X", [](C& c) -> TScalePropsHoriz& { return c.ScalePropsX(2); })
          .Object("Scale2Y", [](C& c) -> TScalePropsVert& { return c.ScalePropsY(2); })
          .Object("Scale3X", [](C& c) -> TScalePropsHoriz& { return c.ScalePropsX(3); })
          .Object("Scale3Y", [](C& c) -> TScalePropsVert& { return c.ScalePropsY(3); })
          .Object("Scale4X", [](C& c) -> TScalePropsHoriz& { return c.ScalePropsX(4); })
          .Object("Scale4Y", [](C& c) -> TScalePropsVert& { return c.ScalePropsY(4); })
          .Object("JointLayers", [](C& c) -> TJointLayers& { return c.JointLayers(); })
          .Event("OnScaleTickDrawn", &C::OnScaleTickDrawn)
          .Event("OnBeforeTickLabel", &C::OnBeforeTickLabel)
          .Event("OnScalesRendered", &C::OnScalesRendered)
          .Event("OnMouseMoveInChart", &C::OnMouseMoveInChart)
          .Event("OnZoomPan", &C::OnZoomPan)
          .Event("OnRubberBand", &C::OnRubberBand)
          .Event("OnSelectRect", &C::OnSelectRect)
          .Event("OnBeforeCrossHairMove", &C::OnBeforeCrossHairMove)
          .Event("OnCrossHairMove", &C::OnCrossHairMove)
          .Event("OnTextLabelMove", &C::OnTextLabelMove)
          .Event("OnBeforeRenderChartItem", &C::OnBeforeRenderChartItem)
          .Event("OnBeforeRenderText", &C::OnBeforeRenderText)
          .Event("OnBeforeRenderData", &C::OnBeforeRenderData)
          .Event("OnDataRendered", &C::OnDataRendered)
          .Build();
  return info;
}

}  // namespace zelk
