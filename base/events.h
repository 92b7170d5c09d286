// Callback signatures through which controls call back into the application.
// Sender is the control that fires; reference parameters may be changed by
// the handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/enums.h"
#include "platform/model/events.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TCanvas;
class TCrossHair;
class TTextLabel;

using TZoomPanEvent = std::function<void(TObject* Sender)>;
using TSelectRectEvent = std::function<void(TObject* Sender, int32_t Layer, double LoX,
                                            double LoY, double HiX, double HiY)>;
using TScaleTickDrawnEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, TScaleType ScaleType,
                       double CurrentTickPos, int32_t ChartX, int32_t ChartY)>;
using TBeforeTickLabelEvent = std::function<void(TObject* Sender, TScaleType ScaleType,
                                                 double CurrentTickPos, std::string& TickLabel)>;
using TScaleRenderedEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;
// The mouse moved over the chart: InChart tells whether it is inside the
// chart area; the world position is that of ActiveLayer, extrapolated
// outside the area.
using TMouseMoveInChartEvent = std::function<void(TObject* Sender, bool InChart, TShiftState Shift,
                                                  double rMousePosX, double rMousePosY)>;
// Before a crosshair drag starts; setting AllowMove to false keeps it put.
using TBeforeCrossHMoveEvent = std::function<void(TObject* Sender, TCrossHair* WhichCrossHair,
                                                  int32_t dx, int32_t dy, bool& AllowMove)>;
using TCrossHairMoveEvent = std::function<void(TObject* Sender, TCrossHair* WhichCrossHair)>;
using TTextLabelMoveEvent = std::function<void(TObject* Sender, TTextLabel* WhichTextLabel)>;
// Top comes before Left, as handlers written for the chart expect.
using TRenderEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, int32_t Top, int32_t Left)>;

}  // namespace zelk
