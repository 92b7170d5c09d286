/*
 * Works out pixel geometry from a chart's size, margins and shadow: points held inside the chart
 * area, the axis specs that map values to pixels, and the placement of the scales drawn around the
 * area. It also holds the table of standard layouts and limits the size of a chart's bitmap. Sums
 * of margins and sizes are taken in 64 bits and cut to the 32-bit range afterwards, so extreme
 * settings cannot overflow on the way.
 */
#include "chart/model/geometry.h"

#include <algorithm>
#include <limits>

#include "platform/raster/bitmap.h"

namespace zelk {

// With a left edge of 50 and a right edge of 30, any x gives 50. std::clamp would be undefined for
// such crossed limits.
TPoint TChartGeometry::Clamp(int32_t x, int32_t y) const {
  // max before min: an area without extent still yields a point on its left/top.
  const auto clamp = [](int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(std::min(std::max(v, lo), std::max(lo, hi)));
  };
  return {clamp(x, AreaLeft(), AreaRight()), clamp(y, AreaTop(), AreaBottom())};
}

namespace {

// Brings a sum into what a margin can hold: -1 becomes 0, and a value past the 32-bit range
// becomes its maximum.
int32_t ToMargin(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

constexpr TAxisLayout kHiddenX{10, 100, taCenter, uaSclCenter, 0, false, slBottom};
constexpr TAxisLayout kHiddenY{10, 100, taRightJustify, uaSclTopLft, 0, false, slLeft};
constexpr TAxisLayout kX1{0, 22, taCenter, uaSclCenter, 0, true, slBottom};
constexpr TAxisLayout kY1Only{0, -16, taLeftJustify, uaSclTopLft, 0, true, slLeft};

// Several left scales differ only in pos, in steps of 50 that the rows below match with as much
// left margin: YLeft(150) goes with a margin of 200.
constexpr TAxisLayout YLeft(int32_t pos) { return {0, -23, taRightJustify, uaSclTopLft, pos, true, slLeft}; }
// The second scale's 30 is matched by a bottom margin of 70 where one scale has 40.
constexpr TAxisLayout XBelow(int32_t pos) { return {-20, 7, taRightJustify, uaSclTopLft, pos, true, slBottom}; }

constexpr std::array<TAxisLayout, 4> kX1Only{kX1, kHiddenX, kHiddenX, kHiddenX};

// The order of the rows is fixed, since StandardLayoutData uses the layout's value as the index. A
// row gives the left, right, top and bottom margins, the caption's place, then four x and four y
// scales, with the hidden entries filling the places it does not show.
const std::array<TStandardLayout, kStandardLayoutCount> kLayouts{{
    {50, 20, 20, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop, kX1Only,
     {kY1Only, kHiddenY, kHiddenY, kHiddenY}},
    {100, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop, kX1Only,
     {YLeft(0), YLeft(50), kHiddenY, kHiddenY}},
    {150, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop, kX1Only,
     {YLeft(0), YLeft(50), YLeft(100), kHiddenY}},
    {200, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop, kX1Only,
     {YLeft(0), YLeft(50), YLeft(100), YLeft(150)}},
    {50, 50, 24, 40, 0, -20, taCenter, cahChartCenter, cavChartTop, kX1Only,
     {YLeft(0), {0, -23, taLeftJustify, uaSclTopLft, 0, true, slRight}, kHiddenY, kHiddenY}},
    {100, 20, 24, 70, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {XBelow(0), XBelow(30), kHiddenX, kHiddenX}, {YLeft(0), YLeft(50), kHiddenY, kHiddenY}},
    {50, 50, 64, 40, 0, -60, taCenter, cahChartCenter, cavChartTop,
     {TAxisLayout{0, 20, taCenter, uaSclCenter, 0, true, slBottom},
      TAxisLayout{0, -40, taCenter, uaSclCenter, 0, true, slTop}, kHiddenX, kHiddenX},
     {TAxisLayout{0, -40, taRightJustify, uaSclTopLft, 0, true, slLeft},
      TAxisLayout{0, -40, taLeftJustify, uaSclTopLft, 0, true, slRight},
      TAxisLayout{0, -23, taRightJustify, uaSclTopLft, 0, false, slLeft},
      TAxisLayout{0, -23, taRightJustify, uaSclTopLft, 0, false, slLeft}}},
}};

}  // namespace

// Negative sides become 0 and long ones are cut to the side limit. If the area is still too large,
// only the height gives way: were the limit 100 pixels, 30 by 5 would become 30 by 3.
TSize32 LimitBitmapSize(int64_t w, int64_t h) {
  TSize32 r;
  r.Width = static_cast<int32_t>(std::clamp<int64_t>(w, 0, TBitmap::kMaxSide));
  r.Height = static_cast<int32_t>(std::clamp<int64_t>(h, 0, TBitmap::kMaxSide));
  // The product is taken in 64 bits, as two permitted sides may overflow 32. A width of 0 never
  // reaches the division.
  if (r.Width > 0 && int64_t{r.Width} * r.Height > kMaxChartBitmapPixels)
    r.Height = static_cast<int32_t>(kMaxChartBitmapPixels / r.Width);
  return r;
}

TAxisSpec TChartGeometry::XAxis(double Low, double High, bool Logarithmic) const {
  TAxisSpec s;
  s.Low = Low;
  s.High = High;
  s.First = AreaLeft();
  s.Last = AreaRight();
  s.Vertical = false;
  s.Logarithmic = Logarithmic;
  // The long double divisor keeps the half pixel of an odd width: 401 gives 200.5.
  s.Middle = Width / 2.0L;
  // Off a logarithmic axis to the side of its low end.
  s.BelowLogFloor = High >= Low ? 0 : Width;
  return s;
}

TAxisSpec TChartGeometry::YAxis(double Low, double High, bool Logarithmic) const {
  TAxisSpec s;
  s.Low = Low;
  s.High = High;
  s.First = AreaTop();
  s.Last = AreaBottom();
  s.Vertical = true;
  s.Logarithmic = Logarithmic;
  s.Middle = Height / 2.0L;
  // Pixel rows count downwards, so the low end of an upright axis is at Height, and at 0 when the
  // limits are reversed.
  s.BelowLogFloor = High >= Low ? Height : 0;
  return s;
}

TScalePlacement TChartGeometry::ScalePlacement(TScaleType Type, int32_t ScalePos) const {
  // A scale's axis ends one pixel inside its far margin, the chart area's on
  // the margin itself: the scale's far margin is one less. With no right or
  // bottom margin that would be -1, which a scale cannot have, so the scale
  // is made one pixel larger instead and its axis still ends where the
  // chart area does.
  TScalePlacement p;
  p.Width = Width;
  p.Height = Height;
  const int64_t pos = ScalePos;
  if (Type == sctXB || Type == sctXT) {
    // A right margin of 20 without shadow gives 19. With both at 0 it gives -1, so a width of 400
    // becomes 401 and the end margin 0.
    const int64_t end = int64_t{MarginRight} + Shadow - 1;
    if (end < 0) p.Width = ToMargin(int64_t{Width} - end);
    p.MarginStart = ToMargin(MarginLeft);
    p.MarginEnd = ToMargin(end);
    p.MarginBase = ToMargin(Type == sctXB ? pos + Height - MarginTop - 1
                                          : pos + Height - MarginBottom - Shadow);
  } else {
    const int64_t end = int64_t{MarginBottom} + Shadow - 1;
    if (end < 0) p.Height = ToMargin(int64_t{Height} - end);
    p.MarginStart = ToMargin(MarginTop);
    p.MarginEnd = ToMargin(end);
    p.MarginBase = ToMargin(Type == sctYL ? pos + Width - MarginRight - Shadow
                                          : pos + Width - MarginLeft - 1);
  }
  return p;
}

const TStandardLayout& StandardLayoutData(TixLayout Layout) {
  // A value beyond the table gets the last row instead of reading past the end.
  const size_t i = std::min<size_t>(Layout, kLayouts.size() - 1);
  return kLayouts[i];
}

}  // namespace zelk
