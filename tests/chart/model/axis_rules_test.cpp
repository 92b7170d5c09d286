// The stand-alone scale and the chart's axis settings store an axis by the
// same rules: the same writes leave both with the same values. Where they
// differ by design (the range rule, the MinTicks clamp) the cases say so.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "chart/model/geometry.h"
#include "chart/model/scale_settings.h"
#include "scale/scale.h"

namespace zelk {
namespace {

// One write, made the same way on either class.
struct TAxisWrite {
  std::function<void(TScale&)> OnScale;
  std::function<void(TScaleProps&)> OnProps;
};

template <class V>
TAxisWrite Write(void (TScale::*scaleSetter)(V), void (TScaleProps::*propsSetter)(V), V v) {
  return {[=](TScale& s) { (s.*scaleSetter)(v); }, [=](TScaleProps& p) { (p.*propsSetter)(v); }};
}
TAxisWrite Range(double low, double high) {
  // High first: on either class the low end then lands without moving it.
  return {[=](TScale& s) {
            s.SetRangeHigh(high);
            s.SetRangeLow(low);
          },
          [=](TScaleProps& p) {
            p.SetRangeHigh(high);
            p.SetRangeLow(low);
          }};
}
TAxisWrite Log(bool v) { return Write(&TScale::SetLogarithmic, &TScaleProps::SetLogarithmic, v); }
TAxisWrite Labels(TFigType v) {
  return Write(&TScale::SetLabelType, &TScaleProps::SetLabelType, v);
}
TAxisWrite Decimals(int32_t v) {
  return Write(&TScale::SetDecPlaces, &TScaleProps::SetDecPlaces, v);
}

struct TAxisState {
  bool Logarithmic;
  TFigType LabelType;
  int32_t DecPlaces;
};

TEST(AxisRules, ScaleAndChartSettingsStoreTheSameValues) {
  struct Case {
    const char* what;
    std::vector<TAxisWrite> writes;
    TAxisState expected;
  };
  const Case cases[] = {
      {"log refused on a range from 0", {Range(0, 10), Log(true)}, {false, ftNum, -2}},
      {"log refused below the floor", {Range(1e-101, 10), Log(true)}, {false, ftNum, -2}},
      {"log accepted at the floor", {Range(1e-100, 10), Log(true)}, {true, ftNum, -2}},
      {"log accepted on a reversed range", {Range(10, 1), Log(true)}, {true, ftNum, -2}},
      {"log refused for date-time labels",
       {Range(1, 10), Labels(ftDateTime), Log(true)},
       {false, ftDateTime, -2}},
      {"log off is always taken",
       {Range(1, 10), Log(true), Range(0, 10), Log(false)},
       {false, ftNum, -2}},
      {"date-time labels switch log off",
       {Range(1, 10), Log(true), Labels(ftDateTime)},
       {false, ftDateTime, -2}},
      {"times of day show 4 decimals", {Decimals(7), Labels(ftTime)}, {false, ftTime, 4}},
      {"other label types keep the decimals",
       {Decimals(7), Labels(ftUserText)},
       {false, ftUserText, 7}},
      {"decimals clamp up", {Decimals(20)}, {false, ftNum, 12}},
      {"decimals clamp down", {Decimals(-7)}, {false, ftNum, -3}},
      {"decimals at the ends stay", {Decimals(-3), Decimals(12)}, {false, ftNum, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScale scale;
    TScalePropsHoriz props;
    for (const TAxisWrite& w : c.writes) {
      w.OnScale(scale);
      w.OnProps(props);
    }
    EXPECT_EQ(scale.Logarithmic(), c.expected.Logarithmic);
    EXPECT_EQ(scale.LabelType(), c.expected.LabelType);
    EXPECT_EQ(scale.DecPlaces(), c.expected.DecPlaces);
    EXPECT_EQ(props.Logarithmic(), c.expected.Logarithmic);
    EXPECT_EQ(props.LabelType(), c.expected.LabelType);
    EXPECT_EQ(props.DecPlaces(), c.expected.DecPlaces);
  }
}

// MinTicks is where the two differ on purpose: the chart's settings keep the
// count as written, and their scale holds it to 0 or 2..10.
TEST(AxisRules, MinTicksIsClampedByTheScaleOnly) {
  struct Case {
    int32_t written, scale;
  };
  const Case cases[] = {{0, 0}, {1, 2}, {2, 2}, {10, 10}, {50, 10}, {-4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    TScale scale;
    TScalePropsHoriz props;
    scale.SetMinTicks(c.written);
    props.SetMinTicks(c.written);
    EXPECT_EQ(scale.MinTicks(), c.scale);
    EXPECT_EQ(props.MinTicks(), c.written);
    TScale internal;
    props.CopyToScale(internal, TChartGeometry{400, 300, 50, 20, 20, 40, 0});
    EXPECT_EQ(internal.MinTicks(), c.scale);
  }
}

}  // namespace
}  // namespace zelk
