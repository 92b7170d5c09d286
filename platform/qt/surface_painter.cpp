#include "platform/qt/surface_painter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/raster/text_strokes.h"

namespace zelk::qt {

QImage SurfaceImage(const TBitmap& surface) {
  // The surface's pixels are RGB32 already: no copy.
  return QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                static_cast<qsizetype>(surface.Width()) * 4, QImage::Format_RGB32);
}

qreal PainterRatio(const QPainter& painter) {
  // The engine's device is the one pixels land on: a widget rendered into
  // an image of another ratio paints there through the widget.
  if (const QPaintEngine* engine = painter.paintEngine(); engine != nullptr && engine->paintDevice() != nullptr)
    return engine->paintDevice()->devicePixelRatio();
  return painter.device() ? painter.device()->devicePixelRatio() : 1.0;
}

void DrawSurface(QPainter& painter, const QImage& surface, const QRect& rect) {
  const QRect r = rect & surface.rect();
  if (r.isEmpty()) return;
  const qreal ratio = PainterRatio(painter);
  const qreal whole = std::round(ratio);
  painter.save();
  if (std::abs(ratio - whole) < 1e-6) {
    // Exact N x N blocks: the raster engine copies or replicates pixels
    // when smoothing is off.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(r, surface, r);
  } else {
    // One pixel more on each side feeds the smooth filter at the edges of
    // the part; the painter's clip keeps the drawing inside the part.
    const QRect src = r.adjusted(-1, -1, 1, 1) & surface.rect();
    const int up = static_cast<int>(std::ceil(ratio));
    const QImage blocks = surface.copy(src).scaled(src.size() * up, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(src), blocks);
  }
  painter.restore();
}

void DrawSurface(QPainter& painter, TBitmap& surface, const QRect& rect) {
  DrawSurface(painter, SurfaceImage(surface), rect);
  const qreal ratio = PainterRatio(painter);
  TTextStrokes* text = surface.TextStrokes();
  if (std::abs(ratio - 1.0) < 1e-6 || text == nullptr) return;
  // Made at the next whole ratio: exact there, and scaled down smoothly
  // like the rest of the picture at a fractional one.
  const int up = std::clamp(static_cast<int>(std::ceil(ratio - 1e-6)), 1, 8);
  const bool whole = std::abs(ratio - std::round(ratio)) < 1e-6;
  const QRect part = rect & QRect(0, 0, surface.Width(), surface.Height());
  painter.save();
  painter.setClipRect(part, Qt::IntersectClip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
  for (const TTextStroke& stroke : text->Current(surface)) {
    const QRect box(stroke.Box.Left, stroke.Box.Top, stroke.Box.Width(), stroke.Box.Height());
    if (!box.intersects(part)) continue;
    const std::unique_ptr<TBitmap> sharp = StrokeAtScale(stroke, up);
    painter.drawImage(QRectF(box), SurfaceImage(*sharp));
  }
  painter.restore();
}

}  // namespace zelk::qt
