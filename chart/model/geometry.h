// Where things are in a chart control: the chart area inside the margins
// and the shadow, the chart-area bitmap, the internal scales' placement, the
// size limits, and the standard layouts as data.
//
// One value type that everything placing pixels reads (transforms, layout,
// painting, mouse handling), computed in 64 bits: margins and sizes come
// from setters and form descriptions over the whole 32-bit range, and their
// sums must neither overflow nor wrap.
#pragma once

#include <array>
#include <cstdint>

#include "base/axis_map.h"
#include "base/enums.h"
#include "chart/model/chart_enums.h"
#include "platform/geometry.h"

namespace zelk {

// Margins outside this range have no use and would only push arithmetic
// towards overflow; setters clamp into it.
inline constexpr int32_t kMaxChartMargin = 32768;
inline constexpr int32_t kMaxShadowWidth = 32;
// The chart's bitmaps are limited like window surfaces: each side to the
// bitmap's limit, and the area to 2^24 pixels (64 MB). Painting beyond that
// is clipped away anyway.
inline constexpr int64_t kMaxChartBitmapPixels = int64_t{1} << 24;

struct TSize32 {
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const TSize32&) const = default;
};

// Placement of one internal scale: the control size it works with and the
// margins that put its axis on the chart area. Along the axis, Start and End
// are MarginLeft and MarginRight of a horizontal scale, MarginTop and
// MarginBottom of a vertical one; Base is the margin on the side of its base
// line (MarginBottom for sctXB, MarginTop for sctXT, MarginLeft for sctYL,
// MarginRight for sctYR).
struct TScalePlacement {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t MarginStart = 0;
  int32_t MarginEnd = 0;
  int32_t MarginBase = 0;
  bool operator==(const TScalePlacement&) const = default;
};

// Limits a bitmap of w x h (negative: 0) the way window surfaces are.
TSize32 LimitBitmapSize(int64_t w, int64_t h);

struct TChartGeometry {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t MarginLeft = 0;
  int32_t MarginRight = 0;
  int32_t MarginTop = 0;
  int32_t MarginBottom = 0;
  int32_t Shadow = 0;

  bool operator==(const TChartGeometry&) const = default;

  // Edges of the chart area in control pixels. Left and top are the pixels
  // of a layer's low x and high y; right and bottom those of its high x and
  // low y.
  int64_t AreaLeft() const { return MarginLeft; }
  int64_t AreaTop() const { return MarginTop; }
  int64_t AreaRight() const { return int64_t{Width} - MarginRight - Shadow; }
  int64_t AreaBottom() const { return int64_t{Height} - MarginBottom - Shadow; }
  // Pixel distances between the edges; 0 or less means no chart area.
  int64_t AreaWidth() const { return AreaRight() - AreaLeft(); }
  int64_t AreaHeight() const { return AreaBottom() - AreaTop(); }
  bool HasArea() const { return AreaWidth() > 0 && AreaHeight() > 0; }
  // Whether a control pixel lies in the chart area, both edges included.
  bool Contains(int64_t x, int64_t y) const {
    return AreaLeft() <= x && x <= AreaRight() && AreaTop() <= y && y <= AreaBottom();
  }
  // The pixel of the chart area nearest to (x, y); an area without extent
  // yields its left and top edge.
  TPoint Clamp(int32_t x, int32_t y) const;
  // Between the margins, the shadow not taken off: the extent of lines
  // across the whole area and the visibility of marks placed in pixels.
  int64_t InnerWidth() const { return int64_t{Width} - MarginLeft - MarginRight; }
  int64_t InnerHeight() const { return int64_t{Height} - MarginTop - MarginBottom; }

  // The chart-area bitmap covers both edges: (AreaWidth + 1) x (AreaHeight
  // + 1), at least 0 and limited like every chart bitmap.
  TSize32 ChartAreaBitmap() const { return LimitBitmapSize(AreaWidth() + 1, AreaHeight() + 1); }
  // The whole-control bitmap.
  TSize32 ControlBitmap() const { return LimitBitmapSize(Width, Height); }

  // The smallest control that keeps a usable chart area.
  int64_t MinWidth() const { return int64_t{MarginLeft} + 80 + MarginRight + Shadow; }
  int64_t MinHeight() const { return int64_t{MarginTop} + 20 + MarginBottom + Shadow; }

  // What a layer's axes are built from.
  TAxisSpec XAxis(double Low, double High, bool Logarithmic) const;
  TAxisSpec YAxis(double Low, double High, bool Logarithmic) const;

  // Placement of a layer's internal scale of this type at ScalePos pixels
  // from the chart area. The scale lands on exactly the pixels the layer's
  // transform uses, even with a right or bottom margin of 0.
  TScalePlacement ScalePlacement(TScaleType Type, int32_t ScalePos) const;
};

// One standard layout: the chart's margins and caption, and the first four
// horizontal and vertical axes.
struct TAxisLayout {
  int32_t CaptionPosX = 0;
  int32_t CaptionPosY = 0;
  TAlignment CaptionAlignment = taCenter;
  TScaleUnitAnchor CaptionAnchor = uaSclTopLft;
  int32_t ScalePos = 0;
  bool Visible = false;
  // Horizontal: 0 slTop, 1 slBottom; vertical: 0 slLeft, 1 slRight.
  uint8_t ScaleLocation = 0;
};

struct TStandardLayout {
  int32_t MarginLeft, MarginRight, MarginTop, MarginBottom;
  int32_t CaptionPosX, CaptionPosY;
  TAlignment CaptionAlignment;
  TCaptionAnchorHoriz CaptionAnchorHoriz;
  TCaptionAnchorVert CaptionAnchorVert;
  std::array<TAxisLayout, 4> Horizontal;
  std::array<TAxisLayout, 4> Vertical;
};

inline constexpr int kStandardLayoutCount = 7;
const TStandardLayout& StandardLayoutData(TixLayout Layout);

}  // namespace zelk
