// Everything the tick generators and label rules read from a scale, as plain
// values, so that ticks and labels can be computed (and tested) without a
// control or a canvas.
#pragma once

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
};

}  // namespace zelk
