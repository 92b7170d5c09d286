#include "chart/model/chart_enums.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace zelk {
namespace {

TEST(ChartEnumNames, CountsAndOrdinalsThatStoredFormsRelyOn) {
  EXPECT_EQ(EnumInfo(TixLayout{}).Count(), 7);
  EXPECT_EQ(NameToEnum<TixLayout>("ixl_X2Both_Y2Both"), 6);
  // The dotted pair is ordered the other way round from the plain pair.
  EXPECT_EQ(gsVertLines, 2);
  EXPECT_EQ(gsHorizLines, 3);
  EXPECT_EQ(gsHorizDotLines, 5);
  EXPECT_EQ(gsVertDotLines, 6);
}

// Every table converts each ordinal to its name and back.
TEST(ChartEnumNames, EveryTableRoundTrips) {
  const TEnumInfo* tables[] = {
      &EnumInfo(TCaptionAnchorHoriz{}), &EnumInfo(TCaptionAnchorVert{}), &EnumInfo(TBGAreaMode{}),
      &EnumInfo(TScaleLocationHoriz{}), &EnumInfo(TScaleLocationVert{}), &EnumInfo(GridStyleType{}),
      &EnumInfo(TixLayout{}),           &EnumInfo(TTextBkg{})};
  for (const TEnumInfo* t : tables) {
    for (int i = 0; i < t->Count(); ++i) {
      EXPECT_EQ(t->OrdinalOf(t->NameOf(i)), i) << t->TypeName;
    }
    EXPECT_THROW(t->NameOf(t->Count()), ERangeError) << t->TypeName;
    EXPECT_THROW(t->NameOf(-1), ERangeError) << t->TypeName;
  }
}

}  // namespace
}  // namespace zelk
