/*
 * Pins down date arithmetic on a floating-point value that counts days from 30 December 1899 and
 * keeps the time of day in its fraction. Encoding and decoding are checked against known serials,
 * then rounding, negative, non-finite and huge values, and finally the formatting patterns.
 * DecodeDateTime and CalendarParts differ below zero, so negative cases name the one they mean.
 * The tests share no state.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/exception.h"

namespace zelk {
namespace {

TEST(DateTime, LeapYearsAndMonthLengths) {
  struct Case { int32_t year, month, days; bool leap; };
  // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is. Months 0 and 13
  // give 0 days instead of failing.
  const Case cases[] = {
      {2024, 2, 29, true}, {2023, 2, 28, false}, {1900, 2, 28, false}, {2000, 2, 29, true},
      {2023, 4, 30, false}, {2023, 12, 31, false}, {1, 1, 31, false}, {2023, 13, 0, false},
      {2023, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
    EXPECT_EQ(IsLeapYear(c.year), c.leap);
  }
}

TEST(DateTime, EncodeAndDecodeKnownDays) {
  struct Case { int32_t y, m, d; double serial; int32_t dow; };
  // Weekdays run from 1 for Sunday to 7 for Saturday: serial 0 is a Saturday, serial 1 a Sunday.
  // Serials before the start are negative and must keep the same cycle, so -1 is 6.
  const Case cases[] = {
      {1899, 12, 30, 0, 7},      {1899, 12, 31, 1, 1},      {1900, 1, 1, 2, 2},
      {1899, 12, 29, -1, 6},     {2024, 3, 5, 45356, 3},    {1, 1, 1, -693593, 2},
      {9999, 12, 31, 2958465, 6}, {2000, 2, 29, 36585, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
    int32_t y, m, d;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(DayOfWeek(c.serial), c.dow);
  }
}

TEST(DateTime, EncodeRejectsImpossibleDates) {
  // A recognisable value, to show that a refused date leaves the output argument untouched.
  TDateTime v = 123;
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, v));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
  EXPECT_FALSE(TryEncodeDate(2023, 4, 31, v));
  EXPECT_EQ(v, 123);
  EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
  // Hour 24 is refused; the end of a day has to be written as hour 0 of the next.
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateTime, DayNumbersBeyondTheFrameworkYears) {
  // Tick code steps a little past 9999; the day numbers must stay consistent.
  const int64_t n = DayNumberOfDate(10000, 1, 1);
  // One more than the serial of 9999-12-31, although TryEncodeDate refuses year 10000.
  EXPECT_EQ(n, 2958466);
  int32_t y, m, d;
  DateOfDayNumber(3000000, y, m, d);
  EXPECT_EQ(DayNumberOfDate(y, m, d), 3000000);
  EXPECT_EQ(y, 10113);
}

TEST(DateTime, TimeIsTakenToTheNearestMillisecond) {
  int32_t h, n, s, ms;
  // The fraction of a day is rarely exact in binary, so cutting it off instead of rounding could
  // turn 250 ms into 249.
  DecodeTime(EncodeTime(14, 5, 30, 250), h, n, s, ms);
  EXPECT_EQ(h, 14);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(s, 30);
  EXPECT_EQ(ms, 250);
  // 0.4 ms before midnight rounds into the next day.
  const TDateTimeParts p = DecodeDateTime(1.0 - 0.0004 / 86400.0);
  EXPECT_EQ(p.Day, 31);
  EXPECT_EQ(p.Hour, 0);
  EXPECT_EQ(p.MilliSecond, 0);
}

TEST(DateTime, NegativeValuesFrameworkAndCalendarReadings) {
  // The framework reads -1.25 as day -1 with time 0.25; the calendar reads
  // -0.75 the same way (day Floor(v), time v - Floor(v)).
  const TDateTimeParts fw = DecodeDateTime(-1.25);
  EXPECT_EQ(fw.Day, 29);
  EXPECT_EQ(fw.Hour, 6);
  const TDateTimeParts cal = CalendarParts(-0.75);
  EXPECT_EQ(cal.Day, 29);
  EXPECT_EQ(cal.Month, 12);
  EXPECT_EQ(cal.Year, 1899);
  EXPECT_EQ(cal.Hour, 6);
  // A hair below a negative whole day is that day at midnight, not the day before.
  const TDateTimeParts edge = CalendarParts(-2.0 - 1e-12);
  EXPECT_EQ(edge.Day, 28);
  EXPECT_EQ(edge.Hour, 0);
  EXPECT_EQ(CalendarParts(-1e-9).Day, 30);
  // The whole part of -0.5 is 0, so the day stays 30; Floor would give -1 and 29.
  EXPECT_EQ(DecodeDateTime(-0.5).Day, 30);  // the framework's convention
}

TEST(DateTime, NonFiniteAndHugeValuesDoNotFail) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(CalendarParts(nan).Year, 1899);
  EXPECT_EQ(DecodeDateTime(inf).Year, 1899);
  // Converting such a double straight to an integer is undefined in C++, so the value has to be
  // limited first. Only a very large year is required, no exact one.
  const TDateTimeParts big = CalendarParts(1e300);
  EXPECT_GT(big.Year, 1000000);
  EXPECT_FALSE(FormatDateTime("yyyy-mm-dd hh:nn", -1e300).empty());
}

TEST(DateTime, PatternElements) {
  const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(14, 5, 30, 250);
  struct Case { const char* pattern; const char* text; };
  // In these patterns n is minutes and m is months, and an am/pm marker switches h to the
  // twelve-hour clock. A doubled quote is no escape: 'it' and 's' are two quoted runs that join to
  // its. An unclosed quote prints nothing of itself.
  const Case cases[] = {
      {"hh:nn:ss", "14:05:30"},
      {"h", "14"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"yy", "24"},
      {"d.m.yy", "5.3.24"},
      {"dd-mmm-yyyy", "05-Mar-2024"},
      {"h\"h\"nn", "14h05"},
      {"h:nn.ssam/pm", "2:05.30pm"},
      {"hham/pm", "02pm"},
      {"ss.zz", "30.250"},
      {"ss.zzz", "30.250"},
      {"'it''s'", "its"},
      {"\"yyyy\"", "yyyy"},
      {"\"", ""},
      {"x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, t), c.text) << c.pattern;
}

TEST(DateTime, MillisecondDigitsAndTwelveHourClock) {
  struct Case { int32_t hour, ms; const char* pattern; const char* text; };
  // The number of z letters is a minimum width: 5 ms gives 5, 05 or 005, but 250 is not cut to two
  // digits. Hours 0 and 12 both show as 12, and the marker keeps the pattern's case.
  const Case cases[] = {
      {0, 5, "zz", "05"},      {0, 50, "zz", "50"},    {0, 250, "zz", "250"},
      {0, 5, "zzz", "005"},    {0, 5, "z", "5"},       {0, 0, "ham/pm", "12am"},
      {12, 0, "ham/pm", "12pm"}, {6, 0, "ham/pm", "6am"}, {23, 0, "hAM/PM", "11PM"},
      {23, 0, "hh", "23"},
  };
  for (const Case& c : cases) {
    const TDateTime t = EncodeTime(c.hour, 0, 0, c.ms);
    EXPECT_EQ(FormatDateTime(c.pattern, t), c.text) << c.pattern << " " << c.hour;
  }
}

TEST(DateTime, MonthNamesComeFromTheReplaceableTable) {
  TFormatSettings german;
  // The table counts from 0 while Month counts from 1, so index 2 is March.
  german.ShortMonthNames[2] = "Mrz";
  TDateTimeParts p;
  p.Month = 3;
  EXPECT_EQ(FormatDateTimeParts("mmm", p, german), "Mrz");
  EXPECT_EQ(FormatDateTimeParts("mmm", p), "Mar");
  for (int m = 1; m <= 12; ++m) {
    p.Month = m;
    EXPECT_EQ(FormatDateTimeParts("mmm", p).size(), 3u);
  }
}

}  // namespace
}  // namespace zelk
