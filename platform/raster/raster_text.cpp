// Text output and measurement on the canvas.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/raster/canvas_device.h"
#include "platform/raster/font_cache.h"
#include "platform/raster/raster.h"
#include "platform/raster/text_strokes.h"

namespace zelk {

namespace {

int32_t Saturate32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Coverage blending: at full coverage the pixel is exactly the text colour.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
  const uint32_t na = 255 - a;
  const uint32_t r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na + 127) / 255;
  const uint32_t g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na + 127) / 255;
  const uint32_t b = ((src & 0xFF) * a + (dst & 0xFF) * na + 127) / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void DrawGlyph(const raster::Surface& s, int64_t gx, int64_t gy, const text::Glyph& g, uint32_t color) {
  const int64_t x0 = std::max<int64_t>(gx, s.left), x1 = std::min<int64_t>(gx + g.width, s.right);
  const int64_t y0 = std::max<int64_t>(gy, s.top), y1 = std::min<int64_t>(gy + g.height, s.bottom);
  if (x0 >= x1) return;
  for (int64_t y = y0; y < y1; ++y) {
    const size_t gyRow = static_cast<size_t>(y - gy);
    const uint8_t* cov = g.coverage.data() + gyRow * static_cast<size_t>(g.width);
    uint32_t* row = s.Row(static_cast<int32_t>(y));
    for (uint32_t k = g.rowSpans[gyRow]; k < g.rowSpans[gyRow + 1]; ++k) {
      const text::CoverageSpan& span = g.spans[k];
      const int64_t a = std::max(x0, gx + span.x0), b = std::min(x1, gx + span.x1);
      if (a >= b) continue;
      if (span.full) {
        std::fill(row + a, row + b, color);
      } else {
        for (int64_t x = a; x < b; ++x) row[x] = Blend(row[x], color, cov[x - gx]);
      }
    }
  }
}

// Room round a kept stroke's ink: drawn again at another resolution, the
// text's glyphs fall a little differently.
constexpr int64_t kStrokeMargin = 2;

// The box a TextOut may change: its cell (filled by a solid brush), its
// glyphs and lines, with the margin, cut to the surface.
TRect StrokeBox(const raster::Surface& s, text::FontFace* face, std::string_view text, int64_t left,
                int64_t top, int64_t width, int64_t cell, int64_t baseline) {
  int64_t x0 = left, y0 = top, x1 = left + width, y1 = top + cell;
  int64_t penX = left;
  text::ForEachCodepoint(text, [&](char32_t cp) {
    const text::GlyphMetrics& m = face->MetricsOf(cp);
    if (m.width > 0) {
      x0 = std::min(x0, penX + m.left);
      x1 = std::max(x1, penX + m.left + m.width);
      y0 = std::min(y0, baseline - m.top);
      y1 = std::max(y1, baseline - m.top + m.height);
    }
    penX += m.advance;
  });
  x0 = std::max<int64_t>(x0 - kStrokeMargin, s.left);
  y0 = std::max<int64_t>(y0 - kStrokeMargin, s.top);
  x1 = std::min<int64_t>(x1 + kStrokeMargin, s.right);
  y1 = std::min<int64_t>(y1 + kStrokeMargin, s.bottom);
  if (x1 <= x0 || y1 <= y0) return TRect{};
  return TRect{static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
               static_cast<int32_t>(y1)};
}

void CopyBox(const raster::Surface& s, const TRect& b, std::vector<uint32_t>& to) {
  to.clear();
  to.reserve(static_cast<size_t>(b.Width()) * static_cast<size_t>(b.Height()));
  for (int32_t y = b.Top; y < b.Bottom; ++y) to.insert(to.end(), s.Row(y) + b.Left, s.Row(y) + b.Right);
}

int64_t AdvanceSum(text::FontFace* face, std::string_view s) {
  int64_t w = 0;
  if (face == nullptr) return 0;
  text::ForEachCodepoint(s, [&](char32_t cp) { w += face->MetricsOf(cp).advance; });
  return w;
}

int32_t CellHeight(text::FontFace* face, const TFont& font) {
  if (face != nullptr) return face->Ascent() + face->Descent();
  const int64_t h = font.Height();
  return Saturate32(h < 0 ? -h : h);
}

}  // namespace

TSize TCanvas::TextExtent(std::string_view text) {
  text::FontFace* face = text::FaceFor(font_);
  return TSize{Saturate32(AdvanceSum(face, text)), CellHeight(face, font_)};
}

void TCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  text::FontFace* face = text::FaceFor(font_);
  const int64_t width = AdvanceSum(face, text);
  const int64_t cell = CellHeight(face, font_);
  const int64_t ascent = face != nullptr ? face->Ascent() : cell;

  const bool updateCp = (textAlign_ & TA_UPDATECP) != 0;
  const int64_t refX = updateCp ? penPos_.X : x, refY = updateCp ? penPos_.Y : y;
  int64_t left = refX;
  switch (textAlign_ & TA_CENTER) {
    case TA_RIGHT: left = refX - width; break;
    case TA_CENTER: left = refX - width / 2; break;
    default: break;
  }
  int64_t top = refY;
  switch (textAlign_ & TA_BASELINE) {
    case TA_BOTTOM: top = refY - cell; break;
    case TA_BASELINE: top = refY - ascent; break;
    default: break;
  }

  if (device_ != nullptr) {
    if (width > 0) device_->Text(*this, TPoint{Saturate32(left), Saturate32(top)}, text);
  } else if (const raster::Surface s = DrawSurface(); !s.Empty() && width > 0) {
    // Kept for screens of more device pixels (platform/raster/text_strokes.h).
    std::optional<TTextStroke> stroke;
    if (TTextStrokes::Keeping() && face != nullptr) {
      const TRect box = StrokeBox(s, face, text, left, top, width, cell, top + ascent);
      if (int64_t{box.Width()} * box.Height() > 0 &&
          int64_t{box.Width()} * box.Height() <= TTextStrokes::kMaxStrokePixels) {
        stroke.emplace();
        stroke->Box = box;
        stroke->RefX = refX;
        stroke->RefY = refY;
        stroke->Align = textAlign_ & ~static_cast<uint32_t>(TA_UPDATECP);
        stroke->Text = std::string(text);
        stroke->Font.Assign(font_);
        stroke->Brush.Assign(brush_);
        CopyBox(s, box, stroke->Under);
      }
    }
    // The cell behind the text is opaque for a solid brush; a clear or a
    // hatched brush leaves the background visible.
    if (brush_.Style() == bsSolid)
      raster::FillBox(s, left, top, left + width, top + cell, raster::Fill{raster::PixelOf(brush_.Color()), pmCopy, bsSolid});
    const uint32_t color = raster::PixelOf(font_.Color());
    const int64_t baseline = top + ascent;  // first row below the baseline
    int64_t penX = left;
    // Only glyphs that reach the surface are rendered: at a large font size
    // a glyph costs milliseconds and megabytes, and most of a long text
    // lies outside a small picture.
    text::ForEachCodepoint(text, [&](char32_t cp) {
      const text::GlyphMetrics& m = face->MetricsOf(cp);
      const int64_t x0 = penX + m.left, y0 = baseline - m.top;
      if (m.width > 0 && x0 < s.right && x0 + m.width > s.left && y0 < s.bottom && y0 + m.height > s.top) {
        const text::Glyph& g = face->GlyphOf(cp);
        if (g.width > 0) DrawGlyph(s, penX + g.left, baseline - g.top, g, color);
      }
      penX += m.advance;
    });
    const raster::Fill line{color, pmCopy, bsSolid};
    if (font_.Style().Contains(fsUnderline)) {
      const int64_t y0 = baseline + face->UnderlineOffset();
      raster::FillBox(s, left, y0, left + width, y0 + face->UnderlineThickness(), line);
    }
    if (font_.Style().Contains(fsStrikeOut)) {
      const int64_t y0 = baseline - face->StrikeOffset();
      raster::FillBox(s, left, y0, left + width, y0 + face->StrikeThickness(), line);
    }
    if (stroke) {
      CopyBox(s, stroke->Box, stroke->Over);
      target_->KeepTextStroke(std::move(*stroke));
    }
  }

  // The pen moves past the text, as the framework's TextOut does; with
  // TA_UPDATECP the current position follows the classic device rule.
  if (updateCp) {
    switch (textAlign_ & TA_CENTER) {
      case TA_RIGHT: penPos_.X = Saturate32(refX - width); break;
      case TA_CENTER: break;
      default: penPos_.X = Saturate32(refX + width); break;
    }
  } else {
    penPos_ = TPoint{Saturate32(int64_t{x} + width), y};
  }
  Changed();
}

}  // namespace zelk
