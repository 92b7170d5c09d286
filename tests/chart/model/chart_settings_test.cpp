// The chart's plain settings and the standard layout a new chart applies
// must tell the same defaults.
#include <gtest/gtest.h>

#include "chart/model/chart_settings.h"
#include "chart/model/geometry.h"

namespace zelk {
namespace {

TEST(ChartSettings, DefaultsAgreeWithTheStandardLayoutANewChartApplies) {
  const TChartSettings d;
  ASSERT_EQ(d.StandardLayout, ixl_X1Bottom_Y1Left);
  const TStandardLayout& l = StandardLayoutData(d.StandardLayout);
  EXPECT_EQ(d.MarginLeft, l.MarginLeft);
  EXPECT_EQ(d.MarginRight, l.MarginRight);
  EXPECT_EQ(d.MarginTop, l.MarginTop);
  EXPECT_EQ(d.MarginBottom, l.MarginBottom);
  EXPECT_EQ(d.CaptionPosX, l.CaptionPosX);
  EXPECT_EQ(d.CaptionPosY, l.CaptionPosY);
  EXPECT_EQ(d.CaptionAlignment, l.CaptionAlignment);
  EXPECT_EQ(d.CaptionAnchorHoriz, l.CaptionAnchorHoriz);
  EXPECT_EQ(d.CaptionAnchorVert, l.CaptionAnchorVert);
}

}  // namespace
}  // namespace zelk
