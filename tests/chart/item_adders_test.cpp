/*
 * Calls the chart's add methods and reads back the records they leave in its lists. A shared
 * fixture gives a chart a known drawing state, a table or a direct call adds an item, and the
 * stored kind, coordinates, parameters and colours are compared with what went in. Later cases
 * turn to the shared resources behind an add: the numbered slots for long texts, the separate
 * annotation list and the item limit. Refused adds are checked twice, once for the error they
 * raise and once for the list count, which must stay as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "chart/ixgraph.h"

namespace zelk {
namespace {

// A chart with a distinctive drawing state, so every copied field shows.
struct StyledChart {
  // Public, so that a case can change the state after construction. The values set below differ
  // from one another, so a value copied into the wrong field shows up.
  TIxgraph chart;
  StyledChart() {
    chart.SetDataColor(clRed);
    chart.SetFillColor(clLime);
    chart.SetPenStyle(psDash);
    chart.SetLineWidth(3);
    chart.SetClassDefault(9);
    chart.SetActiveLayer(4);
  }
  // Needs at least one item: with an empty list the index would be -1. The result refers into the
  // chart's list, so a case that adds more items afterwards copies the record instead of keeping
  // the reference.
  const TixChartItem& Last() const { return chart.DataItems()[chart.DataItems().Count() - 1]; }
};

// One add call and the record it must leave. The parameters mean different things by kind: a 3D
// bar keeps 45 and 8 in them, a pixel box its 5 and 6, and an arrow its 12 in the first. An error
// bar stores its flag as 1 in the first and its mark in markNum.
struct AdderCase {
  const char* name;
  std::function<int32_t(TIxgraph&)> add;
  TChartItemKind kind;
  double posX, posY, pos2X, pos2Y;
  int32_t paramA, paramB, markNum;
  // Written as plain numbers in the table, which also pins the values of the modes: 1 for pmPixels
  // up to 5 for pmWorldXPixelY, and 0 where the call leaves the mode out.
  uint8_t posMode, hollow;
  // False for the kinds that must leave FillColor at 0 although the chart has a fill colour set:
  // the two moves, the arc and the mark.
  bool fills;
};

TEST(ItemAdders, EachKindFillsItsFieldsAndCopiesTheDrawingState) {
  const std::vector<AdderCase> cases = {
      {"Line", [](TIxgraph& c) { return c.AddLine(1, 2, 3, 4, pmWorldThenPixel); }, ckLine, 1, 2, 3, 4, 0, 0, 0, 2, 0, true},
      {"LineTo", [](TIxgraph& c) { return c.AddLineTo(5, 6, pmWorldXPixelY); }, ckLineTo, 5, 6, 0, 0, 0, 0, 0, 5, 0, true},
      {"Rect", [](TIxgraph& c) { return c.AddRect(1, 2, 3, 4, true, pmPixels); }, ckRect, 1, 2, 3, 4, 0, 0, 0, 1, 1, true},
      {"3DBar", [](TIxgraph& c) { return c.Add3DBar(1, 2, 3, 4, 45, 8); }, ck3DBar, 1, 2, 3, 4, 45, 8, 0, 0, 0, true},
      {"MoveTo", [](TIxgraph& c) { return c.AddMoveTo(7, 8, pmPixelXWorldY); }, ckMoveTo, 7, 8, 0, 0, 0, 0, 0, 4, 0, false},
      {"Ellipse", [](TIxgraph& c) { return c.AddEllipse(1, 2, 3, 4); }, ckEllipse, 1, 2, 3, 4, 0, 0, 0, 0, 0, true},
      {"MoveRel", [](TIxgraph& c) { return c.AddMoveRel(-3, 4); }, ckMoveRel, -3, 4, 0, 0, 0, 0, 0, 0, 0, false},
      {"LineRel", [](TIxgraph& c) { return c.AddLineRel(3, -4); }, ckLineRel, 3, -4, 0, 0, 0, 0, 0, 0, 0, true},
      {"Arrow", [](TIxgraph& c) { return c.AddArrow(1, 2, 3, 4, 12, true, pmPixelThenWorld); }, ckArrow, 1, 2, 3, 4, 12, 0, 0, 3, 1, true},
      {"DoubleArrow", [](TIxgraph& c) { return c.AddDoubleArrow(1, 2, 3, 4, 6); }, ckDoubleArrow, 1, 2, 3, 4, 6, 0, 0, 0, 0, true},
      {"PixelBox", [](TIxgraph& c) { return c.AddPixelBox(1, 2, 5, 6, true); }, ckPixelBox, 1, 2, 0, 0, 5, 6, 0, 0, 1, true},
      {"ErrorBar", [](TIxgraph& c) { return c.AddErrorBar(1, 2, 0.5, 0.7, true, 3); }, ckErrorBar, 1, 2, 0.5, 0.7, 1, 0, 3, 0, 0, true},
      {"ShiftedLine", [](TIxgraph& c) { return c.AddShiftedLine(1, 2, 3, 4, -2, 5); }, ckShiftedLine, 1, 2, 3, 4, -2, 5, 0, 0, 0, true},
      {"Arc", [](TIxgraph& c) { return c.AddArc(1, 2, 3, 4, 0.5, 3.14159265); }, ckArc, 1, 2, 3, 4, 50000000, 314159265, 0, 0, 0, false},
      {"PixelLine", [](TIxgraph& c) { return c.AddPixelLine(1, 2, 30, -40); }, ckPixelLine, 1, 2, 30, -40, 0, 0, 0, 0, 0, true},
      {"VertLine", [](TIxgraph& c) { return c.AddVertLine(9, pmPixels); }, ckVertLine, 9, 0, 0, 0, 0, 0, 0, 1, 0, true},
      {"HorizLine", [](TIxgraph& c) { return c.AddHorizLine(9); }, ckHorizLine, 0, 9, 0, 0, 0, 0, 0, 0, 0, true},
      {"Cross", [](TIxgraph& c) { return c.AddCross(1, 2, 3, 4, pmWorldThenPixel); }, ckCross, 1, 2, 3, 4, 0, 0, 0, 2, 0, true},
      {"Mark", [](TIxgraph& c) { return c.AddMark(1, 2, 7, pmPixels); }, ckMark, 1, 2, 0, 0, 0, 0, 7, 1, 0, false},
  };
  for (const AdderCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new chart for every row, so no row depends on the ones before it.
    StyledChart s;
    s.chart.AddMark(0, 0, 0);  // the adders return the index in the list
    // The mark added just before holds index 0, so an adder that returned a fixed 0 would be
    // caught here.
    EXPECT_EQ(tc.add(s.chart), 1);
    const TixChartItem& it = s.Last();
    EXPECT_EQ(it.Kind, tc.kind);
    EXPECT_EQ(it.PosX, tc.posX);
    EXPECT_EQ(it.PosY, tc.posY);
    EXPECT_EQ(it.Pos2X, tc.pos2X);
    EXPECT_EQ(it.Pos2Y, tc.pos2Y);
    EXPECT_EQ(it.ParamA, tc.paramA);
    EXPECT_EQ(it.ParamB, tc.paramB);
    EXPECT_EQ(it.MarkNum, tc.markNum);
    EXPECT_EQ(it.PosMode, tc.posMode);
    EXPECT_EQ(it.Hollow, tc.hollow);
    // From here on the expected values come from StyledChart, not from the table, since they are
    // the same for all rows.
    EXPECT_EQ(it.Color, clRed);
    EXPECT_EQ(it.PenStyle, psDash);
    EXPECT_EQ(it.LineWidth, 3);
    EXPECT_EQ(it.ItemClass, 9);
    EXPECT_EQ(it.Layer, 4);
    EXPECT_EQ(it.FillColor, tc.fills ? clLime : 0);
  }
}

TEST(ItemAdders, FramedRectCarriesItsFrame) {
  StyledChart s;
  // The fill colour is not an argument of this call; it still comes from the drawing state, as the
  // check for clLime shows.
  s.chart.AddFramedRect(1, 2, 3, 4, fsRaised, clNavy, clWhite, pmPixels);
  const TixChartItem& it = s.Last();
  EXPECT_EQ(it.Kind, ckFramedRect);
  EXPECT_EQ(it.FrameStyle, fsRaised);
  EXPECT_EQ(it.FrameColorDark, clNavy);
  EXPECT_EQ(it.FrameColorLight, clWhite);
  EXPECT_EQ(it.FillColor, clLime);
  EXPECT_EQ(it.PosMode, pmPixels);
}

// For texts LineWidth is not a width: it holds the number of the long text slot, or 0 when the
// text fits into the record itself. The limit is 17 bytes, so the 18 of "a text of eighteen" go to
// slot 1 and leave ShortText empty.
TEST(ItemAdders, TextsTakeBackgroundAlignmentAndShortOrLongStorage) {
  StyledChart s;
  s.chart.SetTextBkStyle(tbSolid);
  s.chart.SetTextAlignment(taRightJustify);
  s.chart.AddText(1, 2, "seventeen bytes!!", 11, pmPixelXWorldY);  // exactly 17 fit
  // Taken by value, because more items are added to the same chart further down.
  const TixChartItem a = s.Last();
  EXPECT_EQ(a.Kind, ckText);
  EXPECT_EQ(a.LineWidth, 0);
  EXPECT_EQ(a.ShortText.View(), "seventeen bytes!!");
  EXPECT_EQ(a.ParamA, 11);
  // The low byte of ParamB tells the background style: 1 for tbSolid here, 0 for tbClear below.
  // The alignment travels in MarkNum.
  EXPECT_EQ(a.ParamB & 0xff, 1);
  EXPECT_EQ(a.MarkNum, taRightJustify);
  EXPECT_EQ(a.FillColor, clLime);
  EXPECT_EQ(a.PosMode, pmPixelXWorldY);

  s.chart.SetTextBkStyle(tbClear);
  s.chart.AddTextOffset(1, 2, -5, 6, "a text of eighteen", 9);
  const TixChartItem b = s.Last();
  EXPECT_EQ(b.Kind, ckTextOffset);
  EXPECT_EQ(b.LineWidth, 1);
  EXPECT_EQ(b.ShortText.Length, 0);
  EXPECT_EQ(b.ParamB, 0);
  EXPECT_EQ(b.Pos2X, -5);
  EXPECT_EQ(b.Pos2Y, 6);
  EXPECT_EQ(s.chart.DataLongTexts().Get(1), "a text of eighteen");

  // The same long text reuses its slot; another takes the next empty one.
  s.chart.AddText(0, 0, "a text of eighteen", 9);
  EXPECT_EQ(s.Last().LineWidth, 1);
  // Fills slot 3 without any item that refers to it. The next long texts must go around it: slot 1
  // is in use, so they get 2 and then 4.
  s.chart.DataLongTexts().Set(3, "held by the application");
  s.chart.AddText(0, 0, "another long text here", 9);
  EXPECT_EQ(s.Last().LineWidth, 2);
  s.chart.AddText(0, 0, "and yet another long one", 9);
  EXPECT_EQ(s.Last().LineWidth, 4);
}

// Indexes start again at 0 in the annotation list, and slot 1 can hold a text there while slot 1
// of the data list stays empty. Clearing the annotations also empties their text slots.
TEST(ItemAdders, AnnotationModeUsesTheAnnotationListAndItsTexts) {
  TIxgraph chart;
  chart.SetAnnotationMode(true);
  EXPECT_EQ(chart.AddText(0, 0, "an annotation text of some length", 10), 0);
  EXPECT_EQ(chart.AddLine(0, 0, 1, 1), 1);
  EXPECT_EQ(chart.DataItems().Count(), 0);
  EXPECT_EQ(chart.AnnotationItems().Count(), 2);
  EXPECT_EQ(chart.AnnotationLongTexts().Get(1), "an annotation text of some length");
  EXPECT_EQ(chart.DataLongTexts().Get(1), "");
  chart.ClearAnnotations();
  EXPECT_EQ(chart.AnnotationItems().Count(), 0);
  EXPECT_EQ(chart.AnnotationLongTexts().Get(1), "");
}

TEST(ItemAdders, LongTextSlotsRunOutOnlyWhileTheirItemsExist) {
  TIxgraph chart;
  // Numbering from 100 makes the texts distinct, so none can share a slot, and 20 characters long,
  // too many for the record. Fifty of them use up the slots.
  for (int i = 0; i < 50; ++i) chart.AddText(0, 0, "long text number " + std::to_string(100 + i), 8);
  const int32_t before = chart.DataItems().Count();
  try {
    chart.AddText(0, 0, "one long text too many", 8);
    ADD_FAILURE() << "expected EZelkIxgraphError";
  } catch (const EZelkIxgraphError& e) {
    EXPECT_NE(std::string(e.what()).find("AddText"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Text"), std::string::npos);
  }
  // The slot has to be found before the item is appended, or a refused text would leave a record
  // behind.
  EXPECT_EQ(chart.DataItems().Count(), before);
  // Short texts need no slot.
  EXPECT_NO_THROW(chart.AddText(0, 0, "short", 8));
  // Once the items are gone their slots are taken again.
  chart.ClearItems();
  EXPECT_EQ(chart.AddText(0, 0, "one long text too many", 8), 0);
  // Which slot is given out after clearing is left open; it only has to be a real one, since 0
  // would mean a short text. The next check looks the text up through that number.
  EXPECT_GE(chart.DataItems()[0].LineWidth, 1);
  EXPECT_EQ(chart.DataLongTexts().Get(chart.DataItems()[0].LineWidth), "one long text too many");
}

TEST(ItemAdders, ModesAKindDoesNotReadAreRefusedAndAddNothing) {
  struct Case {
    const char* name;
    std::function<void(TIxgraph&)> add;
    const char* operation;
  };
  // One above 5, the highest mode value in the table of the first case. Kinds differ in what they
  // take: a line accepts pmWorldThenPixel but not a mode that splits x from y, while a text
  // accepts pmPixelXWorldY.
  const auto bad = static_cast<TItemPosMode>(6);
  const std::vector<Case> cases = {
      {"line, x pixels y world", [](TIxgraph& c) { c.AddLine(0, 0, 1, 1, pmPixelXWorldY); }, "AddLine"},
      {"rect, x world y pixels", [](TIxgraph& c) { c.AddRect(0, 0, 1, 1, false, pmWorldXPixelY); }, "AddRect"},
      {"cross, pixel then world", [](TIxgraph& c) { c.AddCross(0, 0, 1, 1, pmPixelThenWorld); }, "AddCross"},
      {"vert line, axis mode", [](TIxgraph& c) { c.AddVertLine(0, pmPixelXWorldY); }, "AddVertLine"},
      {"text, undefined mode", [bad](TIxgraph& c) { c.AddText(0, 0, "x", 8, bad); }, "AddText"},
      {"mark, undefined mode", [bad](TIxgraph& c) { c.AddMark(0, 0, 1, bad); }, "AddMark"},
      {"polyline, undefined mode", [bad](TIxgraph& c) { double v[2] = {1, 2}; c.AddPolyline(v, v, bad); }, "AddPolyline"},
      {"marks, unequal spans", [](TIxgraph& c) { double x[3] = {1, 2, 3}, y[2] = {1, 2}; c.AddMarks(x, y, 1); }, "AddMarks"},
      {"polyline, unequal spans", [](TIxgraph& c) { double x[1] = {1}, y[2] = {1, 2}; c.AddPolyline(x, y); }, "AddPolyline"},
      {"arc, NaN angle", [](TIxgraph& c) { c.AddArc(0, 0, 1, 1, std::nan(""), 1); }, "AddArc"},
      {"arc, angle too large", [](TIxgraph& c) { c.AddArc(0, 0, 1, 1, 0, 30); }, "AddArc"},
  };
  // The angle of 30 is too large because of the scaling: 30 times 100000000 is 3000000000, above
  // the int32_t maximum of 2147483647. NaN has no whole number to be stored as.
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    TIxgraph chart;
    try {
      tc.add(chart);
      ADD_FAILURE() << "expected EZelkIxgraphError";
    } catch (const EZelkIxgraphError& e) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // message begins with the operation's name.
      EXPECT_EQ(std::string(e.what()).rfind(tc.operation, 0), 0u) << e.what();
    }
    EXPECT_EQ(chart.DataItems().Count(), 0);
  }
}

// A bulk add returns the index of its first item, here 0 and then 3, or -1 when the spans are
// empty. A polyline becomes one ckMoveTo followed by a ckLineTo for each further point. Points
// that are NaN or infinite keep their place in the list.
TEST(ItemAdders, SpansAddMarksAndPolylinesNanIsStored) {
  TIxgraph chart;
  const double xs[3] = {1, std::nan(""), 3};
  const double ys[3] = {4, 5, std::numeric_limits<double>::infinity()};
  EXPECT_EQ(chart.AddMarks(xs, ys, 5), 0);
  EXPECT_EQ(chart.AddPolyline(xs, ys, pmPixels), 3);
  EXPECT_EQ(chart.AddMarks(std::span<const double>(), std::span<const double>(), 5), -1);
  const TIxItemContainer& d = chart.DataItems();
  ASSERT_EQ(d.Count(), 6);
  EXPECT_EQ(d[1].Kind, ckMark);
  EXPECT_TRUE(std::isnan(d[1].PosX));
  EXPECT_EQ(d[2].MarkNum, 5);
  EXPECT_EQ(d[3].Kind, ckMoveTo);
  EXPECT_EQ(d[4].Kind, ckLineTo);
  EXPECT_EQ(d[5].Kind, ckLineTo);
  EXPECT_EQ(d[5].PosMode, pmPixels);
  EXPECT_TRUE(std::isinf(d[5].PosY));
}

// A list may be limited: an add beyond MaxItemCount is refused with a reason
// and adds nothing, a bulk add as a whole; the annotation list counts apart.
TEST(ItemAdders, MaxItemCountRefusesWholeAddsBeyondIt) {
  TIxgraph chart;
  EXPECT_EQ(chart.MaxItemCount(), 0);
  chart.SetMaxItemCount(6);
  const std::vector<double> four = {1, 2, 3, 4};
  chart.AddMarks(four, four, 3);
  try {
    chart.AddPolyline(four, four);
    ADD_FAILURE() << "added beyond MaxItemCount";
  } catch (const EZelkIxgraphError& e) {
    // Four held plus four asked for makes 8, over the limit of 6. Two of the points would still
    // fit, but none is added.
    EXPECT_STREQ(e.what(), "Cannot add 4 items: the list holds 4 of at most 6 (MaxItemCount)");
  }
  EXPECT_THROW(chart.AddMarks(four, four, 3), EZelkIxgraphError);
  EXPECT_EQ(chart.DataItems().Count(), 4);
  // Single adds may use up the two places that remain; the seventh item is refused, also when it
  // comes through AddItem.
  chart.AddMark(5, 5, 3);
  chart.AddLine(0, 0, 1, 1);
  EXPECT_THROW(chart.AddMark(7, 7, 3), EZelkIxgraphError);
  EXPECT_THROW(chart.AddItem(chart.DataItems()[0]), EZelkIxgraphError);
  EXPECT_EQ(chart.DataItems().Count(), 6);
  chart.SetAnnotationMode(true);
  // Succeeds although the data list is full and the limit is still 6.
  chart.AddMarks(four, four, 3);
  EXPECT_EQ(chart.AnnotationItems().Count(), 4);
  chart.SetAnnotationMode(false);
  // Lowering the limit keeps what is there; 0 lifts it; negatives count as 0.
  chart.SetMaxItemCount(2);
  EXPECT_EQ(chart.DataItems().Count(), 6);
  EXPECT_THROW(chart.AddMark(7, 7, 3), EZelkIxgraphError);
  chart.SetMaxItemCount(-3);
  EXPECT_EQ(chart.MaxItemCount(), 0);
  // With the limit lifted the six items grow to ten.
  chart.AddMarks(four, four, 3);
  EXPECT_EQ(chart.DataItems().Count(), 10);
  chart.SetMaxItemCount(12);
  TIxgraph copy;
  // Assign carries the limit over along with the rest.
  copy.Assign(chart);
  EXPECT_EQ(copy.MaxItemCount(), 12);
}

// Unlike the adders for a single kind, this one does not put the chart's drawing state into the
// record: the layer stays the 2 given. The same record may be added twice and gets an index of its
// own each time.
TEST(ItemAdders, AddItemAppendsARecordAsGiven) {
  TIxgraph chart;
  TixChartItem item{};
  item.Kind = ckEllipse;
  item.Layer = 2;
  item.PosX = 3;
  EXPECT_EQ(chart.AddItem(item), 0);
  EXPECT_EQ(chart.AddItem(item), 1);
  EXPECT_EQ(chart.DataItems()[1].Kind, ckEllipse);
  EXPECT_EQ(chart.DataItems()[1].Layer, 2);
}

}  // namespace
}  // namespace zelk
