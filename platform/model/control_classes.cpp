// Published-property tables of the framework's control classes.
//
// TControl declares everything a control can publish; only the bounds, the
// cursor and the hint are published by TControl itself. Each concrete class
// publishes the rest it wants with Publish({...}), as controls of the
// framework always did, so a form description of a chart lists exactly the
// properties the chart offers.
#include "platform/model/controls.h"
#include "platform/model/properties.h"

namespace zelk {

namespace {

// Gives the identifier of a cursor number, or nullopt when CursorToIdent knows none.
std::optional<std::string> CursorName(int64_t v) {
  // Checked before the cast: a number outside the range of TCursor would otherwise be changed by
  // the conversion and could come out as some other, valid cursor.
  if (v < std::numeric_limits<TCursor>::min() || v > std::numeric_limits<TCursor>::max())
    return std::nullopt;
  if (auto n = CursorToIdent(static_cast<TCursor>(v))) return std::string(*n);
  return std::nullopt;
}

// The way back from CursorName. An identifier that IdentToCursor does not know gives nullopt;
// TControl hands both functions together to Idents for Cursor and DragCursor.
std::optional<int64_t> CursorValue(std::string_view name) {
  if (auto c = IdentToCursor(name)) return *c;
  return std::nullopt;
}

}  // namespace

// A free function rather than a StaticClassInfo member; TControl passes its result along with the
// Font property. Stored(false) follows Size and belongs to it, so Height remains the stored
// measure of the font.
const TClassInfo& FontClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TFont>("TFont")
          .Color("Color", &TFont::Color, &TFont::SetColor)
          .Integer("Height", &TFont::Height, &TFont::SetHeight)
          .String("Name", &TFont::Name, &TFont::SetName)
          .Integer("Size", &TFont::Size, &TFont::SetSize)
          .Stored(false)
          .Set("Style", &TFont::Style, &TFont::SetStyle)
          .Build();
  return info;
}

// The default of all four limits is 0, the value that TSizeConstraints::Apply treats as no limit.
const TClassInfo& TSizeConstraints::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TSizeConstraints, TPersistent>("TSizeConstraints")
          .Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
          .Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
          .Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
          .Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0)
          .Build();
  return info;
}

// Modifiers such as Idents, StoredIf and Protected follow the property they belong to, so an entry
// must be moved together with them. Font is stored only while ParentFont is off, and ShowHint only
// while ParentShowHint is off, because otherwise the value comes from the parent. Reading a stored
// font back would also change font_, whose OnChange turns ParentFont off.
const TClassInfo& TControl::StaticClassInfo() {
  using C = TControl;
  // Built on the first call and shared by later ones. The chain calls FontClassInfo(), so the
  // font's table is complete before this one is.
  static const TClassInfo info =
      TClassBuilder<C, TComponent>("TControl")
          .Integer("Left", &C::Left, &C::SetLeft)
          .Integer("Top", &C::Top, &C::SetTop)
          .Integer("Width", &C::Width, &C::SetWidth)
          .Integer("Height", &C::Height, &C::SetHeight)
          .Integer("Cursor", &C::Cursor, &C::SetCursor, crDefault)
          .Idents(CursorName, CursorValue)
          .String("Hint", &C::Hint, &C::SetHint, "")
          // Declared for descendants to publish.
          .Enum("Align", &C::Align, &C::SetAlign, alNone).Protected()
          .Set("Anchors", &C::Anchors, &C::SetAnchors, TAnchors{akLeft, akTop}).Protected()
          .Color("Color", &C::Color, &C::SetColor, clWindow).Protected()
          .Object("Constraints", [](C& c) -> TSizeConstraints& { return c.Constraints(); }).Protected()
          .Integer("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag)
          .Idents(CursorName, CursorValue).Protected()
          .Enum("DragKind", &C::DragKind, &C::SetDragKind, dkDrag).Protected()
          .Enum("DragMode", &C::DragMode, &C::SetDragMode, dmManual).Protected()
          .Boolean("Enabled", &C::Enabled, &C::SetEnabled, true).Protected()
          .Object("Font", [](C& c) -> TFont& { return c.Font(); }, &FontClassInfo())
          .StoredIf([](C& c) { return !c.ParentFont(); }).Protected()
          .Boolean("ParentFont", &C::ParentFont, &C::SetParentFont, true).Protected()
          .Boolean("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true).Protected()
          .Component("PopupMenu", &C::PopupMenu, &C::SetPopupMenu).Protected()
          .Boolean("ShowHint", &C::ShowHint, &C::SetShowHint, false)
          .StoredIf([](C& c) { return !c.ParentShowHint(); }).Protected()
          .Boolean("Visible", &C::Visible, &C::SetVisible, true).Protected()
          .Event("OnCanResize", &C::OnCanResize).Protected()
          .Event("OnClick", &C::OnClick).Protected()
          .Event("OnContextPopup", &C::OnContextPopup).Protected()
          .Event("OnDblClick", &C::OnDblClick).Protected()
          .Event("OnDragDrop", &C::OnDragDrop).Protected()
          .Event("OnDragOver", &C::OnDragOver).Protected()
          .Event("OnEndDrag", &C::OnEndDrag).Protected()
          .Event("OnKeyDown", &C::OnKeyDown).Protected()
          .Event("OnKeyPress", &C::OnKeyPress).Protected()
          .Event("OnKeyUp", &C::OnKeyUp).Protected()
          .Event("OnMouseDown", &C::OnMouseDown).Protected()
          .Event("OnMouseEnter", &C::OnMouseEnter).Protected()
          .Event("OnMouseLeave", &C::OnMouseLeave).Protected()
          .Event("OnMouseMove", &C::OnMouseMove).Protected()
          .Event("OnMouseUp", &C::OnMouseUp).Protected()
          .Event("OnMouseWheel", &C::OnMouseWheel).Protected()
          .Event("OnMouseWheelDown", &C::OnMouseWheelDown).Protected()
          .Event("OnMouseWheelUp", &C::OnMouseWheelUp).Protected()
          .Event("OnResize", &C::OnResize).Protected()
          .Event("OnStartDrag", &C::OnStartDrag).Protected()
          .Build();
  return info;
}

// Adds no properties of its own; the entry gives the class a name and a place between TControl and
// the classes derived from it.
const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TWinControl, TControl>("TWinControl").Build();
  return info;
}

// Adds no properties either. One meant for custom controls alone belongs here, while one for every
// windowed control belongs to TWinControl.
const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomControl, TWinControl>("TCustomControl").Build();
  return info;
}

}  // namespace zelk
