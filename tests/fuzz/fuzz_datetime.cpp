// The date and time pattern formatter and the calendar helpers with any
// pattern, any field values and any day numbers.
//
// Promises checked besides the sanitizers:
//  - EncodeDate/EncodeTime raise EConvertError exactly when TryEncodeDate
//    (or the field ranges) refuse, and nothing else leaves them;
//  - an encoded date decodes to the same fields and day number;
//  - day numbers and calendar dates convert back and forth unchanged;
//  - calendar fields are always in range, whatever the value (NaN, 1e308);
//  - the formatter's text stays proportional to its pattern.
#include <string>

#include "platform/datetime.h"
#include "platform/exception.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

void CheckParts(const TDateTimeParts& p, const char* what) {
  if (p.Month < 1 || p.Month > 12 || p.Day < 1 || p.Day > DaysInMonth(p.Year, p.Month) ||
      p.Hour < 0 || p.Hour > 23 || p.Minute < 0 || p.Minute > 59 || p.Second < 0 ||
      p.Second > 59 || p.MilliSecond < 0 || p.MilliSecond > 999)
    Broken(std::string(what) + " gives fields out of range");
}

void CheckEncodeDate(int32_t y, int32_t m, int32_t d) {
  TDateTime viaTry = 0;
  const bool valid = TryEncodeDate(y, m, d, viaTry);
  const bool expected = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
  if (valid != expected) Broken("TryEncodeDate accepts or refuses the wrong dates");
  try {
    const TDateTime encoded = EncodeDate(y, m, d);
    if (!valid) Broken("EncodeDate accepts a date TryEncodeDate refuses");
    if (encoded != viaTry) Broken("EncodeDate and TryEncodeDate disagree");
  } catch (const EConvertError&) {
    if (valid) Broken("EncodeDate refuses a valid date");
    return;
  }
  int32_t y2, m2, d2;
  DecodeDate(viaTry, y2, m2, d2);
  if (y2 != y || m2 != m || d2 != d) Broken("a date does not decode to its fields");
  if (DayNumberOfDate(y, m, d) != static_cast<int64_t>(viaTry)) Broken("day number and encoding disagree");
}

void CheckDayNumber(int64_t n) {
  int32_t y, m, d;
  DateOfDayNumber(n, y, m, d);
  const std::string detail = std::to_string(n) + " -> " + std::to_string(y) + "-" +
                             std::to_string(m) + "-" + std::to_string(d);
  if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) Broken("DateOfDayNumber gives an invalid date", detail);
  // About 1.9 million years either way round-trip; farther day numbers are
  // held at that limit (their years would not fit 32 bits).
  if (n >= -700000000 && n <= 700000000 && DayNumberOfDate(y, m, d) != n)
    Broken("day number does not survive a round trip", detail + " -> " + std::to_string(DayNumberOfDate(y, m, d)));
}

void CheckEncodeTime(int32_t h, int32_t n, int32_t s, int32_t ms) {
  const bool valid = h >= 0 && h < 24 && n >= 0 && n < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
  try {
    const TDateTime t = EncodeTime(h, n, s, ms);
    if (!valid) Broken("EncodeTime accepts fields out of range");
    if (!(t >= 0 && t < 1)) Broken("EncodeTime gives more than a day");
  } catch (const EConvertError&) {
    if (valid) Broken("EncodeTime refuses valid fields");
  }
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  FuzzedDataProvider in(data, size);
  CheckEncodeDate(AnyInt(in), in.ConsumeIntegralInRange<int32_t>(-2, 14), AnyInt(in));
  CheckEncodeDate(in.ConsumeIntegralInRange<int32_t>(0, 10000), in.ConsumeIntegralInRange<int32_t>(1, 12),
                  in.ConsumeIntegralInRange<int32_t>(1, 31));
  CheckDayNumber(in.ConsumeBool() ? in.ConsumeIntegralInRange<int64_t>(-800000000, 800000000)
                                  : in.ConsumeIntegral<int64_t>());
  CheckEncodeTime(AnyInt(in), AnyInt(in), AnyInt(in), AnyInt(in));

  const double value = AnyDouble(in);
  const TDateTimeParts calendar = CalendarParts(value);
  CheckParts(calendar, "CalendarParts");
  CheckParts(DecodeDateTime(value), "DecodeDateTime");
  const int32_t dow = DayOfWeek(value);
  if (dow < 1 || dow > 7) Broken("DayOfWeek outside 1..7");

  const std::string pattern = in.ConsumeRandomLengthString(200);
  const std::string text = FormatDateTimeParts(pattern, calendar);
  // The longest element output is a month name or a year of ten digits.
  if (text.size() > 64 + pattern.size() * 16) Broken("formatted text out of proportion to the pattern");
  (void)FormatDateTime(in.ConsumeRemainingBytesAsString(), value);
  return 0;
}
