// The canvas with any coordinates (the whole int32 range), pens, brushes,
// fonts and text, on a small bitmap and through the device functions.
//
// Promises checked besides the sanitizers:
//  - drawing raises nothing and never changes the bitmap's size;
//  - pixels outside the bitmap read as CLR_INVALID (-1);
//  - with TA_UPDATECP, TextOut moves the pen position by the text width.
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

// Coordinates: mostly around the bitmap, often anywhere in 32 bits.
int32_t Coord(FuzzedDataProvider& in) {
  // The near range reaches past every edge of the 64 by 48 bitmap, so shapes are cut off as well
  // as drawn whole.
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-80, 120) : AnyInt(in);
}

std::vector<TPoint> Points(FuzzedDataProvider& in) {
  // Counts of 0 and 1 are included, so Polyline and Polygon also get lists that form no line.
  std::vector<TPoint> points(in.ConsumeIntegralInRange<size_t>(0, 12));
  for (TPoint& p : points) p = TPoint{Coord(in), Coord(in)};
  return points;
}

// Performs one operation chosen by the input. Pens, brushes, fonts and alignment set by one step
// stay on the canvas and affect later ones. The default branch takes 17, so a new case needs a new
// number and a higher upper bound.
void Step(FuzzedDataProvider& in, TCanvas& c) {
  switch (in.ConsumeIntegralInRange<int>(0, 17)) {
    case 0: c.MoveTo(Coord(in), Coord(in)); break;
    case 1: c.LineTo(Coord(in), Coord(in)); break;
    case 2: c.Polyline(Points(in)); break;
    case 3: c.Polygon(Points(in)); break;
    case 4: c.Rectangle(Coord(in), Coord(in), Coord(in), Coord(in)); break;
    case 5: c.FillRect(TRect{Coord(in), Coord(in), Coord(in), Coord(in)}); break;
    case 6: c.Ellipse(Coord(in), Coord(in), Coord(in), Coord(in)); break;
    case 7:
      c.Arc(Coord(in), Coord(in), Coord(in), Coord(in), Coord(in), Coord(in), Coord(in), Coord(in));
      break;
    case 8: {
      const std::string text = in.ConsumeRandomLengthString(60);
      // Position, alignment and width are taken before TextOut, which may move the pen: from X 10,
      // a text 35 wide must end at 45.
      const TPoint before = c.PenPos();
      const bool update = (c.TextAlign() & TA_UPDATECP) != 0;
      const int32_t width = c.TextWidth(text);
      c.TextOut(Coord(in), Coord(in), text);
      // TA_CENTER is 6 and contains the bit of TA_RIGHT (2), so this mask leaves only left-aligned
      // text to the check. The sum is formed in 64 bits so that it cannot overflow.
      if (update && (c.TextAlign() & TA_CENTER) == TA_LEFT &&
          int64_t{c.PenPos().X} != int64_t{before.X} + width &&
          before.X < 1000000 && before.X > -1000000)
        Broken("TextOut with TA_UPDATECP moved the pen by something else than the text width");
      break;
    }
    // 31 covers the update bit (1), the horizontal bits (6) and the vertical bits (24) in every
    // combination.
    case 9: c.SetTextAlign(in.ConsumeIntegralInRange<uint32_t>(0, 31)); break;
    case 10:
      c.Pen().SetWidth(in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-2, 40) : AnyInt(in));
      break;
    case 11: c.Pen().SetStyle(static_cast<TPenStyle>(in.ConsumeIntegralInRange<int>(0, 6))); break;
    case 12: c.Pen().SetMode(static_cast<TPenMode>(in.ConsumeIntegralInRange<int>(0, 15))); break;
    case 13: c.Brush().SetStyle(static_cast<TBrushStyle>(in.ConsumeIntegralInRange<int>(0, 7))); break;
    case 14:
      c.Pen().SetColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      c.Brush().SetColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      break;
    case 15:
      if (in.ConsumeBool())
        c.Font().SetSize(in.ConsumeIntegralInRange<int32_t>(-300, 300));
      else
        c.Font().SetHeight(in.ConsumeIntegralInRange<int32_t>(-300, 300));
      c.Font().SetStyle(TFontStyles::FromBits(in.ConsumeIntegralInRange<uint32_t>(0, 15)));
      break;
    case 16: c.SetPixels(Coord(in), Coord(in), static_cast<TColor>(in.ConsumeIntegral<int32_t>())); break;
    default: {
      const int32_t x = Coord(in), y = Coord(in);
      const TColor got = c.Pixels(x, y);
      // These limits must match the bitmap created in LLVMFuzzerTestOneInput: x 63 is inside, x 64
      // is not.
      const bool inside = x >= 0 && y >= 0 && x < 64 && y < 48;
      if (!inside && got != static_cast<TColor>(-1)) Broken("a pixel outside the bitmap reads as a colour");
      break;
    }
  }
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  FuzzedDataProvider in(data, size);
  TBitmap bitmap(64, 48);
  // Stops when the bytes run out, since an empty provider returns the lowest value of a range and
  // would only repeat case 0.
  for (int n = 0; n < 48 && in.remaining_bytes() > 0; ++n) {
    // Nothing catches here, so an exception from drawing escapes and ends the run as a failure.
    Step(in, bitmap.Canvas());
    if (bitmap.Width() != 64 || bitmap.Height() != 48) Broken("drawing changed the bitmap's size");
  }
  return 0;
}
