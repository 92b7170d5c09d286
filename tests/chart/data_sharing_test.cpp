#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "platform/forms/form_reader.h"
#include "platform/model/forms.h"
#include "platform/model/headless_host.h"

namespace zelk {
namespace {

// Charts whose repaints are counted, with the message boxes of the default
// host cleared before and after.
struct Group : ::testing::Test {
  std::array<std::unique_ptr<TIxgraph>, 6> charts;
  std::array<int, 6> paints{};
  void SetUp() override {
    DefaultHeadlessHost().ClearMessageBoxes();
    for (size_t i = 0; i < charts.size(); ++i) {
      charts[i] = std::make_unique<TIxgraph>();
      charts[i]->SetPaintSuppressed(false);
      charts[i]->OnScalesRendered = [this, i](TObject*, TCanvas*, int32_t, int32_t) { ++paints[i]; };
    }
  }
  void TearDown() override { DefaultHeadlessHost().ClearMessageBoxes(); }
  TIxgraph& C(size_t i) { return *charts[i]; }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& b : DefaultHeadlessHost().MessageBoxes()) {
      EXPECT_EQ(b.Type, mtInformation);
      out.push_back(b.Text);
    }
    return out;
  }
  std::vector<TCustomIxgraph*> Sharers(size_t i) {
    std::vector<TCustomIxgraph*> out;
    for (int k = 0; k < C(i).DataSharing().SharerCount(); ++k)
      out.push_back(C(i).DataSharing().Sharer(k));
    return out;
  }
};

TEST_F(Group, RefusalsShowTheirMessageAndKeepTheLinks) {
  TIxgraph& a = C(0);
  a.SetUseDataOf(&a);
  EXPECT_EQ(a.UseDataOf(), nullptr);
  for (size_t i = 1; i <= 4; ++i) C(i).SetUseDataOf(&a);
  EXPECT_EQ(Messages().size(), 1u);
  // A fifth chart that used another master keeps it.
  TIxgraph& other = C(5);
  TIxgraph extra;
  other.SetUseDataOf(&extra);
  other.SetUseDataOf(&a);
  EXPECT_EQ(other.UseDataOf(), &extra);
  a.SetUseDataOf(&extra);  // a has sharers of its own
  EXPECT_EQ(a.UseDataOf(), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Ixgraph: Cannot share data with myself",
                                                   "Ixgraph: Max. number of data shares exceeded",
                                                   "Ixgraph: Cannot use foreign data. Other Ixgraphs are using my own data."}));
  EXPECT_EQ(a.DataSharing().SharerCount(), 4);
  other.SetUseDataOf(nullptr);
}

TEST_F(Group, JoiningASharerJoinsItsMasterAndLeavingCloses) {
  TIxgraph &a = C(0), &b = C(1), &c = C(2), &d = C(3);
  b.SetUseDataOf(&a);
  c.SetUseDataOf(&b);
  d.SetUseDataOf(&a);
  EXPECT_EQ(c.UseDataOf(), &a);
  EXPECT_EQ(Sharers(0), (std::vector<TCustomIxgraph*>{&b, &c, &d}));
  c.SetUseDataOf(nullptr);
  EXPECT_EQ(Sharers(0), (std::vector<TCustomIxgraph*>{&b, &d}));
  EXPECT_EQ(c.UseDataOf(), nullptr);
  // Moving from one master to another.
  TIxgraph& e = C(4);
  b.SetUseDataOf(&e);
  EXPECT_EQ(Sharers(0), (std::vector<TCustomIxgraph*>{&d}));
  EXPECT_EQ(Sharers(4), (std::vector<TCustomIxgraph*>{&b}));
}

TEST_F(Group, TheGroupSeesOneListAndItsLongTexts) {
  TIxgraph &a = C(0), &b = C(1), &c = C(2);
  a.AddMark(1, 1, 1);
  b.SetUseDataOf(&a);
  c.SetUseDataOf(&a);
  EXPECT_EQ(b.DataItems().Count(), 1);
  c.AddMark(2, 2, 2);
  c.AddText(0, 0, "a text longer than the record", 8);
  for (TIxgraph* g : {&a, &b, &c}) {
    EXPECT_EQ(g->DataItems().Count(), 3);
    EXPECT_EQ(g->DataLongTexts().Get(g->DataItems()[2].LineWidth), "a text longer than the record");
  }
  // Annotations stay with their chart.
  b.SetAnnotationMode(true);
  b.AddMark(5, 5, 5);
  EXPECT_EQ(a.DataItems().Count(), 3);
  EXPECT_EQ(b.AnnotationItems().Count(), 1);
  EXPECT_EQ(a.AnnotationItems().Count(), 0);
  b.ClearItems();
  for (TIxgraph* g : {&a, &b, &c}) EXPECT_EQ(g->DataItems().Count(), 0);
}

TEST_F(Group, LeavingKeepsACopyThatNoLongerFollows) {
  TIxgraph &a = C(0), &b = C(1);
  b.SetUseDataOf(&a);
  a.AddMark(1, 1, 1);
  a.AddText(0, 0, "a text longer than the record", 8);
  b.SetUseDataOf(nullptr);
  EXPECT_EQ(b.DataItems().Count(), 2);
  EXPECT_EQ(b.DataLongTexts().Get(1), "a text longer than the record");
  a.AddMark(2, 2, 2);
  b.ClearItems();
  EXPECT_EQ(a.DataItems().Count(), 3);
  EXPECT_EQ(b.DataItems().Count(), 0);
}

TEST_F(Group, RepaintsOnlyWhereTheLinksChange) {
  TIxgraph &a = C(0), &b = C(1), &c = C(2);
  paints.fill(0);
  b.SetUseDataOf(&a);
  EXPECT_EQ(paints[1], 1);
  b.SetUseDataOf(&a);  // the current master: nothing
  EXPECT_EQ(paints[1], 1);
  c.SetUseDataOf(&a);
  paints.fill(0);
  b.ShowItems();  // every other member once, b itself by its quick redraw
  EXPECT_EQ(paints[0], 1);
  EXPECT_EQ(paints[1], 0);
  EXPECT_EQ(paints[2], 1);
  paints.fill(0);
  a.ShowItems();
  EXPECT_EQ(paints[0], 0);
  EXPECT_EQ(paints[1], 1);
  EXPECT_EQ(paints[2], 1);
}

TEST_F(Group, ShowItemsDrawsEveryMemberExactlyOnce) {
  // A picture of the data is a full repaint or the caller's quick redraw:
  // both run the data pass once.
  std::array<int, 6> pictures{};
  for (size_t i = 0; i < charts.size(); ++i)
    C(i).OnDataRendered = [&pictures, i](TObject*, TCanvas*, int32_t, int32_t) { ++pictures[i]; };
  TIxgraph &a = C(0), &b = C(1), &c = C(2), &d = C(3), &lone = C(4);
  for (TIxgraph* s : {&b, &c, &d}) s->SetUseDataOf(&a);
  a.AddMark(1, 2, 3);
  for (TIxgraph* caller : {&a, &c}) {
    pictures.fill(0);
    paints.fill(0);
    caller->ShowItems();
    SCOPED_TRACE(caller == &a ? "master" : "sharer");
    EXPECT_EQ(pictures, (std::array<int, 6>{1, 1, 1, 1, 0, 0}));
    // The caller's own picture is the quick redraw: the others repaint whole.
    EXPECT_EQ(paints[caller == &a ? 0 : 2], 0);
  }
  // A caller without AutoRedraw repaints itself whole, still once; a member
  // without it waits for its next repaint.
  b.SetAutoRedraw(false);
  c.SetAutoRedraw(false);
  pictures.fill(0);
  paints.fill(0);
  b.ShowItems();
  EXPECT_EQ(pictures, (std::array<int, 6>{1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(paints[1], 1);
  // A chart of no group draws only itself.
  pictures.fill(0);
  lone.ShowItems();
  EXPECT_EQ(pictures, (std::array<int, 6>{0, 0, 0, 0, 1, 0}));
}

TEST_F(Group, MembersMayBeDestroyedInAnyOrder) {
  // A dying master leaves each sharer the items it showed, each its own.
  charts[1]->SetUseDataOf(charts[0].get());
  charts[2]->SetUseDataOf(charts[0].get());
  charts[0]->AddMark(1, 1, 1);
  charts[0].reset();
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(C(i).UseDataOf(), nullptr);
    EXPECT_EQ(C(i).DataItems().Count(), 1);
  }
  C(1).AddMark(2, 2, 2);
  EXPECT_EQ(C(2).DataItems().Count(), 1);
  // A dying sharer leaves its master's list.
  C(3).SetUseDataOf(&C(1));
  C(4).SetUseDataOf(&C(1));
  C(5).SetUseDataOf(&C(1));
  charts[4].reset();
  EXPECT_EQ(Sharers(1), (std::vector<TCustomIxgraph*>{&C(3), &C(5)}));
  C(3).AddMark(3, 3, 3);
  EXPECT_EQ(C(5).DataItems().Count(), 3);
  charts[3].reset();
  charts[1].reset();
  EXPECT_EQ(C(5).UseDataOf(), nullptr);
  EXPECT_EQ(C(5).DataItems().Count(), 3);
}

TEST_F(Group, CopyingJoinsTheSourcesMasterInsteadOfCopyingLinks) {
  TIxgraph &a = C(0), &b = C(1), &target = C(2), &targetsSharer = C(3);
  b.SetUseDataOf(&a);
  a.AddMark(1, 1, 1);
  targetsSharer.SetUseDataOf(&target);
  target.AddMark(9, 9, 9);
  target.AddMark(9, 9, 9);
  target.DataSharing().AssignFrom(b.DataSharing(), 1000);
  EXPECT_EQ(target.UseDataOf(), &a);
  EXPECT_EQ(Sharers(0), (std::vector<TCustomIxgraph*>{&b, &target}));
  // The target's former sharer keeps the target's old items.
  EXPECT_EQ(targetsSharer.UseDataOf(), nullptr);
  EXPECT_EQ(targetsSharer.DataItems().Count(), 2);
  a.AddMark(2, 2, 2);
  EXPECT_EQ(target.DataItems().Count(), 2);
  // From a chart without a master: a copy of the items, no links.
  TIxgraph lone;
  lone.DataSharing().AssignFrom(a.DataSharing(), 1000);
  EXPECT_EQ(lone.UseDataOf(), nullptr);
  EXPECT_EQ(lone.DataItems().Count(), 2);
  EXPECT_EQ(a.DataSharing().SharerCount(), 2);
}

TEST(DataSharingForm, AReferenceIsResolvedAfterReading) {
  // The sharer comes first in the description: its master does not exist yet
  // when its properties are read.
  auto root = ReadComponentFromText(
      "object Form1: TForm\n"
      "  object Sharer: TIxgraph\n"
      "    UseDataOf = Master\n"
      "  end\n"
      "  object Master: TIxgraph\n"
      "  end\n"
      "end\n");
  auto* sharer = dynamic_cast<TIxgraph*>(root->FindComponent("Sharer"));
  auto* master = dynamic_cast<TIxgraph*>(root->FindComponent("Master"));
  ASSERT_NE(sharer, nullptr);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(sharer->UseDataOf(), master);
  master->AddMark(1, 2, 3);
  EXPECT_EQ(sharer->DataItems().Count(), 1);
}

}  // namespace
}  // namespace zelk
