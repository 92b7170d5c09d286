// Fitting a layer to its data: linear, logarithmic (where only positive
// values count), date-time, joined layers, items and series together, and
// the zoom undo step it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/ixgraph.h"

namespace zelk {
namespace {

struct Chart {
  TIxgraph c;
  Chart() {
    c.SetBounds(0, 0, 400, 300);
    for (int l = 1; l <= 16; ++l) c.SetLayerRange(l, 0, 0, 1, 1, false, false);
  }
  double XLow(int l = 1) { return c.ScalePropsX(l).RangeLow(); }
  double XHigh(int l = 1) { return c.ScalePropsX(l).RangeHigh(); }
  double YLow(int l = 1) { return c.ScalePropsY(l).RangeLow(); }
  double YHigh(int l = 1) { return c.ScalePropsY(l).RangeHigh(); }
};

TEST(FitToData, LinearSeriesAndItemsWithPadding) {
  Chart ch;
  const std::vector<double> x = {2, 4, std::nan(""), 6}, y = {-1, 3, 100, std::numeric_limits<double>::infinity()};
  ch.c.AddSeries(x, y, sdMarks, 6);
  ch.c.AddLine(0, 7, 1, 8);  // an item reaches further on both axes
  ch.c.FitToData(1, 0.1);
  // x: 0..4 and 10% of 4 each side; y: -1..8. A point with a NaN or an
  // infinite coordinate counts on neither axis.
  EXPECT_DOUBLE_EQ(ch.XLow(), -0.4);
  EXPECT_DOUBLE_EQ(ch.XHigh(), 4.4);
  EXPECT_DOUBLE_EQ(ch.YLow(), -1.9);
  EXPECT_DOUBLE_EQ(ch.YHigh(), 8.9);
}

TEST(FitToData, LogarithmicAxisCountsOnlyPositiveValues) {
  Chart ch;
  ch.c.SetLayerRange(1, 0, 1, 1, 10, false, false);
  ch.c.ScalePropsY(1).SetLogarithmic(true);
  ASSERT_TRUE(ch.c.ScalePropsY(1).Logarithmic());
  const std::vector<double> x = {1, 2, 3, 4}, y = {-5, 0, 10, 1000};
  ch.c.AddSeries(x, y, sdLine);
  ch.c.FitToData(1, 0);
  EXPECT_DOUBLE_EQ(ch.YLow(), 10);
  EXPECT_DOUBLE_EQ(ch.YHigh(), 1000);
  ch.c.FitToData(1, 0.5);  // half the span of the logarithms: one decade each side
  EXPECT_NEAR(ch.YLow(), 1, 1e-12);
  EXPECT_NEAR(ch.YHigh(), 10000, 1e-8);
}

TEST(FitToData, DateTimeLayer) {
  Chart ch;
  ch.c.ScalePropsX(1).SetLabelType(ftDateTime);
  const double day = 46000;  // a day of 2025
  const std::vector<double> x = {day, day + 0.25, day + 0.5}, y = {1, 2, 3};
  ch.c.AddSeries(x, y, sdLine);
  ch.c.FitToData(1, 0);
  EXPECT_DOUBLE_EQ(ch.XLow(), day);
  EXPECT_DOUBLE_EQ(ch.XHigh(), day + 0.5);
}

TEST(FitToData, JoinedLayersFollowAndCount) {
  Chart ch;
  ch.c.JointLayers().SetXControlledBy(2, 1);
  ch.c.SetActiveLayer(2);
  ch.c.AddMark(50, 0.5, 3);  // on layer 2, whose x follows layer 1
  ch.c.SetActiveLayer(1);
  ch.c.AddMark(10, 5, 3);
  ch.c.AddMark(20, 6, 3);
  ch.c.FitToData(1, 0);
  EXPECT_DOUBLE_EQ(ch.XLow(), 10);
  EXPECT_DOUBLE_EQ(ch.XHigh(), 50);
  EXPECT_DOUBLE_EQ(ch.XLow(2), 10);  // followed
  EXPECT_DOUBLE_EQ(ch.XHigh(2), 50);
  EXPECT_DOUBLE_EQ(ch.YLow(), 5);    // y is layer 1's own
  EXPECT_DOUBLE_EQ(ch.YHigh(), 6);
}

TEST(FitToData, UndoRestoresTheRangesBefore) {
  Chart ch;
  ch.c.SetLayerRange(1, -3, -4, 3, 4, false, false);
  const std::vector<double> x = {10, 20}, y = {30, 40};
  ch.c.AddSeries(x, y, sdLine);
  ch.c.FitToData(1, 0);
  EXPECT_DOUBLE_EQ(ch.XLow(), 10);
  ASSERT_TRUE(ch.c.UndoZoom());
  EXPECT_DOUBLE_EQ(ch.XLow(), -3);
  EXPECT_DOUBLE_EQ(ch.XHigh(), 3);
  EXPECT_DOUBLE_EQ(ch.YLow(), -4);
  EXPECT_DOUBLE_EQ(ch.YHigh(), 4);
}

TEST(FitToData, NothingToShowKeepsTheRangesAndOneValueGetsRoom) {
  Chart ch;
  ch.c.SetLayerRange(1, -3, -4, 3, 4, false, false);
  ch.c.FitToData(1);
  EXPECT_DOUBLE_EQ(ch.XLow(), -3);
  ch.c.SetShowDataClass(0, false);
  ch.c.AddMark(1, 1, 3);
  ch.c.FitToData(1);  // hidden items do not count
  EXPECT_DOUBLE_EQ(ch.XLow(), -3);
  ch.c.SetShowDataClass(0, true);
  ch.c.FitToData(1, 0);
  EXPECT_DOUBLE_EQ(ch.XLow(), 0.9);
  EXPECT_DOUBLE_EQ(ch.XHigh(), 1.1);
}

TEST(FitToData, DoubleClickInTheChartAreaWhenSwitchedOn) {
  Chart ch;
  ch.c.AddMark(10, 20, 3);
  ch.c.AddMark(30, 40, 3);
  EXPECT_FALSE(ch.c.DblClickFitsData());
  ch.c.SetDblClickFitsData(true);
  const int x = 200, y = 150;  // inside the chart area
  const TShiftState left{ssLeft};
  ch.c.DeliverMouseDown(mbLeft, left, x, y);
  ch.c.DeliverMouseUp(mbLeft, {}, x, y);
  ch.c.DeliverDblClick(mbLeft, left, x, y);
  ch.c.DeliverMouseUp(mbLeft, {}, x, y);
  EXPECT_NEAR(ch.XLow(), 9, 1e-12);
  EXPECT_NEAR(ch.XHigh(), 31, 1e-12);
}

}  // namespace
}  // namespace zelk
