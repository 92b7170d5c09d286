// Date and time helpers of the framework.
//
// A TDateTime is a double: the integer part counts days since 30 December
// 1899 and the fraction is the time of day. The framework's own convention
// for values before that day is kept by DecodeDate, DecodeTime and
// FormatDateTime: the truncated value names the day and the absolute
// fraction the time (-1.25 is 29 December 1899, 06:00). Code that wants the
// calendar reading instead (day Floor(v), time v - Floor(v)) uses
// CalendarParts and formats those parts with FormatDateTimeParts.
//
// The proleptic Gregorian calendar is used throughout. EncodeDate accepts the
// framework's years 1 to 9999; the day-number functions work for any year so
// that tick code can step a little past that range without failing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk {

using TDateTime = double;

inline constexpr int32_t kMSecsPerDay = 86400000;

// Locale-dependent names the formatter uses. The C locale's English
// abbreviations are the default; an application may replace the table.
struct TFormatSettings {
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

// The process-wide format settings (a framework singleton, like the screen).
TFormatSettings& FormatSettings();

// A date and time split into its fields.
struct TDateTimeParts {
  int32_t Year = 1899;
  int32_t Month = 12;  // 1..12
  int32_t Day = 30;    // 1..31
  int32_t Hour = 0;    // 0..23
  int32_t Minute = 0;
  int32_t Second = 0;
  int32_t MilliSecond = 0;
};

bool IsLeapYear(int32_t year);
// Days in a month of a year; 0 for a month outside 1..12.
int32_t DaysInMonth(int32_t year, int32_t month);

// Day number (days since 30 December 1899) of a calendar date, for any year;
// month and day must be valid for that year (not checked here).
int64_t DayNumberOfDate(int32_t year, int32_t month, int32_t day);
// The calendar date of a day number.
void DateOfDayNumber(int64_t dayNumber, int32_t& year, int32_t& month, int32_t& day);

// EncodeDate raises EConvertError for a date outside 1-1-1 .. 31-12-9999 or a
// day that does not exist; TryEncodeDate reports it instead.
bool TryEncodeDate(int32_t year, int32_t month, int32_t day, TDateTime& result);
TDateTime EncodeDate(int32_t year, int32_t month, int32_t day);
// Time of day as a fraction of a day; raises EConvertError for fields out of range.
TDateTime EncodeTime(int32_t hour, int32_t minute, int32_t second, int32_t milliSecond);

// The framework's decoding: the value is taken to the nearest millisecond,
// the truncated day count names the day and the absolute fraction the time.
void DecodeDate(TDateTime value, int32_t& year, int32_t& month, int32_t& day);
void DecodeTime(TDateTime value, int32_t& hour, int32_t& minute, int32_t& second,
                int32_t& milliSecond);
TDateTimeParts DecodeDateTime(TDateTime value);

// Calendar reading: the day Floor(value) and the time value - Floor(value),
// taken to the nearest millisecond (a time that rounds up to midnight moves
// to the next day). Non-finite values give the epoch.
TDateTimeParts CalendarParts(TDateTime value);

// 1 = Sunday ... 7 = Saturday, of the day the framework's decoding names.
int32_t DayOfWeek(TDateTime value);

// The pattern formatter. Elements: "hh" "h" hour (two digits / as needed),
// "nn" "n" minute, "ss" "s" second, "z" milliseconds as needed, "zz" at least
// two digits, "zzz" three digits, "am/pm" (and "AM/PM") which makes the hour
// count 12-hour style, "dd" "d" day, "mm" "m" month, "mmm" short month name,
// "yy" year modulo 100, "yyyy" year with at least four digits; text in double
// or single quotes is copied literally, as is every other character.
std::string FormatDateTimeParts(std::string_view pattern, const TDateTimeParts& parts,
                                const TFormatSettings& settings);
std::string FormatDateTimeParts(std::string_view pattern, const TDateTimeParts& parts);
std::string FormatDateTime(std::string_view pattern, TDateTime value);

}  // namespace zelk
