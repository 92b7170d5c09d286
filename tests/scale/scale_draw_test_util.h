// Helpers of the scale drawing tests: scales drawn straight into a bitmap
// with text cells filled in a colour of their own, so that where a label
// lies can be read from the pixels without knowing the font's glyphs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/color.h"
#include "scale/scale.h"

namespace zelk::testing_scale {

inline constexpr TColor kPaper = clWhite;
inline constexpr TColor kCell = clRed;  // brush colour: text cells show in it
inline constexpr TColor kInk = clBlack;  // pen and font colour

// A white bitmap of the scale's size whose canvas draws ticks in black and
// fills text cells in red.
inline std::unique_ptr<TBitmap> Paper(const TScale& s) {
  auto b = std::make_unique<TBitmap>(s.Width(), s.Height());
  TCanvas& c = b->Canvas();
  c.Brush().SetColor(kPaper);
  c.FillRect(TRect{0, 0, s.Width(), s.Height()});
  c.SetFont(s.Font());
  c.Font().SetColor(kInk);
  c.Pen().SetColor(kInk);
  c.Brush().SetColor(kCell);
  return b;
}

// The scale drawn along its own base line (the one the control uses).
inline int32_t BaseOf(const TScale& s) {
  switch (s.ScaleType()) {
    case sctXB: return s.Height() - s.MarginBottom() - 1;
    case sctXT: return s.MarginTop();
    case sctYL: return s.MarginLeft();
    default: return s.Width() - s.MarginRight() - 1;
  }
}

inline std::unique_ptr<TBitmap> Drawn(TScale& s) {
  auto b = Paper(s);
  if (s.Vertical())
    s.DrawVertScale(b->Canvas(), BaseOf(s));
  else
    s.DrawHorizScale(b->Canvas(), BaseOf(s));
  return b;
}

inline TColor At(const TBitmap& b, int x, int y) {
  if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height()) return -1;
  return b.PixelColor(x, y);
}

// Runs of consecutive columns of row y whose pixels are red (cell
// background) or black (ink) -- but only runs that contain red, i.e. text
// cells, not tick lines.
struct Span {
  int Begin;  // first column
  int End;    // one past the last
  bool operator==(const Span&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Span& r) {
  return os << "[" << r.Begin << "," << r.End << ")";
}

inline std::vector<Span> CellRuns(const TBitmap& b, int y) {
  std::vector<Span> runs;
  int x = 0;
  while (x < b.Width()) {
    if (At(b, x, y) == kPaper) {
      ++x;
      continue;
    }
    const int begin = x;
    bool red = false;
    while (x < b.Width() && At(b, x, y) != kPaper) {
      red = red || At(b, x, y) == kCell;
      ++x;
    }
    if (red) runs.push_back(Span{begin, x});
  }
  return runs;
}

// The same along column x (cells of vertical scales stacked in a column).
inline std::vector<Span> CellRunsInColumn(const TBitmap& b, int x) {
  std::vector<Span> runs;
  int y = 0;
  while (y < b.Height()) {
    if (At(b, x, y) == kPaper) {
      ++y;
      continue;
    }
    const int begin = y;
    bool red = false;
    while (y < b.Height() && At(b, x, y) != kPaper) {
      red = red || At(b, x, y) == kCell;
      ++y;
    }
    if (red) runs.push_back(Span{begin, y});
  }
  return runs;
}

// Whether any pixel of the rectangle (right and bottom exclusive) has the colour.
inline bool Any(const TBitmap& b, int x1, int y1, int x2, int y2, TColor c) {
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (At(b, x, y) == c) return true;
  return false;
}

// Whether any pixel of the rectangle differs from the background (text ink
// may be smoothed into shades of grey).
inline bool AnyNot(const TBitmap& b, int x1, int y1, int x2, int y2, TColor background) {
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (At(b, x, y) != background) return true;
  return false;
}
inline bool AnyInk(const TBitmap& b, int x1, int y1, int x2, int y2) {
  return AnyNot(b, x1, y1, x2, y2, kPaper);
}

// Text sizes with the scale's font, as the drawing measures them.
inline int TextW(const TScale& s, const std::string& text) {
  TBitmap b(1, 1);
  b.Canvas().SetFont(s.Font());
  return b.Canvas().TextWidth(text);
}
inline int TextH(const TScale& s, const std::string& text = "0") {
  TBitmap b(1, 1);
  b.Canvas().SetFont(s.Font());
  return b.Canvas().TextHeight(text);
}

// Every event of one drawing, in order, as text.
struct TEventLog {
  std::vector<std::string> Lines;
  void Attach(TScale& s) {
    s.OnBeforeTickLabel = [this](TObject*, TScaleType, double pos, std::string& label) {
      Lines.push_back("label " + Num(pos) + " " + label);
    };
    s.OnScaleTickDrawn = [this](TObject*, TCanvas*, TScaleType, double pos, int32_t x,
                                int32_t y) {
      Lines.push_back("tick " + Num(pos) + " " + std::to_string(x) + "," + std::to_string(y));
    };
  }
  static std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : Lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

}  // namespace zelk::testing_scale
