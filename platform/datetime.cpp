#include "platform/datetime.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/exception.h"
#include "platform/numeric.h"

namespace zelk {

namespace {

// Day number of 30 December 1899 counted from 1 January 1970.
constexpr int64_t kEpochShift = 25569;
// Day numbers are limited to about +-1.9 million years so that the year stays
// a 32-bit value; values farther out can only come from nonsense input.
constexpr int64_t kMaxDayNumber = 700000000;

int64_t ClampDayNumber(int64_t d) { return std::clamp(d, -kMaxDayNumber, kMaxDayNumber); }

// Days since 1970-01-01 of a proleptic Gregorian date (works for any year).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int32_t& year, int32_t& month, int32_t& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  month = static_cast<int32_t>(m);
  day = static_cast<int32_t>(d);
}

void SplitMilliSeconds(int64_t ms, TDateTimeParts& p) {
  p.Hour = static_cast<int32_t>(ms / 3600000);
  p.Minute = static_cast<int32_t>(ms / 60000 % 60);
  p.Second = static_cast<int32_t>(ms / 1000 % 60);
  p.MilliSecond = static_cast<int32_t>(ms % 1000);
}

// Total milliseconds of a value, saturating; NaN gives 0.
int64_t TotalMilliSeconds(Extended v) { return Round64(v * static_cast<Extended>(kMSecsPerDay)); }

// The framework's reading of a value: Trunc names the day, |Frac| the time.
TDateTimeParts FrameworkParts(TDateTime value) {
  TDateTimeParts p;
  if (!std::isfinite(value)) value = 0;
  const int64_t total = TotalMilliSeconds(std::fabs(static_cast<Extended>(value)));
  const int64_t days = total / kMSecsPerDay;
  const int64_t dayNumber = ClampDayNumber(value < 0 ? -days : days);
  DateOfDayNumber(dayNumber, p.Year, p.Month, p.Day);
  SplitMilliSeconds(total % kMSecsPerDay, p);
  return p;
}

void AppendNumber(std::string& out, int64_t value, int minDigits) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  if (static_cast<int>(digits.size()) < minDigits)
    out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

bool MatchesNoCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

bool HasAmPm(std::string_view pattern) {
  bool quoted = false;
  char quote = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (quoted) {
      if (c == quote) quoted = false;
    } else if (c == '"' || c == '\'') {
      quoted = true;
      quote = c;
    } else if (MatchesNoCase(pattern, i, "am/pm")) {
      return true;
    }
  }
  return false;
}

}  // namespace

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

bool IsLeapYear(int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t DayNumberOfDate(int32_t year, int32_t month, int32_t day) {
  return DaysFromCivil(year, month, day) + kEpochShift;
}

void DateOfDayNumber(int64_t dayNumber, int32_t& year, int32_t& month, int32_t& day) {
  CivilFromDays(ClampDayNumber(dayNumber) - kEpochShift, year, month, day);
}

bool TryEncodeDate(int32_t year, int32_t month, int32_t day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  result = static_cast<TDateTime>(DayNumberOfDate(year, month, day));
  return true;
}

TDateTime EncodeDate(int32_t year, int32_t month, int32_t day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result))
    throw EConvertError("Invalid argument to date encode");
  return result;
}

TDateTime EncodeTime(int32_t hour, int32_t minute, int32_t second, int32_t milliSecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      milliSecond < 0 || milliSecond > 999)
    throw EConvertError("Invalid argument to time encode");
  const int64_t ms = ((hour * 60 + minute) * 60 + second) * 1000LL + milliSecond;
  return static_cast<TDateTime>(static_cast<Extended>(ms) / kMSecsPerDay);
}

void DecodeDate(TDateTime value, int32_t& year, int32_t& month, int32_t& day) {
  const TDateTimeParts p = FrameworkParts(value);
  year = p.Year;
  month = p.Month;
  day = p.Day;
}

void DecodeTime(TDateTime value, int32_t& hour, int32_t& minute, int32_t& second,
                int32_t& milliSecond) {
  const TDateTimeParts p = FrameworkParts(value);
  hour = p.Hour;
  minute = p.Minute;
  second = p.Second;
  milliSecond = p.MilliSecond;
}

TDateTimeParts DecodeDateTime(TDateTime value) { return FrameworkParts(value); }

TDateTimeParts CalendarParts(TDateTime value) {
  TDateTimeParts p;
  if (!std::isfinite(value)) value = 0;
  const int64_t total = TotalMilliSeconds(value);
  int64_t days = total / kMSecsPerDay;
  int64_t ms = total % kMSecsPerDay;
  if (ms < 0) {
    ms += kMSecsPerDay;
    --days;
  }
  DateOfDayNumber(days, p.Year, p.Month, p.Day);
  SplitMilliSeconds(ms, p);
  return p;
}

int32_t DayOfWeek(TDateTime value) {
  const TDateTimeParts p = FrameworkParts(value);
  const int64_t n = DayNumberOfDate(p.Year, p.Month, p.Day);
  // Day 0 (30 December 1899) was a Saturday.
  return static_cast<int32_t>(((n + 6) % 7 + 7) % 7 + 1);
}

namespace {

// The hour as the pattern shows it: 1..12 with an am/pm marker, else 0..23.
int32_t PatternHour(std::string_view pattern, int32_t hour) {
  if (!HasAmPm(pattern)) return hour;
  hour %= 12;
  return hour == 0 ? 12 : hour;
}

// Text between quotes (" or ') is copied as it stands; an unclosed quote
// runs to the end. Returns the index after the closing quote.
size_t AppendQuoted(std::string& out, std::string_view pattern, size_t i) {
  const size_t end = pattern.find(pattern[i], i + 1);
  const size_t stop = end == std::string_view::npos ? pattern.size() : end;
  out.append(pattern.substr(i + 1, stop - i - 1));
  return stop == pattern.size() ? stop : stop + 1;
}

bool IsFieldLetter(char lower) {
  return lower == 'h' || lower == 'n' || lower == 's' || lower == 'z' || lower == 'd' ||
         lower == 'm' || lower == 'y';
}

// The length of the run of one field letter at i, in either case.
size_t FieldRun(std::string_view pattern, size_t i, char lower) {
  size_t run = 1;
  while (i + run < pattern.size() &&
         std::tolower(static_cast<unsigned char>(pattern[i + run])) == lower)
    ++run;
  return run;
}

// One field: a run of `run` letters `lower` (h n s z d m y).
void AppendField(std::string& out, char lower, size_t run, const TDateTimeParts& parts,
                 int32_t hour, const TFormatSettings& settings) {
  const int two = run >= 2 ? 2 : 1;
  switch (lower) {
    case 'h': AppendNumber(out, hour, two); break;
    case 'n': AppendNumber(out, parts.Minute, two); break;
    case 's': AppendNumber(out, parts.Second, two); break;
    case 'z': AppendNumber(out, parts.MilliSecond, run >= 3 ? 3 : static_cast<int>(run)); break;
    case 'd': AppendNumber(out, parts.Day, two); break;
    case 'm':
      if (run < 3)
        AppendNumber(out, parts.Month, static_cast<int>(run));
      else if (parts.Month >= 1 && parts.Month <= 12)
        out += settings.ShortMonthNames[static_cast<size_t>(parts.Month - 1)];
      break;
    case 'y':
      if (run >= 3)
        AppendNumber(out, parts.Year, 4);
      else
        AppendNumber(out, ((parts.Year % 100) + 100) % 100, 2);
      break;
    default: break;
  }
}

}  // namespace

std::string FormatDateTimeParts(std::string_view pattern, const TDateTimeParts& parts,
                                const TFormatSettings& settings) {
  std::string out;
  out.reserve(pattern.size() + 8);
  const int32_t hour = PatternHour(pattern, parts.Hour);
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '"' || c == '\'') {
      i = AppendQuoted(out, pattern, i);
    } else if (MatchesNoCase(pattern, i, "am/pm")) {
      const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
      out += parts.Hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
      i += 5;
    } else if (IsFieldLetter(lower)) {
      const size_t run = FieldRun(pattern, i, lower);
      AppendField(out, lower, run, parts, hour, settings);
      i += run;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string FormatDateTimeParts(std::string_view pattern, const TDateTimeParts& parts) {
  return FormatDateTimeParts(pattern, parts, FormatSettings());
}

std::string FormatDateTime(std::string_view pattern, TDateTime value) {
  return FormatDateTimeParts(pattern, FrameworkParts(value), FormatSettings());
}

}  // namespace zelk
