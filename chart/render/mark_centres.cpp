#include "chart/render/mark_centres.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zelk {

namespace {

// The byte of each of n points' centres, or Trash for a point that draws
// nothing there (outside the box, or off the canvas). Branch-free so that
// it vectorises; built for AVX-512 and AVX2 as well, chosen at run time.
// Tells whether any point drew and whether any drew off the canvas.
[[gnu::target_clones("avx512f", "avx2", "default")]]
void CentreBytes(const double* __restrict x, const double* __restrict y, const int32_t* __restrict px,
                 const int32_t* __restrict py, size_t n, TMarkBox box, uint32_t width, uint32_t height,
                 uint32_t rowBytes, uint32_t trash, uint32_t* __restrict index, bool& drew, bool& off) {
  uint32_t d = 0, o = 0;
  for (size_t k = 0; k < n; ++k) {
    const uint32_t draws = (x[k] >= box.XLo) & (x[k] <= box.XHi) & (y[k] >= box.YLo) & (y[k] <= box.YHi);
    // Negative pixels wrap past the size.
    const uint32_t cx = static_cast<uint32_t>(px[k]), cy = static_cast<uint32_t>(py[k]);
    const uint32_t inside = (cx < width) & (cy < height);
    index[k] = (draws & inside) != 0 ? cy * rowBytes + cx : trash;
    d |= draws;
    o |= draws & (inside ^ 1);
  }
  drew = d != 0;
  off = o != 0;
}

}  // namespace

void TMarkCentres::Reset(int32_t width, int32_t height) {
  const int64_t w = std::clamp(width, 0, 1 << 30), h = std::clamp(height, 0, 1 << 30);
  if (w == 0 || h == 0) {
    width_ = height_ = 0;
    rowBytes_ = 0;
    return;
  }
  width_ = static_cast<uint32_t>(w);
  height_ = static_cast<uint32_t>(h);
  rowBytes_ = static_cast<size_t>((w + 7) / 8 * 8);
  bytes_.assign(rowBytes_ * height_ + 1, 0);
}

void TMarkCentres::Take(TPoint c, std::vector<TPoint>& outside) {
  if (width_ == 0) return;
  if (static_cast<uint32_t>(c.X) < width_ && static_cast<uint32_t>(c.Y) < height_) {
    bytes_[static_cast<uint32_t>(c.Y) * rowBytes_ + static_cast<uint32_t>(c.X)] = 1;
  } else {
    outside.push_back(c);
  }
}

bool TMarkCentres::TakeInBox(const double* x, const double* y, const int32_t* px, const int32_t* py, size_t n,
                             const TMarkBox& box, std::vector<TPoint>& outside) {
  if (width_ == 0) {
    bool any = false;
    for (size_t k = 0; k < n; ++k) any = any || box.Holds(x[k], y[k]);
    return any;
  }
  if (index_.size() < n) index_.resize(n);
  const uint32_t trash = static_cast<uint32_t>(rowBytes_ * height_);
  bool drew = false, off = false;
  CentreBytes(x, y, px, py, n, box, width_, height_, static_cast<uint32_t>(rowBytes_), trash, index_.data(), drew,
              off);
  // Every byte index first, then plain stores.
  uint8_t* const bytes = bytes_.data();
  const uint32_t* const index = index_.data();
  for (size_t k = 0; k < n; ++k) bytes[index[k]] = 1;
  if (off) {
    for (size_t k = 0; k < n; ++k)
      if (box.Holds(x[k], y[k]) && !(static_cast<uint32_t>(px[k]) < width_ && static_cast<uint32_t>(py[k]) < height_))
        outside.push_back({px[k], py[k]});
  }
  return drew;
}

void TMarkCentres::AppendTo(std::vector<TPoint>& out) const {
  // Eight bytes at a time: most of the canvas holds no centre. Locals: the
  // appends could otherwise change the fields as far as the compiler knows.
  const uint8_t* row = bytes_.data();
  const size_t rowBytes = rowBytes_;
  const uint32_t height = height_;
  for (uint32_t y = 0; y < height; ++y, row += rowBytes)
    for (size_t k = 0; k < rowBytes; k += 8) {
      uint64_t word;
      std::memcpy(&word, row + k, sizeof word);
      for (; word != 0; word &= word - 1)
        out.push_back({static_cast<int32_t>(k) + std::countr_zero(word) / 8, static_cast<int32_t>(y)});
    }
}

}  // namespace zelk
