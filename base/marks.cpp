/*
 * Draws small numbered marks centred on a point, in the colour of the canvas pen. The low byte of
 * the number picks the mark: 0 to 51 are shapes, higher values are characters from a table. On
 * screen some shapes are fixed pixel patterns, which DrawMarks stamps for many centres in one
 * call; the printer canvas gets lines instead. Everything else goes through DrawMark one centre at
 * a time, which puts the brush colour back after a shape.
 */
#include "platform/numeric.h"
#include "base/marks.h"

#include <algorithm>

#include <array>
#include <initializer_list>
#include <string>

#include "platform/raster/canvas.h"
#include "platform/raster/printer.h"

namespace zelk {
namespace {

// 7x7 patterns given as one byte per row, top row first; bit k stands for
// column x + 3 - k (bit 6 is the leftmost column). Each is turned into its
// list of pixel offsets (rows top down, bits from bit 0 upwards) at compile
// time: marks are drawn by the million.
struct Pattern {
  // Room for all 7 x 7 pixels. Only the first count entries belong to the mark, so users must pass
  // count along and not the whole array.
  std::array<TPoint, 49> offsets{};
  size_t count = 0;
  // Bit 6 of the first row becomes the offset (-3, -3) and bit 0 of the same row (3, -3). Bit 7 is
  // never looked at.
  constexpr explicit Pattern(std::array<uint8_t, 7> rows) {
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 7; ++k)
        if (rows[size_t(r)] & (1u << k)) offsets[count++] = TPoint{3 - k, r - 3};
  }
};
constexpr Pattern kPlus3({0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00});
constexpr Pattern kPlus5({0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00});
constexpr Pattern kPlus7({0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08});
constexpr Pattern kCross3({0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00});
constexpr Pattern kCross5({0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00});
constexpr Pattern kCross7({0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41});
constexpr Pattern kChecker({0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55});

void DrawPattern(TCanvas& c, const Pattern& p, int32_t x, int32_t y) {
  c.SetPixels(TPoint{x, y}, std::span<const TPoint>(p.offsets.data(), p.count), c.Pen().Color());
}

// Both ends are offsets from the centre of the mark. The longest in use is 8, in mark 37, so
// int8_t is ample.
struct Seg {
  int8_t x1, y1, x2, y2;
};

void Lines(TCanvas& c, int32_t x, int32_t y, std::initializer_list<Seg> segs) {
  for (const Seg& s : segs) {
    c.MoveTo(x + s.x1, y + s.y1);
    c.LineTo(x + s.x2, y + s.y2);
  }
}

// One connected outline: move to the first point, then draw to each next one.
void Outline(TCanvas& c, int32_t x, int32_t y, std::initializer_list<TPoint> pts) {
  // The outline is not closed by itself: callers repeat the first point at the end, as mark 10
  // does with its fifth point. An empty list draws nothing.
  bool first = true;
  for (const TPoint& p : pts) {
    if (first) c.MoveTo(x + p.X, y + p.Y);
    else c.LineTo(x + p.X, y + p.Y);
    first = false;
  }
}

void Poly(TCanvas& c, int32_t x, int32_t y, std::initializer_list<TPoint> pts) {
  // Holds at most four corners, and nothing checks the length of the list: a shape with more
  // corners needs a larger array. Unlike in Outline, the first point is not repeated.
  std::array<TPoint, 4> abs{};
  size_t n = 0;
  for (const TPoint& p : pts) abs[n++] = TPoint{x + p.X, y + p.Y};
  c.Polygon(std::span<const TPoint>(abs.data(), n));
}

// Open shapes are drawn with a clear brush; the brush is solid afterwards.
template <typename Fn>
void Open(TCanvas& c, Fn draw) {
  c.Brush().SetStyle(bsClear);
  draw();
  c.Brush().SetStyle(bsSolid);
}

// Filled shapes fill in the pen colour with the caller's brush style.
template <typename Fn>
void Filled(TCanvas& c, Fn draw) {
  // Only the colour is set here. DrawMark saves it before the shape and restores it afterwards, so
  // a shape drawn by another route would leave the brush changed.
  c.Brush().SetColor(c.Pen().Color());
  draw();
}

void DrawTextMark(TCanvas& c, uint8_t n, int32_t x, int32_t y) {
  const char* ch = MarkCharacter(n);
  // The halves are whole-number divisions: a text 9 wide and 15 high starts 4 pixels left of the
  // centre and 7 above it.
  const TSize size = c.TextExtent(ch);
  c.Font().SetColor(c.Pen().Color());
  c.Brush().SetStyle(bsClear);
  // Marks at the far edge of the pixel range stay there instead of wrapping.
  c.TextOut(SaturateToInt32(static_cast<Extended>(x) - size.cx / 2), SaturateToInt32(static_cast<Extended>(y) - size.cy / 2), ch);
}

void DrawGeometric(TCanvas& c, uint8_t n, int32_t x, int32_t y, bool printer) {
  switch (n) {
    case 0: c.SetPixels(x, y, c.Pen().Color()); break;
    case 1: printer ? Lines(c, x, y, {{-2, 0, 2, 0}, {0, -2, 0, 2}}) : DrawPattern(c, kPlus3, x, y); break;
    case 2: printer ? Lines(c, x, y, {{-3, 0, 3, 0}, {0, -3, 0, 3}}) : DrawPattern(c, kPlus5, x, y); break;
    case 3: printer ? Lines(c, x, y, {{-4, 0, 4, 0}, {0, -4, 0, 4}}) : DrawPattern(c, kPlus7, x, y); break;
    case 4: printer ? Lines(c, x, y, {{-2, -2, 2, 2}, {-2, 2, 2, -2}}) : DrawPattern(c, kCross3, x, y); break;
    case 5: printer ? Lines(c, x, y, {{-3, -3, 3, 3}, {-3, 3, 3, -3}}) : DrawPattern(c, kCross5, x, y); break;
    case 6: printer ? Lines(c, x, y, {{-4, -4, 4, 4}, {-4, 4, 4, -4}}) : DrawPattern(c, kCross7, x, y); break;
    // Rectangle and Ellipse leave out their right and bottom edges, hence + 2 against - 1: with x
    // = 10 the square covers columns 9, 10 and 11. Marks 8 and 9 are 5 and 7 pixels wide by the
    // same rule.
    case 7: Filled(c, [&] { c.Rectangle(x - 1, y - 1, x + 2, y + 2); }); break;
    case 8: Filled(c, [&] { c.Rectangle(x - 2, y - 2, x + 3, y + 3); }); break;
    case 9: Filled(c, [&] { c.Rectangle(x - 3, y - 3, x + 4, y + 4); }); break;
    case 10: Outline(c, x, y, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}); break;
    case 11: Outline(c, x, y, {{-2, -2}, {-2, 2}, {2, 2}, {2, -2}, {-2, -2}}); break;
    case 12: Outline(c, x, y, {{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {-3, -3}}); break;
    // The same diamond as mark 19, with the centre pixel added.
    case 13:
      Outline(c, x, y, {{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}});
      c.SetPixels(x, y, c.Pen().Color());
      break;
    case 14: Filled(c, [&] { Poly(c, x, y, {{-2, 0}, {0, 2}, {2, 0}, {0, -2}}); }); break;
    case 15: Filled(c, [&] { Poly(c, x, y, {{-3, 0}, {0, 3}, {3, 0}, {0, -3}}); }); break;
    case 16: Open(c, [&] { c.Ellipse(x - 2, y - 2, x + 3, y + 3); }); break;
    case 17: Open(c, [&] { c.Ellipse(x - 3, y - 3, x + 4, y + 4); }); break;
    case 18:
      if (printer) {
        // Takes the 25 of the 49 cells whose offsets have an even sum, corners included. The & 1
        // test also works for negative sums: -3 gives 1 and is skipped.
        for (int i = -3; i <= 3; ++i)
          for (int j = -3; j <= 3; ++j)
            if (((i + j) & 1) == 0) Lines(c, x, y, {{int8_t(i), int8_t(j), int8_t(i), int8_t(j)}});
      } else {
        DrawPattern(c, kChecker, x, y);
      }
      break;
    case 19: Outline(c, x, y, {{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}}); break;
    // The legs start at the centre, which is the tip. In marks 20 and 21 they run downwards, as y
    // grows down; in 22 and 23 upwards.
    case 20: Lines(c, x, y, {{0, 0, -3, 3}, {0, 0, 3, 3}}); break;
    case 21: Lines(c, x, y, {{0, 0, -4, 4}, {0, 0, 4, 4}}); break;
    case 22: Lines(c, x, y, {{0, 0, -3, -3}, {0, 0, 3, -3}}); break;
    case 23: Lines(c, x, y, {{0, 0, -4, -4}, {0, 0, 4, -4}}); break;
    case 24: Filled(c, [&] { c.Ellipse(x - 3, y - 3, x + 4, y + 4); }); break;
    case 25:
      // Each diagonal is three parallel strokes one pixel apart. The screen strokes end one step
      // further out because LineTo omits the last pixel: from -3 to 4 covers -3 to 3.
      if (printer)
        Lines(c, x, y, {{-3, -3, 3, 3}, {-3, -2, 2, 3}, {-2, -3, 3, 2},
                        {-3, 3, 3, -3}, {-3, 2, 2, -3}, {-2, 3, 3, -2}});
      else
        Lines(c, x, y, {{-3, -3, 4, 4}, {-3, -2, 3, 4}, {-2, -3, 4, 3},
                        {-3, 3, 4, -4}, {-3, 2, 3, -4}, {-2, 3, 4, -3}});
      break;
    case 26: Filled(c, [&] { c.Ellipse(x - 2, y - 2, x + 3, y + 3); }); break;
    // Four pixels wide, from x - 2 to x + 1, so it cannot sit exactly on the centre as the
    // five-pixel mark 16 does.
    case 27: Open(c, [&] { c.Ellipse(x - 2, y - 2, x + 2, y + 2); }); break;
    case 28: Filled(c, [&] { c.Ellipse(x - 2, y - 2, x + 2, y + 2); }); break;
    // The flat side runs through the centre and the tip lies below it, so the triangle hangs under
    // the point. The larger ones from 33 on lie around the centre instead.
    case 29: Filled(c, [&] { Poly(c, x, y, {{-2, 0}, {0, 2}, {2, 0}}); }); break;
    case 30: Filled(c, [&] { Poly(c, x, y, {{-3, 0}, {0, 3}, {3, 0}}); }); break;
    case 31: Open(c, [&] { Poly(c, x, y, {{-2, 0}, {0, 2}, {2, 0}}); }); break;
    case 32: Open(c, [&] { Poly(c, x, y, {{-3, 0}, {0, 3}, {3, 0}}); }); break;
    case 33: Open(c, [&] { Poly(c, x, y, {{-4, -3}, {0, 4}, {4, -3}}); }); break;
    case 34: Filled(c, [&] { Poly(c, x, y, {{-4, -3}, {0, 4}, {4, -3}}); }); break;
    case 35: Open(c, [&] { Poly(c, x, y, {{-4, 3}, {0, -4}, {4, 3}}); }); break;
    case 36: Filled(c, [&] { Poly(c, x, y, {{-4, 3}, {0, -4}, {4, 3}}); }); break;
    // A base line through the centre with a stem rising from it.
    case 37: Lines(c, x, y, {{-3, 0, 4, 0}, {0, 0, 0, -8}}); break;
    case 38: Lines(c, x, y, {{-3, -2, 4, -2}, {-3, 2, 4, 2}, {0, -2, 0, 2}}); break;
    case 39:
      Open(c, [&] { c.Ellipse(x - 3, y - 3, x + 4, y + 4); });
      Lines(c, x, y, {{-3, 0, 4, 0}, {0, -3, 0, 4}});
      break;
    // Marks 40 to 43 point left, 44 to 47 are their mirror images pointing right; each size comes
    // open and then filled.
    case 40: Open(c, [&] { Poly(c, x, y, {{3, -2}, {-2, 0}, {3, 2}}); }); break;
    case 41: Filled(c, [&] { Poly(c, x, y, {{3, -2}, {-2, 0}, {3, 2}}); }); break;
    case 42: Open(c, [&] { Poly(c, x, y, {{4, -3}, {-3, 0}, {4, 3}}); }); break;
    case 43: Filled(c, [&] { Poly(c, x, y, {{4, -3}, {-3, 0}, {4, 3}}); }); break;
    case 44: Open(c, [&] { Poly(c, x, y, {{-3, -2}, {2, 0}, {-3, 2}}); }); break;
    case 45: Filled(c, [&] { Poly(c, x, y, {{-3, -2}, {2, 0}, {-3, 2}}); }); break;
    case 46: Open(c, [&] { Poly(c, x, y, {{-4, -3}, {3, 0}, {-4, 3}}); }); break;
    case 47: Filled(c, [&] { Poly(c, x, y, {{-4, -3}, {3, 0}, {-4, 3}}); }); break;
    case 48:
      Open(c, [&] { c.Rectangle(x - 3, y - 3, x + 4, y + 4); });
      Lines(c, x, y, {{-3, 0, 4, 0}, {0, -3, 0, 4}});
      break;
    case 49:
      Open(c, [&] { c.Rectangle(x - 2, y - 2, x + 3, y + 3); });
      // The arms reach 4 pixels from the centre and the box only 2, so the cross sticks out on
      // every side.
      Lines(c, x, y, {{-4, 0, 5, 0}, {0, -4, 0, 5}});
      break;
    case 50:
      c.Brush().SetStyle(bsSolid);
      Lines(c, x, y, {{-4, 0, 5, 0}, {0, -4, 0, 5}, {-3, -3, 4, 4}, {-3, 3, 4, -4}});
      break;
    case 51:
      c.Brush().SetStyle(bsSolid);
      // A plus with a three-pixel bar across each arm, 3 pixels from the centre.
      Lines(c, x, y, {{-4, 0, 5, 0}, {0, -4, 0, 5}, {-1, -3, 2, -3}, {-1, 3, 2, 3},
                      {-3, -1, -3, 2}, {3, -1, 3, 2}});
      break;
    default: break;
  }
}

}  // namespace

// The result points into a table built on the first call and kept until the program ends, so
// callers need not copy or free it. Every uint8_t is a valid index. Code 0 reads as an empty
// string, since its only character is the terminator.
const char* MarkCharacter(uint8_t n) {
  // UTF-8 of every code 0..255 of the Windows ANSI page (cp1252); the five
  // codes that page leaves undefined map to the C1 control of the same value.
  static const std::array<std::string, 256> table = [] {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::array<std::string, 256> t;
    for (int code = 0; code < 256; ++code) {
      // Outside 0x80 to 0x9F the code is itself the code point.
      const unsigned cp = (code >= 0x80 && code < 0xA0) ? kHigh[code - 0x80] : unsigned(code);
      std::string s;
      if (cp < 0x80) {
        s += char(cp);
      } else if (cp < 0x800) {
        // Two bytes up to 0x7FF: 0xE9 becomes C3 A9.
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
      } else {
        // Three bytes for the rest: 0x2013 becomes E2 80 93. No longer form is needed, as kHigh
        // holds 16-bit values.
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
      }
      // This also fills 200 to 209, which the digits then overwrite, so that step has to come
      // after the loop.
      t[size_t(code)] = s;
    }
    // Marks 200..209 are the digits, which a legend of numbered series needs.
    for (int d = 0; d < 10; ++d) t[size_t(200 + d)] = std::string(1, char('0' + d));
    return t;
  }();
  return table[n].c_str();
}

namespace {

// The pixel pattern a glyph is on screen canvases, or null for glyphs drawn
// with lines, shapes or text.
const Pattern* PatternOfGlyph(uint8_t n) {
  static constexpr Pattern kDot({0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00});
  // These numbers must match the cases DrawGeometric draws as pixels on screen. Otherwise a mark
  // would look different in DrawMarks and in DrawMark.
  switch (n) {
    case 0: return &kDot;
    case 1: return &kPlus3;
    case 2: return &kPlus5;
    case 3: return &kPlus7;
    case 4: return &kCross3;
    case 5: return &kCross5;
    case 6: return &kCross7;
    case 18: return &kChecker;
    default: return nullptr;
  }
}

}  // namespace

void DrawMarks(TCanvas& canvas, int32_t markNum, std::span<const TPoint> centres) {
  // Numbers outside a byte wrap round: 256 is mark 0 and -1 is mark 255.
  const uint8_t n = static_cast<uint8_t>(markNum & 0xFF);
  // The printer is recognised by the address of its canvas. It gets no pattern here, so its marks
  // take the DrawMark route and come out as lines.
  const Pattern* p = &canvas == &Printer().Canvas() ? nullptr : PatternOfGlyph(n);
  if (p == nullptr) {
    for (const TPoint& c : centres) DrawMark(canvas, markNum, c.X, c.Y);
    return;
  }
  canvas.StampPixels(centres, std::span<const TPoint>(p->offsets.data(), p->count), canvas.Pen().Color());
}

std::span<const TPoint> GlyphPattern(int32_t markNum) {
  const Pattern* p = PatternOfGlyph(static_cast<uint8_t>(markNum & 0xFF));
  // An empty span means the mark has no pattern. The printer is not considered here, so a caller
  // drawing on it must make that distinction itself.
  if (p == nullptr) return {};
  return std::span<const TPoint>(p->offsets.data(), p->count);
}

void DrawMark(TCanvas& canvas, int32_t markNum, int32_t x, int32_t y) {
  const uint8_t n = static_cast<uint8_t>(markNum & 0xFF);
  // Codes 48 to 51 are shapes, so the characters 0 to 3 cannot be drawn under their own codes; 200
  // to 203 give them.
  if (n > 51) {
    DrawTextMark(canvas, n, x, y);
    return;
  }
  const bool printer = &canvas == &Printer().Canvas();
  const TColor brushColor = canvas.Brush().Color();
  // Glyph corners are computed as x +- a few pixels: a centre this far out
  // is off every surface anyway, and the clamp keeps that arithmetic in range.
  constexpr int32_t kFar = 1 << 30;
  x = std::clamp(x, -kFar, kFar);
  y = std::clamp(y, -kFar, kFar);
  DrawGeometric(canvas, n, x, y, printer);
  // Only the colour is restored: after an open shape the brush style is solid, whatever it was
  // before.
  canvas.Brush().SetColor(brushColor);
}

}  // namespace zelk
