#include "base/dtlabel.h"

#include "platform/model/properties.h"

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

TDTLabel::~TDTLabel() { OnChange = nullptr; }

void TDTLabel::SetTimeFormat(TTimeFormat v) {
  timeFormat_ = v;
  Changed();
}

void TDTLabel::SetDateOrder(TDateOrder v) {
  dateOrder_ = v;
  Changed();
}

void TDTLabel::SetDateSeparator(char v) {
  if (v == dateSeparator_) return;
  dateSeparator_ = v;
  Changed();
}

void TDTLabel::SetTimeSeparator(char v) {
  if (v == timeSeparator_) return;
  timeSeparator_ = v;
  Changed();
}

void TDTLabel::SetYearLength(TYearLength v) {
  if (v == yearLength_) return;
  yearLength_ = v;
  Changed();
}

void TDTLabel::SetMonthName(bool v) {
  if (v == monthName_) return;
  monthName_ = v;
  Changed();
}

void TDTLabel::SetDateForTime(TDateForTime v) {
  if (v == dateForTime_) return;
  dateForTime_ = v;
  Changed();
}

void TDTLabel::Assign(const TPersistent& Source) {
  const auto* src = dynamic_cast<const TDTLabel*>(&Source);
  if (!src) {
    TPersistent::Assign(Source);
    return;
  }
  if (src == this) return;
  timeFormat_ = src->timeFormat_;
  dateSeparator_ = src->dateSeparator_;
  timeSeparator_ = src->timeSeparator_;
  yearLength_ = src->yearLength_;
  monthName_ = src->monthName_;
  dateOrder_ = src->dateOrder_;
  dateForTime_ = src->dateForTime_;
  OnChange = src->OnChange;
}

void TDTLabel::AssignTo(TPersistent& Dest) const {
  if (auto* dest = dynamic_cast<TDTLabel*>(&Dest)) {
    dest->Assign(*this);
    return;
  }
  TPersistent::AssignTo(Dest);
}

}  // namespace zelk
