// Horizontal scale drawing: ticks, label cells, edge rules, caption, the
// date line, the date-time messages, the events and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/raster/printer.h"
#include "scale/scale.h"
#include "scale_draw_test_util.h"

namespace zelk {
namespace {

using namespace testing_scale;

// Draws a horizontal scale onto a test bitmap and checks the result pixel by pixel, with fixed
// colours for paper, tick ink and text cells. The tests set properties and attach handlers first,
// then call Drawn, because the bitmap and the event log only show what was set by then. Expected
// positions are rebuilt from ValueToPixel and the measured text size, so label checks do not
// depend on the font's exact widths. Cell runs give the filled stretches of one row or column as
// half-open spans, while the event log keeps labels and ticks in the order they were raised.
bool IsInk(const TBitmap& b, int x, int y) { return At(b, x, y) == kInk; }

// Rows [from, to] of column x are all tick ink.
::testing::AssertionResult InkRows(const TBitmap& b, int x, int from, int to) {
  // Both ends are included, and the first row without ink ends the check and is named in the
  // failure. A range with from above to passes without looking at a pixel.
  for (int y = from; y <= to; ++y)
    if (!IsInk(b, x, y)) return ::testing::AssertionFailure() << "no ink at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

TEST(HorizScaleDrawing, DefaultBottomScaleTicks) {
  TScale s;
  auto b = Drawn(s);
  // The default range 0 to 100 spans columns 20 to 379, so 20 lies at 20 + 0.2 * 359 = 91.8 and is
  // rounded, not truncated.
  EXPECT_EQ(s.ValueToPixel(20), 92);  // 91.8
  for (int k = 0; k <= 20; ++k) {
    const int x = s.ValueToPixel(5.0 * k);
    const int len = k % 4 == 0 ? 7 : 4;  // majors every 20
    // Ticks grow upwards and include the base row: a long one covers rows 373 to 379, a short one
    // 376 to 379. The paper pixel just above proves that the length is exact.
    EXPECT_TRUE(InkRows(*b, x, 379 - len + 1, 379)) << "tick " << 5 * k;
    EXPECT_EQ(At(*b, x, 379 - len), kPaper) << "tick " << 5 * k << " too long";
  }
  // The base line is the painting's, not the drawing's.
  EXPECT_EQ(At(*b, 21, 379), kPaper);
  EXPECT_EQ(At(*b, 378, 379), kPaper);
  // With short ticks on, the short pass records every position once.
  EXPECT_EQ(s.NumTicks(), 21);
  // Tick positions are counted from 1, so the last index equals NumTicks.
  EXPECT_EQ(s.TickPosition(1), 0);
  EXPECT_EQ(s.TickPosition(21), 100);
}

TEST(HorizScaleDrawing, DefaultLabelsSitAboveTheTicksCentredOnThem) {
  TScale s;
  auto b = Drawn(s);
  const int h = TextH(s);
  const int top = 379 - 7 - h;
  std::vector<Span> expected;
  for (int v = 0; v <= 100; v += 20) {
    const std::string text = std::to_string(v);
    const int w = TextW(s, text);
    // The half width is an integer division: a 7 pixel text covers x - 3 to x + 3, while a 6 pixel
    // text covers x - 3 to x + 2, one pixel more on the left.
    const int left = s.ValueToPixel(v) - w / 2;
    expected.push_back(Span{left, left + w});
  }
  // The first and last row of the cells must match and the rows just outside must be empty, which
  // together fix the cell height at exactly one text height.
  EXPECT_EQ(CellRuns(*b, top), expected);
  EXPECT_EQ(CellRuns(*b, top + h - 1), expected);
  EXPECT_TRUE(CellRuns(*b, top - 1).empty());
  // Between the labels and the long ticks one row stays free.
  EXPECT_TRUE(CellRuns(*b, top + h).empty());
  EXPECT_EQ(top + h, 372);
  // Columns through a label: its cell and nothing else above the ticks.
  EXPECT_EQ(CellRunsInColumn(*b, expected[0].Begin), (std::vector<Span>{{top, top + h}}));
}

// Where a label goes near the edges of a 400 pixel control.
TEST(HorizScaleDrawing, LabelEdgeRules) {
  struct Case {
    const char* name;
    int marginLeft;
    double pos;        // the tick whose label is replaced
    std::string text;  // its new text
    // Selects which rule the case must follow; the begin field is read for kBegin only.
    enum { kBegin, kCentred, kEndsAtRight } expect;
    int begin;
  };
  const std::string wide(80, 'M');  // wider than the control
  const Case cases[] = {
      {"long label at x 20 starts at 2", 20, 0, "MMMMMM", Case::kBegin, 2},
      {"any label at x 2 starts at 2", 2, 0, "0", Case::kBegin, 2},
      {"short label at x 379 is centred", 20, 100, "M", Case::kCentred, 0},
      {"long label at x 379 ends 2 before the edge", 20, 100, "MMMMMM", Case::kEndsAtRight, 0},
      {"label wider than the control starts left of it", 20, 20, wide, Case::kEndsAtRight, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScale s;
    s.SetMarginLeft(c.marginLeft);
    const std::string text = c.text;
    const double pos = c.pos;
    // The positions under test are whole numbers, so comparing doubles exactly is enough. Emptied
    // labels leave no cell, which is why exactly one run is expected below.
    s.OnBeforeTickLabel = [&](TObject*, TScaleType, double p, std::string& label) {
      if (p == pos) label = text;
      else label.clear();  // only the label under test
    };
    auto b = Drawn(s);
    const int w = TextW(s, text);
    const int x = s.ValueToPixel(pos);
    const std::vector<Span> runs = CellRuns(*b, 379 - 7 - TextH(s));
    ASSERT_EQ(runs.size(), 1u);
    switch (c.expect) {
      case Case::kBegin:
        EXPECT_EQ(runs[0].Begin, c.begin);
        EXPECT_EQ(runs[0].End, c.begin + w);
        break;
      case Case::kCentred:
        // Guards the case itself: with the tick at 379, half the text must stay under 19 pixels,
        // or the right edge rule would apply instead of centring.
        EXPECT_LT(x + w / 2, 398);
        EXPECT_EQ(runs[0], (Span{x - w / 2, x - w / 2 + w}));
        break;
      case Case::kEndsAtRight: {
        // left = Width - 2 * half - 2: the cell ends at 398 (399 for an odd width).
        const int left = 400 - 2 * (w / 2) - 2;
        // With a width of 40 the cell runs from 358 to 398; with 41 it also starts at 358 and ends
        // at 399, because the half width drops the odd pixel.
        EXPECT_EQ(runs[0].End, left + w);
        EXPECT_EQ(runs[0].End, 398 + w % 2);
        // A text wider than the control breaks both edge rules, and the right one wins: left
        // becomes negative and the bitmap cuts the visible run off at column 0.
        EXPECT_EQ(runs[0].Begin, std::max(left, 0));
        break;
      }
    }
  }
}

TEST(HorizScaleDrawing, TopScaleDrawsDownwards) {
  TScale s;
  s.SetScaleType(sctXT);
  ASSERT_EQ(s.MarginTop(), 20);
  auto b = Drawn(s);
  // The base row is the top margin and ticks grow down from it, so a long tick covers rows 20 to
  // 26. Labels follow at 27 without the free row that the bottom scale has.
  EXPECT_TRUE(InkRows(*b, 20, 20, 26));  // long tick of 0
  const int x5 = s.ValueToPixel(5);
  EXPECT_TRUE(InkRows(*b, x5, 20, 23));
  EXPECT_EQ(At(*b, x5, 24), kPaper);
  EXPECT_EQ(At(*b, x5, 19), kPaper);
  // Labels start at row 27.
  const int h = TextH(s);
  const int w = TextW(s, "40");
  const int left = s.ValueToPixel(40) - w / 2;
  EXPECT_EQ(CellRunsInColumn(*b, left), (std::vector<Span>{{27, 27 + h}}));
  // Runs are ordered from left to right, so index 2 is the third label after 0 and 20.
  EXPECT_EQ(CellRuns(*b, 27)[2], (Span{left, left + w}));
}

TEST(HorizScaleDrawing, LogarithmicShortCandidatesWithoutShortTicks) {
  for (bool shortTicks : {false, true}) {
    SCOPED_TRACE(shortTicks ? "short ticks" : "no short ticks");
    TScale s;
    s.SetRange(1, 1000);
    s.SetLogarithmic(true);
    s.SetMinTicks(4);
    s.SetShortTicks(shortTicks);
    TEventLog log;
    log.Attach(s);
    auto b = Drawn(s);
    // 1..9, 10..90, 100..900 and 1000: every candidate raises the event.
    EXPECT_EQ(log.Count("tick "), 28);
    EXPECT_EQ(log.Count("label "), 10);
    // NumTicks counts recorded ticks, not events, so without short ticks it falls to the ten
    // labelled ones although the event is still raised 28 times.
    EXPECT_EQ(s.NumTicks(), shortTicks ? 28 : 10);
    for (double v : {3.0, 40.0, 900.0}) {
      const int x = s.ValueToPixel(v);
      if (shortTicks) {
        EXPECT_TRUE(InkRows(*b, x, 376, 379)) << v;
        EXPECT_EQ(At(*b, x, 375), kPaper) << v;
      } else {
        // The whole band a tick could occupy is searched, since the event for such a candidate
        // must not come with any ink.
        EXPECT_FALSE(Any(*b, x, 372, x + 1, 380, kInk)) << v;
      }
    }
    EXPECT_TRUE(InkRows(*b, s.ValueToPixel(50), 373, 379));
    // On logarithmic scales the event precedes the label.
    const std::vector<std::string> head(log.Lines.begin(), log.Lines.begin() + 4);
    const std::string x1 = std::to_string(s.ValueToPixel(1));
    const std::string x2 = std::to_string(s.ValueToPixel(2));
    EXPECT_EQ(head, (std::vector<std::string>{"tick 1 " + x1 + ",379", "label 1 1",
                                               "tick 2 " + x2 + ",379", "label 2 2"}));
    // Tick 3 directly follows the label of 2: an unlabelled candidate raises its tick event alone.
    EXPECT_EQ(log.Lines[4], "tick 3 " + std::to_string(s.ValueToPixel(3)) + ",379");
  }
}

TEST(HorizScaleDrawing, LinearEventsShortPassThenLabelBeforeTick) {
  TScale s;
  TEventLog log;
  log.Attach(s);
  TCanvas* seen = nullptr;
  // The log's own handler is kept before it is replaced and is called from the new one; without
  // that forwarding the log would hold labels only.
  auto tickDrawn = s.OnScaleTickDrawn;
  s.OnScaleTickDrawn = [&](TObject* sender, TCanvas* c, TScaleType t, double p, int32_t x,
                           int32_t y) {
    EXPECT_EQ(sender, &s);
    EXPECT_EQ(t, sctXB);
    seen = c;
    tickDrawn(sender, c, t, p, x, y);
  };
  auto b = Drawn(s);
  EXPECT_EQ(seen, &b->Canvas());
  std::vector<std::string> expected;
  // The short pass also visits the long positions, so 0, 20 and so on up to 100 raise the tick
  // event twice: once here and once after their label.
  for (int v = 0; v <= 100; v += 5)
    expected.push_back("tick " + std::to_string(v) + " " + std::to_string(s.ValueToPixel(v)) +
                       ",379");
  for (int v = 0; v <= 100; v += 20) {
    expected.push_back("label " + std::to_string(v) + " " + std::to_string(v));
    expected.push_back("tick " + std::to_string(v) + " " + std::to_string(s.ValueToPixel(v)) +
                       ",379");
  }
  EXPECT_EQ(log.Lines, expected);
}

TEST(HorizScaleDrawing, NoFiguresNoLabels) {
  TScale s;
  s.SetLabelType(ftNoFigs);
  TEventLog log;
  log.Attach(s);
  auto b = Drawn(s);
  EXPECT_EQ(log.Count("label "), 0);
  // 21 events from the short pass and 6 from the long one; leaving out the figures does not change
  // the ticks.
  EXPECT_EQ(log.Count("tick "), 27);
  EXPECT_FALSE(Any(*b, 0, 0, 400, 400, kCell));
}

TEST(HorizScaleDrawing, LabelChangedByTheHandlerIsWhatIsMeasuredAndDrawn) {
  TScale s;
  s.OnBeforeTickLabel = [](TObject*, TScaleType, double p, std::string& label) {
    label = p == 60 ? "sixty" : "";
  };
  auto b = Drawn(s);
  const int w = TextW(s, "sixty");
  const int left = s.ValueToPixel(60) - w / 2;
  EXPECT_EQ(CellRuns(*b, 372 - TextH(s)), (std::vector<Span>{{left, left + w}}));
}

TEST(HorizScaleDrawing, CaptionAnchorsAndAlignment) {
  struct Case {
    TScaleUnitAnchor anchor;
    TAlignment alignment;
    int x;  // anchor point + CaptionPosX
  };
  // Margins 20 on a 400 pixel control: anchors at 20, 20 + 180 and 380.
  const Case cases[] = {
      {uaSclCenter, taCenter, 204},       {uaSclTopLft, taLeftJustify, 24},
      {uaSclBotRgt, taRightJustify, 384}, {uaSclTopLft, taCenter, 24},
      {uaSclBotRgt, taCenter, 384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.anchor) + "/" + std::to_string(c.alignment));
    TScale s;
    s.SetCaption("Time");
    s.SetCaptionAnchor(c.anchor);
    s.SetCaptionAlignment(c.alignment);
    auto b = Drawn(s);
    const int w = TextW(s, "Time");
    // Alignment decides which part of the text sits on the anchor point, independently of which
    // anchor is chosen: left edge, middle or right edge.
    int left = c.x;
    if (c.alignment == taCenter) left = c.x - w / 2;
    if (c.alignment == taRightJustify) left = c.x - w;
    // Top edge at the base row + CaptionPosY.
    EXPECT_EQ(CellRuns(*b, 383), (std::vector<Span>{{left, left + w}}));
    // The column may also cross a tick label further up, so the caption is taken as the lowest
    // run.
    EXPECT_EQ(CellRunsInColumn(*b, left).back(), (Span{383, 383 + TextH(s)}));
  }
}

TEST(HorizScaleDrawing, CaptionOffsets) {
  TScale s;
  s.SetCaption("Time");
  s.SetCaptionAlignment(taLeftJustify);
  s.SetCaptionPosX(-30);
  s.SetCaptionPosY(-60);
  auto b = Drawn(s);
  // Row 319 is 379 - 60. Reaching column 0 shows that the caption is not held at column 2 as tick
  // labels are.
  EXPECT_EQ(CellRunsInColumn(*b, 0).front().Begin, 319);
  EXPECT_EQ(CellRuns(*b, 319).front().Begin, 0);  // clipped at the left edge
}

TEST(HorizScaleDrawing, DateTimeMessagesAreOneCentredLineBelowTheBaseLine) {
  struct Case {
    TScaleType type;
    double low, high;
    const char* text;
  };
  const Case cases[] = {
      {sctXB, 10, 5, "invalid DateTime scale"},
      {sctXT, 10, 5, "invalid DateTime scale"},
      {sctXB, 45000, 45000 + 1e-5, "DateTime range is below 1 second"},
      {sctXT, -700000, 10, "invalid DateTime scale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TScale s;
    s.SetScaleType(c.type);
    s.SetLabelType(ftDateTime);
    s.SetRange(c.low, c.high);
    TEventLog log;
    log.Attach(s);
    auto b = Drawn(s);
    // A message replaces the scale completely: no label or tick event is raised and no tick is
    // recorded.
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(s.NumTicks(), 0);
    const int base = BaseOf(s);
    const int w = TextW(s, c.text);
    const int x = s.ValueToPixel((c.low + c.high) / 2);
    // The message starts 7 rows below the base row for both types, at row 386 on the bottom scale
    // and row 27 on the top one.
    EXPECT_EQ(CellRuns(*b, base + 7), (std::vector<Span>{{x - w / 2, x - w / 2 + w}}));
    EXPECT_TRUE(CellRuns(*b, base + 6).empty());
  }
}

TEST(HorizScaleDrawing, DateLineOneTextLineFurtherOut) {
  for (TScaleType type : {sctXB, sctXT}) {
    SCOPED_TRACE(type == sctXB ? "bottom" : "top");
    TScale s;
    s.SetScaleType(type);
    s.SetLabelType(ftDateTime);
    s.SetRange(45000, 45001);  // one day from midnight: 6-hour majors
    s.SetMinTicks(4);
    TEventLog log;
    log.Attach(s);
    auto b = Drawn(s);
    // The next checks index the first three entries, so a shorter log has to stop the test here. A
    // label comes first: unlike the linear number scale, no short pass precedes it.
    ASSERT_GE(log.Lines.size(), 3u);
    // Time label, date line, then the tick event.
    EXPECT_EQ(log.Lines[0], "label 45000 00:00");
    EXPECT_EQ(log.Lines[1].rfind("label 45000 ", 0), 0u);
    EXPECT_EQ(log.Lines[2], "tick 45000 20," + std::to_string(BaseOf(s)));
    // The prefix "label 45000 " is 12 characters long, and the rest is the date text as the
    // handler received it.
    const std::string date = log.Lines[1].substr(12);
    EXPECT_EQ(date, "15-Mar-2023");

    const int h = TextH(s);
    const int base = BaseOf(s);
    const int timeTop = type == sctXB ? base - 7 - h : base + 7;
    // The date is moved one text height away from the base line, upwards on a bottom scale and
    // downwards on a top one.
    const int dateTop = type == sctXB ? base - h - 7 - h : base + h + 7;
    const int tw = TextW(s, "00:00"), dw = TextW(s, date);
    EXPECT_EQ(CellRuns(*b, timeTop).front(), (Span{20 - tw / 2, 20 - tw / 2 + tw}));
    // The left edge rule applies to the date line too: around column 20, a half width above 18
    // would begin before column 2, so the text starts at 2.
    const int dateLeft = dw / 2 > 18 ? 2 : 20 - dw / 2;
    EXPECT_EQ(CellRuns(*b, dateTop).front(), (Span{dateLeft, dateLeft + dw}));
    // The two cells touch: the date line sits right on the time label.
    EXPECT_EQ(CellRunsInColumn(*b, 20 - tw / 2),
              (std::vector<Span>{{std::min(timeTop, dateTop), std::min(timeTop, dateTop) + 2 * h}}));
  }
}

TEST(HorizScaleDrawing, TransparentLeavesTextCellsUnfilled) {
  TScale s;
  s.SetTransparent(true);
  auto b = Drawn(s);
  EXPECT_FALSE(Any(*b, 0, 0, 400, 400, kCell));
  EXPECT_EQ(b->Canvas().Brush().Style(), bsClear);
  // The label ink is still there, on the paper.
  const int w = TextW(s, "40");
  const int left = s.ValueToPixel(40) - w / 2;
  EXPECT_TRUE(AnyInk(*b, left, 372 - TextH(s), left + w, 372));
  // The corner pixel of the cell keeps the paper colour, so only the glyphs were drawn.
  EXPECT_EQ(At(*b, left, 372 - TextH(s)), kPaper);
  s.SetTransparent(false);
  auto solid = Drawn(s);
  // The same scale is drawn again, which shows that the brush style follows the property on each
  // draw and does not stay clear.
  EXPECT_EQ(solid->Canvas().Brush().Style(), bsSolid);
}

TEST(HorizScaleDrawing, PrinterTextKeepsItsScreenPixelHeight) {
  TScale s;
  s.Font().SetSize(10);  // 13 pixels on the screen
  TCanvas& printer = Printer().Canvas();
  // The printer canvas is shared by the whole program, so its font is copied here and put back
  // after the checks. Later tests would otherwise inherit the changed height.
  const TFont saved = [&] { TFont f; f.Assign(printer.Font()); return f; }();
  printer.Font().SetHeight(-50);
  s.DrawHorizScale(printer, 100);
  // A negative height is the character height in pixels. The screen's 13 pixels are kept even
  // though the font takes on the printer's resolution, so the text is not scaled up to that
  // resolution.
  EXPECT_EQ(printer.Font().Height(), -13);
  EXPECT_EQ(printer.Font().PixelsPerInch(), GetDeviceCaps(printer.Handle(), LOGPIXELSY));
  printer.Font().Assign(saved);

  // Any other canvas keeps the font it was given.
  TBitmap b(50, 50);
  b.Canvas().Font().SetHeight(-50);
  // The scale's font is not applied by this call, so a caller drawing on an ordinary canvas has to
  // set the font beforehand.
  s.DrawHorizScale(b.Canvas(), 40);
  EXPECT_EQ(b.Canvas().Font().Height(), -50);
}

}  // namespace
}  // namespace zelk
