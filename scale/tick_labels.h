// Texts of tick labels: numbers, user text items, inscripts, times of day and
// dates. All functions are pure; the drawing routines pass the result through
// OnBeforeTickLabel before they draw it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/numeric.h"
#include "scale/tick_params.h"

namespace zelk {

// Unit of the major ticks of a date-time scale.
enum TDateTimeResolution : uint8_t {
  dtrNone, dtrFractions, dtrSeconds, dtrMinutes, dtrHours, dtrDays, dtrMonths, dtrYears
};

// Decimals a numeric label is written with; -1 means the two-digit
// scientific form and, on logarithmic scales, -3 means decade exponents.
// DecPlaces -2 (and on linear scales -3) choose automatically from the range.
int32_t EffectiveDecimalsLinear(int32_t DecPlaces, double RangeLow, double RangeHigh);
int32_t EffectiveDecimalsLog(int32_t DecPlaces, double RangeLow, double RangeHigh);

// A number with `decimals` decimals (decimals >= 0), or for any negative
// value in the form " 1.2E+06" / "-2.5E-04"; an exponent of three digits, and
// a value that is not finite, give eight asterisks.
std::string NumberText(Extended value, int32_t decimals);

// Item n (1-based) of a "|"-separated list; past the end the last item again.
std::string UserTextItem(std::string_view text, int32_t n);
// The number placed at the first "&" of the inscript, or after the inscript.
std::string ApplyInscript(const std::string& number, std::string_view inscript);

// Label of major tick number `counter` (1-based) of a linear tick sequence.
std::string LinearMajorLabel(const TTickParams& p, Extended pos, int32_t decimals,
                             int32_t counter);
// Label of a labelled decade candidate (multiple 1, 2 or 5) of a logarithmic
// scale; counter is the running number of labels of the drawing (1-based).
std::string LogTickLabel(const TTickParams& p, Extended pos, int multiple, int32_t decimals,
                         int32_t counter);

// Time of day from seconds, hours not wrapped: " 01:02:05.500", "-00:00:05".
std::string TimeOfDayLabel(Extended seconds, bool withMilliSeconds);

// Patterns for the pattern formatter, assembled from the label settings.
std::string TimePattern(TDateTimeResolution resolution, const TDateLabelFormat& f);
std::string DayPattern(const TDateLabelFormat& f);
std::string MonthPattern(const TDateLabelFormat& f);
std::string YearPattern(const TDateLabelFormat& f);

// The label of a date-time tick at the given resolution (days are read as
// calendar days: -0.75 is 29 December 1899, 06:00), and the date line.
std::string DateTimeLabel(double days, TDateTimeResolution resolution,
                          const TDateLabelFormat& f, const TFormatSettings& locale);
std::string DateLineText(double days, const TDateLabelFormat& f, const TFormatSettings& locale);

}  // namespace zelk
