// Callback signatures through which controls call back into the application.
// Sender is the control that fires; reference parameters may be changed by
// the handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/enums.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TCanvas;

using TZoomPanEvent = std::function<void(TObject* Sender)>;
using TSelectRectEvent = std::function<void(TObject* Sender, int32_t Layer, double LoX,
                                            double LoY, double HiX, double HiY)>;
using TScaleTickDrawnEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, TScaleType ScaleType,
                       double CurrentTickPos, int32_t ChartX, int32_t ChartY)>;
using TBeforeTickLabelEvent = std::function<void(TObject* Sender, TScaleType ScaleType,
                                                 double CurrentTickPos, std::string& TickLabel)>;
using TScaleRenderedEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;
// Top comes before Left, as handlers written for the chart expect.
using TRenderEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, int32_t Top, int32_t Left)>;

}  // namespace zelk
