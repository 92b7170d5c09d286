/*
 * Checks the settings object TDTLabel through its setters, its OnChange handler, Assign and its
 * table of published properties. A new label starts with zero settings, and the notification and
 * copy tests rely on that: they write the starting value again to see whether it is reported, or
 * change it to see whether it is copied. Assign must carry over both settings and handler without
 * calling either side's handler. Setters called afterwards on the target then report to the
 * handler it took from the source.
 */
#include "base/dtlabel.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/exception.h"
#include "platform/model/properties.h"
#include "tests/platform/model/property_walk.h"

namespace zelk {
namespace {

TEST(DTLabel, NewObjectHasZeroSettings) {
  TDTLabel l;
  EXPECT_EQ(l.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(l.DateSeparator(), '\0');
  EXPECT_EQ(l.TimeSeparator(), '\0');
  EXPECT_EQ(l.YearLength(), ylNone);
  EXPECT_FALSE(l.MonthName());
  EXPECT_EQ(l.DateOrder(), doMMDDYY);
  EXPECT_EQ(l.DateForTime(), dtNone);
}

// Walks the published table: a new setting cannot be left out of Assign.
TEST(DTLabel, AssignCopiesEverySetting) {
  // This label stays untouched as the baseline. Comparing it with the changed one first shows that
  // each property really moved off its default; without that, equality after Assign would prove
  // nothing.
  TDTLabel fresh;
  TDTLabel a;
  testing::ChangeEveryOwnProperty(a);
  testing::ExpectOwnProperties(fresh, a, /*expectSame=*/false);
  TDTLabel b;
  b.Assign(a);
  testing::ExpectOwnProperties(a, b, /*expectSame=*/true);
  // Seven values and the OnChange event make up the eight names in PublishedProperties, so a new
  // setting changes both counts.
  EXPECT_EQ(testing::OwnValuePaths(TDTLabel::StaticClassInfo()).size(), 7u);
}

TEST(DTLabel, NotificationRules) {
  // TimeFormat and DateOrder report every write; the others only changes.
  struct Case {
    const char* name;
    // Writes the value a new label already holds, so it must match the defaults checked in
    // NewObjectHasZeroSettings.
    std::function<void(TDTLabel&)> setSame;
    std::function<void(TDTLabel&)> setOther;
    bool reportsSame;
  };
  const Case cases[] = {
      {"TimeFormat", [](TDTLabel& l) { l.SetTimeFormat(tfHHMMSS); },
       [](TDTLabel& l) { l.SetTimeFormat(tfAMPM); }, true},
      {"DateOrder", [](TDTLabel& l) { l.SetDateOrder(doMMDDYY); },
       [](TDTLabel& l) { l.SetDateOrder(doYYMMDD); }, true},
      {"DateSeparator", [](TDTLabel& l) { l.SetDateSeparator('\0'); },
       [](TDTLabel& l) { l.SetDateSeparator('-'); }, false},
      {"TimeSeparator", [](TDTLabel& l) { l.SetTimeSeparator('\0'); },
       [](TDTLabel& l) { l.SetTimeSeparator(':'); }, false},
      {"YearLength", [](TDTLabel& l) { l.SetYearLength(ylNone); },
       [](TDTLabel& l) { l.SetYearLength(ylYY); }, false},
      {"MonthName", [](TDTLabel& l) { l.SetMonthName(false); },
       [](TDTLabel& l) { l.SetMonthName(true); }, false},
      {"DateForTime", [](TDTLabel& l) { l.SetDateForTime(dtNone); },
       [](TDTLabel& l) { l.SetDateForTime(dtAllTicks); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh label for each row keeps setSame a write of an unchanged value, and it must run
    // before setOther for the same reason.
    TDTLabel l;
    int calls = 0;
    TObject* sender = nullptr;
    l.OnChange = [&](TObject* s) {
      ++calls;
      sender = s;
    };
    c.setSame(l);
    EXPECT_EQ(calls, c.reportsSame ? 1 : 0);
    c.setOther(l);
    // The count is cumulative: TimeFormat goes 1 then 2, YearLength goes 0 then 1.
    EXPECT_EQ(calls, c.reportsSame ? 2 : 1);
    EXPECT_EQ(sender, &l);
  }
  TDTLabel quiet;  // no handler: nothing to call, nothing fails
  quiet.SetTimeFormat(tfAMPM);
  EXPECT_EQ(quiet.TimeFormat(), tfAMPM);
}

TEST(DTLabel, AssignCopiesSettingsAndHandlerWithoutRaisingIt) {
  TDTLabel source;
  int sourceCalls = 0;
  source.OnChange = [&](TObject*) { ++sourceCalls; };
  source.SetTimeFormat(tfAMPM);
  source.SetDateSeparator('/');
  source.SetTimeSeparator('.');
  source.SetYearLength(ylYY);
  source.SetMonthName(true);
  source.SetDateOrder(doYYMMDD);
  source.SetDateForTime(dtAllTicks);
  // The setters above have already raised the handler, so the count is cleared to measure Assign
  // alone.
  sourceCalls = 0;

  TDTLabel target;
  int targetCalls = 0;
  // This handler is there to be replaced: its count must stay 0 both during Assign and after the
  // later change.
  target.OnChange = [&](TObject*) { ++targetCalls; };
  target.Assign(source);
  EXPECT_EQ(sourceCalls, 0);
  EXPECT_EQ(targetCalls, 0);
  EXPECT_EQ(target.TimeFormat(), tfAMPM);
  EXPECT_EQ(target.DateSeparator(), '/');
  EXPECT_EQ(target.TimeSeparator(), '.');
  EXPECT_EQ(target.YearLength(), ylYY);
  EXPECT_TRUE(target.MonthName());
  EXPECT_EQ(target.DateOrder(), doYYMMDD);
  EXPECT_EQ(target.DateForTime(), dtAllTicks);

  // Later changes reach the source's handler, not the old one.
  target.SetDateSeparator('-');
  // The copied handler still refers to the local sourceCalls, so a change made on the target shows
  // up in that counter.
  EXPECT_EQ(sourceCalls, 1);
  EXPECT_EQ(targetCalls, 0);
}

// A persistent class that adds only its name and no Assign of its own, so it shares nothing with
// TDTLabel beyond the base.
class TOther : public TPersistent {
 public:
  const char* ClassName() const override { return "TOther"; }
};

TEST(DTLabel, AssignFromOtherClassesIsRefused) {
  TDTLabel l;
  TOther other;
  EXPECT_THROW(l.Assign(other), EConvertError);
  EXPECT_THROW(other.Assign(l), EConvertError);
  // The cast gives the null a type, which selects the pointer form of Assign; null is refused with
  // the same error as a foreign class.
  EXPECT_THROW(l.Assign(static_cast<const TPersistent*>(nullptr)), EConvertError);
}

TEST(DTLabel, AssignToAnotherLabelGoesThroughAssign) {
  TDTLabel source;
  source.SetYearLength(ylYYYY);
  TDTLabel target;
  // The base's Assign asks the source to copy itself when the target does
  // not know the source's class; here the target does, so both paths agree.
  static_cast<TPersistent&>(target).Assign(source);
  EXPECT_EQ(target.YearLength(), ylYYYY);
}

TEST(DTLabel, PublishedProperties) {
  const TClassInfo& info = TDTLabel::StaticClassInfo();
  const char* names[] = {"TimeFormat", "DateSeparator", "TimeSeparator", "YearLength",
                         "MonthName", "DateOrder", "DateForTime", "OnChange"};
  // ASSERT stops the test on a size mismatch, since the loop below indexes the table by the length
  // of names. The comparison is by position, so the order of publication is checked too.
  ASSERT_EQ(info.Properties.size(), std::size(names));
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(info.Properties[i].Name, names[i]);
  TDTLabel l;
  // Characters and enumerations are both set by name as 64-bit integers, and the typed getter
  // shows that the value arrived.
  SetPropValue(l, "DateSeparator", int64_t{'/'});
  EXPECT_EQ(l.DateSeparator(), '/');
  SetPropValue(l, "DateOrder", int64_t{doYYMMDD});
  EXPECT_EQ(l.DateOrder(), doYYMMDD);
}

}  // namespace
}  // namespace zelk
