// The tick sequences of a scale.
//
// A generator takes a range and the scale's settings and visits the ticks in
// the order in which a drawing routine has to draw them: for each one the
// world position, whether it is long or short, whether a line is drawn at
// all, whether the position goes into the tick list, and the label and date
// line texts. Nothing here touches a canvas; DrawHorizScale and
// DrawVertScale consume the sequence, raise the events in their own order
// and place the texts.
//
// Sources and their order:
//   tsLinear       short pass (ShortTicks) over the whole range, then the
//                  major pass; each major tick is long and labelled.
//   tsLogarithmic  decade candidates in ascending order; 1, 2 and 5 times a
//                  decade are long and labelled, the other multiples short.
//                  A short candidate with DrawLine false gets no line but
//                  still raises OnScaleTickDrawn (horizontal scales).
//   tsTimeOfDay    short pass, then the major pass, like tsLinear.
//   tsDateTime     one pass, short and long ticks interleaved; long ones
//                  carry the label and, when due, a date line. A range that
//                  cannot be ticked yields a message instead of ticks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scale/tick_labels.h"
#include "scale/tick_params.h"

namespace zelk {

enum TTickSource : uint8_t { tsNone, tsLinear, tsLogarithmic, tsTimeOfDay, tsDateTime };

// Why a date-time scale shows a text instead of ticks.
enum TTickMessage : uint8_t { tmNone, tmInvalidDateTime, tmBelowOneSecond };

// "invalid DateTime scale", "DateTime range is below 1 second", or "".
std::string_view TickMessageText(TTickMessage message);

struct TTickMark {
  double Pos = 0;          // world position (CurrentTickPos of the events)
  bool Long = false;       // long (major) tick; false: short tick
  bool DrawLine = true;    // false: no line, only OnScaleTickDrawn
  bool Recorded = false;   // appended to the scale's tick list
  bool HasLabel = false;   // Label is placed (it may be empty)
  bool HasDateLine = false;
  int8_t Multiple = 0;     // logarithmic: the multiple 1..9 within its decade
  int32_t LabelCounter = 0;  // user-text index of the label (1-based), 0 without
  std::string Label;
  std::string DateLine;
};

struct TTickSummary {
  TTickSource Source = tsNone;
  TDateTimeResolution Resolution = dtrNone;  // date-time scales
  TTickMessage Message = tmNone;
  double MessagePos = 0;    // world position the message is centred on
  // The sequence stopped before the end of the range, so the scale shows
  // fewer ticks than its rules give: a pass visited kMaxTicksPerPass
  // candidates or its positions stopped advancing (a step below the
  // resolution of a far-away range), a date-time scale delivered
  // kMaxTicksPerPass marks, or a logarithmic scale reached its most decades.
  // Every generator sets it in those cases and only then.
  bool Truncated = false;
  int32_t Count = 0;        // marks delivered
};

class TTickConsumer {
 public:
  virtual ~TTickConsumer() = default;
  // Called once, before the first mark or the message.
  virtual void Begin(TTickSource /*source*/, TDateTimeResolution /*resolution*/) {}
  virtual void Tick(const TTickMark& mark) = 0;
  // A date-time scale that cannot be ticked; pos is the middle of the range.
  virtual void Message(TTickMessage /*message*/, double /*pos*/) {}
};

// Runs the sequence that the scale's LabelType and Logarithmic select:
// ftDateTime date-time ticks, ftTime time-of-day ticks (numeric ticks when
// the range does not suit them), otherwise logarithmic or linear ticks.
TTickSummary GenerateTicks(const TTickParams& p, TTickConsumer& out);

// The same sequence collected into a vector.
struct TTickSequence {
  TTickSummary Summary;
  std::vector<TTickMark> Marks;
};
TTickSequence ComputeTicks(const TTickParams& p);

// GenerateTicks that keeps the last numeric (linear or logarithmic)
// sequence: a scale repainted with unchanged settings replays it instead of
// computing ticks and label texts again. Date and time labels read the
// process-wide locale and are computed each time.
class TTickMemo {
 public:
  void Run(const TTickParams& p, TTickConsumer& out);
  // Sequences computed (not replayed) so far.
  int64_t Computed() const { return computed_; }

 private:
  TTickParams params_;
  char decimalPoint_ = 0;  // numbers are formatted in the C locale
  TTickSequence kept_;
  bool valid_ = false;
  bool running_ = false;  // a consumer's handler may paint the scale again
  int64_t computed_ = 0;
};

// The individual sequences, for callers that choose themselves. Each calls
// Begin. TimeOfDayTicks returns false, having delivered nothing, when the
// range is too wide or too narrow for its table.
TTickSummary LinearTicks(const TTickParams& p, TTickConsumer& out);
TTickSummary LogarithmicTicks(const TTickParams& p, TTickConsumer& out);
bool TimeOfDayTicks(const TTickParams& p, TTickConsumer& out, TTickSummary& summary);
TTickSummary DateTimeTicks(const TTickParams& p, TTickConsumer& out);

// The resolution a date-time scale uses for a step s (days per interval);
// dtrNone means the step is too fine (the message case).
TDateTimeResolution DateTimeResolution(long double s, bool vertical);

// Which visited positions go into the tick list. The one place that knows
// that horizontal scales with short ticks leave the major positions to the
// short pass, while vertical scales record them twice.
enum TTickRole : uint8_t {
  trShortPass,     // linear and time-of-day short pass
  trMajorPass,     // linear and time-of-day major pass
  trLogLabelled,   // 1, 2, 5 times a decade
  trLogShort,      // the other multiples
  trCalendar       // every drawn tick of a date-time scale
};
bool RecordsTick(TTickRole role, bool vertical, bool shortTicks);

}  // namespace zelk
