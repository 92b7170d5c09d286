// The settings an axis is drawn with, each with its default, written once
// here. The stand-alone TScale and the chart's per-layer axis settings
// (TScaleProps, chart/model/scale_settings.h) both hold one: resetting is
// assigning a fresh value, copying copies the whole, and the rules both
// classes follow (the logarithmic switch, the label type's effects, the
// DecPlaces clamp, the step that keeps a range from emptying) are written
// here only, so the two cannot come to disagree about them.
//
// Each class keeps what differs by design: its range rule (the scale moves
// the other end by 1, the chart's settings by their MinRange), the MinTicks
// clamp (the scale's own, see StoredMinTicks; the chart's settings keep the
// written count and its scale clamps it on the copy), and what follows a
// write (redraw, transform, OnChange; on every write or on a change only).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/axis_map.h"
#include "base/dtlabel.h"
#include "base/enums.h"
#include "platform/color.h"
#include "platform/model/setting.h"

namespace zelk {

struct TScaleSettings {
  TScaleType ScaleType = sctXB;
  double RangeLow = 0;
  double RangeHigh = 100;
  bool Logarithmic = false;
  // 0 asks for a tick at every integer.
  int32_t MinTicks = 3;
  bool ShortTicks = true;
  // -2 (and -3 on linear scales) choose from the range.
  int32_t DecPlaces = -2;
  TFigType LabelType = ftNum;
  std::string UserTickText;
  std::string ScaleInscript;
  std::string Caption;
  int32_t CaptionPosX = 4;
  int32_t CaptionPosY = 4;
  TAlignment CaptionAlignment = taCenter;
  TScaleUnitAnchor CaptionAnchor = uaSclTopLft;
  TColor ColorScale = clBlack;

  bool operator==(const TScaleSettings&) const = default;

  bool Vertical() const { return ScaleType == sctYL || ScaleType == sctYR; }

  // Whether the range and label type allow a logarithmic axis: both ends at
  // or above the logarithmic floor, and no date-time labels (calendar ticks
  // have no logarithmic form).
  bool CanBeLogarithmic() const {
    return RangeLow >= kLogFloor && RangeHigh >= kLogFloor && LabelType != ftDateTime;
  }
  // Whether a write of Logarithmic = v is taken. Switching off always is;
  // Unchecked lets a form switch on before it has read the range.
  bool AcceptsLogarithmic(bool v, bool Unchecked) const {
    return !v || Unchecked || CanBeLogarithmic();
  }

  // Stores the label type with what it implies: date-time labels need a
  // linear axis, and times of day show milliseconds.
  void ApplyLabelType(TFigType v) {
    LabelType = v;
    if (v == ftDateTime) Logarithmic = false;
    if (v == ftTime) DecPlaces = 4;
  }
};

// The stand-alone control's own settings beside the axis's: where the scale
// sits in the control, and the control's background and frame. The chart's
// internal scales get theirs from the chart's layout.
struct TScaleControlSettings {
  // Never negative.
  int32_t MarginTop = 20;
  int32_t MarginBottom = 20;
  int32_t MarginLeft = 20;
  int32_t MarginRight = 20;
  bool ShowBaseLine = true;
  bool Transparent = false;
  TColor ColorBackGnd = clBtnFace;
  TColorScheme ColorScheme = csBWG;
  TFrameStyle FrameStyle = fsLowered;
  TMouseActMode MouseAction = maNone;
};

// The date and time label layout an axis starts with, written through the
// setters (each reports to the object's OnChange, if it has one).
inline void SetDateFormatDefaults(TDTLabel& f) {
  f.SetTimeFormat(tfHHMMSS);
  f.SetDateSeparator('-');
  f.SetTimeSeparator(':');
  f.SetYearLength(ylYYYY);
  f.SetMonthName(true);
  f.SetDateForTime(dtOnePerDay);
  f.SetDateOrder(doDDMMYY);
}

// DecPlaces as every scale stores it.
inline constexpr TClamped<int32_t> kDecPlacesRange{-3, 12};

// The value Step above v (below for a negative Step) that is not v itself:
// where adding the step is lost in rounding, the next representable value
// keeps a range from becoming empty. Not finite when there is none.
inline double StepAway(double v, double Step) {
  const double r = v + Step;
  if (r != v) return r;
  return std::nextafter(v, Step > 0 ? std::numeric_limits<double>::infinity()
                                    : -std::numeric_limits<double>::infinity());
}

}  // namespace zelk
