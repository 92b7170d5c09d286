// System colours from a Qt palette.
#pragma once

#include <QPalette>

#include "platform/color.h"

namespace zelk::qt {

// The system palette that matches a Qt palette: window and button faces,
// texts, selection, 3-D edges and tool tips come from their Qt roles; the
// few entries Qt has no role for keep the classic value of base.
TSystemPalette PaletteFromQt(const QPalette& palette, const TSystemPalette& base = TSystemPalette());

}  // namespace zelk::qt
