#include "scale/ticks.h"

#include <clocale>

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

// Hands every call on and keeps the marks.
class TTee final : public TTickConsumer {
 public:
  TTee(TTickConsumer& out, std::vector<TTickMark>& marks) : out_(out), marks_(marks) {}
  void Begin(TTickSource source, TDateTimeResolution resolution) override { out_.Begin(source, resolution); }
  void Tick(const TTickMark& mark) override {
    marks_.push_back(mark);
    out_.Tick(mark);
  }
  void Message(TTickMessage message, double pos) override { out_.Message(message, pos); }

 private:
  TTickConsumer& out_;
  std::vector<TTickMark>& marks_;
};

char DecimalPoint() {
  const std::lconv* c = std::localeconv();
  return c != nullptr && c->decimal_point != nullptr ? c->decimal_point[0] : '.';
}

}  // namespace

void TTickMemo::Run(const TTickParams& p, TTickConsumer& out) {
  const bool numeric = p.LabelType != ftDateTime && p.LabelType != ftTime;
  if (running_ || !numeric) {
    ++computed_;
    GenerateTicks(p, out);
    return;
  }
  const char point = DecimalPoint();
  if (valid_ && p == params_ && point == decimalPoint_) {
    // Exactly the calls the generators make for numeric ticks.
    running_ = true;
    try {
      out.Begin(kept_.Summary.Source, dtrNone);
      for (const TTickMark& mark : kept_.Marks) out.Tick(mark);
    } catch (...) {
      running_ = false;
      throw;
    }
    running_ = false;
    return;
  }
  valid_ = false;
  running_ = true;
  ++computed_;
  kept_.Marks.clear();
  TTee tee(out, kept_.Marks);
  try {
    kept_.Summary = GenerateTicks(p, tee);
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
  params_ = p;
  decimalPoint_ = point;
  valid_ = true;
}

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
