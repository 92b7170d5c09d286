#include "platform/qt/surface_painter.h"

#include <QPaintDevice>
#include <cmath>

namespace zelk::qt {

QImage SurfaceImage(const TBitmap& surface) {
  // The surface's pixels are RGB32 already: no copy.
  return QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                static_cast<qsizetype>(surface.Width()) * 4, QImage::Format_RGB32);
}

void DrawSurface(QPainter& painter, const QImage& surface, const QRect& rect) {
  const QRect r = rect & surface.rect();
  if (r.isEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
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

}  // namespace zelk::qt
