// Text on the vector device: the same font file the raster text uses, its
// glyph outlines at the raster em size, each glyph at its raster pen
// position, as real text (a PDF viewer finds and copies it). The cell, its
// background and the decorations come from the raster font's metrics.
#include <algorithm>
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "platform/raster/font_cache.h"
#include "platform/raster/raster.h"
#include "platform/vector/vector_device.h"

namespace zelk {

namespace {

// Appends one code point as one to four UTF-8 bytes. U+20AC takes the three-byte branch: 0xE0 | 2,
// 0x80 | 2 and 0x80 | 0x2C give E2 82 AC. The tests must stay in ascending order, since each
// relies on the one before it having failed. Text measures how much the string grew to size each
// cluster.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// Finds or opens the cairo face for a font and keeps it in fonts_. The returned pointer is
// borrowed: the map holds the reference, so a caller must not destroy it. Null means that no file
// was resolved or that cairo could not make the face; a failure is not cached, so the next call
// tries again.
cairo_font_face_t* TVectorDevice::FontFace(const TFont& font) {
  const text::ResolvedFont r = text::ResolveFont(font.Name(), font.Style().Contains(fsBold),
                                                 font.Style().Contains(fsItalic));
  if (r.file.empty()) return nullptr;
  // The synthetic styles belong in the key because they are set on the face itself: one file used
  // both plain and with synthetic bold needs two faces.
  const auto key = std::make_tuple(r.file, r.index, r.synthBold, r.synthItalic);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // The file and face fontconfig chose for the raster text; cairo opens it
  // and embeds the glyphs used.
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(r.file.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, r.index);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  unsigned int synth = 0;
  if (r.synthBold) synth |= CAIRO_FT_SYNTHESIZE_BOLD;
  if (r.synthItalic) synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
  if (synth != 0) cairo_ft_font_face_set_synthesize(face, synth);
  fonts_.emplace(key, face);
  return face;
}

// Paints in a fixed order, background, glyphs, then underline and strike-out, because later paint
// covers earlier. Without a cairo face only the glyphs are lost: the cell and the lines need
// nothing but the raster metrics.
void TVectorDevice::Text(const TCanvas& c, TPoint cell, std::string_view text) {
  vector::TBoxF box;
  if (!Clip(c, box)) return;
  const TFont& font = c.Font();
  text::FontFace* face = text::FaceFor(font);
  if (face == nullptr) return;
  const TRect& a = c.DeviceArea();
  // Summed in 64 bits, so a cell near the end of the 32-bit range plus the area's offset cannot
  // overflow.
  const int64_t left = int64_t{cell.X} + a.Left, top = int64_t{cell.Y} + a.Top;
  // Characters and pen positions exactly as the raster text lays them out.
  std::vector<char32_t> characters;
  std::vector<int64_t> penX;
  int64_t x = left;
  text::ForEachCodepoint(text, [&](char32_t cp) {
    characters.push_back(cp);
    penX.push_back(x);
    x += face->GlyphOf(cp).advance;
  });
  const int64_t width = x - left, height = int64_t{face->Ascent()} + face->Descent();
  const vector::TBoxF cellBox{static_cast<double>(left), static_cast<double>(top),
                              static_cast<double>(left + width), static_cast<double>(top + height)};
  if (!box.Meets(cellBox)) return;
  const vector::TBoxF near = box.Grown(2);
  // Fills a rectangle after clamping it to the box grown by 2, which keeps huge coordinates from
  // cairo and puts the cut edges outside the box. With near from -2 to 102, a span from -50000 to
  // 50 becomes -2 to 50. A rectangle wholly to one side collapses to zero size and is skipped, as
  // is that of an empty text.
  const auto fillBox = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const double l = std::clamp(static_cast<double>(x1), near.Left, near.Right);
    const double r = std::clamp(static_cast<double>(x2), near.Left, near.Right);
    const double t = std::clamp(static_cast<double>(y1), near.Top, near.Bottom);
    const double b = std::clamp(static_cast<double>(y2), near.Top, near.Bottom);
    if (l < r && t < b) {
      cairo_rectangle(cr_, l, t, r - l, b - t);
      cairo_fill(cr_);
    }
  };
  // Only a solid brush makes the cell opaque.
  if (c.Brush().Style() == bsSolid && SetInk(c.Brush().Color(), pmCopy))
    fillBox(left, top, left + width, top + height);
  // Set after the background, which may have left the brush's colour as the ink; the glyphs and
  // both lines share this one.
  SetInk(font.Color(), pmCopy);

  const int64_t baseline = top + face->Ascent();
  cairo_font_face_t* ff = FontFace(font);
  if (ff != nullptr) {
    cairo_set_font_face(cr_, ff);
    cairo_set_font_size(cr_, face->EmPixels());
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr_);
    // The lock is needed only to look up glyph indices. It is released before
    // cairo_show_text_glyphs, which needs the face itself.
    FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
    if (ft != nullptr) {
      // Glyphs far outside the page are left out (with their characters).
      const double reach = 4 * face->EmPixels() + 8;
      std::string utf8;
      std::vector<cairo_glyph_t> glyphs;
      std::vector<cairo_text_cluster_t> clusters;
      std::vector<double> xs;
      for (size_t i = 0; i < characters.size(); ++i) {
        const double gx = static_cast<double>(penX[i]);
        if (gx < near.Left - reach || gx > near.Right + reach) continue;
        const size_t before = utf8.size();
        AppendUtf8(utf8, characters[i]);
        glyphs.push_back(
            cairo_glyph_t{FT_Get_Char_Index(ft, characters[i]), gx, static_cast<double>(baseline)});
        // One cluster ties one character's bytes to one glyph, so U+20AC gives 3 bytes and 1
        // glyph. Cairo requires the clusters to cover the whole string and all glyphs, which is
        // why a skipped character is left out of every list.
        clusters.push_back(cairo_text_cluster_t{static_cast<int>(utf8.size() - before), 1});
        xs.push_back(gx);
      }
      cairo_ft_scaled_font_unlock_face(scaled);
      if (!glyphs.empty()) {
        cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(),
                               static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
        if (keepTextRuns_) {
          TTextRun run;
          run.Text = std::move(utf8);
          // The run is stored in device coordinates, one X for each glyph shown, so it no longer
          // depends on the transform in force here.
          for (double gx : xs) {
            double ux = gx, uy = static_cast<double>(baseline);
            cairo_user_to_device(cr_, &ux, &uy);
            run.X.push_back(ux);
            run.Baseline = uy;
          }
          double size = face->EmPixels(), zero = 0;
          // A length is converted without the translation: an em of 16 under a scale of 0.75
          // becomes 12.
          cairo_user_to_device_distance(cr_, &size, &zero);
          run.Size = size;
          // Resolved without bold or italic, so the family is that of the regular face; the
          // requested styles travel in the two flags below.
          run.Family = text::ResolveFont(font.Name(), false, false).family;
          run.Bold = font.Style().Contains(fsBold);
          run.Italic = font.Style().Contains(fsItalic);
          textRuns_.push_back(std::move(run));
        }
      }
    }
  }
  if (font.Style().Contains(fsUnderline)) {
    // Offsets count down from the baseline here and up from it for the strike-out. A baseline of
    // 20, an offset of 2 and a thickness of 1 fill y from 22 to 23.
    const int64_t y0 = baseline + face->UnderlineOffset();
    fillBox(left, y0, left + width, y0 + face->UnderlineThickness());
  }
  if (font.Style().Contains(fsStrikeOut)) {
    const int64_t y0 = baseline - face->StrikeOffset();
    fillBox(left, y0, left + width, y0 + face->StrikeThickness());
  }
}

}  // namespace zelk
