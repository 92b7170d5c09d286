// The distinct centres of marks of one glyph and one colour on a canvas.
//
// Such a mark's pixels are a fixed pattern stamped in one colour, whatever
// the pen mode, so a thousand marks on one pixel paint what one does: each
// distinct centre stamped once, in any order, gives the picture of all of
// them in order. One byte per canvas pixel, rows padded to whole 64-bit
// words. Bytes, not bits: the thousand marks of one pixel column hit the
// same few words one after the other, and setting bits there would wait on
// each update; a byte is simply stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/render/item_rules.h"
#include "platform/geometry.h"

namespace zelk {

class TMarkCentres {
 public:
  // Starts over for a canvas of the given size; without a canvas (either
  // side 0) nothing is kept on it.
  void Reset(int32_t width, int32_t height);
  bool HasCanvas() const { return width_ != 0; }

  // One centre: kept on the canvas, or in order in `outside` when it lies
  // off the canvas (its pattern may still reach onto it).
  void Take(TPoint centre, std::vector<TPoint>& outside);
  // n points with their world coordinates and canvas centres: those whose
  // world point lies in the box are taken. Returns whether any was.
  bool TakeInBox(const double* x, const double* y, const int32_t* px, const int32_t* py, size_t n,
                 const TMarkBox& box, std::vector<TPoint>& outside);
  // Appends the centres kept on the canvas, row by row.
  void AppendTo(std::vector<TPoint>& out) const;

 private:
  uint32_t width_ = 0, height_ = 0;
  size_t rowBytes_ = 0;
  std::vector<uint8_t> bytes_;   // one more byte takes the points that draw nothing there
  std::vector<uint32_t> index_;  // scratch: the byte of each point of a call
};

}  // namespace zelk
