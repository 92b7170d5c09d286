// The chart's legend: where it lies, what it lists, how it is cut, dragged,
// stored and printed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "chart/render/legend_drawing.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "platform/model/forms.h"
#include "platform/model/headless_host.h"
#include "platform/raster/bitmap.h"

namespace zelk {
namespace {

// 400 x 300, margins 80/90/40/50, no shadow: the chart area's frame runs
// from (80, 40) to (310, 250).
struct LegendChart {
  TIxgraph c;
  LegendChart() {
    c.SetBounds(0, 0, 400, 300);
    c.SetMarginLeft(80);
    c.SetMarginRight(90);
    c.SetMarginTop(40);
    c.SetMarginBottom(50);
    c.SetShadowWidth(0);
    c.SetChartColor(clWhite);
    c.SetPaintSuppressed(false);
    c.Legend().SetVisible(true);
    c.Legend().SetColor(clYellow);
    c.Legend().SetFrameColor(clBlue);
  }
  std::unique_ptr<TBitmap> Picture() { return c.PaintToBitmap(); }
};

int Count(TBitmap& b, const TRect& r, TColor colour) {
  int n = 0;
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, b.Height()); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, b.Width()); ++x)
      if (b.Canvas().Pixels(x, y) == colour) ++n;
  return n;
}

TEST(Legend, EachPlacementPutsTheBoxInItsPlaceAndDrawsIt) {
  struct Case {
    TLegendPlacement placement;
    // The box's edges the placement fixes: -1 when free.
    int left, top, right, bottom;
  };
  // Spacing 8 from the area's frame at 80, 40, 310, 250.
  const std::vector<Case> cases = {
      {lpTopRight, -1, 48, 302, -1},     {lpTopLeft, 88, 48, -1, -1},
      {lpBottomRight, -1, -1, 302, 242}, {lpBottomLeft, 88, -1, -1, 242},
      {lpRightMargin, 318, 40, -1, -1},  {lpLeftMargin, -1, 40, 72, -1},
      {lpTopMargin, 80, -1, -1, 32},     {lpBottomMargin, 80, 258, -1, -1},
      {lpFree, 120, 150, -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.placement));
    LegendChart ch;
    ch.c.Legend().AddEntry({"one", clRed, psSolid, 1, -1, false});
    ch.c.Legend().SetPlacement(k.placement);
    ch.c.Legend().SetLeft(120);
    ch.c.Legend().SetTop(150);
    const TRect box = ch.c.LegendBox();
    ASSERT_GT(box.Width(), 24);
    ASSERT_GT(box.Height(), 10);
    if (k.left >= 0) {
      EXPECT_EQ(box.Left, k.left);
    }
    if (k.top >= 0) {
      EXPECT_EQ(box.Top, k.top);
    }
    if (k.right >= 0) {
      EXPECT_EQ(box.Right, k.right);
    }
    if (k.bottom >= 0) {
      EXPECT_EQ(box.Bottom, k.bottom);
    }
    // Drawn there: a yellow inside, the blue frame at its corner, the red
    // sample line, wherever the box lies (area or margin).
    const auto pic = ch.Picture();
    EXPECT_EQ(pic->Canvas().Pixels(box.Left, box.Top), clBlue);
    EXPECT_GT(Count(*pic, box, clYellow), box.Width() * box.Height() / 3);
    EXPECT_GE(Count(*pic, box, clRed), 20);
  }
}

TEST(Legend, ListsNamedSeriesThenTheProgramsEntries) {
  LegendChart ch;
  const std::vector<double> x = {0, 1}, y = {0, 1};
  ch.c.SetDataColor(clRed);
  ch.c.AddSeries(x, y, sdLineAndMarks, 6, "alpha");
  ch.c.AddSeries(x, y, sdLine);  // no name: not listed
  ch.c.SetDataColor(clGreen);
  ch.c.AddSeries(x, y, sdMarks, 6, "gamma");
  ch.c.Legend().AddEntry({"program", clFuchsia, psDot, 1, -1, false});
  ch.c.Legend().SetPlacement(lpTopLeft);
  // The series' own points lie outside the view: only the legend shows them.
  ch.c.SetJointRange(1, 10, 10, 20, 20, false, false);
  const TRect box = ch.c.LegendBox();
  const auto pic = ch.Picture();
  // Three rows of equal height 2 px apart inside a 4 px pad, in order:
  // alpha's line and glyph in red, gamma's glyph in green (no line), the
  // program's dotted line, each in the 24 px sample at the row's left.
  const int rowHeight = (box.Height() - 2 * 4 - 2 * 2) / 3;
  const auto sample = [&](int row) {
    const int top = box.Top + 4 + row * (rowHeight + 2);
    return TRect{box.Left + 4, top, box.Left + 4 + 24 + 1, top + rowHeight};
  };
  const TRect alpha = sample(0), gamma = sample(1), program = sample(2);
  EXPECT_GE(Count(*pic, alpha, clRed), 24);
  EXPECT_GT(Count(*pic, gamma, clGreen), 4);
  EXPECT_LT(Count(*pic, gamma, clGreen), 24);  // a glyph, no line
  EXPECT_GT(Count(*pic, program, clFuchsia), 4);
  EXPECT_LT(Count(*pic, program, clFuchsia), 20);  // dotted
  // Removing the program's entries leaves two rows.
  ch.c.Legend().ClearEntries();
  EXPECT_LT(ch.c.LegendBox().Height(), box.Height());
}

TEST(Legend, NoEntriesDrawNothing) {
  LegendChart with, without;
  without.c.Legend().SetVisible(false);
  EXPECT_EQ(with.c.LegendBox(), TRect{});
  const auto a = with.Picture(), b = without.Picture();
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      ASSERT_EQ(a->Canvas().Pixels(x, y), b->Canvas().Pixels(x, y));
}

// Texts of any length end in "..." within MaxWidth, and the legend is never
// wider than the control.
TEST(Legend, LongTextsAreCutToTheWidth) {
  TBitmap b(10, 10);
  TLegend l;
  l.SetVisible(true);
  l.SetPlacement(lpFree);
  const std::string longText(500, 'W');
  const std::vector<TLegendEntry> rows = {
      {longText}, {"short"}, {"\xC3\xA9\xC3\xA9\xC3\xA9 " + longText}};
  TChartGeometry frame{400, 300, 50, 60, 20, 40, 0};  // the area 50..340 x 20..260
  struct Case {
    int32_t maxWidth, controlWidth, widest;
  };
  for (const Case& k :
       {Case{150, 400, 150}, Case{100000, 400, 400}, Case{40, 400, 40}, Case{0, 400, 0}}) {
    SCOPED_TRACE(k.maxWidth);
    l.SetMaxWidth(k.maxWidth);
    frame.Width = k.controlWidth;
    const TLegendLayout layout = LayOutLegend(b.Canvas(), l, rows, frame);
    EXPECT_LE(layout.Box.Width(), std::max(k.widest, 2 * 4 + 24));
    ASSERT_EQ(layout.Texts.size(), 3u);
    if (k.widest >= 100) {
      EXPECT_EQ(layout.Texts[1], "short");
      EXPECT_EQ(layout.Texts[0].substr(layout.Texts[0].size() - 3), "...");
      EXPECT_GT(layout.Texts[0].size(), 4u);
      // Cut between characters, never inside one.
      EXPECT_EQ(layout.Texts[2].substr(0, 6), "\xC3\xA9\xC3\xA9\xC3\xA9");
    } else {
      EXPECT_TRUE(layout.Texts[0].empty() || layout.Texts[0] == "...");
    }
  }
}

TEST(Legend, TheMouseDragsItToAFreePlace) {
  THeadlessHost host;
  SetHost(&host);
  {
    TForm form;
    auto* c = form.CreateComponent<TIxgraph>();
    c->SetParent(&form);
    form.SetBounds(0, 0, 500, 400);
    c->SetBounds(0, 0, 400, 300);
    c->SetMouseAction(maPan);
    form.Show();
    c->Legend().SetVisible(true);
    c->Legend().AddEntry({"one", clRed});
    const double xLow = c->ScalePropsX(1).RangeLow();
    const TRect box = c->LegendBox();
    host.SendPress(*c, box.Left + 5, box.Top + 5, mbLeft);
    host.SendMove(*c, box.Left + 5, box.Top + 5);
    host.SendMove(*c, box.Left - 60, box.Top + 45);
    host.SendRelease(*c, box.Left - 60, box.Top + 45, mbLeft);
    EXPECT_EQ(c->Legend().Placement(), lpFree);
    EXPECT_EQ(c->Legend().Left(), box.Left - 65);
    EXPECT_EQ(c->Legend().Top(), box.Top + 40);
    EXPECT_EQ(c->LegendBox().Left, box.Left - 65);
    // The drag moved the legend, not the data.
    EXPECT_EQ(c->ScalePropsX(1).RangeLow(), xLow);
    // Not draggable: the same drag pans.
    c->Legend().SetDraggable(false);
    const TRect now = c->LegendBox();
    host.SendPress(*c, now.Left + 5, now.Top + 5, mbLeft);
    host.SendMove(*c, now.Left + 5, now.Top + 5);
    host.SendMove(*c, now.Left + 45, now.Top + 5);
    host.SendRelease(*c, now.Left + 45, now.Top + 5, mbLeft);
    EXPECT_EQ(c->LegendBox(), now);
    EXPECT_NE(c->ScalePropsX(1).RangeLow(), xLow);
  }
  SetHost(nullptr);
}

TEST(Legend, SettingsSurviveAFormDescriptionAndACopy) {
  TIxgraph c;
  c.SetName("Ixgraph1");
  TLegend& l = c.Legend();
  l.SetVisible(true);
  l.SetPlacement(lpBottomMargin);
  l.SetSpacing(3);
  l.SetLeft(-7);
  l.SetTop(12);
  l.SetDraggable(false);
  l.SetFrame(false);
  l.SetFrameColor(clRed);
  l.SetColor(clAqua);
  l.SetTransparent(true);
  l.SetEntrySpacing(5);
  l.SetMaxWidth(120);
  l.Font().SetSize(14);
  const std::string text = WriteComponent(c);
  std::unique_ptr<TComponent> read = ReadComponentFromText(text);
  auto* r = dynamic_cast<TIxgraph*>(read.get());
  ASSERT_NE(r, nullptr);
  const TLegend& m = r->Legend();
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(m.Placement(), lpBottomMargin);
  EXPECT_EQ(m.Spacing(), 3);
  EXPECT_EQ(m.Left(), -7);
  EXPECT_EQ(m.Top(), 12);
  EXPECT_FALSE(m.Draggable());
  EXPECT_FALSE(m.Frame());
  EXPECT_EQ(m.FrameColor(), clRed);
  EXPECT_EQ(m.Color(), clAqua);
  EXPECT_TRUE(m.Transparent());
  EXPECT_EQ(m.EntrySpacing(), 5);
  EXPECT_EQ(m.MaxWidth(), 120);
  EXPECT_EQ(m.Font().Size(), 14);
  EXPECT_EQ(WriteComponent(*r), text);
  // A default chart stores no legend setting (its font is written, as the
  // chart's TextFont is).
  TIxgraph d;
  d.SetName("Ixgraph1");
  const std::string plain = WriteComponent(d);
  for (size_t at = plain.find("Legend."); at != std::string::npos;
       at = plain.find("Legend.", at + 1))
    EXPECT_EQ(plain.compare(at, 12, "Legend.Font."), 0) << plain;
  // A copy takes the settings and the program's entries.
  l.AddEntry({"kept", clRed});
  TIxgraph e;
  e.Assign(c);
  EXPECT_EQ(e.Legend().Placement(), lpBottomMargin);
  EXPECT_EQ(e.Legend().Entries(), l.Entries());
}

// RenderData (what printing and custom output draw) shows a legend inside
// the chart area, over the data.
TEST(Legend, RenderDataDrawsTheLegendOverTheData) {
  LegendChart ch;
  ch.c.SetDataColor(clRed);
  for (int i = 0; i < 20; ++i) ch.c.AddMark(0.5 + i * 0.001, 0.5, 6);
  ch.c.Legend().AddEntry({"entry", clGreen});
  ch.c.Legend().SetPlacement(lpTopLeft);
  TBitmap page(400, 300);
  page.Canvas().Brush().SetColor(clWhite);
  page.Canvas().FillRect(Rect(0, 0, 400, 300));
  ch.c.RenderData(page.Canvas(), 10, 10, false, 0);
  // The area's origin is at (10, 10); the box at 8 px from the frame.
  EXPECT_EQ(page.Canvas().Pixels(10 + 8, 10 + 8), clBlue);
  EXPECT_GT(Count(page, Rect(10 + 8, 10 + 8, 10 + 60, 10 + 30), clYellow), 100);
}

}  // namespace
}  // namespace zelk
