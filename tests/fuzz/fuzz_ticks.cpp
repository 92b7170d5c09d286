// The four tick generators (linear, logarithmic, time of day, date-time)
// and the spacing and label rules under them, with any range and settings:
// NaN, infinities, 1e308, denormals, reversed and equal ends, values beyond
// 2^53, and MinTicks/DecPlaces far outside what a scale stores.
//
// Promises checked besides the sanitizers:
//  - the summary counts what was delivered, and no pass exceeds its cap;
//  - linear passes move strictly in the running direction (a pass that
//    stands still is what made a sequence take seconds);
//  - numeric labels are cut to 14 characters (plus the inscript), and
//    horizontal labels fit the 255-character buffer;
//  - only a date-time scale shows a message, and then no ticks;
//  - the spacing is finite with 1, 4 or 5 subdivisions.
#include <cmath>
#include <string>

#include "scale/tick_math.h"
#include "scale/tick_spacing.h"
#include "scale/ticks.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

class TChecker final : public TTickConsumer {
 public:
  explicit TChecker(const TTickParams& p) : p_(p) {}
  void Begin(TTickSource source, TDateTimeResolution) override {
    if (begun_) Broken("Begin called twice");
    begun_ = true;
    source_ = source;
  }
  void Tick(const TTickMark& m) override {
    if (!begun_) Broken("a tick before Begin");
    if (message_) Broken("ticks after a message");
    ++count_;
    if (!p_.Vertical && m.Label.size() > 255) Broken("a horizontal label beyond its buffer");
    if (source_ == tsLinear && m.HasLabel && p_.LabelType != ftUserText &&
        m.Label.size() > 14 + p_.ScaleInscript.size())
      Broken("a numeric label longer than its cut", m.Label);
    if (source_ == tsLinear) CheckAdvances(m);
  }
  void Message(TTickMessage, double) override {
    if (p_.LabelType != ftDateTime) Broken("a message from a scale that is not date-time");
    if (count_ > 0) Broken("a message after ticks");
    message_ = true;
  }
  int32_t Count() const { return count_; }

 private:
  // Short pass first, then the major pass; each in the direction of the
  // range. Positions advance in extended precision, so where steps are
  // below a double's resolution (a range of a few denormals, steps of 5000
  // at 1e20) neighbours may share a double, but only in short runs: at
  // most 2^11 extended values round to one double.
  void CheckAdvances(const TTickMark& m) {
    const double d = p_.RangeHigh > p_.RangeLow ? 1 : -1;
    if (m.Long != lastLong_) {
      if (m.Long < lastLong_) Broken("a short tick after the major pass began");
      lastLong_ = m.Long;
      hasLast_ = false;
    }
    if (hasLast_) {
      if (!(d * m.Pos >= d * last_)) Broken("a linear pass runs backwards");
      run_ = m.Pos == last_ ? run_ + 1 : 0;
      if (run_ > 2048) Broken("a linear pass does not advance");
    }
    hasLast_ = true;
    last_ = m.Pos;
  }

  const TTickParams& p_;
  TTickSource source_ = tsNone;
  bool begun_ = false, message_ = false;
  bool lastLong_ = false, hasLast_ = false;
  double last_ = 0;
  int32_t run_ = 0;
  int32_t count_ = 0;
};

void CheckSpacing(FuzzedDataProvider& in) {
  const int32_t count = AnyInt(in);
  const double low = AnyDouble(in), high = AnyDouble(in);
  const TTickSpacing sp = CalcTickSpacing(count, low, high);
  if (!std::isfinite(static_cast<double>(sp.Distance)))
    Broken("a spacing with an infinite distance",
           std::to_string(count) + " over " + std::to_string(low) + " .. " + std::to_string(high));
  if (sp.SubTicks != 1 && sp.SubTicks != 4 && sp.SubTicks != 5) Broken("odd subdivision");
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  FuzzedDataProvider in(data, size);
  TTickParams p;
  p.RangeLow = AnyDouble(in);
  p.RangeHigh = in.ConsumeBool() ? p.RangeLow : AnyDouble(in);
  p.MinTicks = AnyInt(in);
  p.DecPlaces = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-3, 12) : AnyInt(in);
  p.ShortTicks = in.ConsumeBool();
  p.Logarithmic = in.ConsumeBool();
  p.Vertical = in.ConsumeBool();
  p.LabelType = static_cast<TFigType>(in.ConsumeIntegralInRange<int>(ftNoFigs, ftUserText));
  p.DateFormat.TimeFormat = static_cast<TTimeFormat>(in.ConsumeIntegralInRange<int>(0, 2));
  p.DateFormat.YearLength = static_cast<TYearLength>(in.ConsumeIntegralInRange<int>(0, 2));
  p.DateFormat.DateOrder = static_cast<TDateOrder>(in.ConsumeIntegralInRange<int>(0, 2));
  p.DateFormat.DateForTime = static_cast<TDateForTime>(in.ConsumeIntegralInRange<int>(0, 3));
  p.DateFormat.MonthName = in.ConsumeBool();
  p.DateFormat.DateSeparator = in.ConsumeIntegral<char>();
  p.DateFormat.TimeSeparator = in.ConsumeIntegral<char>();
  p.ScaleInscript = in.ConsumeRandomLengthString(40);
  p.UserTickText = in.ConsumeRandomLengthString(300);
  CheckSpacing(in);

  TChecker checker(p);
  const TTickSummary sum = GenerateTicks(p, checker);
  if (sum.Count != checker.Count()) Broken("the summary miscounts the ticks");
  if (sum.Count > 2 * ticks::kMaxTicksPerPass) Broken("more ticks than two capped passes");
  (void)NumberText(AnyDouble(in), AnyInt(in));
  (void)EffectiveDecimalsLinear(AnyInt(in), AnyDouble(in), AnyDouble(in));
  (void)EffectiveDecimalsLog(AnyInt(in), AnyDouble(in), AnyDouble(in));
  return 0;
}
