// Font matching (fontconfig) and glyph rendering (FreeType), cached.
#include "platform/raster/font_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

namespace zelk::text {

// Turns a font request into a matched font file, a sized FreeType face and cached glyph coverage.
// FaceFor goes through FontCache, which asks fontconfig for a file, then reuses or loads a face
// for that file and height. The face measures and renders code points on demand and keeps the
// results in its own maps. Rendered glyphs of all faces share one byte budget, so rendering
// through one face can empty the glyph maps of the others. Glyph references and face pointers
// therefore hold only until a later call clears those maps.
struct FontFace::FaceRecord {
  FT_Face face = nullptr;
  ~FaceRecord() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// When nothing matches, the result keeps an empty file, which Face takes as no font.
ResolvedFont Match(const std::string& name, bool bold, bool italic) {
  ResolvedFont out;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return out;
  // The requested family first, then the generic sans-serif face: names the
  // system does not know ("MS Sans Serif" on Linux) end up sans-serif
  // whatever the local fontconfig rules say about unknown names.
  if (!name.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must precede FcFontMatch: the first applies the configured rules, the
  // second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return out;
  FcChar8* file = nullptr;
  // The strings read here belong to the match pattern, so they are copied into the result before
  // the pattern is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
    out.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
    out.family = reinterpret_cast<const char*>(family);
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  // Style is synthesized only where the matched file lacks it: a bold request answered by a medium
  // face is emboldened, one answered by a demibold face is left as it is.
  out.synthBold = bold && weight < FC_WEIGHT_DEMIBOLD;
  out.synthItalic = italic && slant == FC_SLANT_ROMAN;
  FcPatternDestroy(match);
  return out;
}

int32_t RoundPx(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

class FontCache {
 public:
  static FontCache& Instance() {
    static FontCache cache;
    return cache;
  }
  ~FontCache() {
    // Faces go first: FT_Done_FreeType also destroys the library's remaining faces, so a
    // FaceRecord released after it would free its face twice.
    faces_.clear();
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }

  // The lowered name lets spellings that differ only in case share an entry. Failed matches are
  // stored too, so an unmatched name is not searched for again.
  const ResolvedFont& Resolve(const std::string& name, bool bold, bool italic) {
    auto key = std::make_tuple(Lower(name), bold, italic);
    auto it = resolved_.find(key);
    if (it == resolved_.end()) it = resolved_.emplace(key, Match(name, bold, italic)).first;
    return it->second;
  }

  FontFace* Face(const TFont& font) {
    const uint32_t style = font.Style().Bits();
    // Repeated requests for one font, as in a run of text calls, skip the name lowering and both
    // map lookups.
    if (last_ != nullptr && lastName_ == font.Name() && lastHeight_ == font.Height() && lastStyle_ == style)
      return last_;
    const ResolvedFont& r = Resolve(font.Name(), font.Style().Contains(fsBold), font.Style().Contains(fsItalic));
    if (r.file.empty() || library_ == nullptr) return nullptr;
    // Keyed by the resolved file rather than the requested name, so two names that match the same
    // file share a face. The synthesis flags belong to the key because they change the glyphs.
    auto key = std::make_tuple(r.file, r.index, font.Height(), r.synthBold, r.synthItalic);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
      // A process that cycles through many sizes starts afresh rather than
      // growing without bound.
      if (faces_.size() >= 64) {
        // The shortcut pointer must be dropped with the faces, or the next matching request would
        // return a destroyed one. Pointers returned by earlier calls end here as well.
        last_ = nullptr;
        faces_.clear();
        glyphBytes_ = 0;
      }
      std::unique_ptr<FontFace> face = Load(r, font.Height());
      if (!face) return nullptr;
      it = faces_.emplace(key, std::move(face)).first;
    }
    last_ = it->second.get();
    lastName_ = font.Name();
    lastHeight_ = font.Height();
    lastStyle_ = style;
    return last_;
  }

  size_t GlyphBytes() const { return glyphBytes_; }

  // Counts a rendered glyph of `bytes` against the budget; when it would
  // pass it, every face drops its rendered glyphs first (metrics stay).
  void MakeRoom(size_t bytes) {
    // A glyph larger than the whole budget is still admitted after the clearing, so the count can
    // exceed the limit.
    if (glyphBytes_ + bytes > kGlyphCacheBytes) {
      for (auto& [key, face] : faces_) face->glyphs_.clear();
      glyphBytes_ = 0;
    }
    glyphBytes_ += bytes;
  }

 private:
  FontCache() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }

  std::unique_ptr<FontFace> Load(const ResolvedFont& r, int32_t height) {
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library_, r.file.c_str(), r.index, &ftFace) != 0) return nullptr;
    auto face = std::make_unique<FontFace>();
    face->face_ = std::make_unique<FontFace::FaceRecord>();
    // From here the record owns the FreeType face and releases it with the FontFace.
    face->face_->face = ftFace;
    face->synthBold_ = r.synthBold;
    face->synthItalic_ = r.synthItalic;

    // The cell of the classic desktop is the Windows ascent and descent of
    // the OS/2 table; fonts without one use the horizontal header.
    double upem = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 1000.0;
    // FreeType gives the descender as negative below the baseline; it is negated so that ascent
    // plus descent is the cell height.
    double asc = ftFace->ascender, desc = -static_cast<double>(ftFace->descender);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
    // Version 0xFFFF is FreeType's mark for a font without an OS/2 table.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      asc = os2->usWinAscent;
      desc = os2->usWinDescent;
    }
    // Without a usable height the division below would fail, so the em is split 80 to 20.
    if (asc + desc <= 0) {
      asc = 0.8 * upem;
      desc = 0.2 * upem;
    }
    // Negative heights are the em size, positive ones the whole cell; zero
    // means the framework's default font height.
    const int64_t h = height == 0 ? -11 : height;
    // For a cell of 16 with 2048 units per em, ascent 1854 and descent 434, the em is 16 * 2048 /
    // 2288, about 14.32 pixels.
    double em = h < 0 ? static_cast<double>(-h) : static_cast<double>(h) * upem / (asc + desc);
    em = std::clamp(em, 1.0, static_cast<double>(kMaxEmPixels));
    const double scale = em / upem;
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel. An em of 14.32 becomes 917
    // / 64, and emPixels_ records that rounded size.
    FT_Set_Char_Size(ftFace, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
    face->emPixels_ = static_cast<double>(std::lround(em * 64)) / 64;

    face->ascent_ = RoundPx(asc * scale);
    face->descent_ = RoundPx(desc * scale);
    // Rounding both parts can miss the requested cell: 10.5 and 2.5 for a height of 13 give 11 and
    // 3. The descent absorbs the difference and becomes 2.
    if (h > 0 && h <= kMaxEmPixels && face->ascent_ <= h) face->descent_ = static_cast<int32_t>(h) - face->ascent_;

    const int32_t uThick = std::max(1, RoundPx(ftFace->underline_thickness * scale));
    // FreeType's position is the middle of the stroke, negative below the baseline; half the
    // thickness is taken off to reach its top edge. The clamp then keeps the stroke within the
    // descent where it fits.
    int32_t uOffset = RoundPx(-ftFace->underline_position * scale - uThick / 2.0);
    uOffset = std::clamp(uOffset, 0, std::max(0, face->descent_ - uThick));
    face->underlineOffset_ = uOffset;
    face->underlineThickness_ = uThick;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
      face->strikeThickness_ = std::max(1, RoundPx(os2->yStrikeoutSize * scale));
      face->strikeOffset_ = RoundPx(os2->yStrikeoutPosition * scale);
    } else {
      face->strikeThickness_ = uThick;
      // The offset is the stroke's top edge above the baseline, so half the thickness is added to
      // centre it a quarter em up.
      face->strikeOffset_ = RoundPx(0.25 * em + uThick / 2.0);
    }
    return face;
  }

  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, ResolvedFont> resolved_;
  std::map<std::tuple<std::string, int, int32_t, bool, bool>, std::unique_ptr<FontFace>> faces_;
  size_t glyphBytes_ = 0;
  FontFace* last_ = nullptr;
  std::string lastName_;
  int32_t lastHeight_ = 0;
  uint32_t lastStyle_ = 0;
};

// Each face has one glyph slot, overwritten by the next load, so callers must read it before
// loading again. A code point the font lacks gets index 0, its missing-glyph shape. Synthetic
// styles refuse embedded bitmaps because slanting needs an outline.
bool FontFace::LoadSlot(char32_t codepoint) {
  FT_Face f = face_->face;
  const FT_UInt index = FT_Get_Char_Index(f, codepoint);
  const FT_Int32 flags = FT_LOAD_DEFAULT | ((synthBold_ || synthItalic_) ? FT_LOAD_NO_BITMAP : 0);
  if (FT_Load_Glyph(f, index, flags) != 0) return false;
  if (synthItalic_) FT_GlyphSlot_Oblique(f->glyph);
  if (synthBold_) FT_GlyphSlot_Embolden(f->glyph);
  return true;
}

// Measures without rendering, so layout does not use the glyph budget. A failed load is stored as
// default metrics and not retried.
const GlyphMetrics& FontFace::MetricsOf(char32_t codepoint) {
  auto it = metrics_.find(codepoint);
  if (it != metrics_.end()) return it->second;
  GlyphMetrics m;
  if (LoadSlot(codepoint)) {
    const FT_GlyphSlot slot = face_->face->glyph;
    // Advances are in 64ths of a pixel; adding 32 rounds to nearest, so 469 (7.33 pixels) gives 7.
    m.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // The rendered map covers the outline's control box rounded out to
      // whole pixels; one pixel more on each side keeps the box a bound
      // whatever the renderer rounds.
      FT_BBox box;
      FT_Outline_Get_CBox(&slot->outline, &box);
      // With xMin -10 and xMax 300, the shifts give -1 and 5, and the margin widens them to -2 and
      // 6, a width of 8.
      const int64_t x0 = (box.xMin >> 6) - 1, x1 = ((box.xMax + 63) >> 6) + 1;
      const int64_t y0 = (box.yMin >> 6) - 1, y1 = ((box.yMax + 63) >> 6) + 1;
      m.left = static_cast<int32_t>(x0);
      m.top = static_cast<int32_t>(y1);
      m.width = static_cast<int32_t>(x1 - x0);
      m.height = static_cast<int32_t>(y1 - y0);
    } else if (slot->format == FT_GLYPH_FORMAT_BITMAP) {
      m.left = slot->bitmap_left;
      m.top = slot->bitmap_top;
      m.width = static_cast<int32_t>(slot->bitmap.width);
      m.height = static_cast<int32_t>(slot->bitmap.rows);
    }
  }
  return metrics_.emplace(codepoint, m).first->second;
}

// A glyph that fails to load or render is cached empty, so it is not tried again until the glyphs
// are cleared.
const Glyph& FontFace::GlyphOf(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (LoadSlot(codepoint)) {
    FT_GlyphSlot slot = face_->face->glyph;
    g.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int32_t>(bm.width);
      g.height = static_cast<int32_t>(bm.rows);
      g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
      for (int32_t y = 0; y < g.height; ++y) {
        // The pitch is the source's row stride and may include padding; the copy is packed to
        // exactly width bytes a row.
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        uint8_t* dst = g.coverage.data() + static_cast<size_t>(y) * g.width;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
          // Grey levels are stretched to 0..255: with 17 levels, a value of 8 becomes 8 * 255 / 16
          // = 127.
          const int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
          for (int32_t x = 0; x < g.width; ++x) dst[x] = static_cast<uint8_t>(src[x] * 255 / levels);
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          for (int32_t x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
      }
      // Other pixel formats have no coverage to copy, so the glyph becomes empty but keeps its
      // advance.
      if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) {
        g.width = g.height = 0;
        g.coverage.clear();
      }
    }
  }
  IndexSpans(g);
  // Room is made before the insertion because MakeRoom may clear this face's map too; afterwards,
  // it could destroy the new glyph and leave the returned reference dangling.
  FontCache::Instance().MakeRoom(g.coverage.size() + g.spans.size() * sizeof(CoverageSpan) +
                                 g.rowSpans.size() * sizeof(uint32_t));
  return glyphs_.emplace(codepoint, std::move(g)).first->second;
}

// Splits each row into runs of full or partial coverage, leaving out zeros. The row 0, 80, 255,
// 255, 40 gives [1, 2) partial, [2, 4) full and [4, 5) partial. Row y owns the spans from
// rowSpans[y] up to rowSpans[y + 1], so rowSpans has height + 1 entries, and an empty glyph has
// the single entry 0.
void IndexSpans(Glyph& g) {
  g.spans.clear();
  g.rowSpans.assign(1, 0);
  for (int32_t y = 0; y < g.height; ++y) {
    const uint8_t* row = g.coverage.data() + static_cast<size_t>(y) * g.width;
    int32_t x = 0;
    while (x < g.width) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const bool full = row[x] == 255;
      const int32_t start = x;
      while (x < g.width && row[x] != 0 && (row[x] == 255) == full) ++x;
      g.spans.push_back(CoverageSpan{start, x, full});
    }
    g.rowSpans.push_back(static_cast<uint32_t>(g.spans.size()));
  }
}

ResolvedFont ResolveFont(const std::string& name, bool bold, bool italic) {
  return FontCache::Instance().Resolve(name, bold, italic);
}

// Null when no file matched, FreeType did not start or the file would not load.
FontFace* FaceFor(const TFont& font) { return FontCache::Instance().Face(font); }

size_t CachedGlyphBytes() { return FontCache::Instance().GlyphBytes(); }

}  // namespace zelk::text
