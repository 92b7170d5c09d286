/*
 * Exercises the table that lets one layer take its x or y range from another, both on its own and
 * as part of a chart. Joins are entered in the table, ranges are then changed on the controlling
 * layer, and the ranges of the joined layers are read back from the chart. The two axes are joined
 * separately, so most cases join one and watch that the other stays as it was. Repaint counts and
 * the range history show that a change reaching several layers is still one action.
 */
#include "chart/model/joint_layers.h"

#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "chart/ixgraph.h"

namespace zelk {
namespace {

// Gives the message of a chart error, or an empty string when f raises nothing. Exceptions of
// other types pass through and fail the case.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EZelkIxgraphError& e) {
    return e.Message();
  }
  return "";
}

// A chart whose painting is allowed, counting its repaints.
struct PaintedChart {
  TIxgraph chart;
  int paints = 0;
  PaintedChart() {
    chart.OnScalesRendered = [this](TObject*, TCanvas*, int32_t, int32_t) { ++paints; };
    chart.SetPaintSuppressed(false);
    // Lifting the suppression may paint, so counting starts after it.
    paints = 0;
  }
};

TEST(JointLayers, RefusalsWithTheirMessagesChangeNothing) {
  TIxgraph c;
  TJointLayers& j = c.JointLayers();
  // Joined in the order 2, 5, 3 on purpose: the refusal for layer 1 must list them by number, as
  // 2, 3, 5.
  j.SetXControlledBy(2, 1);
  j.SetXControlledBy(5, 1);
  j.SetXControlledBy(3, 1);
  // Joins are one level deep. Layer 2 already follows layer 1, so nothing may follow it, and layer
  // 1 has followers, so it may not follow another. Destinations must lie within 1 to 16.
  struct Case { std::function<void()> call; const char* message; };
  const Case cases[] = {
      {[&] { j.SetXControlledBy(3, 0); }, "Destination layer 0 is out of range"},
      {[&] { j.SetXControlledBy(3, 17); }, "Destination layer 17 is out of range"},
      {[&] { j.SetYControlledBy(4, -1); }, "Destination layer -1 is out of range"},
      {[&] { j.SetXControlledBy(3, 3 + 14); }, "Destination layer 17 is out of range"},
      {[&] { j.SetXControlledBy(4, 2); }, "Destination layer 2 is already joined"},
      {[&] { j.SetXControlledBy(1, 4); }, "Layer 1 is joined by other layers (2, 3, 5)"},
  };
  for (const Case& k : cases) EXPECT_EQ(ErrorOf(k.call), k.message);
  // Runs after all refusals on the same table, so it would show a change left by any of them. A
  // layer that is not joined names itself as its controller.
  for (int32_t l = 1; l <= 16; ++l) {
    const int32_t want = (l == 2 || l == 3 || l == 5) ? 1 : l;
    EXPECT_EQ(j.XControlledBy(l), want) << l;
    EXPECT_EQ(j.YControlledBy(l), l) << l;
  }
  // A layer number outside 1..16 changes nothing and raises nothing.
  EXPECT_EQ(ErrorOf([&] { j.SetXControlledBy(0, 1); }), "");
  // The layer number is looked at first: 99 is no valid destination either, yet layer 17 is
  // ignored before that matters.
  EXPECT_EQ(ErrorOf([&] { j.SetYControlledBy(17, 99); }), "");
  EXPECT_EQ(j.XControlledBy(0), 0);
}

TEST(JointLayers, MessageListsTwoFollowers) {
  TJointLayers j;  // without a chart it only stores
  j.SetXControlledBy(3, 1);
  j.SetXControlledBy(5, 1);
  // Layer 2 is free to be followed, so the refusal can come only from the followers of layer 1.
  EXPECT_EQ(ErrorOf([&] { j.SetXControlledBy(1, 2); }), "Layer 1 is joined by other layers (3, 5)");
  EXPECT_EQ(j.XControlledBy(3), 1);
}

TEST(JointLayers, JoiningCopiesTheControllersRangeOnThatAxisOnly) {
  PaintedChart p;
  TIxgraph& c = p.chart;
  c.SetLayerRange(1, 0, -50, 100, 50, false, false);
  c.SetLayerRange(2, 7, 3, 8, 4, false, false);
  c.JointLayers().SetYControlledBy(2, 1);
  EXPECT_EQ(c.ScalePropsX(2).RangeLow(), 7);
  EXPECT_EQ(c.ScalePropsX(2).RangeHigh(), 8);
  EXPECT_EQ(c.ScalePropsY(2).RangeLow(), -50);
  EXPECT_EQ(c.ScalePropsY(2).RangeHigh(), 50);
  // The two SetLayerRange calls above add nothing to the count; the one repaint belongs to the
  // join.
  EXPECT_EQ(p.paints, 1);
  // Releasing keeps the range and does not repaint.
  c.JointLayers().SetYControlledBy(2, 2);
  EXPECT_EQ(c.ScalePropsY(2).RangeHigh(), 50);
  EXPECT_EQ(p.paints, 1);
}

TEST(JointLayers, ChangesReachJoinedLayers) {
  PaintedChart p;
  TIxgraph& c = p.chart;
  TJointLayers& j = c.JointLayers();
  j.SetXControlledBy(2, 1);
  j.SetYControlledBy(3, 1);
  const int32_t before = c.RangeHistory().Position();
  // Forgets the repaints caused by making the joins, so the next check counts SetJointRange alone.
  p.paints = 0;
  c.SetJointRange(1, 10, 20, 30, 40, true, false);
  EXPECT_EQ(p.paints, 1);
  EXPECT_EQ(c.ScalePropsX(2).RangeLow(), 10);
  EXPECT_EQ(c.ScalePropsX(2).RangeHigh(), 30);
  EXPECT_EQ(c.ScalePropsY(2).RangeHigh(), 1);  // y of layer 2 is its own
  EXPECT_EQ(c.ScalePropsY(3).RangeLow(), 20);
  EXPECT_EQ(c.ScalePropsY(3).RangeHigh(), 40);
  EXPECT_EQ(c.ScalePropsX(3).RangeHigh(), 1);
  // One history entry holds the whole action.
  EXPECT_EQ(c.RangeHistory().Position(), before % 16 + 1);
  const TRangeHistoryEntry& e = c.RangeHistory().Recent(0);
  // Entries are indexed from 0, so e[1] is layer 2 and e[2] is layer 3.
  EXPECT_EQ(e[1].XHigh, 30);
  EXPECT_EQ(e[2].YHigh, 40);
  // The transforms follow.
  int32_t a, b, x2, y2;
  c.WorldToPixel(1, 30, 40, a, b);
  c.WorldToPixel(2, 30, 1, x2, y2);
  // Equal x ranges must put x = 30 in the same pixel column on both layers. The rows are not
  // compared, as the y ranges differ.
  EXPECT_EQ(a, x2);
  // A request aimed at a joined axis leaves it alone.
  c.SetJointRange(2, -1, 0, 1, 5, false, false);
  EXPECT_EQ(c.ScalePropsX(2).RangeLow(), 10);
  EXPECT_EQ(c.ScalePropsY(2).RangeHigh(), 5);
  // Settings changes of the controller resync the joined layer.
  c.ScalePropsX(1).SetRangeHigh(99);
  EXPECT_EQ(c.ScalePropsX(2).RangeHigh(), 99);
}

TEST(JointLayers, AssignCopiesEntriesNotTheOwner) {
  // Held by pointer so that it can be destroyed before b is used again.
  auto a = std::make_unique<TIxgraph>();
  TIxgraph b;
  a->JointLayers().SetXControlledBy(2, 1);
  a->SetJointRange(1, 0, 0, 5, 1, false, false);
  b.SetLayerRange(1, 0, 0, 50, 1, false, false);
  // Layer 2 must take 50 from layer 1 of b, not the 5 from layer 1 of a. That difference shows
  // whose ranges the copied table works on.
  b.SetJointLayers(a->JointLayers());  // writing resyncs
  EXPECT_EQ(b.JointLayers().XControlledBy(2), 1);
  EXPECT_EQ(b.ScalePropsX(2).RangeHigh(), 50);
  EXPECT_EQ(a->ScalePropsX(2).RangeHigh(), 5);
  // If the table in b still pointed at a, the two calls below would reach a destroyed chart.
  a.reset();
  b.JointLayers().SetXControlledBy(2, 2);
  b.JointLayers().SetXControlledBy(2, 1);  // reaches b only
  EXPECT_EQ(b.ScalePropsX(2).RangeHigh(), 50);

  TJointLayers loose;
  int changes = 0;
  loose.OnChange = [&](TObject*) { ++changes; };
  loose.Assign(b.JointLayers());
  EXPECT_EQ(loose.XControlledBy(2), 1);
  // Assigning to a table without a chart copies the entries but does not raise OnChange.
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace zelk
