/*
 * Checks how a chart keeps its items and settings and what that does to its painting and its
 * stored form. Marks are added through the chart and read back from its data or annotation list,
 * while setters are tried with values at and beyond their limits. Repaints are counted through the
 * chart's OnScalesRendered event, and the painted result is read from its canvas and chart area
 * bitmap. The last part reads a chart from a form description, writes it out and reads it again,
 * so that names used on reading and names used on writing are both covered.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "chart/ixgraph.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "platform/model/properties.h"

namespace zelk {
namespace {

// A chart whose painting is allowed, counting its full repaints.
struct PaintedChart {
  TIxgraph chart;
  int paints = 0;
  PaintedChart() {
    // The handler captures this, so a copied or moved PaintedChart would go on counting in the old
    // object. Keep it where it was constructed.
    chart.OnScalesRendered = [this](TObject*, TCanvas*, int32_t, int32_t) { ++paints; };
    chart.SetPaintSuppressed(false);
    // Drops any repaint that lifting the suppression may have caused, so a case starts at zero.
    paints = 0;
  }
};

// Class 7, layer 3, width 2 and mark 6 are all different, so two fields exchanged by mistake
// cannot pass.
TEST(IxgraphItems, AddMarkCopiesTheDrawingStateInForce) {
  TIxgraph chart;
  chart.SetDataColor(clRed);
  chart.SetClassDefault(7);
  chart.SetActiveLayer(3);
  chart.SetPenStyle(psDot);
  chart.SetLineWidth(2);
  chart.AddMark(1.5, -2.5, 6);
  chart.SetDataColor(clBlue);
  chart.AddMark(2, 3, 9);
  const TIxItemContainer& data = chart.DataItems();
  ASSERT_EQ(data.Count(), 2);
  const TixChartItem& a = data[0];
  EXPECT_EQ(a.Kind, ckMark);
  EXPECT_EQ(a.Color, clRed);  // later changes do not reach items already added
  EXPECT_EQ(a.ItemClass, 7);
  EXPECT_EQ(a.Layer, 3);
  EXPECT_EQ(a.PenStyle, psDot);
  EXPECT_EQ(a.LineWidth, 2);
  EXPECT_EQ(a.MarkNum, 6);
  EXPECT_EQ(a.PosMode, pmWorld);
  EXPECT_EQ(a.PosX, 1.5);
  EXPECT_EQ(a.PosY, -2.5);
  EXPECT_EQ(a.FillColor, 0);  // fields a mark does not use stay zero
  EXPECT_EQ(data[1].Color, clBlue);
  EXPECT_EQ(data[1].MarkNum, 9);
}

// The list grows by a whole AllocSize when it is full. With the initial 1000, item 1001 takes it
// to 2000; changing the size to 10 leaves that block alone, and item 2001 makes it 2010.
TEST(IxgraphItems, CapacityFollowsAllocSizeAtTheTimeOfGrowth) {
  TIxgraph chart;
  for (int i = 0; i < 1001; ++i) chart.AddMark(i, i, 0);
  EXPECT_EQ(chart.DataItems().Capacity(), 2000);
  chart.SetAllocSize(10);
  for (int i = 1001; i < 2000; ++i) chart.AddMark(i, i, 0);
  EXPECT_EQ(chart.DataItems().Capacity(), 2000);
  chart.AddMark(0, 0, 0);
  EXPECT_EQ(chart.DataItems().Capacity(), 2010);
}

TEST(IxgraphItems, SettersIgnoreOrClampOutOfRangeValues) {
  TIxgraph chart;
  // These are ignored, not clamped: the size stays 1000 instead of moving to the nearest limit, 1
  // or 1000000.
  for (int bad : {0, -1, 1000001}) {
    chart.SetAllocSize(bad);
    EXPECT_EQ(chart.AllocSize(), 1000) << bad;
  }
  chart.SetAllocSize(1000000);
  EXPECT_EQ(chart.AllocSize(), 1000000);
  // Classes end at 254, so 255 leaves the default of 0 as it was.
  chart.SetClassDefault(255);
  EXPECT_EQ(chart.ClassDefault(), 0);
  chart.SetClassDefault(254);
  EXPECT_EQ(chart.ClassDefault(), 254);
  chart.SetActiveLayer(17);
  chart.SetActiveLayer(0);
  EXPECT_EQ(chart.ActiveLayer(), 1);
  // Writes through to the text font, which is why the style is read back from TextFont.
  chart.SetTextFontStyle(TFontStyles{fsBold});
  EXPECT_EQ(chart.TextFont().Style(), TFontStyles{fsBold});
  chart.SetFillColor(clWhite);
  EXPECT_EQ(chart.FillColor(), clWhite);
}

// Stored values stay within 1 to 3, so 7 becomes 3 and -5 becomes 1. The paints column is a
// running total: setting 3 while 3 is stored leaves it at 2, and the change to 2 makes it 3.
TEST(IxgraphItems, MinDupMarkDistClampsAndRepaintsOnlyOnChange) {
  PaintedChart p;
  struct Case { int set, stored, paints; };
  // A value other than the current one repaints even when it clamps back to it.
  const Case cases[] = {{0, 1, 1}, {7, 3, 2}, {3, 3, 2}, {2, 2, 3}, {-5, 1, 4}};
  for (const Case& c : cases) {
    p.chart.SetMinDupMarkDist(c.set);
    EXPECT_EQ(p.chart.MinDupMarkDist(), c.stored) << c.set;
    EXPECT_EQ(p.paints, c.paints) << c.set;
  }
  // Setting false adds no repaint to the four so far, setting true again adds one.
  p.chart.SetAvoidDuplicateMarks(false);
  EXPECT_EQ(p.paints, 4);
  p.chart.SetAvoidDuplicateMarks(true);
  EXPECT_EQ(p.paints, 5);
}

TEST(IxgraphItems, AnnotationModeLeavesTheDataListAlone) {
  TIxgraph chart;
  chart.AddMark(1, 1, 1);
  chart.SetAnnotationMode(true);
  chart.AddMark(2, 2, 2);
  EXPECT_EQ(chart.DataItems().Count(), 1);
  EXPECT_EQ(chart.AnnotationItems().Count(), 1);
  // Clears the data list even though annotation mode is still on, and gives its memory back, so
  // the capacity falls to 0 as well.
  chart.ClearItems();
  EXPECT_EQ(chart.DataItems().Count(), 0);
  EXPECT_EQ(chart.DataItems().Capacity(), 0);
  EXPECT_EQ(chart.AnnotationItems().Count(), 1);
}

TEST(IxgraphItems, ShowItemsAfterClearShowsAnEmptyChartArea) {
  PaintedChart p;
  TIxgraph& chart = p.chart;
  chart.SetChartColor(RGB(1, 2, 3));
  for (int i = 0; i < 10; ++i) chart.AddMark(i, i, 9);
  chart.ClearItems();
  chart.ShowItems();
  // The chart area sits inside the margins, one pixel wider than the gap.
  EXPECT_EQ(chart.ChartAreaBitmap().Width(), 280 - 50 - 20 + 1);
  EXPECT_EQ(chart.ChartAreaBitmap().Height(), 200 - 20 - 40 + 1);
  // Its outermost ring is the frame; inside it, the chart colour.
  EXPECT_EQ(chart.Canvas().Pixels(50, 20), clBlack);
  EXPECT_EQ(chart.Canvas().Pixels(280 - 20, 200 - 40), clBlack);
  EXPECT_EQ(chart.Canvas().Pixels(51, 21), RGB(1, 2, 3));
  EXPECT_EQ(chart.Canvas().Pixels(280 - 21, 200 - 41), RGB(1, 2, 3));
}

TEST(IxgraphItems, ZeroSizedChartHasAnEmptyChartArea) {
  TIxgraph chart;
  // The control keeps room for a chart area: 50 + 80 + 20 by 20 + 20 + 40.
  chart.SetBounds(0, 0, 0, 0);
  EXPECT_EQ(chart.Width(), 150);
  EXPECT_EQ(chart.Height(), 80);
  chart.ClearItems();
  // From the enforced 150 by 80: 150 - 50 - 20 + 1 is 81 and 80 - 20 - 40 + 1 is 21.
  EXPECT_EQ(chart.ChartAreaBitmap().Width(), 81);
  EXPECT_EQ(chart.ChartAreaBitmap().Height(), 21);
  // Margins larger than the control leave no chart area.
  chart.SetMarginBottom(500);
  chart.SetMarginLeft(400);
  chart.ClearItems();
  // The same sum would be far below zero here; the size has to stop at 0.
  EXPECT_EQ(chart.ChartAreaBitmap().Width(), 0);
  EXPECT_EQ(chart.ChartAreaBitmap().Height(), 0);
  chart.SetPaintSuppressed(false);
  // No check follows, because the point is that showing an empty chart area returns without
  // raising an error.
  chart.ShowItems();
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// BRim and TextBkColor are accepted on reading and land in MarginBottom and FillColor. Writing
// uses the latter names, so a chart read from such a description is stored under them from then
// on.
TEST(IxgraphProperties, FormDescriptionRoundTrip) {
  const char* text =
      "object Ixgraph1: TIxgraph\n"
      "  Left = 0\n  Top = 0\n  Width = 720\n  Height = 489\n"
      "  Font.Height = -13\n  Font.Name = 'MS Sans Serif'\n  Font.Color = clActiveCaption\n"
      "  AllocSize = 500\n  MarginRight = 16\n  MarginTop = 20\n  BRim = 120\n"
      "  ClassDefault = 3\n  TextBkColor = clWhite\n  TextAlignment = taLeftJustify\n"
      "  TextFontStyle = [fsBold, fsItalic]\n  PenStyle = psDash\n  DataColor = clRed\n"
      "end\n";
  std::unique_ptr<TComponent> read = ReadComponentFromText(text);
  // The cast gives a plain pointer for looking at the chart; the unique_ptr still owns it and must
  // outlive it.
  auto* chart = dynamic_cast<TIxgraph*>(read.get());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Width(), 720);
  EXPECT_EQ(chart->AllocSize(), 500);
  EXPECT_EQ(chart->MarginBottom(), 120);
  EXPECT_EQ(chart->MarginRight(), 16);
  EXPECT_EQ(chart->MarginLeft(), 50);  // left out: the constructed value
  EXPECT_EQ(chart->FillColor(), clWhite);
  EXPECT_EQ(chart->TextFontStyle(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(chart->Font().Color(), clActiveCaption);
  // The bitmap follows the margins that were read: 720 - 50 - 16 + 1 is 655 wide, and 489 - 20 -
  // 120 + 1 is 350 high.
  EXPECT_EQ(chart->ChartAreaBitmap().Width(), 720 - 50 - 16 + 1);
  EXPECT_EQ(chart->ChartAreaBitmap().Height(), 489 - 20 - 120 + 1);

  const std::string written = WriteComponent(*chart);
  EXPECT_EQ(written.find("TextBkColor"), std::string::npos);  // stored once, as FillColor
  EXPECT_EQ(written.find("BRim"), std::string::npos);
  EXPECT_NE(written.find("MarginBottom = 120"), std::string::npos);
  EXPECT_NE(written.find("FillColor = clWhite"), std::string::npos);
  EXPECT_EQ(written.find("AutoRedraw"), std::string::npos);  // default left out
  std::unique_ptr<TComponent> again = ReadComponentFromText(written);
  auto* copy = dynamic_cast<TIxgraph*>(again.get());
  ASSERT_NE(copy, nullptr);
  // Writing what was just read must give the same text again, so repeated saving does not change a
  // form.
  EXPECT_EQ(WriteComponent(*copy), written);
  EXPECT_EQ(copy->DataColor(), clRed);
  EXPECT_EQ(copy->PenStyle(), psDash);
  EXPECT_EQ(copy->TextAlignment(), taLeftJustify);
}

}  // namespace
}  // namespace zelk
