/*
 * Places the ticks of a date and time axis, whose positions are day numbers with the time of day
 * as fraction. DateTimeTicks checks the range, turns it into a wanted step in days and lets the
 * resolution choose one walker: sub-day, day, month or year. The walker rounds the step to a
 * calendar-friendly one and moves upward through the range, handing positions to TDateTimeRun,
 * which adds labels, counts and calls the consumer. The consumer gets Begin once, before any tick
 * or message.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "scale/tick_internal.h"
#include "scale/tick_math.h"

namespace zelk {

using namespace ticks;

namespace {

// Day numbers of 1 January of the year 1 and the last value a scale accepts.
constexpr Extended kFirstValidDay = -693593;
constexpr Extended kLastValidDay = 3000000;
// The calendar steps of months and years end with the year 9999: that is
// where the framework's dates end, and a label past it would be guesswork.
constexpr int32_t kLastYear = 9999;
// In days, about 0.9 milliseconds. It admits a tick at the range end that rounding has pushed
// slightly past it, yet is under a tenth of the finest step, 1/8640000 day.
constexpr Extended kEndSlack = 1e-8L;

// Step sizes in units of the row, with the short step at the same index as its major step.
// Candidates must ascend, divide UnitsPerDay so that ticks fall on each midnight, and be multiples
// of their short step so that a walk in short steps lands on the major ones.
struct TSubDayRow {
  Extended UnitsPerDay;
  int Candidates[6];
  int Shorts[6];
};

constexpr TSubDayRow kHoursRow = {24, {1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}};
constexpr TSubDayRow kMinutesRow = {1440, {1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}};
constexpr TSubDayRow kSecondsRow = {86400, {1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}};
constexpr TSubDayRow kHundredthsRow = {8640000, {1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}};

// Remainder with the sign of the divisor: tick phases must not change when
// a range crosses day 0.
int64_t FloorMod(int64_t a, int64_t b) {
  // Correct for a positive b only: -3 and 7 give -3, then 4.
  const int64_t r = a % b;
  return r < 0 ? r + b : r;
}

// Carries what must last from tick to tick: the reused mark, the running summary and the day of
// the last date line. It keeps references to the caller's parameters, consumer and summary, so it
// must not outlive them.
class TDateTimeRun {
 public:
  TDateTimeRun(const TTickParams& p, TTickConsumer& out, TTickSummary& sum,
               TDateTimeResolution res)
      : p_(p), out_(out), sum_(sum), res_(res), locale_(LocaleOf(p)) {
    // Depends on the parameters alone, so it is set once; Emit resets the other fields it uses.
    mark_.Recorded = RecordsTick(trCalendar, p.Vertical, p.ShortTicks);
  }

  // True, marking the summary truncated, once a loop has visited the most
  // candidates a pass may visit.
  bool Capped(int visited) {
    if (visited < kMaxTicksPerPass) return false;
    sum_.Truncated = true;
    return true;
  }

  void Emit(Extended pos, bool isLong, bool subDay) {
    if (Capped(sum_.Count)) return;
    mark_.Pos = ToDouble(pos);
    mark_.Long = isLong;
    mark_.HasLabel = isLong;
    mark_.HasDateLine = false;
    mark_.Label.clear();
    mark_.DateLine.clear();
    if (isLong) {
      mark_.Label = DateTimeLabel(mark_.Pos, res_, p_.DateFormat, locale_);
      if (subDay && DateLineDue(mark_.Pos)) {
        mark_.HasDateLine = true;
        mark_.DateLine = DateLineText(mark_.Pos, p_.DateFormat, locale_);
      }
    }
    out_.Tick(mark_);
    ++sum_.Count;
  }

 private:
  // Changes lastDay_ when it answers true, so it must be asked once per long tick, in order. The
  // day of the month is enough to tell days apart because sub-day long ticks are at most 12 hours
  // apart.
  bool DateLineDue(double pos) {
    const int32_t day = CalendarParts(pos).Day;
    bool due = false;
    switch (p_.DateFormat.DateForTime) {
      case dtOnePerChart: due = !lastDay_.has_value(); break;
      case dtOnePerDay: due = !lastDay_.has_value() || *lastDay_ != day; break;
      case dtAllTicks: due = true; break;
      default: break;
    }
    if (due) lastDay_ = day;
    return due;
  }

  const TTickParams& p_;
  TTickConsumer& out_;
  TTickSummary& sum_;
  TDateTimeResolution res_;
  const TFormatSettings& locale_;
  TTickMark mark_;
  std::optional<int32_t> lastDay_;  // day of the month of the last date line
};

void SubDayTicks(const TTickParams& p, Extended s, TDateTimeRun& run, TDateTimeResolution res) {
  const TSubDayRow& row = res == dtrHours     ? kHoursRow
                          : res == dtrMinutes ? kMinutesRow
                          : res == dtrSeconds ? kSecondsRow
                                              : kHundredthsRow;
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  const Extended units = row.UnitsPerDay;
  const Extended u = s * units;
  // Takes the largest candidate not above the wanted step, or the smallest if none fits. A step of
  // 0.3 day is 7.2 hours, giving major 6 and short 2.
  int j = 5;
  while (j > 0 && !(row.Candidates[j] <= u)) --j;
  const int major = row.Candidates[j];
  const int minor = row.Shorts[j];

  // First multiple of the major step after midnight that is not before low.
  // The fraction is taken against the calendar day Floor(low), also for a
  // negative low that is a whole day.
  const int32_t n = Floor(low);
  const Extended f = low - n;
  // For low = 2.3 and a major step of 6 hours, 7.2 rounds up to 8, then to 12, so the first
  // position is 2.5.
  int64_t c = Ceil(f * units);
  if (c % major != 0) c = (c / major + 1) * major;
  Extended pos = n + c / units;
  const Extended bigStep = major / units;
  const Extended smallStep = minor / units;

  // Backs up to low or before it so that short ticks ahead of the first major one are visited. A
  // major step holds at most five short ones, so the limit of 64 is never reached.
  if (p.ShortTicks)
    for (int i = 0; i < 64 && pos > low; ++i) pos -= smallStep;

  for (int k = 0; pos - high < kEndSlack; ++k) {
    if (run.Capped(k)) break;
    if (pos >= low) {
      const Extended q = pos / bigStep;
      // Whole days are multiples of bigStep, so major ticks give a whole q. Short ones are at
      // least 0.2 away from whole, which leaves 0.1 for rounding.
      const bool isShort = p.ShortTicks && std::fabs(q - RoundX(q)) > 0.1L;
      run.Emit(pos, !isShort, true);
    }
    pos += p.ShortTicks ? smallStep : bigStep;
  }
}

void DayTicks(const TTickParams& p, Extended s, TDateTimeRun& run) {
  static constexpr int kSteps[6] = {1, 2, 3, 7, 14, 28};
  int j = 5;
  while (j > 0 && !(kSteps[j] <= s)) --j;
  const int64_t step = kSteps[j];
  const int64_t shortStep = step <= 7 ? 1 : 7;
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  const int64_t jan1 = DayNumberOfDate(CalendarParts(p.RangeLow).Year, 1, 1);
  // Steps are counted from 1 January of low's year, so moving low within that year does not shift
  // the ticks. With low 10.5 days after it and a step of 7, the walk starts at day 7, which is
  // skipped as below low.
  const int64_t first = jan1 + Trunc64(low - jan1) / step * step;
  const int64_t phase = FloorMod(first, step);
  Extended pos = static_cast<Extended>(first);
  for (int k = 0; pos - high < kEndSlack; ++k) {
    if (run.Capped(k)) break;
    if (pos >= low) {
      const bool isShort = p.ShortTicks && FloorMod(Round64(pos), step) != phase;
      run.Emit(pos, !isShort, false);
    }
    pos += static_cast<Extended>(p.ShortTicks ? shortStep : step);
  }
}

void MonthTicks(const TTickParams& p, Extended s, TDateTimeRun& run) {
  static constexpr int kSteps[5] = {1, 2, 3, 4, 6};
  // 30.4375 days is the average month, 365.25 / 12. The steps all divide 12, so long ticks fall in
  // the same months every year.
  const Extended a = s / 30.4375L;
  int j = 4;
  while (j > 0 && !(kSteps[j] <= a)) --j;
  const int32_t t = kSteps[j];
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  const TDateTimeParts start = CalendarParts(p.RangeLow);
  int32_t year = start.Year;
  int32_t month = start.Month;
  auto advance = [&](int32_t by) {
    // Carries into the year: month 11 plus 4 is 15, which becomes month 3 of the next year.
    month += by;
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
  };
  // The test for t > 1 also keeps the loop below finite, since a remainder by 1 is never 1.
  if (t > 1 && !p.ShortTicks) {
    // Only long months are visited; the month of low counts when low is
    // exactly its first day.
    if (static_cast<Extended>(DayNumberOfDate(year, month, 1)) < low) advance(1);
    while (month % t != 1) advance(1);
  }
  for (int k = 0; year <= kLastYear; ++k) {
    if (run.Capped(k)) break;
    const Extended pos = static_cast<Extended>(DayNumberOfDate(year, month, 1));
    if (!(pos - high < kEndSlack)) break;
    if (pos >= low) {
      const bool isShort = p.ShortTicks && t != 1 && month % t != 1;
      run.Emit(pos, !isShort, false);
    }
    advance(p.ShortTicks ? 1 : t);
  }
}

void YearTicks(const TTickParams& p, TDateTimeRun& run) {
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  Extended a = (high - low) / 365.25L / CalendarMinTicks(p);
  if (a < 1) a = 1;
  const Extended la = Log10(a);
  const Extended t = Pow10(Frac(la));
  // Rounds down to 1, 2 or 5 times a power of ten. For a = 30, t is 3 and f is 2, so big is 20 and
  // the short step 10.
  const int f = t < 2 ? 1 : t < 5 ? 2 : 5;
  const int64_t big = Round64(f * Pow10(Int(la)));
  int64_t step = big;
  if (p.ShortTicks && big > 1) step = f <= 2 ? Round64(big / 2.0L) : Round64(big / 5.0L);
  if (step < 1) step = 1;

  const int64_t y = CalendarParts(p.RangeLow).Year;
  // First multiple of step not before y: 1995 with step 10 gives 2000, and 2000 stays. If that is
  // low's own year and low is not its first day, the year is passed over, so the loop needs no
  // test against low.
  int64_t year = ((y - 1) / step + 1) * step;
  if (year == y && static_cast<Extended>(DayNumberOfDate(static_cast<int32_t>(y), 1, 1)) != low)
    year += step;
  for (int k = 0; year <= kLastYear; ++k) {
    if (run.Capped(k)) break;
    const Extended pos =
        static_cast<Extended>(DayNumberOfDate(static_cast<int32_t>(year), 1, 1));
    if (!(pos - high < kEndSlack)) break;
    const bool isShort = p.ShortTicks && year % big != 0;
    run.Emit(pos, !isShort, false);
    year += step;
  }
}

}  // namespace

TTickSummary DateTimeTicks(const TTickParams& p, TTickConsumer& out) {
  TTickSummary sum;
  sum.Source = tsDateTime;
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  sum.MessagePos = ToDouble((low + high) / 2);
  // Written as a negated whole so that a NaN end, which fails every comparison, is rejected along
  // with a reversed range.
  if (!(high >= low && low >= kFirstValidDay && high <= kLastValidDay)) {
    out.Begin(tsDateTime, dtrNone);
    sum.Message = tmInvalidDateTime;
    out.Message(sum.Message, sum.MessagePos);
    return sum;
  }
  const Extended s = (high - low) / CalendarMinTicks(p);
  sum.Resolution = DateTimeResolution(s, p.Vertical);
  out.Begin(tsDateTime, sum.Resolution);
  if (sum.Resolution == dtrNone) {
    sum.Message = tmBelowOneSecond;
    out.Message(sum.Message, sum.MessagePos);
    return sum;
  }
  TDateTimeRun run(p, out, sum, sum.Resolution);
  switch (sum.Resolution) {
    case dtrDays: DayTicks(p, s, run); break;
    case dtrMonths: MonthTicks(p, s, run); break;
    case dtrYears: YearTicks(p, run); break;
    default: SubDayTicks(p, s, run, sum.Resolution); break;
  }
  return sum;
}

}  // namespace zelk
