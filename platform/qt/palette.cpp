/*
 * Translates a Qt palette into the framework's table of system colours. A constant table pairs
 * system colours with a Qt colour group and role; the conversion copies the base palette, then
 * overwrites one slot per table row. Slots without a row therefore keep the base value.
 */
#include "platform/qt/palette.h"

namespace zelk::qt {

namespace {

TColor ToColor(const QColor& c) {
  return RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
             static_cast<uint8_t>(c.blue()));
}

// Group is stored per row, so the result does not depend on which window is active at the time of
// the call.
struct TRoleOf {
  TColor System;
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// Several system colours may share one role: clHighlight, clActiveCaption and clMenuHighlight all
// read the active Highlight. Disabled text is the one row taken from the Disabled group.
constexpr TRoleOf kRoles[] = {
    {clScrollBar, QPalette::Active, QPalette::Button},
    {clBackground, QPalette::Active, QPalette::Window},
    {clActiveCaption, QPalette::Active, QPalette::Highlight},
    {clInactiveCaption, QPalette::Inactive, QPalette::Mid},
    {clMenu, QPalette::Active, QPalette::Window},
    {clWindow, QPalette::Active, QPalette::Base},
    {clWindowFrame, QPalette::Active, QPalette::Shadow},
    {clMenuText, QPalette::Active, QPalette::WindowText},
    {clWindowText, QPalette::Active, QPalette::Text},
    {clCaptionText, QPalette::Active, QPalette::HighlightedText},
    {clActiveBorder, QPalette::Active, QPalette::Window},
    {clInactiveBorder, QPalette::Inactive, QPalette::Window},
    {clAppWorkSpace, QPalette::Active, QPalette::Dark},
    {clHighlight, QPalette::Active, QPalette::Highlight},
    {clHighlightText, QPalette::Active, QPalette::HighlightedText},
    {clBtnFace, QPalette::Active, QPalette::Button},
    {clBtnShadow, QPalette::Active, QPalette::Dark},
    {clGrayText, QPalette::Disabled, QPalette::Text},
    {clBtnText, QPalette::Active, QPalette::ButtonText},
    {clInactiveCaptionText, QPalette::Inactive, QPalette::WindowText},
    {clBtnHighlight, QPalette::Active, QPalette::Light},
    {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
    {cl3DLight, QPalette::Active, QPalette::Midlight},
    {clInfoText, QPalette::Active, QPalette::ToolTipText},
    {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
    {clHotLight, QPalette::Active, QPalette::Link},
    {clGradientActiveCaption, QPalette::Active, QPalette::Highlight},
    {clGradientInactiveCaption, QPalette::Inactive, QPalette::Mid},
    {clMenuHighlight, QPalette::Active, QPalette::Highlight},
    {clMenuBar, QPalette::Active, QPalette::Window},
};

}  // namespace

TSystemPalette PaletteFromQt(const QPalette& palette, const TSystemPalette& base) {
  // Starting from a copy leaves base untouched for the caller.
  TSystemPalette result = base;
  // The low byte of the system colour constant is its slot number in the palette. Alpha is
  // dropped, because ToColor passes on just red, green and blue.
  for (const TRoleOf& r : kRoles)
    result.Set(static_cast<uint8_t>(r.System & 0xFF), ToColor(palette.color(r.Group, r.Role)));
  return result;
}

}  // namespace zelk::qt
