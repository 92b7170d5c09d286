// Three-dimensional frames and the black-or-white contrast colour.
#pragma once

#include <cstdint>

#include "base/enums.h"
#include "platform/color.h"

namespace zelk {

class TCanvas;

// Draws a frame whose outer ring runs through the inclusive pixel
// coordinates Left, Top, Right and Bottom. Two-ring styles take their four
// colours from Highlight, Light, Shadow and DarkShadow; fsSimple uses
// LineColor. The pen keeps the last colour drawn.
void Draw3DFrame(TCanvas& canvas, TFrameStyle style, int32_t left, int32_t top, int32_t right,
                 int32_t bottom, TColor highlight, TColor light, TColor shadow, TColor darkShadow,
                 TColor lineColor);

// 0.3 R + 0.59 G + 0.11 B, summed in extended precision and rounded half to
// even; the extended sum decides the few exact decimal halves.
int32_t Luminance(int32_t r, int32_t g, int32_t b);
// Luminance of the colour's three low bytes, taken as they are: a system
// colour is rated by its index byte, not by what it resolves to.
int32_t ColorLuminance(TColor color);
// clBlack on light colours (luminance 140 or more), clWhite on dark ones.
TColor ContrastBWColor(TColor color);

}  // namespace zelk
