// Cursors of the Qt host: the library's own cursor pictures and their Qt
// counterparts.
#pragma once

#include <QCursor>

#include "platform/model/screen.h"

namespace zelk::qt {

// Builds a cursor picture from rows of text: 'X' black, 'o' white, '~'
// inverted, anything else transparent. Rows shorter than width are padded
// with transparent pixels.
TCursorImage CursorFromArt(const char* const rows[], int32_t height, int32_t hotX, int32_t hotY);

// Registers the chart's cursor pictures by name ("CURHAND", "CURZOOMW",
// "CURZOOMD", "CURZOOMP") and puts them into the screen's cursor table as
// cursors 1 to 4.
void RegisterChartCursors();

// The Qt cursor for a cursor value: a standard shape, or the picture the
// screen's cursor table holds for a positive value (an arrow when it holds
// none).
QCursor ToQCursor(TCursor cursor);
// A Qt cursor made of a monochrome picture.
QCursor ImageToQCursor(const TCursorImage& image);

}  // namespace zelk::qt
