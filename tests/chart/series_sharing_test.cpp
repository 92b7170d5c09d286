// Series in a chart's lists: finding and removing them, ClearItems, charts
// that share a list with series (destroyed in every order), and passes whose
// handlers take away what is being drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "base/errors.h"
#include "chart/ixgraph.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

std::unique_ptr<TIxgraph> NewChart() {
  auto c = std::make_unique<TIxgraph>();
  c->SetBounds(0, 0, 300, 200);
  c->SetLayerRange(1, 0, 0, 10, 10, false, false);
  return c;
}

std::vector<uint32_t> Render(TIxgraph& c) {
  auto b = testing::WhiteBitmap(300, 200);
  c.RenderDataToBitmap(*b, 0, 0, false, 0);
  return testing::Pixels(*b);
}

const std::vector<double> kX = {1, 2, 3, 4, 5, 6, 7, 8}, kY = {2, 8, 3, 7, 4, 6, 5, 5};

TEST(ChartSeries, FoundByOrderAndNameRemovedAndCleared) {
  auto c = NewChart();
  const std::vector<uint32_t> empty = Render(*c);
  TDataSeries& a = c->AddSeries(kX, kY, sdLine, 3, "a");
  c->AddSeries(kY, kX, sdMarks, 6, "b");
  EXPECT_EQ(c->SeriesCount(), 2);
  EXPECT_EQ(&c->Series(0), &a);
  EXPECT_EQ(c->FindSeries("b")->Name(), "b");
  EXPECT_EQ(c->FindSeries("none"), nullptr);
  EXPECT_THROW(c->Series(2), EZelkIxgraphError);
  const TSeriesStyle style = c->SeriesStyle(a);
  EXPECT_EQ(style.Drawing, sdLine);
  EXPECT_EQ(style.Layer, 1);
  c->RemoveSeries(a);
  EXPECT_EQ(c->SeriesCount(), 1);
  EXPECT_EQ(c->Series(0).Name(), "b");
  TDataSeries other;
  EXPECT_THROW(c->SeriesStyle(other), EZelkIxgraphError);
  EXPECT_THROW(c->RemoveSeries(other), EZelkIxgraphError);
  EXPECT_NE(Render(*c), empty);
  c->ClearItems();
  EXPECT_EQ(c->SeriesCount(), 0);
  EXPECT_EQ(Render(*c), empty);
}

TEST(ChartSeries, BadArgumentsAddNothing) {
  auto c = NewChart();
  const std::vector<double> two = {1, 2};
  EXPECT_THROW(c->AddSeries(kX, two), EZelkIxgraphError);
  EXPECT_THROW(c->AddSeries(kX, kY, static_cast<TSeriesDrawing>(0)), EZelkIxgraphError);
  EXPECT_EQ(c->DataItems().Count(), 0);
  EXPECT_EQ(c->SeriesCount(), 0);
  // An empty series draws nothing and is a series all the same.
  c->AddSeries(std::span<const double>{}, std::span<const double>{}, sdLineAndMarks);
  EXPECT_EQ(c->SeriesCount(), 1);
}

TEST(ChartSeries, AnnotationModeKeepsSeriesOutOfTheSharedList) {
  auto c = NewChart();
  c->SetAnnotationMode(true);
  TDataSeries& s = c->AddSeries(kX, kY, sdLine);
  c->SetAnnotationMode(false);
  EXPECT_EQ(c->SeriesCount(), 0);
  EXPECT_EQ(c->AnnotationItems().Count(), 1);
  EXPECT_EQ(c->SeriesStyle(s).Drawing, sdLine);
  c->ClearAnnotations();
  EXPECT_EQ(c->AnnotationItems().Count(), 0);
}

// Three charts share a list with a series; they are destroyed in every
// order, and the survivors paint after each step what they showed before.
TEST(ChartSeries, SharedListsSurviveEveryOrderOfDestruction) {
  std::array<int, 3> order = {0, 1, 2};
  do {
    std::array<std::unique_ptr<TIxgraph>, 3> c = {NewChart(), NewChart(), NewChart()};
    c[0]->AddSeries(kX, kY, sdLineAndMarks, 6, "shared");
    c[1]->SetUseDataOf(c[0].get());
    c[2]->SetUseDataOf(c[0].get());
    const std::vector<uint32_t> picture = Render(*c[0]);
    EXPECT_EQ(Render(*c[1]), picture);
    for (const int k : order) {
      c[static_cast<size_t>(k)].reset();
      for (auto& survivor : c) {
        if (survivor) {
          EXPECT_EQ(Render(*survivor), picture);
        }
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// A handler destroys the group's master and the other sharer while a sharer
// paints: the pass draws on from what it took at its start.
TEST(ChartSeries, PassKeepsItsListWhenAHandlerDestroysTheGroup) {
  auto master = NewChart(), painter = NewChart(), other = NewChart();
  for (int i = 0; i < 20; ++i) master->AddMark(i * 0.5, i * 0.5, 3);
  master->AddSeries(kX, kY, sdLine);
  painter->SetUseDataOf(master.get());
  other->SetUseDataOf(master.get());
  int calls = 0;
  painter->OnBeforeRenderChartItem = [&](TObject*, TixChartItem&, int32_t index, bool) {
    ++calls;
    if (index != 5) return;
    master.reset();
    other.reset();
  };
  Render(*painter);
  EXPECT_EQ(calls, 21);
  EXPECT_EQ(painter->DataItems().Count(), 21);  // its own copy now
}

TEST(ChartSeries, PassKeepsItsListWhenAHandlerJoinsAnotherGroup) {
  auto a = NewChart(), b = NewChart();
  for (int i = 0; i < 20; ++i) a->AddMark(i * 0.5, i * 0.5, 3);
  b->AddMark(1, 1, 3);
  int calls = 0;
  a->OnBeforeRenderChartItem = [&](TObject*, TixChartItem&, int32_t index, bool) {
    ++calls;
    if (index == 5) a->SetUseDataOf(b.get());
  };
  Render(*a);
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(a->DataItems().Count(), 1);
}

// A series removed or cleared by a handler before its turn is not drawn;
// the one being drawn is held until it is done.
TEST(ChartSeries, SeriesTakenAwayDuringAPassIsNeverRead) {
  for (const bool clear : {false, true}) {
    auto c = NewChart();
    c->AddMark(1, 1, 3);
    c->AddSeries(kX, kY, sdLineAndMarks, 6);
    const std::vector<uint32_t> markOnly = [&] {
      auto d = NewChart();
      d->AddMark(1, 1, 3);
      return Render(*d);
    }();
    c->OnBeforeRenderChartItem = [&](TObject*, TixChartItem&, int32_t index, bool) {
      if (index != 0) return;
      if (clear) {
        c->ClearItems();
      } else {
        c->RemoveSeries(c->Series(0));
      }
    };
    EXPECT_EQ(Render(*c), markOnly);
  }
}

}  // namespace
}  // namespace zelk
