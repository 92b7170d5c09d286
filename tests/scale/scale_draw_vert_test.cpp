// Vertical scale drawing: ticks beside the base column, labels centred on
// their rows, the caption, date lines, the word-group messages and the
// order of the events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scale/scale.h"
#include "scale_draw_test_util.h"

namespace zelk {
namespace {

using namespace testing_scale;

// Columns [from, to] of row y are all tick ink.
::testing::AssertionResult InkColumns(const TBitmap& b, int y, int from, int to) {
  for (int x = from; x <= to; ++x)
    if (At(b, x, y) != kInk) return ::testing::AssertionFailure() << "no ink at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

TEST(VertScaleDrawing, LeftScaleTicksRunRight) {
  TScale s;
  s.SetScaleType(sctYL);
  auto b = Drawn(s);
  EXPECT_EQ(s.ValueToPixel(100), 20);
  EXPECT_EQ(s.ValueToPixel(0), 379);
  for (int k = 0; k <= 20; ++k) {
    const int y = s.ValueToPixel(5.0 * k);
    const bool major = k % 4 == 0;
    EXPECT_TRUE(InkColumns(*b, y, 20, major ? 25 : 23)) << 5 * k;
    EXPECT_EQ(At(*b, major ? 26 : 24, y), kPaper) << 5 * k;
    EXPECT_EQ(At(*b, 19, y), kPaper) << 5 * k;
  }
  // A vertical scale records the majors again after the short pass.
  EXPECT_EQ(s.NumTicks(), 27);
  EXPECT_EQ(s.TickPosition(22), 0);
  EXPECT_EQ(s.TickPosition(27), 100);
}

TEST(VertScaleDrawing, LabelsBesideTheTicksCentredOnTheDigitHeight) {
  for (TScaleType type : {sctYL, sctYR}) {
    SCOPED_TRACE(type == sctYL ? "left" : "right");
    TScale s;
    s.SetScaleType(type);
    auto b = Drawn(s);
    const int h = TextH(s, "0");
    std::vector<Span> column;
    for (int v = 100; v >= 0; v -= 20) {
      const std::string text = std::to_string(v);
      const int w = TextW(s, text);
      const int y = s.ValueToPixel(v);
      const int left = type == sctYL ? 28 : 371 - w;
      EXPECT_EQ(CellRuns(*b, y), (std::vector<Span>{{left, left + w}})) << v;
      column.push_back(Span{y - h / 2, y - h / 2 + h});
    }
    // Every label starts at column 28 (sctYL) or ends at column 371 (sctYR).
    EXPECT_EQ(CellRunsInColumn(*b, type == sctYL ? 28 : 370), column);
    EXPECT_TRUE(CellRunsInColumn(*b, type == sctYL ? 27 : 371).empty());
  }
}

TEST(VertScaleDrawing, RightScaleTicksRunLeft) {
  TScale s;
  s.SetScaleType(sctYR);
  auto b = Drawn(s);
  for (int k = 0; k <= 20; ++k) {
    const int y = s.ValueToPixel(5.0 * k);
    const bool major = k % 4 == 0;
    EXPECT_TRUE(InkColumns(*b, y, major ? 374 : 376, 379)) << 5 * k;
    EXPECT_EQ(At(*b, major ? 373 : 375, y), kPaper) << 5 * k;
    EXPECT_EQ(At(*b, 380, y), kPaper) << 5 * k;
  }
}

TEST(VertScaleDrawing, CaptionAnchors) {
  struct Case {
    TScaleType type;
    TScaleUnitAnchor anchor;
    TAlignment alignment;
    int x, y;  // base column + CaptionPosX, anchor row + CaptionPosY
  };
  const Case cases[] = {
      {sctYL, uaSclCenter, taLeftJustify, 24, 204},
      {sctYL, uaSclTopLft, taLeftJustify, 24, 24},
      {sctYL, uaSclBotRgt, taLeftJustify, 24, 384},
      {sctYR, uaSclCenter, taRightJustify, 383, 204},
      {sctYR, uaSclTopLft, taCenter, 383, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.anchor) + "/" + std::to_string(c.alignment));
    TScale s;
    s.SetScaleType(c.type);
    s.SetCaption("Volt");
    s.SetCaptionAnchor(c.anchor);
    s.SetCaptionAlignment(c.alignment);
    s.SetShortTicks(false);  // keep tick ink out of the caption's rows
    auto b = Drawn(s);
    const int w = TextW(s, "Volt");
    int left = c.x;
    if (c.alignment == taCenter) left = c.x - w / 2;
    if (c.alignment == taRightJustify) left = c.x - w;
    const std::vector<Span> col = CellRunsInColumn(*b, left);
    const Span cell{c.y, c.y + TextH(s, "Volt")};
    EXPECT_NE(std::find(col.begin(), col.end(), cell), col.end()) << ::testing::PrintToString(col);
    // Its bottom row: at the top anchor the caption's upper rows share the
    // label of 100's rows.
    const std::vector<Span> row = CellRuns(*b, c.y + TextH(s, "Volt") - 1);
    EXPECT_NE(std::find(row.begin(), row.end(), (Span{left, left + w})), row.end())
        << ::testing::PrintToString(row);
  }
}

TEST(VertScaleDrawing, LogarithmicCandidates) {
  for (bool shortTicks : {false, true}) {
    SCOPED_TRACE(shortTicks ? "short ticks" : "no short ticks");
    TScale s;
    s.SetScaleType(sctYL);
    s.SetRange(1, 1000);
    s.SetLogarithmic(true);
    s.SetMinTicks(4);
    s.SetShortTicks(shortTicks);
    TEventLog log;
    log.Attach(s);
    auto b = Drawn(s);
    // Without short ticks the other multiples are not even visited.
    EXPECT_EQ(log.Count("tick "), shortTicks ? 28 : 10);
    EXPECT_EQ(log.Count("label "), 10);
    EXPECT_EQ(s.NumTicks(), shortTicks ? 28 : 10);
    const int y3 = s.ValueToPixel(3);
    if (shortTicks)
      EXPECT_TRUE(InkColumns(*b, y3, 20, 25));  // full length like the decades
    else
      EXPECT_FALSE(Any(*b, 20, y3, 27, y3 + 1, kInk));
    EXPECT_TRUE(InkColumns(*b, s.ValueToPixel(20), 20, 25));
    EXPECT_EQ(log.Lines[0], "tick 1 20," + std::to_string(s.ValueToPixel(1)));
    EXPECT_EQ(log.Lines[1], "label 1 1");
  }
}

TEST(VertScaleDrawing, EventOrderPerTickKind) {
  // Linear: short pass, then for each major the event before the label.
  {
    TScale s;
    s.SetScaleType(sctYL);
    TEventLog log;
    log.Attach(s);
    Drawn(s);
    std::vector<std::string> expected;
    for (int v = 0; v <= 100; v += 5)
      expected.push_back("tick " + std::to_string(v) + " 20," + std::to_string(s.ValueToPixel(v)));
    for (int v = 0; v <= 100; v += 20) {
      expected.push_back("tick " + std::to_string(v) + " 20," + std::to_string(s.ValueToPixel(v)));
      expected.push_back("label " + std::to_string(v) + " " + std::to_string(v));
    }
    EXPECT_EQ(log.Lines, expected);
  }
  // Times of day: the label comes first.
  {
    TScale s;
    s.SetScaleType(sctYR);
    s.SetLabelType(ftTime);
    s.SetRange(0, 3600);
    TEventLog log;
    log.Attach(s);
    Drawn(s);
    EXPECT_EQ(log.Count("label "), 4);  // every 20 minutes
    EXPECT_EQ(log.Count("tick "), 19 + 4);
    const std::vector<std::string> tail(log.Lines.end() - 2, log.Lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"label 3600  01:00:00", "tick 3600 379,20"}));
  }
}

TEST(VertScaleDrawing, DateTimeLabelsAndDateLine) {
  for (TScaleType type : {sctYL, sctYR}) {
    SCOPED_TRACE(type == sctYL ? "left" : "right");
    TScale s;
    s.SetScaleType(type);
    s.SetLabelType(ftDateTime);
    s.SetRange(45000, 45001);
    s.SetMinTicks(4);
    TEventLog log;
    log.Attach(s);
    auto b = Drawn(s);
    const int base = BaseOf(s);
    ASSERT_GE(log.Lines.size(), 3u);
    EXPECT_EQ(log.Lines[0], "label 45000 00:00");
    EXPECT_EQ(log.Lines[1], "label 45000 15-Mar-2023");
    EXPECT_EQ(log.Lines[2], "tick 45000 " + std::to_string(base) + ",379");

    const int h2 = TextH(s, "00:00") / 2;
    const int h = TextH(s, "00:00");
    const int tw = TextW(s, "00:00");
    const int dw = TextW(s, "15-Mar-2023");
    // Time label centred on row 379 by its own height, date line one text
    // line above it; both beside the ticks on the scale's side.
    const int timeLeft = type == sctYL ? 28 : base - 8 - tw;
    const int dateLeft = type == sctYL ? 28 : base - 8 - dw;
    const std::vector<Span> timeRow = CellRuns(*b, 379);
    EXPECT_EQ(timeRow.back(), (Span{timeLeft, timeLeft + tw}));
    const int dateRow = 379 - 3 * h2;
    EXPECT_EQ(CellRuns(*b, dateRow).back(), (Span{dateLeft, dateLeft + dw}));
    EXPECT_EQ(CellRunsInColumn(*b, timeLeft).back(), (Span{379 - 3 * h2, 379 - h2 + h}));
    // Nothing of the texts reaches the tick columns.
    if (type == sctYR) {
      EXPECT_FALSE(Any(*b, base - 7, 0, 400, 400, kCell));
    }
  }
}

TEST(VertScaleDrawing, DateTimeMessagesInWordGroups) {
  struct Case {
    TScaleType type;
    double low, high;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {sctYL, 45000, 45000 + 2e-7, {"DateTime", "range is", "below 1", "second"}},
      {sctYR, 45000, 45000 + 2e-7, {"DateTime", "range is", "below 1", "second"}},
      {sctYL, 10, 5, {"invalid", "DateTime", "scale"}},
      {sctYR, 10, 5, {"invalid", "DateTime", "scale"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0] + (c.type == sctYL ? " left" : " right"));
    TScale s;
    s.SetScaleType(c.type);
    s.SetLabelType(ftDateTime);
    s.SetRange(c.low, c.high);
    TEventLog log;
    log.Attach(s);
    auto b = Drawn(s);
    EXPECT_TRUE(log.Lines.empty());
    const int base = BaseOf(s);
    const int h = TextH(s, "T");
    const int y = s.ValueToPixel((c.low + c.high) / 2);
    int top = y - h;
    for (const std::string& line : c.lines) {
      const int w = TextW(s, line);
      const int left = c.type == sctYL ? base + 2 : base - 2 - w;
      EXPECT_EQ(CellRuns(*b, top), (std::vector<Span>{{left, left + w}})) << line;
      top += h;
    }
    EXPECT_TRUE(CellRuns(*b, y - h - 1).empty());
    EXPECT_TRUE(CellRuns(*b, top).empty());
  }
}

}  // namespace
}  // namespace zelk
