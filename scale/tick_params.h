// Everything the tick generators and label rules read from a scale, as plain
// values, so that ticks and labels can be computed (and tested) without a
// control or a canvas.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/enums.h"
#include "platform/datetime.h"

namespace zelk {

// The seven settings of a scale's date and time label object, by value.
struct TDateLabelFormat {
  TTimeFormat TimeFormat = tfHHMMSS;
  char DateSeparator = '-';
  char TimeSeparator = ':';
  TYearLength YearLength = ylYYYY;
  bool MonthName = true;
  TDateOrder DateOrder = doDDMMYY;
  TDateForTime DateForTime = dtOnePerDay;
  bool operator==(const TDateLabelFormat&) const = default;
};

struct TTickParams {
  double RangeLow = 0;
  double RangeHigh = 100;
  int32_t MinTicks = 3;
  bool ShortTicks = true;
  bool Logarithmic = false;
  // Vertical scales (sctYL, sctYR) record, offer and resolve a few things
  // differently from horizontal ones.
  bool Vertical = false;
  TFigType LabelType = ftNum;
  int32_t DecPlaces = -2;
  // Copies, so that a handler that changes the scale while a drawing runs
  // through the sequence cannot pull the texts away under it.
  std::string UserTickText;
  std::string ScaleInscript;
  TDateLabelFormat DateFormat;
  // Month names; null means the process-wide FormatSettings().
  const TFormatSettings* Locale = nullptr;
  bool operator==(const TTickParams&) const = default;
};

// MinTicks as a scale stores it: 0 (a tick at every integer) stays 0, any
// other count is held to 2..10. The generators read the count through this
// too, so parameters filled in directly cannot ask for two billion intervals
// (each drawn, formatted and handed to the consumer) where no scale could.
constexpr int32_t StoredMinTicks(int32_t Count) { return Count == 0 ? 0 : std::clamp(Count, 2, 10); }

}  // namespace zelk
