// Enumerations of the chart control. Ordinals are stored in form
// descriptions: append, never reorder.
#pragma once

#include <cstdint>

#include "platform/enum_info.h"

namespace zelk {

// The zoom window's and the box pick's progress, as the chart reports them.
enum TZoomRectState : uint8_t { zsNormal, zsDrawWin };
enum TBoxPickState : uint8_t { msNormal, msFirstCorner, msRectDraw, msFinished };

enum TCaptionAnchorHoriz : uint8_t {
  cahControlLeft, cahChartLeft, cahChartCenter, cahChartRight, cahControlRight
};
ZELK_ENUM_INFO(TCaptionAnchorHoriz, "cahControlLeft", "cahChartLeft", "cahChartCenter",
               "cahChartRight", "cahControlRight")

enum TCaptionAnchorVert : uint8_t {
  cavControlTop, cavChartTop, cavChartCenter, cavChartBottom, cavControlBottom
};
ZELK_ENUM_INFO(TCaptionAnchorVert, "cavControlTop", "cavChartTop", "cavChartCenter",
               "cavChartBottom", "cavControlBottom")

enum TBGAreaMode : uint8_t {
  bamNone, bamLeft, bamRight, bamTop, bamBottom, bamVStripe, bamHStripe, bamRect, bamRectInv,
  bamVStripeInv, bamHStripeInv
};
ZELK_ENUM_INFO(TBGAreaMode, "bamNone", "bamLeft", "bamRight", "bamTop", "bamBottom",
               "bamVStripe", "bamHStripe", "bamRect", "bamRectInv", "bamVStripeInv",
               "bamHStripeInv")

enum TScaleLocationHoriz : uint8_t { slTop, slBottom };
ZELK_ENUM_INFO(TScaleLocationHoriz, "slTop", "slBottom")

enum TScaleLocationVert : uint8_t { slLeft, slRight };
ZELK_ENUM_INFO(TScaleLocationVert, "slLeft", "slRight")

// The type name has no T prefix; stored descriptions and callers use it so.
enum GridStyleType : uint8_t {
  gsNone, gsPoints, gsVertLines, gsHorizLines, gsLines, gsHorizDotLines, gsVertDotLines,
  gsDotLines
};
ZELK_ENUM_INFO(GridStyleType, "gsNone", "gsPoints", "gsVertLines", "gsHorizLines", "gsLines",
               "gsHorizDotLines", "gsVertDotLines", "gsDotLines")

enum TixLayout : uint8_t {
  ixl_X1Bottom_Y1Left, ixl_X1Bottom_Y2Left, ixl_X1Bottom_Y3Left, ixl_X1Bottom_Y4Left,
  ixl_X1Bottom_Y2Both, ixl_X2Bottom_Y2Left, ixl_X2Both_Y2Both
};
ZELK_ENUM_INFO(TixLayout, "ixl_X1Bottom_Y1Left", "ixl_X1Bottom_Y2Left", "ixl_X1Bottom_Y3Left",
               "ixl_X1Bottom_Y4Left", "ixl_X1Bottom_Y2Both", "ixl_X2Bottom_Y2Left",
               "ixl_X2Both_Y2Both")

enum TTextBkg : uint8_t { tbClear, tbSolid };
ZELK_ENUM_INFO(TTextBkg, "tbClear", "tbSolid")

}  // namespace zelk
