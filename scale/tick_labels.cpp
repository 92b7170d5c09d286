#include "scale/tick_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scale/tick_math.h"

namespace zelk {

namespace {

constexpr size_t kLabelCut = 14;
// Horizontal scales hand labels over in a fixed buffer of this size.
constexpr size_t kHorizLabelBuffer = 255;
// Auto decimals on a logarithmic scale grow with the decades below 1; nothing
// printable needs more than this.
constexpr int32_t kMaxDecimals = 400;

const std::string kAsterisks = "********";

std::string Printf(const char* fmt, int precision, Extended v) {
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, fmt, precision, v);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), fmt, precision, v);
  big.resize(static_cast<size_t>(n));
  return big;
}

// A date separator goes into a pattern as a quoted literal, so that letters
// and digits serve as well as punctuation; a double quote is quoted with
// single quotes.
std::string Quote(char c) {
  const char q = c == '"' ? '\'' : '"';
  std::string s;
  s += q;
  s += c;
  s += q;
  return s;
}

std::string MonthElement(const TDateLabelFormat& f) { return f.MonthName ? "mmm" : "mm"; }

std::string YearElement(const TDateLabelFormat& f) {
  switch (f.YearLength) {
    case ylYY: return "yy";
    case ylYYYY: return "yyyy";
    default: return "";
  }
}

void CutTo(std::string& s, size_t n) {
  if (s.size() > n) s.resize(n);
}

// Decimals printed beyond those a cut label shows. A long double below 1e15
// that is not itself a short decimal differs from every such decimal by far
// more than 1e-60, so rounding at the last guard decimal can never carry
// into a shown digit: the prefix is the one the full text would have.
constexpr int32_t kGuardDecimals = 60;
// Significant digits printed for the integer part of a huge fixed-point
// number, of which a cut label shows only the leading ones.
constexpr int kHugeDigits = 60;

// The first n characters of NumberText(value, decimals), built without the
// hundreds of digits a fixed-point 1e308 or 400 decimals would take: tick
// loops label up to a hundred thousand positions per drawing.
std::string NumberTextCut(Extended value, int32_t decimals, size_t n) {
  if (decimals < 0 || !Finite(value)) {
    std::string text = NumberText(value, decimals);
    CutTo(text, n);
    return text;
  }
  const Extended magnitude = std::fabs(value);
  std::string text;
  if (magnitude < 1e15L) {
    const int32_t shown = static_cast<int32_t>(std::min<size_t>(n, 64)) + kGuardDecimals;
    text = NumberText(value, decimals < shown ? decimals : shown);
  } else {
    // Sixteen integer digits or more: a label of n < 16 characters is the
    // sign and the leading digits, which the scientific form also has.
    const std::string digits = Printf("%.*Le", kHugeDigits, magnitude);
    if (value < 0) text += '-';
    for (char c : digits)
      if (c >= '0' && c <= '9') text += c;
      else if (c == 'e') break;
  }
  CutTo(text, n);
  return text;
}

}  // namespace

int32_t EffectiveDecimalsLinear(int32_t DecPlaces, double RangeLow, double RangeHigh) {
  if (DecPlaces != -2 && DecPlaces != -3) return DecPlaces;
  const Extended r = std::fabs(static_cast<Extended>(RangeHigh) - RangeLow);
  if (!(r < 1000000 && r > 0.0001L)) return -1;  // also a NaN or infinite width
  if (r >= 100) return 0;
  return 2 - Round(std::log(r) / 2.5L);
}

int32_t EffectiveDecimalsLog(int32_t DecPlaces, double RangeLow, double RangeHigh) {
  if (DecPlaces != -2) return DecPlaces;
  // An end at infinity (or NaN) has no decimals to choose; its labels are
  // asterisks anyway, and the logarithm below would be infinite.
  if (!Finite(RangeLow) || !Finite(RangeHigh)) return -1;
  const Extended lo = std::fmin(RangeLow, RangeHigh);
  const Extended hi = std::fmax(RangeLow, RangeHigh);
  const Extended r = hi - lo;
  if (r >= 1000000 || r <= 0.0001L) return -1;
  if (lo >= 1) return 0;
  const Extended d = 1 - RoundX(Log10(std::fabs(lo)));
  if (!(d < kMaxDecimals)) return kMaxDecimals;  // also catches lo = 0
  return static_cast<int32_t>(d);
}

std::string NumberText(Extended value, int32_t decimals) {
  if (!Finite(value)) return kAsterisks;
  if (value == 0) value = 0;  // no "-0.00" for a negative zero
  if (decimals >= 0) {
    return Printf("%.*Lf", decimals > kMaxDecimals ? kMaxDecimals : decimals, value);
  }
  // Two significant digits: sign, d.d, E, exponent sign, two digits.
  const std::string s = Printf("%.*Le", 1, std::fabs(value));
  const size_t e = s.find('e');
  if (e == std::string::npos || s.size() - e != 4) return kAsterisks;
  std::string out;
  out += value < 0 ? '-' : ' ';
  out.append(s, 0, e);
  out += 'E';
  out.append(s, e + 1, std::string::npos);
  return out;
}

std::string UserTextItem(std::string_view text, int32_t n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int32_t i = 1; i < n; ++i) {
    const size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) break;  // past the end: the last item again
    start = bar + 1;
  }
  const size_t bar = text.find('|', start);
  return std::string(text.substr(start, bar == std::string_view::npos ? text.npos : bar - start));
}

std::string ApplyInscript(const std::string& number, std::string_view inscript) {
  if (number.empty()) return number;
  const size_t amp = inscript.find('&');
  if (amp == std::string_view::npos) return std::string(inscript) + number;
  std::string out(inscript.substr(0, amp));
  out += number;
  out.append(inscript.substr(amp + 1));
  return out;
}

std::string LinearMajorLabel(const TTickParams& p, Extended pos, int32_t decimals,
                             int32_t counter) {
  const Extended range = static_cast<Extended>(p.RangeHigh) - p.RangeLow;
  std::string text;
  if (std::fabs(pos / range) < 1e-14L) {
    pos = 0;
    if (std::fabs(range) > 100000)
      text = decimals == 0 ? "0" : "0.0";
    else
      text = NumberTextCut(0, decimals, kLabelCut);
  } else {
    text = NumberTextCut(pos, decimals, kLabelCut);
  }
  CutTo(text, kLabelCut);
  // Decimals 0 asked for explicitly: only integers get labels.
  if (p.DecPlaces == 0 && std::fabs(pos - RoundX(pos)) > 0.000001L) text.clear();
  if (p.LabelType == ftUserText)
    text = UserTextItem(p.UserTickText, counter);
  else
    text = ApplyInscript(text, p.ScaleInscript);
  if (!p.Vertical) CutTo(text, kHorizLabelBuffer);
  return text;
}

std::string LogTickLabel(const TTickParams& p, Extended pos, int multiple, int32_t decimals,
                         int32_t counter) {
  std::string text;
  if (decimals == -3)
    text = multiple == 1 ? NumberText(RoundX(Log10(pos)), 0) : std::string();
  else
    text = NumberTextCut(pos, decimals, kLabelCut);
  if (p.DecPlaces == -2 && text.find('.') != std::string::npos &&
      text.find_first_of("eE") == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (p.LabelType == ftUserText)
    text = UserTextItem(p.UserTickText, counter);
  else
    text = ApplyInscript(text, p.ScaleInscript);
  if (!p.Vertical) CutTo(text, kHorizLabelBuffer);
  return text;
}

std::string TimeOfDayLabel(Extended seconds, bool withMilliSeconds) {
  // Split from the value taken to the nearest millisecond: a tick computed a
  // hair below a full second must not read as 5 s and 1000 ms.
  const int64_t total = Round64(std::fabs(seconds) * 1000);
  const int64_t hours = total / 3600000;
  const int64_t minutes = total / 60000 % 60;
  const int64_t secs = total / 1000 % 60;
  const int64_t ms = total % 1000;
  char buf[48];
  const char sign = seconds < 0 && total != 0 ? '-' : ' ';
  if (withMilliSeconds)
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld:%02lld.%03lld", sign,
                  static_cast<long long>(hours), static_cast<long long>(minutes),
                  static_cast<long long>(secs), static_cast<long long>(ms));
  else
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld:%02lld", sign, static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs));
  return buf;
}

std::string TimePattern(TDateTimeResolution resolution, const TDateLabelFormat& f) {
  const std::string t = Quote(f.TimeSeparator);
  // Three-digit milliseconds: with "zz" a tick at 50 ms would read ".50".
  const std::string fraction = ".zzz";
  switch (f.TimeFormat) {
    case tfHHhMM:
      switch (resolution) {
        case dtrHours: return "h\"h\"";
        case dtrMinutes: return "h\"h\"nn";
        case dtrSeconds: return "h\"h\"nn" + t + "ss";
        default: return "h\"h\"nn" + t + "ss" + fraction;
      }
    case tfAMPM:
      switch (resolution) {
        case dtrHours: return "ham/pm";
        case dtrMinutes: return "h" + t + "nnam/pm";
        case dtrSeconds: return "h" + t + "nn.ssam/pm";
        default: return "h" + t + "nn.ss" + fraction + "am/pm";
      }
    default:
      switch (resolution) {
        case dtrHours:
        case dtrMinutes: return "hh" + t + "nn";
        case dtrSeconds: return "hh" + t + "nn" + t + "ss";
        default: return "hh" + t + "nn" + t + "ss" + fraction;
      }
  }
}

std::string DayPattern(const TDateLabelFormat& f) {
  const std::string s = Quote(f.DateSeparator);
  const std::string m = MonthElement(f);
  if (f.YearLength == ylNone) return f.DateOrder == doDDMMYY ? "dd" + s + m : m + s + "dd";
  const std::string y = YearElement(f);
  switch (f.DateOrder) {
    case doMMDDYY: return m + s + "dd" + s + y;
    case doYYMMDD: return y + s + m + s + "dd";
    default: return "dd" + s + m + s + y;
  }
}

std::string MonthPattern(const TDateLabelFormat& f) {
  const std::string m = MonthElement(f);
  if (f.YearLength == ylNone) return m;
  const std::string s = Quote(f.DateSeparator);
  const std::string y = YearElement(f);
  return f.DateOrder == doYYMMDD ? y + s + m : m + s + y;
}

std::string YearPattern(const TDateLabelFormat& f) { return YearElement(f); }

std::string DateTimeLabel(double days, TDateTimeResolution resolution,
                          const TDateLabelFormat& f, const TFormatSettings& locale) {
  const TDateTimeParts parts = CalendarParts(days);
  switch (resolution) {
    case dtrDays: return FormatDateTimeParts(DayPattern(f), parts, locale);
    case dtrMonths: return FormatDateTimeParts(MonthPattern(f), parts, locale);
    case dtrYears: {
      std::string text = FormatDateTimeParts(YearPattern(f), parts, locale);
      if (f.YearLength == ylYYYY) {
        const size_t nz = text.find_first_not_of('0');
        text.erase(0, nz == std::string::npos ? text.size() - 1 : nz);
      }
      return text;
    }
    case dtrNone: return {};
    default: return FormatDateTimeParts(TimePattern(resolution, f), parts, locale);
  }
}

std::string DateLineText(double days, const TDateLabelFormat& f, const TFormatSettings& locale) {
  return FormatDateTimeParts(DayPattern(f), CalendarParts(days), locale);
}

}  // namespace zelk
