// Text as it was drawn on a bitmap, kept beside the bitmap's pixels so that
// a screen with more device pixels than the bitmap has (a device pixel ratio
// above 1) can draw it again at its own resolution: enlarged, the bitmap's
// lines and glyphs stay exact blocks, while its text would look coarse
// beside the desktop's.
//
// Nothing is kept unless a host turns keeping on (TTextStrokes::SetKeeping),
// which it does once it shows a bitmap at a ratio other than 1; keeping
// copies a few pixels and changes none, so a bitmap's pictures (and PNG
// files) are the same either way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TBitmap;

// One TextOut on a bitmap, in that bitmap's coordinates.
struct TTextStroke {
  // The pixels the text may have changed (its cell, its glyphs and lines,
  // and a small margin), cut to what the drawing could reach.
  TRect Box;
  // The point TextOut placed the text at, and how (the TA_ flags but
  // TA_UPDATECP): at another resolution the text keeps that point.
  int64_t RefX = 0, RefY = 0;
  uint32_t Align = 0;
  std::string Text;
  // The canvas's font and brush (a solid brush fills the text's cell).
  TFont Font;
  TBrush Brush;
  // Box's pixels before and after the text was drawn, row by row.
  std::vector<uint32_t> Under, Over;
};

class TTextStrokes {
 public:
  // Strokes larger than this many pixels are not kept (they stay as
  // drawn), nor more pixels than kMaxPixels for a bitmap: the oldest go.
  static constexpr int64_t kMaxStrokePixels = int64_t{1} << 16;
  static constexpr int64_t kMaxPixels = int64_t{1} << 20;

  // Process-wide: whether TextOut keeps strokes.
  static void SetKeeping(bool on);
  static bool Keeping();

  void Add(TTextStroke stroke);
  // The strokes still on `source` (whose strokes these are) that lie inside
  // `within` once moved by (dx, dy), kept by `target`: source drawn onto
  // target at (dx, dy). Text drawn over in the source is not carried along.
  void CopyInto(const TBitmap& source, TBitmap& target, int32_t dx, int32_t dy,
                const TRect& within) const;
  // The strokes whose box still shows what the text left there, oldest
  // first; the others are dropped (drawn over since).
  const std::vector<TTextStroke>& Current(const TBitmap& pixels);
  bool Empty() const { return strokes_.empty(); }

 private:
  std::vector<TTextStroke> strokes_;
  int64_t pixels_ = 0;
};

// Whether the box of a stroke on `pixels` still shows what the text left.
bool StrokeShows(const TTextStroke& stroke, const TBitmap& pixels);
// The stroke's box at `scale` device pixels per pixel (1 to 8): the pixels
// under the text as whole blocks, the text drawn again over them at that
// resolution. Row-major, (box width x scale) pixels a row.
std::unique_ptr<TBitmap> StrokeAtScale(const TTextStroke& stroke, int32_t scale);

}  // namespace zelk
