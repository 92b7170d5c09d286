#include "scale/ticks.h"

#include "scale/tick_internal.h"

namespace zelk {

namespace {

class TCollector final : public TTickConsumer {
 public:
  explicit TCollector(std::vector<TTickMark>& marks) : marks_(marks) {}
  void Tick(const TTickMark& mark) override { marks_.push_back(mark); }

 private:
  std::vector<TTickMark>& marks_;
};

}  // namespace

std::string_view TickMessageText(TTickMessage message) {
  switch (message) {
    case tmInvalidDateTime: return "invalid DateTime scale";
    case tmBelowOneSecond: return "DateTime range is below 1 second";
    default: return "";
  }
}

bool RecordsTick(TTickRole role, bool vertical, bool shortTicks) {
  switch (role) {
    // With short ticks on, the short pass of a horizontal scale has already
    // stored every major position (they lie on the short grid); a vertical
    // scale stores them again in its major pass.
    case trMajorPass: return vertical || !shortTicks;
    // A horizontal scale visits short decade multiples even without short
    // ticks (for OnScaleTickDrawn) but stores only what it draws.
    case trLogShort: return shortTicks;
    default: return true;
  }
}

TTickSummary GenerateTicks(const TTickParams& p, TTickConsumer& out) {
  switch (p.LabelType) {
    case ftDateTime: return DateTimeTicks(p, out);
    case ftTime: {
      TTickSummary sum;
      if (TimeOfDayTicks(p, out, sum)) return sum;
      break;
    }
    default: break;
  }
  return p.Logarithmic ? LogarithmicTicks(p, out) : LinearTicks(p, out);
}

TTickSequence ComputeTicks(const TTickParams& p) {
  TTickSequence seq;
  seq.Marks.reserve(64);
  TCollector collector(seq.Marks);
  seq.Summary = GenerateTicks(p, collector);
  return seq;
}

TDateTimeResolution DateTimeResolution(long double s, bool vertical) {
  if (vertical) {
    if (s <= 1.1574074074074074e-07) return dtrNone;
    if (s <= 1.1574074074074073e-05) return dtrFractions;
    if (s <= 0.0006944444444444445) return dtrSeconds;
  } else {
    if (s <= 1.1574e-05) return dtrNone;
    if (s <= 0.00069444) return dtrSeconds;
  }
  if (s <= 0.041667) return dtrMinutes;
  if (s <= 1) return dtrHours;
  if (s <= 30) return dtrDays;
  if (s <= 366) return dtrMonths;
  return dtrYears;
}

}  // namespace zelk
