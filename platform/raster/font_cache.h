// Fonts for the raster device: fontconfig finds the file for a font
// description, FreeType renders its glyphs as 8-bit coverage maps. Faces,
// glyph metrics and rendered glyphs are cached (a chart redraws the same few
// labels over and over), the rendered glyphs within a byte budget: one glyph
// at the largest em size takes megabytes, and font sizes come from outside
// input. Measuring text never renders a glyph. Internal to platform/; used
// from the GUI thread only, like everything that draws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/raster/graphics.h"

namespace zelk::text {

// Largest em size in pixels we render; bigger requests are drawn at this
// size rather than allocating glyph maps of gigabytes.
inline constexpr int32_t kMaxEmPixels = 2048;

// Rendered glyphs are kept up to this many bytes of coverage in all; beyond
// it the cache starts afresh.
inline constexpr size_t kGlyphCacheBytes = size_t{32} << 20;

// What measuring and placing a glyph needs, without its pixels: the advance
// and a box (same offsets as Glyph) that holds every pixel it covers.
struct GlyphMetrics {
  int32_t advance = 0;  // whole pixels
  int32_t left = 0, top = 0, width = 0, height = 0;
};

// A stretch of one glyph row whose pixels are all fully covered (drawn in
// the text colour) or all partly covered (blended one by one). Uncovered
// stretches are not listed: at large sizes most of a glyph's box is empty
// or solid, and drawing by stretches skips the one and fills the other.
struct CoverageSpan {
  int32_t x0 = 0, x1 = 0;  // columns of the glyph, x1 excluded
  bool full = false;
};

struct Glyph {
  int32_t left = 0;     // from the pen position to the first column
  int32_t top = 0;      // from the baseline up to the first row
  int32_t width = 0;
  int32_t height = 0;
  int32_t advance = 0;  // whole pixels
  std::vector<uint8_t> coverage;  // width * height, 255 = fully covered
  std::vector<CoverageSpan> spans;  // row by row, left to right
  // height + 1 entries: row y's stretches are spans[rowSpans[y] .. rowSpans[y + 1]).
  std::vector<uint32_t> rowSpans;
};

// Lists a glyph's covered stretches from its coverage.
void IndexSpans(Glyph& g);

// Bytes of coverage the rendered glyphs of every face hold now.
size_t CachedGlyphBytes();

// What fontconfig chose for a name and style.
struct ResolvedFont {
  std::string file;
  int index = 0;
  std::string family;
  bool synthBold = false;    // the file has no bold weight: embolden outlines
  bool synthItalic = false;  // the file is upright: slant outlines
};
ResolvedFont ResolveFont(const std::string& name, bool bold, bool italic);

class FontFace {
 public:
  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The text cell: ascent above the baseline, descent below it.
  int32_t Ascent() const { return ascent_; }
  int32_t Descent() const { return descent_; }
  // Rows of the decorations, relative to the first row below the baseline
  // (underline) or to the baseline (strike-out, upwards), and thicknesses.
  int32_t UnderlineOffset() const { return underlineOffset_; }
  int32_t UnderlineThickness() const { return underlineThickness_; }
  int32_t StrikeOffset() const { return strikeOffset_; }
  int32_t StrikeThickness() const { return strikeThickness_; }
  // The em size in pixels the glyphs are rendered at (a vector device draws
  // the same font's outlines at this size).
  double EmPixels() const { return emPixels_; }

  const GlyphMetrics& MetricsOf(char32_t codepoint);
  // The rendered glyph; valid until the next call (the cache may start
  // afresh to make room).
  const Glyph& GlyphOf(char32_t codepoint);

 private:
  friend class FontCache;
  struct FaceRecord;
  // Loads the glyph into the face's slot, with the synthesised styles.
  bool LoadSlot(char32_t codepoint);
  std::unique_ptr<FaceRecord> face_;
  bool synthBold_ = false, synthItalic_ = false;
  int32_t ascent_ = 0, descent_ = 0;
  int32_t underlineOffset_ = 0, underlineThickness_ = 1;
  int32_t strikeOffset_ = 0, strikeThickness_ = 1;
  double emPixels_ = 0;
  std::unordered_map<char32_t, GlyphMetrics> metrics_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// The face for a font description, or nullptr when no font file at all can
// be loaded (text then measures with an empty advance and draws nothing).
// The pointer stays valid until the next call.
FontFace* FaceFor(const TFont& font);

// Decodes UTF-8; every byte of a malformed sequence becomes U+FFFD.
template <class Visit>
void ForEachCodepoint(std::string_view s, Visit&& visit) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if (c >= 0xC2 && c <= 0xDF) { cp = c & 0x1F; len = 2; }
    else if (c >= 0xE0 && c <= 0xEF) { cp = c & 0x0F; len = 3; }
    else if (c >= 0xF0 && c <= 0xF4) { cp = c & 0x07; len = 4; }
    else { visit(char32_t{0xFFFD}); ++i; continue; }
    bool ok = i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    if (!ok) { visit(char32_t{0xFFFD}); ++i; continue; }
    visit(cp);
    i += len;
  }
}

}  // namespace zelk::text
