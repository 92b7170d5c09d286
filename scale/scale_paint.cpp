// Painting of the scale control. The ticks, labels, caption, base line,
// background and frame are drawn by the drawing routines; this file holds
// the entry points and the rule of when painting happens at all.
#include "scale/scale.h"

namespace zelk {

void TScale::Paint() {
  if (!PaintAllowed()) return;
}

void TScale::DrawHorizScale(TCanvas& /*Canvas*/, int32_t /*BaseY*/) { tickList_.Clear(); }

void TScale::DrawVertScale(TCanvas& /*Canvas*/, int32_t /*BaseX*/) { tickList_.Clear(); }

}  // namespace zelk
