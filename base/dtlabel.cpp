/*
 * Describes the date and time label settings as published properties and implements their setters
 * and copying. Each setter hands WriteSetting its field, the new value, a rule for when to report
 * and a call to Changed, which fires OnChange. Assign takes another path and writes the fields
 * directly.
 */
#include "base/dtlabel.h"

#include "platform/model/properties.h"
#include "platform/model/setting.h"

namespace zelk {

const TClassInfo& TDTLabel::StaticClassInfo() {
  // No declared defaults: the settings an owner gives its object are not the
  // zero values of a new one, so every setting is stored.
  static const TClassInfo info =
      TClassBuilder<TDTLabel, TPersistent>("TDTLabel")
          .Enum("TimeFormat", &TDTLabel::TimeFormat, &TDTLabel::SetTimeFormat)
          .Char("DateSeparator", &TDTLabel::DateSeparator, &TDTLabel::SetDateSeparator)
          .Char("TimeSeparator", &TDTLabel::TimeSeparator, &TDTLabel::SetTimeSeparator)
          .Enum("YearLength", &TDTLabel::YearLength, &TDTLabel::SetYearLength)
          .Boolean("MonthName", &TDTLabel::MonthName, &TDTLabel::SetMonthName)
          .Enum("DateOrder", &TDTLabel::DateOrder, &TDTLabel::SetDateOrder)
          .Enum("DateForTime", &TDTLabel::DateForTime, &TDTLabel::SetDateForTime)
          .Event("OnChange", [](TDTLabel& l) -> TNotifyEvent& { return l.OnChange; })
          .Build();
  return info;
}

// The body runs before the members and the base class are destroyed, so the handler is already
// gone for the rest of the teardown.
TDTLabel::~TDTLabel() { OnChange = nullptr; }

void TDTLabel::SetTimeFormat(TTimeFormat v) {
  WriteSetting(timeFormat_, v, TOnWrite::Always, [this] { Changed(); });
}

void TDTLabel::SetDateOrder(TDateOrder v) {
  WriteSetting(dateOrder_, v, TOnWrite::Always, [this] { Changed(); });
}

void TDTLabel::SetDateSeparator(char v) {
  WriteSetting(dateSeparator_, v, TOnWrite::IfChanged, [this] { Changed(); });
}

void TDTLabel::SetTimeSeparator(char v) {
  WriteSetting(timeSeparator_, v, TOnWrite::IfChanged, [this] { Changed(); });
}

void TDTLabel::SetYearLength(TYearLength v) {
  WriteSetting(yearLength_, v, TOnWrite::IfChanged, [this] { Changed(); });
}

void TDTLabel::SetMonthName(bool v) {
  WriteSetting(monthName_, v, TOnWrite::IfChanged, [this] { Changed(); });
}

void TDTLabel::SetDateForTime(TDateForTime v) {
  WriteSetting(dateForTime_, v, TOnWrite::IfChanged, [this] { Changed(); });
}

// A source of another class is left to the base class, and none of the fields here are touched.
void TDTLabel::Assign(const TPersistent& Source) {
  const auto* src = dynamic_cast<const TDTLabel*>(&Source);
  if (!src) {
    TPersistent::Assign(Source);
    return;
  }
  if (src == this) return;
  // Going through the setters would call the handler in mid-copy, with some settings new and
  // others old. A new setting needs a line here, in SameAs and in the class description.
  timeFormat_ = src->timeFormat_;
  dateSeparator_ = src->dateSeparator_;
  timeSeparator_ = src->timeSeparator_;
  yearLength_ = src->yearLength_;
  monthName_ = src->monthName_;
  dateOrder_ = src->dateOrder_;
  dateForTime_ = src->dateForTime_;
  OnChange = src->OnChange;
}


}  // namespace zelk
