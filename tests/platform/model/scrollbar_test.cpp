/*
 * Drives a scroll bar through its setters, form descriptions, scroll codes and simulated clicks,
 * and checks its four numbers, its events, its geometry and its painted pixels. Most tests compare
 * a TBarState snapshot, because changing one value can move the others. Event handlers count or
 * record calls, which shows that OnChange follows the position and not the range. Component text
 * is loaded separately from direct setter calls, since values read from a description settle
 * together at the end.
 */
#include "platform/model/scrollbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form_reader.h"
#include "platform/model/headless_host.h"
#include "platform/model/properties.h"

namespace zelk {
namespace {

struct TBarState {
  int32_t min, max, page, position;
  bool operator==(const TBarState&) const = default;
};

TBarState StateOf(const TScrollBar& b) { return {b.Min(), b.Max(), b.PageSize(), b.Position()}; }

// gtest picks this up through argument-dependent lookup, so a failed comparison prints the four
// numbers by name.
std::ostream& operator<<(std::ostream& os, const TBarState& s) {
  return os << "min " << s.min << " max " << s.max << " page " << s.page << " pos " << s.position;
}

// With a page size the highest position is max - page + 1, so the last page ends at max: 100 - 20
// + 1 = 81, and 100 - 11 + 1 = 90. Without one it is max itself. The page is held to 0..max - min
// + 1, hence 101 for the range 0..100. The limit being set wins over the opposite one: min 150
// drags max 100 up, max 5 drags min 10 down.
TEST(ScrollBarTest, SettersKeepTheValuesConsistent) {
  enum TWhat { kMin, kMax, kPage, kPosition };
  struct Case {
    const char* name;
    TBarState start;
    TWhat what;
    int32_t value;
    TBarState expected;
    // Expected OnChange calls. Only a moved position counts, so a new page size or limit that
    // leaves it alone expects 0. In the last row max - min exceeds 32 bits, yet the position must
    // stay at 0.
    int changes;
  } cases[] = {
      {"position inside", {0, 100, 0, 10}, kPosition, 50, {0, 100, 0, 50}, 1},
      {"same position", {0, 100, 0, 10}, kPosition, 10, {0, 100, 0, 10}, 0},
      {"position below min", {0, 100, 0, 10}, kPosition, -5, {0, 100, 0, 0}, 1},
      {"position above max", {0, 100, 0, 10}, kPosition, 500, {0, 100, 0, 100}, 1},
      {"position beyond the last page", {0, 100, 20, 10}, kPosition, 95, {0, 100, 20, 81}, 1},
      {"min above position", {0, 100, 0, 10}, kMin, 30, {30, 100, 0, 30}, 1},
      {"min above max", {0, 100, 0, 10}, kMin, 150, {150, 150, 0, 150}, 1},
      {"max below position", {0, 100, 0, 60}, kMax, 50, {0, 50, 0, 50}, 1},
      {"max below min", {10, 100, 0, 60}, kMax, 5, {5, 5, 0, 5}, 1},
      {"page beyond range", {0, 100, 0, 0}, kPage, 500, {0, 100, 101, 0}, 0},
      {"negative page", {0, 100, 10, 0}, kPage, -3, {0, 100, 0, 0}, 0},
      {"page pushes position back", {0, 100, 0, 100}, kPage, 11, {0, 100, 11, 90}, 1},
      {"extreme range", {0, 100, 0, 0}, kMin, INT32_MIN, {INT32_MIN, 100, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    TScrollBar bar;
    bar.SetMax(c.start.max);
    bar.SetMin(c.start.min);
    // Page and position follow the limits because both are clamped to them.
    bar.SetPageSize(c.start.page);
    bar.SetPosition(c.start.position);
    ASSERT_EQ(StateOf(bar), c.start) << c.name;
    int changes = 0;
    // Attached after the start state is reached, so the set-up is not counted.
    bar.OnChange = [&](TObject*) { ++changes; };
    switch (c.what) {
      case kMin: bar.SetMin(c.value); break;
      case kMax: bar.SetMax(c.value); break;
      case kPage: bar.SetPageSize(c.value); break;
      case kPosition: bar.SetPosition(c.value); break;
    }
    EXPECT_EQ(StateOf(bar), c.expected) << c.name;
    EXPECT_EQ(changes, c.changes) << c.name;
  }
}

TEST(ScrollBarTest, SetParamsChangesOnce) {
  TScrollBar bar;
  std::vector<int32_t> seen;
  bar.OnChange = [&](TObject* s) { seen.push_back(static_cast<TScrollBar*>(s)->Position()); };
  // The arguments are position, min, max. All three change here, but only one event may come.
  bar.SetParams(150, 100, 200);
  EXPECT_EQ(StateOf(bar), (TBarState{100, 200, 0, 150}));
  bar.SetParams(150, 0, 300);  // position unchanged: no event
  bar.SetParams(10, 50, 20);   // max below min collapses the range
  EXPECT_EQ(StateOf(bar), (TBarState{50, 50, 0, 50}));
  // Three calls, two entries: the last call raises max 20 to min 50, which moves the position from
  // 150 to 50.
  EXPECT_EQ(seen, (std::vector<int32_t>{150, 50}));
}

TEST(ScrollBarTest, DescriptionOrderDoesNotMatterAndLoadingIsSilent) {
  const char* texts[] = {
      "object B: TScrollBar\n  Position = 150\n  Min = 100\n  Max = 300\nend\n",
      "object B: TScrollBar\n  Min = 100\n  Max = 300\n  Position = 150\nend\n",
      "object B: TScrollBar\n  Max = 300\n  Position = 150\n  Min = 100\nend\n",
  };
  // Applied one at a time with the usual clamping, a position of 150 could be cut to whatever
  // range held at that moment. The result must be the same for each order.
  for (const char* text : texts) {
    auto made = ReadComponentFromText(text);
    auto* bar = dynamic_cast<TScrollBar*>(made.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(StateOf(*bar), (TBarState{100, 300, 0, 150})) << text;
  }
  // Inconsistent stored values settle once loaded instead of failing.
  auto made = ReadComponentFromText(
      "object B: TScrollBar\n  Min = 50\n  Max = 10\n  PageSize = 99\n  Position = -4\nend\n");
  auto* bar = dynamic_cast<TScrollBar*>(made.get());
  ASSERT_NE(bar, nullptr);
  // Max 10 is raised to min 50. That leaves a single value, so the page can be at most 50 - 50 + 1
  // = 1 and the position can only be 50.
  EXPECT_EQ(StateOf(*bar), (TBarState{50, 50, 1, 50}));
}

TEST(ScrollBarTest, ScrollCodesStepAndOnScrollMayAdjust) {
  TScrollBar bar;
  bar.SetMax(200);
  bar.SetPageSize(11);
  bar.SetSmallChange(3);
  bar.SetLargeChange(40);
  bar.SetPosition(100);
  // The rows run in sequence on one bar, so each expected position builds on the row before. The
  // end is 200 - 11 + 1 = 190, which is why a page down from 180 stops there instead of reaching
  // 220.
  struct Case {
    TScrollCode code;
    int32_t expected;
  } cases[] = {{scLineDown, 103}, {scLineUp, 100}, {scPageDown, 140}, {scPageDown, 180},
               {scPageDown, 190}, {scPageUp, 150}, {scTop, 0},        {scLineUp, 0},
               {scBottom, 190},   {scEndScroll, 190}};
  std::vector<std::string> log;
  bar.OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    log.push_back(std::string(EnumToName(code)) + " " + std::to_string(pos));
  };
  for (const Case& c : cases) {
    bar.Scroll(c.code);
    EXPECT_EQ(bar.Position(), c.expected) << EnumToName(c.code);
  }
  EXPECT_EQ(log.front(), "scLineDown 103");
  // One OnScroll per call, including scLineUp at 0 and scEndScroll, which leave the position where
  // it is.
  EXPECT_EQ(log.size(), std::size(cases));

  // The handler gets the position by reference, and what it writes there replaces the requested
  // 120.
  bar.OnScroll = [](TObject*, TScrollCode, int& pos) { pos = 7; };
  bar.ScrollTo(scTrack, 120);
  EXPECT_EQ(bar.Position(), 7);
}

TEST(ScrollBarTest, ChangeStepsStayInRange) {
  TScrollBar bar;
  // Both steps are held to 1..32767, so 0 is raised and 100000 is cut.
  bar.SetSmallChange(0);
  bar.SetLargeChange(100000);
  EXPECT_EQ(bar.SmallChange(), 1);
  EXPECT_EQ(bar.LargeChange(), 32767);
}

TEST(ScrollBarTest, KindTurnsTheBarExceptWhileLoading) {
  TScrollBar bar;
  bar.SetBounds(0, 0, 121, 17);
  // Turning the bar swaps its sides: 121 x 17 becomes 17 x 121.
  bar.SetKind(sbVertical);
  EXPECT_EQ(bar.Width(), 17);
  EXPECT_EQ(bar.Height(), 121);
  // A description already holds the sides of the vertical bar. Swapping them on load would give
  // 489 x 20.
  auto made = ReadComponentFromText(
      "object B: TScrollBar\n  Width = 20\n  Height = 489\n  Kind = sbVertical\nend\n");
  auto* loaded = dynamic_cast<TScrollBar*>(made.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 20);
  EXPECT_EQ(loaded->Height(), 489);
}

TEST(ScrollBarTest, PaintedThumbFollowsThePosition) {
  TScrollBar bar;
  bar.SetKind(sbVertical);
  // Set after the kind, because SetKind swaps the sides of a bar that is not loading.
  bar.SetBounds(0, 0, 20, 220);
  bar.SetMax(200);
  // Of the 220 pixels the two buttons take 20 each, leaving a track of 180. The thumb of 20 can
  // travel 160 of it, so position 100 of 200 starts at 20 + 80 = 100.
  struct Case {
    int32_t position;
    int32_t thumbStart;
  } cases[] = {{0, 20}, {100, 100}, {200, 180}};
  for (const Case& c : cases) {
    bar.SetPosition(c.position);
    const TScrollBar::TBarGeometry g = bar.Geometry();
    EXPECT_EQ(g.Button, 20);
    EXPECT_EQ(g.ThumbLength, 20);
    EXPECT_EQ(g.ThumbStart, c.thumbStart) << c.position;
    // The thumb's face is painted there and the track around it is not.
    TBitmap& s = bar.Surface();
    bar.Repaint();
    // The thumb is a solid face, the track a checkerboard with lit pixels.
    const TColor lit = ColorToRGB(clBtnHighlight);
    EXPECT_EQ(s.PixelColor(10, c.thumbStart + 10), ColorToRGB(clBtnFace)) << c.position;
    EXPECT_EQ(s.PixelColor(11, c.thumbStart + 10), ColorToRGB(clBtnFace)) << c.position;
    // Picks a row clear of the thumb: 190 while the thumb covers 20..40, otherwise 30.
    const int32_t trackY = c.thumbStart > 60 ? 30 : 190;
    // Two neighbours in a checkerboard row differ, so one of them is lit whichever way the pattern
    // starts.
    EXPECT_TRUE(s.PixelColor(10, trackY) == lit || s.PixelColor(11, trackY) == lit) << c.position;
  }
  // A page size gives the thumb its share of the track.
  bar.SetPageSize(90);
  // The range 0..200 has 201 values, so a page of 90 gets 16200 / 201, cut to 80 pixels.
  EXPECT_EQ(bar.Geometry().ThumbLength, 180 * 90 / 201);
  // Too small for a thumb: none, and no crash.
  bar.SetBounds(0, 0, 20, 30);
  // Two buttons of 20 do not even fit into 30 pixels, so no track is left.
  EXPECT_EQ(bar.Geometry().ThumbLength, 0);
  bar.SetBounds(0, 0, 0, 0);
  bar.Repaint();
}

TEST(ScrollBarTest, HeadlessClicksScrollByLinesAndPages) {
  TScrollBar bar;
  bar.SetKind(sbVertical);
  bar.SetBounds(0, 0, 20, 220);
  bar.SetMax(200);
  bar.SetLargeChange(50);
  bar.SetPosition(100);
  // Holds the position after each change. The default small step takes 100 to 99 and back, then
  // the large step of 50 goes to 50 and back to 100. At 50 the thumb starts at 20 + 40 = 60, so
  // the click at 190 falls below it.
  std::vector<int32_t> seen;
  bar.OnChange = [&](TObject*) { seen.push_back(bar.Position()); };
  THeadlessHost& host = DefaultHeadlessHost();
  host.SendClick(bar, 10, 5);    // upper arrow
  host.SendClick(bar, 10, 215);  // lower arrow
  host.SendClick(bar, 10, 40);   // track above the thumb (100..120)
  host.SendClick(bar, 10, 190);  // track below the thumb (now 60..80)
  host.SendClick(bar, 10, 110);  // the thumb itself (100..120 again): nothing
  EXPECT_EQ(seen, (std::vector<int32_t>{99, 100, 50, 100}));
}

TEST(ScrollBarTest, PublishedTable) {
  const TClassInfo* info = FindClassInfo("TScrollBar");
  ASSERT_NE(info, nullptr);
  for (const char* name : {"Kind", "Min", "Max", "Position", "PageSize", "SmallChange",
                           "LargeChange", "TabOrder", "OnChange", "OnScroll", "Align"}) {
    const TPropInfo* p = info->FindProperty(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->Published) << name;
  }
  TScrollBar bar;
  // IsDefault looks at the given object's current value, so the answer flips once Max is set.
  EXPECT_TRUE(info->FindProperty("Max")->IsDefault(&bar));
  bar.SetMax(200);
  EXPECT_FALSE(info->FindProperty("Max")->IsDefault(&bar));
}

}  // namespace
}  // namespace zelk
