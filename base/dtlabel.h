// How a scale writes dates and times: the style of the time, the separators,
// the year length, month names, the order of day, month and year, and how
// often a date accompanies time labels.
//
// A new object has every setting at its zero value; an owning scale sets the
// working defaults. Changes are reported through OnChange, which the owner
// connects. Assign copies the settings and also the source's OnChange
// handler (without raising it); an owner that must keep hearing about its
// own object re-connects the handler after copying.
#pragma once

#include "base/enums.h"
#include "platform/raster/graphics.h"
#include "platform/model/persistent.h"

namespace zelk {

class TDTLabel : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TDTLabel)
  TDTLabel() = default;
  TDTLabel(const TDTLabel&) = delete;
  TDTLabel& operator=(const TDTLabel&) = delete;
  ~TDTLabel() override;

  TTimeFormat TimeFormat() const { return timeFormat_; }
  char DateSeparator() const { return dateSeparator_; }
  char TimeSeparator() const { return timeSeparator_; }
  TYearLength YearLength() const { return yearLength_; }
  bool MonthName() const { return monthName_; }
  TDateOrder DateOrder() const { return dateOrder_; }
  TDateForTime DateForTime() const { return dateForTime_; }
  // Whether the two lay dates and times out alike.
  bool SameAs(const TDTLabel& o) const {
    return timeFormat_ == o.timeFormat_ && dateSeparator_ == o.dateSeparator_ &&
           timeSeparator_ == o.timeSeparator_ && yearLength_ == o.yearLength_ &&
           monthName_ == o.monthName_ && dateOrder_ == o.dateOrder_ && dateForTime_ == o.dateForTime_;
  }

  // TimeFormat and DateOrder report every write, also an unchanged value.
  void SetTimeFormat(TTimeFormat v);
  void SetDateOrder(TDateOrder v);
  // The others report only a change.
  void SetDateSeparator(char v);
  void SetTimeSeparator(char v);
  void SetYearLength(TYearLength v);
  void SetMonthName(bool v);
  void SetDateForTime(TDateForTime v);

  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

  TNotifyEvent OnChange;

 private:
  void Changed() {
    Fire(OnChange, this);
  }

  TTimeFormat timeFormat_ = tfHHMMSS;
  char dateSeparator_ = '\0';
  char timeSeparator_ = '\0';
  TYearLength yearLength_ = ylNone;
  bool monthName_ = false;
  TDateOrder dateOrder_ = doMMDDYY;
  TDateForTime dateForTime_ = dtNone;
};

}  // namespace zelk
