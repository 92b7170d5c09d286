/*
 * Draws one- and two-ring frames with a canvas pen and picks black or white to stand out against a
 * colour. The frame code first turns the style into four edge colours, then draws both rings with
 * one shared sequence of lines. The contrast choice runs from ContrastBWColor through
 * ColorLuminance to Luminance.
 */
#include "base/frames.h"

#include "platform/raster/canvas.h"
#include "platform/numeric.h"

namespace zelk {

void Draw3DFrame(TCanvas& c, TFrameStyle style, int32_t left, int32_t top, int32_t right,
                 int32_t bottom, TColor highlight, TColor light, TColor shadow, TColor darkShadow,
                 TColor lineColor) {
  // c1 colours the outer left and top edges, c2 the outer right and bottom; c3 and c4 do the same
  // for the inner ring.
  TColor c1, c2, c3, c4;
  switch (style) {
    case fsSimple:
      c.Pen().SetColor(lineColor);
      c.MoveTo(left, top);
      c.LineTo(left, bottom);
      c.LineTo(right, bottom);
      c.LineTo(right, top);
      c.LineTo(left, top);
      return;
    case fsLowered: c1 = shadow; c2 = highlight; c3 = darkShadow; c4 = light; break;
    case fsRaised: c1 = highlight; c2 = darkShadow; c3 = light; c4 = shadow; break;
    case fsEmbossed: c1 = highlight; c2 = shadow; c3 = shadow; c4 = highlight; break;
    case fsEngraved: c1 = shadow; c2 = highlight; c3 = highlight; c4 = shadow; break;
    default: return;  // fsNone and values outside the enumeration draw nothing
  }
  c.Pen().SetColor(c1);
  c.MoveTo(left, bottom);
  c.LineTo(left, top);
  c.LineTo(right + 1, top);
  c.Pen().SetColor(c2);
  c.MoveTo(right, top + 1);
  c.LineTo(right, bottom);
  // LineTo leaves out its end pixel, so the line runs to left - 1 to cover the corner at left,
  // which c2 thereby takes over from c1.
  c.LineTo(left - 1, bottom);
  c.Pen().SetColor(c3);
  c.MoveTo(left + 1, bottom - 1);
  c.LineTo(left + 1, top + 1);
  c.LineTo(right, top + 1);
  c.Pen().SetColor(c4);
  c.MoveTo(right - 1, top + 2);
  c.LineTo(right - 1, bottom - 1);
  c.LineTo(left, bottom - 1);
}

int32_t Luminance(int32_t r, int32_t g, int32_t b) {
  // volatile keeps the compiler from contracting or reassociating the sum;
  // the grouping decides results such as 139.5 that are not exact in binary.
  volatile Extended rg = 0.3L * static_cast<Extended>(r) + 0.59L * static_cast<Extended>(g);
  volatile Extended sum = rg + 0.11L * static_cast<Extended>(b);
  return Round(sum);
}

int32_t ColorLuminance(TColor color) {
  return Luminance(GetRValue(color), GetGValue(color), GetBValue(color));
}

TColor ContrastBWColor(TColor color) {
  // Pure green gives 150.45, rounded to 150, and gets black; pure blue gives 28 and gets white.
  return ColorLuminance(color) >= 140 ? clBlack : clWhite;
}

}  // namespace zelk
