// Small helpers for pixel-exact canvas tests: bitmaps as rows of characters.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace zelk::testing {

// A white bitmap.
inline std::unique_ptr<TBitmap> WhiteBitmap(int w, int h) {
  auto b = std::make_unique<TBitmap>(w, h);
  b->Canvas().Brush().SetColor(clWhite);
  b->Canvas().FillRect(Rect(0, 0, w, h));
  return b;
}

// One character per pixel: '.' white, '#' black, 'o' red, 'b' blue, '?' else.
inline std::vector<std::string> Picture(TBitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const TColor c = b.Canvas().Pixels(x, y);
      row += c == clWhite ? '.' : c == clBlack ? '#' : c == clRed ? 'o' : c == clBlue ? 'b' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that is not white.
inline PixelSet Inked(TBitmap& b) {
  PixelSet out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Canvas().Pixels(x, y) != clWhite) out.insert({x, y});
  return out;
}

// Row after row (a bitmap that shows part of another has gaps between).
inline std::vector<uint32_t> Pixels(const TBitmap& b) {
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(b.Width()) * b.Height());
  for (int y = 0; y < b.Height(); ++y) out.insert(out.end(), b.ScanLine(y), b.ScanLine(y) + b.Width());
  return out;
}

}  // namespace zelk::testing
