/*
 * Checks the rules of the axis settings, first on objects standing alone and then on those owned
 * by a chart. A setter adjusts or refuses its value and calls OnChange; in a chart that call
 * carries the value on to the matching live scale. Assign copies silently, so a chart needs
 * SyncScales afterwards before its scales follow. In between, the pixel geometry that places a
 * scale is checked with plain numbers, without a chart.
 */
#include "chart/model/scale_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "chart/ixgraph.h"

namespace zelk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ScaleSettings, FreshObjects) {
  TScalePropsHoriz x;
  TScalePropsVert y;
  // Types and locations pair up crosswise throughout: sctXT with slBottom, sctXB with slTop, sctYR
  // with slLeft and sctYL with slRight.
  EXPECT_EQ(x.ScaleType(), sctXT);
  EXPECT_EQ(x.ScaleLocation(), slBottom);
  EXPECT_EQ(y.ScaleType(), sctYR);
  EXPECT_EQ(y.ScaleLocation(), slLeft);
  EXPECT_EQ(x.RangeLow(), 0);
  EXPECT_EQ(x.RangeHigh(), 1);
  EXPECT_EQ(x.MinRange(), 1e-10);
  // Negative values are legal here; the setter accepts -3 to 12 and clamps the rest.
  EXPECT_EQ(x.DecPlaces(), -2);
  EXPECT_EQ(x.MinTicks(), 3);
  EXPECT_FALSE(x.Visible());
  EXPECT_TRUE(x.ShortTicks());
  EXPECT_EQ(x.DateFormat().DateSeparator(), '-');
  EXPECT_EQ(x.DateFormat().DateOrder(), doDDMMYY);
}

// Each row acts on a fresh object with range 0..1 and minimum range 1e-10, then checks both the
// outcome and the exact number of OnChange calls.
TEST(ScaleSettings, SetterRules) {
  struct Case {
    const char* what;
    std::function<void(TScalePropsHoriz&)> act;
    std::function<bool(const TScalePropsHoriz&)> holds;
    // Counts one call per setter, not per field altered: ftDateTime also turns Logarithmic off,
    // yet adds one. Range ends that are ignored add none, while a refused Logarithmic still adds
    // one. SetMinRange reports only when it has to move the range.
    int changes;
  };
  // The end being set wins and the other gives way: low 0.5 against high 0.5 + 1e-11 pushes high
  // to 0.5 + 1e-10. SetMinRange instead widens both ways, so 5..5 with 1 becomes 4.5..5.5. Near
  // 1e17 doubles are 16 apart and subtracting 1e-10 changes nothing, so the low end must drop to a
  // smaller representable number to keep the range open.
  const Case cases[] = {
      {"MinRange widens around the centre",
       [](auto& p) { p.SetRangeHigh(5); p.SetRangeLow(5); p.SetMinRange(1); },
       [](const auto& p) { return std::fabs(p.RangeLow() - 4.5) < 1e-9 && std::fabs(p.RangeHigh() - 5.5) < 1e-9; }, 3},
      {"MinRange ignored at 1e-100 and non-finite",
       [](auto& p) { p.SetMinRange(1e-100); p.SetMinRange(kNaN); p.SetMinRange(kInf); },
       [](const auto& p) { return p.MinRange() == 1e-10; }, 0},
      {"MinRange below the span changes no range",
       [](auto& p) { p.SetMinRange(0.5); },
       [](const auto& p) { return p.MinRange() == 0.5 && p.RangeHigh() == 1; }, 0},
      {"RangeLow close to RangeHigh moves RangeHigh",
       [](auto& p) { p.SetRangeHigh(0.5 + 1e-11); p.SetRangeLow(0.5); },
       [](const auto& p) { return p.RangeLow() == 0.5 && p.RangeHigh() == 0.5 + 1e-10; }, 2},
      {"RangeHigh close to RangeLow moves RangeLow",
       [](auto& p) { p.SetRangeHigh(1e-12); },
       [](const auto& p) { return p.RangeHigh() == 1e-12 && p.RangeLow() == 1e-12 - 1e-10; }, 1},
      {"far out the range never empties",
       [](auto& p) { p.SetRangeLow(1e17); p.SetRangeHigh(1e17); },
       [](const auto& p) { return p.RangeHigh() == 1e17 && p.RangeLow() < 1e17; }, 2},
      {"non-finite ends are ignored",
       [](auto& p) { p.SetRangeLow(kNaN); p.SetRangeHigh(kInf); p.SetRangeLow(-kInf); },
       [](const auto& p) { return p.RangeLow() == 0 && p.RangeHigh() == 1; }, 0},
      {"Logarithmic refused on 0..1, and announced",
       [](auto& p) { p.SetLogarithmic(true); },
       [](const auto& p) { return !p.Logarithmic(); }, 1},
      {"Logarithmic accepted on 1..10",
       [](auto& p) { p.SetRangeHigh(10); p.SetRangeLow(1); p.SetLogarithmic(true); },
       [](const auto& p) { return p.Logarithmic(); }, 3},
      {"Logarithmic refused for date-time labels",
       [](auto& p) { p.SetRangeHigh(10); p.SetRangeLow(1); p.SetLabelType(ftDateTime); p.SetLogarithmic(true); },
       [](const auto& p) { return !p.Logarithmic(); }, 4},
      {"a log axis ignores ends below 1e-100",
       [](auto& p) { p.SetRangeHigh(10); p.SetRangeLow(1); p.SetLogarithmic(true); p.SetRangeLow(-1); p.SetRangeLow(0); },
       [](const auto& p) { return p.RangeLow() == 1; }, 3},
      {"ftDateTime switches Logarithmic off",
       [](auto& p) { p.SetRangeHigh(10); p.SetRangeLow(1); p.SetLogarithmic(true); p.SetLabelType(ftDateTime); },
       [](const auto& p) { return !p.Logarithmic() && p.LabelType() == ftDateTime; }, 4},
      {"ftTime sets DecPlaces 4",
       [](auto& p) { p.SetLabelType(ftTime); },
       [](const auto& p) { return p.DecPlaces() == 4; }, 1},
      {"DecPlaces clamps up", [](auto& p) { p.SetDecPlaces(20); },
       [](const auto& p) { return p.DecPlaces() == 12; }, 1},
      {"DecPlaces clamps down", [](auto& p) { p.SetDecPlaces(-5); },
       [](const auto& p) { return p.DecPlaces() == -3; }, 1},
      {"unchanged values are announced too",
       [](auto& p) {
         // Eight setters with the values already in place, the last three on the next line, must
         // give eight calls.
         p.SetCaption(""); p.SetVisible(false); p.SetScalePos(0); p.SetRangeLow(0); p.SetMinTicks(3);
         p.SetLabelType(ftNum); p.SetLogarithmic(false); p.SetDecPlaces(p.DecPlaces());
       },
       [](const auto& p) { return p.RangeLow() == 0 && !p.Logarithmic(); }, 8},
      {"ScaleLocation sets the type",
       [](auto& p) { p.SetScaleLocation(slTop); },
       [](const auto& p) { return p.ScaleType() == sctXB && p.ScaleLocation() == slTop; }, 1},
      {"font changes report",
       [](auto& p) { p.Font().SetColor(clRed); },
       [](const auto& p) { return p.Font().Color() == clRed; }, 1},
      {"DateFormat changes report",
       [](auto& p) { p.DateFormat().SetTimeSeparator('.'); },
       [](const auto& p) { return p.DateFormat().TimeSeparator() == '.'; }, 1},
  };
  for (const Case& k : cases) {
    TScalePropsHoriz p;
    int changes = 0;
    // Attached after construction, so that only the setters of the row are counted.
    p.OnChange = [&](TObject*) { ++changes; };
    k.act(p);
    EXPECT_TRUE(k.holds(p)) << k.what;
    EXPECT_EQ(changes, k.changes) << k.what;
  }
}

TEST(ScaleSettings, AssignKeepsOrientationAndCopiesTheRest) {
  TScalePropsHoriz x;
  TScalePropsVert y;
  y.SetScaleLocation(slRight);
  y.SetCaption("volts");
  y.SetRangeHigh(9);
  y.SetScalePos(50);
  y.SetMouseAction(maZoom);
  int yChanges = 0;
  y.OnChange = [&](TObject*) { ++yChanges; };
  yChanges = 0;
  // Assigning across orientations keeps type and location, since a horizontal axis cannot sit at
  // the right. Caption, range and position come over.
  x.Assign(y);
  EXPECT_EQ(x.ScaleType(), sctXT);  // stays horizontal
  EXPECT_EQ(x.ScaleLocation(), slBottom);
  EXPECT_EQ(x.Caption(), "volts");
  EXPECT_EQ(x.RangeHigh(), 9);
  EXPECT_EQ(x.ScalePos(), 50);
  EXPECT_EQ(x.MouseAction(), maNone);  // not copied
  // The copy itself is silent, even though x has now received the handler of y.
  EXPECT_EQ(yChanges, 0);
  x.SetCaption("amps");  // an unbound object takes over the handler
  EXPECT_EQ(yChanges, 1);

  TScalePropsVert z;
  z.Assign(y);
  EXPECT_EQ(z.ScaleType(), sctYL);  // same orientation: the side is copied
  EXPECT_EQ(z.ScaleLocation(), slRight);
}

TEST(ScaleSettings, BaseLineMarginForEachType) {
  // Read as width, height, the margins left 50, right 20, top 24 and bottom 40, and S = 3. For
  // sctXT at 10 the base line is 10 + 300 - 40 - 3 = 267; for sctYR at 50 it is 50 + 400 - 50 - 1
  // = 399.
  TChartGeometry g{400, 300, 50, 20, 24, 40, 3};
  struct Case { TScaleType type; int32_t pos; TScalePlacement want; };
  // The fourth number is the far margin plus S - 1: 20 + 2 = 22 for horizontal scales and 40 + 2 =
  // 42 for vertical ones.
  const Case cases[] = {
      {sctXB, 0, {400, 300, 50, 22, 275}},   // p + H - MT - 1
      {sctXT, 10, {400, 300, 50, 22, 267}},  // p + H - MB - S
      {sctYL, 0, {400, 300, 24, 42, 377}},   // p + W - MR - S
      {sctYR, 50, {400, 300, 24, 42, 399}},  // p + W - ML - 1
  };
  for (const Case& k : cases) EXPECT_EQ(g.ScalePlacement(k.type, k.pos), k.want) << k.type;
  // No right or bottom margin: the scale grows by a pixel instead of a -1 margin.
  TChartGeometry z{400, 300, 50, 0, 24, 0, 0};
  // With margin and S both 0 the far margin would be 0 + 0 - 1 = -1. It is held at 0 and the width
  // becomes 401 to make up for it.
  EXPECT_EQ(z.ScalePlacement(sctXT, 0), (TScalePlacement{401, 300, 50, 0, 300}));
  EXPECT_EQ(z.ScalePlacement(sctYR, 0), (TScalePlacement{400, 301, 24, 0, 349}));
}

TEST(ScaleSettings, ChartPlacementColoursAndNames) {
  TIxgraph c;
  for (int32_t i = 1; i <= 16; ++i) {
    const TScalePropsHoriz& x = c.ScalePropsX(i);
    const TScalePropsVert& y = c.ScalePropsY(i);
    // The standard layout puts the hidden axes 2..4 below and left.
    const bool odd = i % 2 == 1 || i <= 4;
    EXPECT_EQ(x.ScaleType(), odd ? sctXT : sctXB) << i;
    EXPECT_EQ(y.ScaleType(), odd ? sctYR : sctYL) << i;
    EXPECT_EQ(x.ColorScale(), LayerScaleColor(i));
    EXPECT_EQ(y.ColorScale(), LayerScaleColor(i));
    // Integer division pairs the layers: 5 and 6 both get 2 * 30 = 60, and 7 and 8 get 90. The two
    // of a pair may share an offset because they lie on opposite sides of the chart.
    if (i > 4) {
      EXPECT_EQ(x.ScalePos(), (i - 1) / 2 * 30) << i;
      EXPECT_EQ(y.ScalePos(), (i - 1) / 2 * 50) << i;
    }
    EXPECT_EQ(c.ScaleX(i).Name(), "IX_FScale_X_" + std::to_string(i));
    EXPECT_EQ(c.ScaleY(i).Name(), "IX_FScale_Y_" + std::to_string(i));
    // The live scale must already match its settings here, with no SyncScales call by the test.
    EXPECT_EQ(c.ScaleX(i).ScaleType(), x.ScaleType());
    EXPECT_EQ(c.ScaleX(i).ColorScale(), x.ColorScale());
  }
  EXPECT_EQ(LayerScaleColor(2), clMaroon);
  EXPECT_EQ(LayerScaleColor(16), clWhite);
  // Moving layer 2's x axis below the chart puts it on layer 1's.
  c.ScalePropsX(2).SetScaleLocation(slTop);
  EXPECT_EQ(c.ScaleX(2).ScaleType(), sctXB);
  c.ScalePropsX(2).SetScaleLocation(slBottom);
  EXPECT_EQ(c.ScaleX(2).ScaleType(), sctXT);
  EXPECT_EQ(c.ScaleX(2).MarginTop(), c.ScaleX(1).MarginTop());
}

TEST(ScaleSettings, HandlersStayWithTheirChart) {
  // Held by pointer so that it can be destroyed while b lives on.
  auto a = std::make_unique<TIxgraph>();
  TIxgraph b;
  a->ScalePropsX(1).SetRangeHigh(5);
  // Assign copies without notifying (a chart's own copy assigns many at
  // once); the program resynchronises once after.
  b.ScalePropsX(1).Assign(a->ScalePropsX(1));
  b.SyncScales();
  EXPECT_EQ(b.ScalePropsX(1).RangeHigh(), 5);
  EXPECT_EQ(b.ScaleX(1).RangeHigh(), 5);
  // Settings owned by a chart keep their own handler through Assign, unlike the unbound object in
  // the test above, which takes over that of its source.
  b.ScalePropsX(1).SetRangeHigh(8);       // reaches b, not a
  EXPECT_EQ(a->ScalePropsX(1).RangeHigh(), 5);
  EXPECT_EQ(b.ScaleX(1).RangeHigh(), 8);
  // Had b picked up the handler of a, the next setter would call into a destroyed chart.
  a.reset();
  b.ScalePropsX(1).SetRangeHigh(9);       // a is gone; nothing dangles
  EXPECT_EQ(b.ScaleX(1).RangeHigh(), 9);
  // Writing Scale1X from a y axis keeps x horizontal.
  b.ScalePropsX(1).Assign(b.ScalePropsY(1));
  b.SyncScales();
  // Both the settings and the live scale are checked, because a wrong type could slip in through
  // either the copy or the synchronisation.
  EXPECT_EQ(b.ScalePropsX(1).ScaleType(), sctXT);
  EXPECT_EQ(b.ScaleX(1).ScaleType(), sctXT);
}

}  // namespace
}  // namespace zelk
