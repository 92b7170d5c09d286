// Showing a control's surface on a Qt paint device of any device pixel
// ratio.
//
// A surface has one pixel per logical (device-independent) pixel. On a
// screen with device pixel ratio N:
// - N a whole number: each surface pixel becomes an exact N x N block of
//   device pixels, with no smoothing, so lines and text stay crisp;
// - N fractional (1.25, 1.5, 1.75, ...): the surface is first blown up to
//   the next whole ratio with exact blocks, and that picture is scaled down
//   once, smoothly, to the device. Every line keeps one width everywhere
//   (plain nearest-neighbour scaling would draw some 1-pixel lines one
//   device pixel wide and others two) at the cost of a soft edge of at most
//   one device pixel.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/raster/bitmap.h"

namespace zelk::qt {

// The surface's pixels as a QImage that shares them (valid while the
// bitmap keeps its size).
QImage SurfaceImage(const TBitmap& surface);

// Draws the part rect (logical pixels) of the surface at the same place of
// the painter's device, following the device's pixel ratio as described
// above.
void DrawSurface(QPainter& painter, const QImage& surface, const QRect& rect);

// The same for a bitmap, whose text kept as strokes (see
// platform/raster/text_strokes.h) is drawn again at the device's resolution
// over the enlarged pixels when the ratio is not 1: as sharp as the
// desktop's own text, while lines and glyphs stay whole blocks. At ratio 1
// the pixels are shown as they are.
void DrawSurface(QPainter& painter, TBitmap& surface, const QRect& rect);

// The device pixel ratio the painter draws at.
qreal PainterRatio(const QPainter& painter);

}  // namespace zelk::qt
