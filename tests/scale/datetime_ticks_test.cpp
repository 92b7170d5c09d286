/*
 * Checks tick placement on date-time scales, where positions are day serials and times of day are
 * fractions of a day. Range length divided by the wanted number of ticks gives an interval, the
 * interval picks a resolution from hundredths of a second up to years, and the resolution decides
 * the step and label format. One test hands a consumer to DateTimeTicks to see its messages, and
 * one asks DateTimeResolution directly. The others run ComputeTicks and read the returned marks,
 * mostly through the shared helpers Positions and Labels. The expected values depend on calendar
 * alignment: steps hang on midnight, 1 January or round years, not on the start of the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/datetime.h"
#include "scale/ticks.h"
#include "tests/scale/tick_test_util.h"

namespace zelk {
namespace {

using namespace testing_ticks;

// Sets the date-time label type on top of the common range parameters. The limits are day serials,
// so a span of 1 is one day and 1.0 / 86400 is one second.
TTickParams Dates(double low, double high, int minTicks = 3, bool shortTicks = true,
                  bool vertical = false) {
  TTickParams p = RangeParams(low, high, minTicks, shortTicks, vertical);
  p.LabelType = ftDateTime;
  return p;
}

double Day(int y, int m, int d) { return EncodeDate(y, m, d); }

// Counts the ticks and keeps the last message with its position, so that a test can tell a refused
// range from a ticked one.
class MessageCatcher : public TTickConsumer {
 public:
  void Tick(const TTickMark&) override { ++ticks; }
  void Message(TTickMessage m, double pos) override {
    message = m;
    where = pos;
  }
  int ticks = 0;
  // Stays tmNone when no message arrives, which is what the accepted ranges are compared with.
  TTickMessage message = tmNone;
  double where = 0;
};

// A refused range must send its message, return the same one in the summary and emit no tick.
TEST(DateTimeTicks, RangesThatCannotBeTicked) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double low, high;
    bool vertical;
    TTickMessage message;
  };
  // The limits are inclusive: -693593 and 3000000 are still ticked, one day further out on either
  // side is refused. A reversed range is invalid here, although linear scales accept one.
  const Case cases[] = {
      {10, 5, false, tmInvalidDateTime},
      {-693594, 0, false, tmInvalidDateTime},
      {0, 3000001, true, tmInvalidDateTime},
      {nan, 5, false, tmInvalidDateTime},
      {-693593, -693592, false, tmNone},
      {2999999, 3000000, false, tmNone},
      // 0.5 s over three intervals: hundredths on vertical scales only.
      {0, 0.5 / 86400, false, tmBelowOneSecond},
      {0, 0.5 / 86400, true, tmNone},
      // Finer than 0.01 s per interval is too fine for both.
      {0, 0.02 / 86400, true, tmBelowOneSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " v" << c.vertical);
    MessageCatcher out;
    const TTickSummary sum = DateTimeTicks(Dates(c.low, c.high, 3, true, c.vertical), out);
    EXPECT_EQ(sum.Message, c.message);
    EXPECT_EQ(out.message, c.message);
    if (c.message != tmNone) {
      EXPECT_EQ(out.ticks, 0);
      // The message is placed at the middle of the range, for example 7.5 for 10..5. With a NaN
      // limit the middle is NaN too, which compares unequal even to itself, so it is not checked.
      if (!std::isnan(c.low)) {
        EXPECT_EQ(out.where, (c.low + c.high) / 2);
      }
    } else {
      EXPECT_GT(out.ticks, 0);
    }
  }
  EXPECT_EQ(TickMessageText(tmInvalidDateTime), "invalid DateTime scale");
  EXPECT_EQ(TickMessageText(tmBelowOneSecond), "DateTime range is below 1 second");
}

// The first value is the interval between ticks in days. The cases sit close to the limits:
// 1.1574074074074074e-07 is 0.01 s, 1.1574074074074073e-05 is 1 s and 0.0006944444444444445 is one
// minute. An interval right on a limit stays on the finer side, so exactly one minute still gives
// seconds and exactly one day still gives hours. Below one second only vertical scales have a
// resolution.
TEST(DateTimeTicks, Resolutions) {
  struct Case {
    double s;
    bool vertical;
    TDateTimeResolution res;
  };
  const Case cases[] = {
      {1.1574074074074074e-07, true, dtrNone},     {1.2e-07, true, dtrFractions},
      {1.1574074074074073e-05, true, dtrFractions}, {1.1574e-05, false, dtrNone},
      {1.1575e-05, false, dtrSeconds},             {0.0006944444444444445, true, dtrSeconds},
      {0.0007, false, dtrMinutes},                 {0.041667, false, dtrMinutes},
      {0.05, true, dtrHours},                      {1, false, dtrHours},
      {1.01, false, dtrDays},                      {30, true, dtrDays},
      {31, false, dtrMonths},                      {366, false, dtrMonths},
      {367, false, dtrYears},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateTimeResolution(c.s, c.vertical), c.res) << c.s << " " << c.vertical;
}

// One day over four intervals gives 6-hour long ticks, with short ticks every 2 hours between
// them.
TEST(DateTimeTicks, HoursOverOneDay) {
  const double d0 = Day(2024, 3, 5);
  const TTickSequence s = ComputeTicks(Dates(d0, d0 + 1, 4));
  EXPECT_EQ(s.Summary.Resolution, dtrHours);
  EXPECT_TRUE(Near(Positions(s, true), Steps(d0, d0 + 1, 0.25)));
  std::vector<double> shorts;
  // Hours 0, 6, 12, 18 and 24 are left out because a calendar position is either long or short,
  // not both.
  for (int h : {2, 4, 8, 10, 14, 16, 20, 22}) shorts.push_back(d0 + h / 24.0);
  EXPECT_TRUE(Near(Positions(s, false), shorts));
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"00:00", "06:00", "12:00", "18:00", "00:00"}));
  // One date line per day: with the first label and again on the next day.
  std::vector<std::string> dateLines;
  for (const TTickMark& m : s.Marks)
    if (m.HasDateLine) dateLines.push_back(m.DateLine);
  EXPECT_EQ(dateLines, (std::vector<std::string>{"05-Mar-2024", "06-Mar-2024"}));
  // On a calendar scale every mark is recorded, long and short alike.
  EXPECT_EQ(Recorded(s).size(), s.Marks.size());
}

// The day has five long ticks, at 0, 6, 12, 18 and 24 hours, and the last belongs to the next day.
// That gives no line, one for the chart, two for the two dates, or five for all ticks.
TEST(DateTimeTicks, DateLineRules) {
  const double d0 = Day(2024, 3, 5);
  struct Case { TDateForTime rule; int lines; };
  const Case cases[] = {{dtNone, 0}, {dtOnePerChart, 1}, {dtOnePerDay, 2}, {dtAllTicks, 5}};
  for (const Case& c : cases) {
    TTickParams p = Dates(d0, d0 + 1, 4);
    p.DateFormat.DateForTime = c.rule;
    int lines = 0;
    for (const TTickMark& m : ComputeTicks(p).Marks) lines += m.HasDateLine;
    EXPECT_EQ(lines, c.lines) << c.rule;
  }
  // Day resolution has no date lines.
  TTickParams days = Dates(d0, d0 + 10);
  days.DateFormat.DateForTime = dtAllTicks;
  for (const TTickMark& m : ComputeTicks(days).Marks) EXPECT_FALSE(m.HasDateLine);
}

// The step is the largest allowed one that does not exceed span / minTicks: 11 s over 5 is 2.2 s
// and gives 2 s, 1 s over 4 is 0.25 s and gives 0.2 s.
TEST(DateTimeTicks, SubDayStepsAndLabels) {
  const double d0 = Day(2024, 3, 5);
  struct Case {
    double span;
    int minTicks;
    bool vertical;
    TDateTimeResolution res;
    double major;  // days
    std::string second;
  };
  const Case cases[] = {
      {1.0 / 24, 4, false, dtrMinutes, 10.0 / 1440, "00:10"},     // 15 min: 10 min steps
      {1.0 / 1440, 3, false, dtrSeconds, 20.0 / 86400, "00:00:20"},
      {11.0 / 86400, 5, true, dtrSeconds, 2.0 / 86400, "00:00:02"},
      {0.1 / 86400, 5, true, dtrFractions, 0.02 / 86400, "00:00:00.020"},
      {1.0 / 86400, 4, true, dtrFractions, 0.2 / 86400, "00:00:00.200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    const TTickSequence s = ComputeTicks(Dates(d0, d0 + c.span, c.minTicks, false, c.vertical));
    EXPECT_EQ(s.Summary.Resolution, c.res);
    const std::vector<double> majors = Positions(s, true);
    // Stops the test before element 1 is read from a list that is too short.
    ASSERT_GE(majors.size(), 2u);
    EXPECT_NEAR(majors[1] - majors[0], c.major, 1e-9);
    // The range starts at midnight, so the second label shows exactly one step, in the format of
    // the resolution.
    EXPECT_EQ(Labels(s)[1], c.second);
  }
}

// The grid is anchored at the start of the year, not at the range. 5 March is 64 days after 1
// January, so the first multiple of three in the range is 66, which is 7 March.
TEST(DateTimeTicks, DaysCountedFromFirstOfJanuary) {
  const double low = Day(2024, 3, 5);  // serial 45356
  const TTickSequence s = ComputeTicks(Dates(low, low + 10));
  EXPECT_EQ(s.Summary.Resolution, dtrDays);
  // Three-day steps from 1 January 2024 (45292): 45355, 45358, ...
  EXPECT_TRUE(Near(Positions(s, true), {low + 2, low + 5, low + 8}));
  // The range holds 11 midnights with both ends; three are long, which leaves eight.
  EXPECT_EQ(Positions(s, false).size(), 8u);
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"07-Mar-2024", "10-Mar-2024", "13-Mar-2024"}));
}

// With 30 December 1899 as day 0, 1 January 1899 is day -363, so the ticks fall on -20, -13, -6,
// 1, 8 and 15. The gap from -6 to 1 is the one that shows whether the phase survives the change of
// sign.
TEST(DateTimeTicks, DayPhaseHoldsAcrossDayZero) {
  // Weekly ticks from 1 January 1899 continue every 7 days after day 0.
  const TTickSequence s = ComputeTicks(Dates(-20, 20, 3));
  const std::vector<double> majors = Positions(s, true);
  ASSERT_GE(majors.size(), 5u);
  for (size_t i = 1; i < majors.size(); ++i) EXPECT_EQ(majors[i] - majors[i - 1], 7);
}

// 731 days over three intervals is about 244 days, which gives long ticks every six months.
TEST(DateTimeTicks, MonthsOverTwoYears) {
  const double low = Day(2024, 1, 1);
  const double high = Day(2026, 1, 1);
  const TTickSequence s = ComputeTicks(Dates(low, high));
  EXPECT_EQ(s.Summary.Resolution, dtrMonths);
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"Jan-2024", "Jul-2024", "Jan-2025", "Jul-2025",
                                                  "Jan-2026"}));
  // The range holds 25 month starts; five are long.
  EXPECT_EQ(Positions(s, false).size(), 20u);
  // Without short ticks only the long months are visited, the first at the start.
  const TTickSequence bare = ComputeTicks(Dates(low, high, 3, false));
  EXPECT_EQ(Labels(bare), Labels(s));
  EXPECT_TRUE(Positions(bare, false).empty());
  // Starting one day late loses January 2024, so the first long tick is the next one on the
  // half-year grid.
  const TTickSequence later = ComputeTicks(Dates(low + 1, high, 3, false));
  EXPECT_EQ(Labels(later).front(), "Jul-2024");
}

// Steps are aligned to January and must carry over the year end. 198 days over three is 66 and
// gives two-month steps; 121 days over three is about 40 and gives single months.
TEST(DateTimeTicks, MonthStepsAndCarry) {
  struct Case { double low, high; int minTicks; std::vector<std::string> labels; };
  const Case cases[] = {
      {Day(2023, 11, 15), Day(2024, 5, 31), 3, {"Jan-2024", "Mar-2024", "May-2024"}},
      {Day(2023, 11, 15), Day(2024, 3, 15), 3, {"Dec-2023", "Jan-2024", "Feb-2024", "Mar-2024"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Labels(ComputeTicks(Dates(c.low, c.high, c.minTicks))), c.labels);
}

// 900 years over three is 300 and gives 200-year steps on multiples of 200. The start, 1100,
// therefore gets only a short tick.
TEST(DateTimeTicks, YearsOver900Years) {
  const double low = Day(1100, 1, 1);
  const double high = Day(2000, 1, 1);
  const TTickSequence s = ComputeTicks(Dates(low, high));
  EXPECT_EQ(s.Summary.Resolution, dtrYears);
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"1200", "1400", "1600", "1800", "2000"}));
  EXPECT_EQ(Positions(s, false).size(), 5u);  // 1100, 1300, 1500, 1700, 1900
  EXPECT_EQ(s.Marks.front().Pos, low);
  // A start after 1 January skips to the next tick year.
  const TTickSequence later = ComputeTicks(Dates(low + 1, high));
  EXPECT_EQ(later.Marks.front().Pos, Day(1200, 1, 1));
}

// Without a year length the tick keeps its entry among the labels, but the text is empty.
TEST(DateTimeTicks, YearLabelsDropLeadingZeros) {
  const TTickSequence s = ComputeTicks(Dates(Day(700, 1, 1), Day(1000, 1, 1), 3, false));
  EXPECT_EQ(Labels(s).front(), "700");
  TTickParams p = Dates(Day(700, 1, 1), Day(1000, 1, 1), 3, false);
  p.DateFormat.YearLength = ylNone;
  EXPECT_EQ(Labels(ComputeTicks(p)).front(), "");
}

// EncodeDate's calendar stops at 9999, so year and month stepping must end there even when the
// range runs on. Day stepping only adds to the serial and can continue: 2958465 is 31 December
// 9999, and four days later is 4 January 10000.
TEST(DateTimeTicks, CalendarStepsEndWithTheYear9999) {
  // Years: the last tick is in 9990; stepping past 9999 ends.
  const TTickSequence years = ComputeTicks(Dates(2900000, 3000000));
  EXPECT_EQ(years.Summary.Resolution, dtrYears);
  ASSERT_FALSE(years.Marks.empty());
  EXPECT_EQ(years.Marks.back().Pos, Day(9990, 1, 1));
  // Months: the last tick is 1 December 9999.
  const TTickSequence months = ComputeTicks(Dates(Day(9998, 6, 1), Day(9998, 6, 1) + 900));
  EXPECT_EQ(months.Summary.Resolution, dtrMonths);
  ASSERT_FALSE(months.Marks.empty());
  EXPECT_EQ(months.Marks.back().Pos, Day(9999, 12, 1));
  // Days go on past it with five-digit years.
  const TTickSequence days = ComputeTicks(Dates(2958465, 2958469, 2));
  EXPECT_EQ(days.Summary.Resolution, dtrDays);
  EXPECT_EQ(Labels(days).back(), "04-Jan-10000");
}

// Rounding -2 to its day must give -2 itself. Serial -2 is two days before 30 December 1899, hence
// the date line.
TEST(DateTimeTicks, NegativeWholeDayStart) {
  // The day before -1 starts at its own midnight: no day of ticks is lost.
  const TTickSequence s = ComputeTicks(Dates(-2, -1, 4, false));
  EXPECT_TRUE(Near(Positions(s, true), {-2, -1.75, -1.5, -1.25, -1}));
  EXPECT_EQ(Labels(s).front(), "00:00");
  EXPECT_EQ(s.Marks.front().DateLine, "28-Dec-1899");
}

// The interval is a quotient by the number of ticks, so zero needs a replacement.
TEST(DateTimeTicks, MinTicksZeroCountsAsTwo) {
  const double d0 = Day(2024, 3, 5);
  const TTickSequence zero = ComputeTicks(Dates(d0, d0 + 1, 0));
  const TTickSequence two = ComputeTicks(Dates(d0, d0 + 1, 2));
  EXPECT_EQ(zero.Summary.Resolution, two.Summary.Resolution);
  EXPECT_EQ(Labels(zero), Labels(two));
  // Keeps the comparison above from passing on two empty sequences.
  EXPECT_FALSE(zero.Marks.empty());
}

}  // namespace
}  // namespace zelk
