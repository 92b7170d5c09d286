/*
 * Tables of inputs and expected strings pin how a tick position becomes label text. The first
 * tests take the steps one at a time: a decimals code is chosen from the range, a number is
 * written with it, a user text item is picked, and an inscript is put around the number. The
 * linear tests then send whole ranges through ComputeTicks, where those steps meet the length cuts
 * and blank labels. The time and date tests call the label functions directly with a value and a
 * resolution. No state is shared between tests.
 */
#include "scale/tick_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/datetime.h"
#include "scale/ticks.h"
#include "tests/scale/tick_test_util.h"

namespace zelk {
namespace {

using namespace testing_ticks;

TEST(TickLabels, EffectiveDecimalsOfLinearScales) {
  struct Case { int32_t decPlaces; double low, high; int32_t decimals; };
  // A setting of 0 or more is used as given, whatever the range: 5 stays 5 even over 0..2000000.
  // With -2 the range decides: 0..10 gives 1, 0..1 gives 2, 0..0.1 gives 3, until very large or
  // very small ranges switch to -1, the code for scientific notation. On a linear scale -3 is
  // resolved from the range too, and 100..0 gives the same result as 0..100.
  const Case cases[] = {
      {-2, 0, 50, 0},    {-2, 0, 10, 1},     {-2, 0, 1, 2},         {-2, 0, 0.1, 3},
      {-2, 0, 0.01, 4},  {-2, 0, 100, 0},    {-2, 0, 2000000, -1},  {-2, 0, 1000000, -1},
      {-2, 0, 0.00005, -1}, {-3, 0, 10, 1},   {5, 0, 2000000, 5},    {0, 0, 0.01, 0},
      {-1, 0, 10, -1},   {-2, 100, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EffectiveDecimalsLinear(c.decPlaces, c.low, c.high), c.decimals)
        << c.decPlaces << " " << c.low << ".." << c.high;
}

TEST(TickLabels, EffectiveDecimalsOfLogarithmicScales) {
  struct Case { int32_t decPlaces; double low, high; int32_t decimals; };
  // Here the smaller end decides how many decimals are needed, in either direction: 0.01 gives 3,
  // 0.5 gives 1 and 1 gives 0. A large upper end such as 1e7 still forces -1. Unlike the linear
  // rule, -3 is handed back unchanged. A low end of zero, which has no logarithm, yields 400.
  const Case cases[] = {
      {-2, 0.01, 100, 3}, {-2, 100, 0.01, 3}, {-2, 1, 1000, 0}, {-2, 1, 1e7, -1},
      {-3, 1, 1000, -3},  {2, 0.01, 100, 2},  {-2, 0.5, 50, 1},  {-2, 0, 10, 400},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EffectiveDecimalsLog(c.decPlaces, c.low, c.high), c.decimals)
        << c.decPlaces << " " << c.low << ".." << c.high;
}

TEST(TickLabels, NumberTexts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { long double value; int32_t decimals; const char* text; };
  // Scientific texts are eight characters wide, the first being a blank or the minus sign.
  // Rounding the mantissa can carry into the exponent, so 9.96e5 becomes 1.0E+06. The exponent has
  // room for two digits: 9.9e99 still fits, while 1e100 and 1e-100 turn into stars, as does NaN
  // even with fixed decimals. Negative zero loses its sign.
  const Case cases[] = {
      {12.5L, 2, "12.50"},       {-3, 0, "-3"},              {0, 3, "0.000"},
      {-0.0L, 2, "0.00"},        {1234567.0L, 0, "1234567"}, {1.2e6L, -1, " 1.2E+06"},
      {0, -1, " 0.0E+00"},       {-2.5e-4L, -1, "-2.5E-04"}, {5e5L, -1, " 5.0E+05"},
      {9.96e5L, -1, " 1.0E+06"}, {1e100L, -1, "********"},   {1e-100L, -1, "********"},
      {9.9e99L, -1, " 9.9E+99"}, {nan, 2, "********"},       {123.456L, 12, "123.456000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberText(c.value, c.decimals), c.text) << static_cast<double>(c.value);
}

TEST(TickLabels, UserTextItems) {
  struct Case { const char* text; int32_t n; const char* item; };
  // Items count from 1, and a number past the end repeats the last item, so 5 gives Wed. A closing
  // bar adds one more item behind Tue, which stops Tue from being repeated.
  const Case cases[] = {
      {"Mon|Tue|Wed", 1, "Mon"}, {"Mon|Tue|Wed", 3, "Wed"}, {"Mon|Tue|Wed", 5, "Wed"},
      {"Mon|Tue|", 2, "Tue"},    {"Mon|Tue|", 3, ""},       {"Mon|Tue|", 9, ""},
      {"", 1, ""},               {"", 4, ""},               {"|x", 1, ""},
      {"|x", 2, "x"},            {"a||b", 2, ""},           {"solo", 3, "solo"},
      {"a|b", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserTextItem(c.text, c.n), c.item) << c.text << " #" << c.n;
}

TEST(TickLabels, Inscripts) {
  struct Case { const char* number; const char* inscript; const char* text; };
  // The number replaces the first & only; later ones stay as plain characters. Without an & the
  // inscript goes in front of the number, and an empty number gets no inscript at all.
  const Case cases[] = {
      {"20", "&%", "20%"},      {"20", "t = & s", "t = 20 s"}, {"20", "x", "x20"},
      {"20", "", "20"},         {"", "&%", ""},                {"7", "a&b&c", "a7b&c"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ApplyInscript(c.number, c.inscript), c.text) << c.inscript;
}

TTickParams Linear(double low, double high, int32_t decPlaces = -2, int minTicks = 3) {
  TTickParams p;
  p.RangeLow = low;
  p.RangeHigh = high;
  p.DecPlaces = decPlaces;
  p.MinTicks = minTicks;
  return p;
}

TEST(TickLabels, LinearMajorLabels) {
  struct Case {
    TTickParams params;
    std::vector<std::string> labels;
  };
  // Five ticks at 0 to 4 ask for items 1 to 5 of a three-item text, so the last two repeat Wed.
  TTickParams days = Linear(0, 4, -2, 4);
  days.LabelType = ftUserText;
  days.UserTickText = "Mon|Tue|Wed";
  TTickParams twoDays = days;
  twoDays.UserTickText = "Mon|Tue|";
  TTickParams percent = Linear(0, 100);
  percent.ScaleInscript = "&%";
  // Zero on a scientific scale reads "0.0", not the padded text NumberText gives. With DecPlaces 0
  // the ticks at -0.5 and 0.5 keep their place in the list but get a blank label instead of a
  // rounded number. Twelve decimals at 100000 are cut to 14 characters, which leaves seven.
  const Case cases[] = {
      {Linear(0, 100), {"0", "20", "40", "60", "80", "100"}},
      {Linear(0, 1), {"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}},
      {Linear(0, 2000000), {"0.0", " 5.0E+05", " 1.0E+06", " 1.5E+06", " 2.0E+06"}},
      {Linear(-1, 1, 0, 3), {"-1", "", "0", "", "1"}},
      {days, {"Mon", "Tue", "Wed", "Wed", "Wed"}},
      {twoDays, {"Mon", "Tue", "", "", ""}},
      {percent, {"0%", "20%", "40%", "60%", "80%", "100%"}},
      {Linear(100000, 100010, 12, 3), {"100000.0000000", "100002.0000000", "100004.0000000",
                                        "100006.0000000", "100008.0000000", "100010.0000000"}},
      // A value within 1e-14 of the range of zero is written as zero.
      {Linear(-0.30000000000000004, 0.7, -2, 10), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.params.RangeLow << ".." << c.params.RangeHigh);
    const std::vector<std::string> labels = Labels(ComputeTicks(c.params));
    // A row without expected labels asks only how zero is written.
    if (c.labels.empty()) {
      EXPECT_NE(std::find(labels.begin(), labels.end(), "0.00"), labels.end());
      EXPECT_EQ(std::find(labels.begin(), labels.end(), "-0.00"), labels.end());
    } else {
      EXPECT_EQ(labels, c.labels);
    }
  }
}

TEST(TickLabels, HorizontalLabelsAreCutTo255Characters) {
  TTickParams p = Linear(0, 100);
  // With no & in it, the inscript stands before the number: 300 characters plus "0" make 301. The
  // horizontal cut therefore loses the number itself, while the vertical label keeps all of it.
  const std::string longText(300, 'x');
  p.ScaleInscript = longText;
  EXPECT_EQ(Labels(ComputeTicks(p)).front().size(), 255u);
  p.Vertical = true;
  EXPECT_EQ(Labels(ComputeTicks(p)).front().size(), 301u);
}

TEST(TickLabels, TimeOfDay) {
  struct Case { long double seconds; bool ms; const char* text; };
  // The first column holds the sign or a blank. Hours do not wrap at a day: 93600 / 3600 gives 26,
  // and 360000 widens the field to 100. The sign is settled after rounding, so -1e-12 shows no
  // minus.
  const Case cases[] = {
      {3725.5L, true, " 01:02:05.500"}, {-5.25L, true, "-00:00:05.250"},
      {93600, false, " 26:00:00"},      {5400, false, " 01:30:00"},
      {0.5L, true, " 00:00:00.500"},    {0.005L, true, " 00:00:00.005"},
      // A tick computed a hair below a full second reads as that second.
      {6 - 1e-12L, false, " 00:00:06"}, {6 - 1e-12L, true, " 00:00:06.000"},
      {-1e-12L, false, " 00:00:00"},    {360000, false, " 100:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeOfDayLabel(c.seconds, c.ms), c.text) << static_cast<double>(c.seconds);
}

TEST(TickLabels, TimePatternsOfAllFormats) {
  const double t = EncodeDate(2024, 3, 5) + EncodeTime(14, 5, 30, 250);
  const TDateTimeResolution rows[] = {dtrHours, dtrMinutes, dtrSeconds, dtrFractions};
  // Rows follow the order of rows[] and columns that of formats[], so all three tables must change
  // together. At hour resolution only the colon format still shows minutes.
  const char* expected[4][3] = {
      {"14:05", "14h", "2pm"},
      {"14:05", "14h05", "2:05pm"},
      {"14:05:30", "14h05:30", "2:05.30pm"},
      {"14:05:30.250", "14h05:30.250", "2:05.30.250pm"},
  };
  const TTimeFormat formats[] = {tfHHMMSS, tfHHhMM, tfAMPM};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 3; ++f) {
      TDateLabelFormat fmt;
      fmt.TimeFormat = formats[f];
      EXPECT_EQ(DateTimeLabel(t, rows[r], fmt, FormatSettings()), expected[r][f])
          << r << " " << f;
    }
}

TEST(TickLabels, AmPmHours) {
  TDateLabelFormat fmt;
  fmt.TimeFormat = tfAMPM;
  // The fraction is the time of day: .5 is noon and .0 is midnight, and both must read 12 rather
  // than 0.
  EXPECT_EQ(DateTimeLabel(1.5, dtrHours, fmt, FormatSettings()), "12pm");
  EXPECT_EQ(DateTimeLabel(0.25, dtrHours, fmt, FormatSettings()), "6am");
  EXPECT_EQ(DateTimeLabel(1.0, dtrHours, fmt, FormatSettings()), "12am");
}

TEST(TickLabels, FractionsKeepThreeDigits) {
  // With two digits a tick at 50 ms would read like half a second.
  const double t = EncodeTime(0, 0, 30, 50);
  TDateLabelFormat fmt;
  EXPECT_EQ(DateTimeLabel(t, dtrFractions, fmt, FormatSettings()), "00:00:30.050");
}

TEST(TickLabels, DatePatternsOfAllOrders) {
  const double day = EncodeDate(2024, 3, 5);
  struct Case {
    TDateOrder order;
    TYearLength year;
    bool monthName;
    char sep;
    TDateTimeResolution res;
    const char* text;
  };
  // Resolution drops the finer parts, and ylNone drops the year; a separator goes with the part it
  // joined. The order of what remains is kept, so doYYMMDD without a year gives month, then day.
  const Case cases[] = {
      {doDDMMYY, ylYYYY, true, '-', dtrDays, "05-Mar-2024"},
      {doDDMMYY, ylYYYY, true, '-', dtrMonths, "Mar-2024"},
      {doDDMMYY, ylYYYY, true, '-', dtrYears, "2024"},
      {doYYMMDD, ylYY, false, '.', dtrDays, "24.03.05"},
      {doYYMMDD, ylYY, false, '.', dtrMonths, "24.03"},
      {doMMDDYY, ylYYYY, false, '/', dtrDays, "03/05/2024"},
      {doMMDDYY, ylYY, true, '/', dtrMonths, "Mar/24"},
      {doMMDDYY, ylNone, true, '-', dtrDays, "Mar-05"},
      {doDDMMYY, ylNone, true, '-', dtrDays, "05-Mar"},
      {doYYMMDD, ylNone, false, '-', dtrDays, "03-05"},
      {doYYMMDD, ylNone, true, '-', dtrMonths, "Mar"},
      {doDDMMYY, ylNone, true, '-', dtrYears, ""},
      {doDDMMYY, ylYY, true, '-', dtrYears, "24"},
      // Any character serves as a separator, letters and quotes included.
      {doDDMMYY, ylYYYY, false, 'd', dtrDays, "05d03d2024"},
      {doDDMMYY, ylYYYY, false, '"', dtrDays, "05\"03\"2024"},
      {doDDMMYY, ylYYYY, false, '\'', dtrDays, "05'03'2024"},
  };
  for (const Case& c : cases) {
    TDateLabelFormat fmt;
    fmt.DateOrder = c.order;
    fmt.YearLength = c.year;
    fmt.MonthName = c.monthName;
    fmt.DateSeparator = c.sep;
    EXPECT_EQ(DateTimeLabel(day, c.res, fmt, FormatSettings()), c.text) << c.text;
  }
}

TEST(TickLabels, DatesBeforeTheEpochShowTheCalendarDay) {
  TDateLabelFormat fmt;
  // Day 0 is 30 December 1899, and negative values are split by rounding down: -0.75 is day -1
  // plus 0.25, hence 06:00 on the 29th. Dropping the sign of the fraction would give 18:00 on the
  // wrong day. The last case, -1e-9, lies under a tenth of a millisecond before midnight and
  // counts as day 0.
  EXPECT_EQ(DateTimeLabel(-0.75, dtrHours, fmt, FormatSettings()), "06:00");
  EXPECT_EQ(DateLineText(-0.75, fmt, FormatSettings()), "29-Dec-1899");
  EXPECT_EQ(DateLineText(-1.0, fmt, FormatSettings()), "29-Dec-1899");
  EXPECT_EQ(DateLineText(0.0, fmt, FormatSettings()), "30-Dec-1899");
  EXPECT_EQ(DateLineText(-1e-9, fmt, FormatSettings()), "30-Dec-1899");
}

}  // namespace
}  // namespace zelk
