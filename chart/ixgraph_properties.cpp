// The chart's published properties: what form descriptions store and load.
#include "chart/ixgraph.h"
#include "platform/model/properties.h"

namespace zelk {

// Publishes the chart's properties under fixed names, so that form descriptions can store and load
// them through the chart's ordinary getters and setters. TCustomIxgraph sits between
// TCustomControl and TIxgraph and publishes nothing of its own here; TIxgraph names it as ancestor
// and adds the whole list. Each description is built on the first call and shared by later ones. A
// value set by name passes through the same setter a program would call, so the setter's range
// checks and side effects apply to it as well.
const TClassInfo& TCustomIxgraph::StaticClassInfo() {
  // A static inside a function is built when control first reaches it, so this description does
  // not depend on the order in which globals of other source files are initialised. Threads that
  // arrive together wait for a single construction. If building throws, the static counts as
  // unbuilt and the next call tries again.
  static const TClassInfo info =
      TClassBuilder<TCustomIxgraph, TCustomControl>("TCustomIxgraph").Build();
  // The reference names the one static object, so its address stays the same from call to call and
  // outlives the caller's scope. Returning by value would hand out separate copies.
  return info;
}

// Builds the list as one chain in which Stored(false) qualifies the entry just before it, so a new
// entry must not slip in between the two. Several names share one value: LRim, RRim, TRim and BRim
// use the accessors of the four margins, and TextBkColor those of FillColor. Setting LRim to 20
// therefore calls SetMarginLeft(20), MarginLeft then reads 20 as well, and a stored form carries
// the number once, as MarginLeft. Without the flag both names would be stored, and the one loaded
// last would win.
const TClassInfo& TIxgraph::StaticClassInfo() {
  using C = TIxgraph;
  // A stored form holds what differs from a new chart.
  static const TChartSettings kDefaults;
  // This must come after kDefaults, because the initialiser reads the defaults from it. Each
  // default has to match what a new chart really starts with: a value equal to the default is left
  // out of the stored form, and loading then leaves the new chart's own value in place. For the
  // same reason, changing a default in TChartSettings also changes existing forms that left the
  // property out. TextFontStyle takes the empty set as its default instead of a field of
  // kDefaults. The Object entries return references to parts the chart already has, so loading
  // fills those parts in place.
  static const TClassInfo info =
      TClassBuilder<C, TCustomIxgraph>("TIxgraph")
          .Publish({"Align", "Anchors", "Constraints", "DragCursor", "DragKind", "DragMode", "Font",
                    "ParentFont", "PopupMenu", "ShowHint", "ParentShowHint", "Visible", "OnClick",
                    "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnStartDrag",
                    "OnMouseMove", "OnMouseDown", "OnMouseUp", "OnKeyDown", "OnKeyUp",
                    "OnKeyPress", "OnMouseWheel", "OnMouseWheelUp", "OnMouseWheelDown",
                    "OnCanResize", "OnResize", "OnMouseEnter", "OnMouseLeave"})
          .Integer("AllocSize", &C::AllocSize, &C::SetAllocSize, kDefaults.AllocSize)
          .Integer("MaxItemCount", &C::MaxItemCount, &C::SetMaxItemCount, kDefaults.MaxItemCount)
          .Boolean("AutoRedraw", &C::AutoRedraw, &C::SetAutoRedraw, kDefaults.AutoRedraw)
          .Boolean("AvoidDuplicateMarks", &C::AvoidDuplicateMarks, &C::SetAvoidDuplicateMarks,
                   kDefaults.AvoidDuplicateMarks)
          .Integer("MinDupMarkDist", &C::MinDupMarkDist, &C::SetMinDupMarkDist,
                   kDefaults.MinDupMarkDist)
          .Color("DataColor", &C::DataColor, &C::SetDataColor, kDefaults.DataColor)
          .Enum("PenStyle", &C::PenStyle, &C::SetPenStyle, kDefaults.PenStyle)
          .Integer("LineWidth", &C::LineWidth, &C::SetLineWidth, kDefaults.LineWidth)
          .Color("FillColor", &C::FillColor, &C::SetFillColor, kDefaults.FillColor)
          .Integer("ClassDefault", &C::ClassDefault, &C::SetClassDefault, kDefaults.ClassDefault)
          .Object("TextFont", [](C& c) -> TFont& { return c.TextFont(); }, &FontClassInfo())
          .Set("TextFontStyle", &C::TextFontStyle, &C::SetTextFontStyle, TFontStyles{})
          .Enum("TextBkStyle", &C::TextBkStyle, &C::SetTextBkStyle, kDefaults.TextBkStyle)
          // The same value as FillColor under the name text items know it by;
          // stored once, as FillColor.
          .Color("TextBkColor", &C::FillColor, &C::SetFillColor, kDefaults.FillColor).Stored(false)
          .Enum("TextAlignment", &C::TextAlignment, &C::SetTextAlignment, kDefaults.TextAlignment)
          .Color("ChartColor", &C::ChartColor, &C::SetChartColor, kDefaults.ChartColor)
          .Color("ChartFrameColor", &C::ChartFrameColor, &C::SetChartFrameColor,
                 kDefaults.ChartFrameColor)
          .Color("WindColor", &C::WindColor, &C::SetWindColor, kDefaults.WindColor)
          .Color("GridColor", &C::GridColor, &C::SetGridColor, kDefaults.GridColor)
          .Integer("MarginLeft", &C::MarginLeft, &C::SetMarginLeft, kDefaults.MarginLeft)
          .Integer("MarginRight", &C::MarginRight, &C::SetMarginRight, kDefaults.MarginRight)
          .Integer("MarginTop", &C::MarginTop, &C::SetMarginTop, kDefaults.MarginTop)
          .Integer("MarginBottom", &C::MarginBottom, &C::SetMarginBottom, kDefaults.MarginBottom)
          .Integer("LRim", &C::MarginLeft, &C::SetMarginLeft, kDefaults.MarginLeft).Stored(false)
          .Integer("RRim", &C::MarginRight, &C::SetMarginRight, kDefaults.MarginRight).Stored(false)
          .Integer("TRim", &C::MarginTop, &C::SetMarginTop, kDefaults.MarginTop).Stored(false)
          .Integer("BRim", &C::MarginBottom, &C::SetMarginBottom,
                   kDefaults.MarginBottom).Stored(false)
          .Integer("ShadowWidth", &C::ShadowWidth, &C::SetShadowWidth, kDefaults.ShadowWidth)
          .Color("ShadowColor", &C::ShadowColor, &C::SetShadowColor, kDefaults.ShadowColor)
          .Color("ShadowBakColor", &C::ShadowBakColor, &C::SetShadowBakColor,
                 kDefaults.ShadowBakColor)
          .Enum("ShadowStyle", &C::ShadowStyle, &C::SetShadowStyle, kDefaults.ShadowStyle)
          .String("Caption", &C::Caption, &C::SetCaption, kDefaults.Caption)
          .Integer("CaptionTrim", &C::CaptionTrim, &C::SetCaptionTrim, kDefaults.CaptionTrim)
          .Integer("CaptionPosX", &C::CaptionPosX, &C::SetCaptionPosX, kDefaults.CaptionPosX)
          .Integer("CaptionPosY", &C::CaptionPosY, &C::SetCaptionPosY, kDefaults.CaptionPosY)
          .Enum("CaptionAlignment", &C::CaptionAlignment, &C::SetCaptionAlignment,
                kDefaults.CaptionAlignment)
          .Enum("CaptionAnchorHoriz", &C::CaptionAnchorHoriz, &C::SetCaptionAnchorHoriz,
                kDefaults.CaptionAnchorHoriz)
          .Enum("CaptionAnchorVert", &C::CaptionAnchorVert, &C::SetCaptionAnchorVert,
                kDefaults.CaptionAnchorVert)
          .Enum("GridStyle", &C::GridStyle, &C::SetGridStyle, kDefaults.GridStyle)
          .Float("GridDx", &C::GridDx, &C::SetGridDx, kDefaults.GridDx)
          .Float("GridDy", &C::GridDy, &C::SetGridDy, kDefaults.GridDy)
          .Boolean("Isometric", &C::Isometric, &C::SetIsometric, kDefaults.Isometric)
          .Object("BackGroundImg", [](C& c) -> TBakGndImg& { return c.BackGroundImg(); })
          .Object("Legend", [](C& c) -> TLegend& { return c.Legend(); })
          .Object("CrossHair1", [](C& c) -> TCrossHair& { return c.CrossHair(1); })
          .Object("CrossHair2", [](C& c) -> TCrossHair& { return c.CrossHair(2); })
          .Object("CrossHair3", [](C& c) -> TCrossHair& { return c.CrossHair(3); })
          .Object("CrossHair4", [](C& c) -> TCrossHair& { return c.CrossHair(4); })
          .Component("UseDataOf", &C::UseDataOf, &C::SetUseDataOf)
          .Enum("MouseAction", &C::MouseAction, &C::SetMouseAction, kDefaults.MouseAction)
          .Boolean("MouseCursorFixed", &C::MouseCursorFixed, &C::SetMouseCursorFixed,
                   kDefaults.MouseCursorFixed)
          .Float("PanGridDx", &C::PanGridDx, &C::SetPanGridDx, kDefaults.PanGridDx)
          .Float("PanGridDy", &C::PanGridDy, &C::SetPanGridDy, kDefaults.PanGridDy)
          .Float("PanGridOffsX", &C::PanGridOffsX, &C::SetPanGridOffsX, kDefaults.PanGridOffsX)
          .Float("PanGridOffsY", &C::PanGridOffsY, &C::SetPanGridOffsY, kDefaults.PanGridOffsY)
          .Color("MouseTraceColor", &C::MouseTraceColor, &C::SetMouseTraceColor,
                 kDefaults.MouseTraceColor)
          .Boolean("MouseTraceInvert", &C::MouseTraceInvert, &C::SetMouseTraceInvert,
                   kDefaults.MouseTraceInvert)
          .Boolean("WheelZoom", &C::WheelZoom, &C::SetWheelZoom, kDefaults.WheelZoom)
          .Float("WheelZoomStep", &C::WheelZoomStep, &C::SetWheelZoomStep, kDefaults.WheelZoomStep)
          // Applying a layout sets margins and axes; those are what is stored.
          .Enum("StandardLayout", &C::StandardLayout, &C::SetStandardLayout,
                kDefaults.StandardLayout)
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
  // The quoted names are the link to forms already stored, so a C++ accessor can be renamed freely
  // while its string has to stay. The numbers in the CrossHair and Scale names are passed on as
  // they stand, counting from 1: Scale3Y reaches ScalePropsY(3). StandardLayout needs care when
  // set by name, since its setter overwrites margins, caption placement and axes that were set
  // before it.
  return info;
}

}  // namespace zelk
