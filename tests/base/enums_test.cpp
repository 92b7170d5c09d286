#include <gtest/gtest.h>

#include "base/enums.h"
#include "chart/chart_enums.h"
#include "platform/raster/graphics.h"

namespace zelk {
namespace {

TEST(EnumNames, CountsAndOrdinalsThatStoredFormsRelyOn) {
  EXPECT_EQ(EnumInfo(TMouseActMode{}).Count(), 19);
  EXPECT_EQ(NameToEnum<TMouseActMode>("maZoomPanColors"), 18);
  EXPECT_EQ(NameToEnum<TMouseActMode>("maDrawMTrace"), 17);
  EXPECT_EQ(EnumInfo(TixLayout{}).Count(), 7);
  EXPECT_EQ(NameToEnum<TixLayout>("ixl_X2Both_Y2Both"), 6);
  // The dotted pair is ordered the other way round from the plain pair.
  EXPECT_EQ(gsVertLines, 2);
  EXPECT_EQ(gsHorizLines, 3);
  EXPECT_EQ(gsHorizDotLines, 5);
  EXPECT_EQ(gsVertDotLines, 6);
  EXPECT_EQ(EnumToName(tlsimple), "tlsimple");
  EXPECT_EQ(EnumToName(pmNotXor), "pmNotXor");
  EXPECT_EQ(EnumInfo(TPenMode{}).Count(), 16);
}

// Every table converts each ordinal to its name and back.
TEST(EnumNames, EveryTableRoundTrips) {
  const TEnumInfo* tables[] = {
      &EnumInfo(TBkgFill{}),         &EnumInfo(TColorScheme{}),     &EnumInfo(TFigType{}),
      &EnumInfo(TScaleType{}),       &EnumInfo(TVerticalAlignment{}), &EnumInfo(TYearLength{}),
      &EnumInfo(TDateOrder{}),       &EnumInfo(TDateForTime{}),     &EnumInfo(TShadowStyle{}),
      &EnumInfo(TFrameStyle{}),      &EnumInfo(TTimeFormat{}),      &EnumInfo(TCrossHMode{}),
      &EnumInfo(TTxtLblAttachMode{}), &EnumInfo(TTxtLblMode{}),     &EnumInfo(TMouseActMode{}),
      &EnumInfo(TCaptionAnchorHoriz{}), &EnumInfo(TCaptionAnchorVert{}), &EnumInfo(TBGAreaMode{}),
      &EnumInfo(TScaleLocationHoriz{}), &EnumInfo(TScaleLocationVert{}), &EnumInfo(GridStyleType{}),
      &EnumInfo(TixLayout{}),        &EnumInfo(TTextBkg{}),         &EnumInfo(TAlignment{}),
      &EnumInfo(TPenStyle{}),        &EnumInfo(TBrushStyle{}),      &EnumInfo(TFontStyle{})};
  for (const TEnumInfo* t : tables) {
    for (int i = 0; i < t->Count(); ++i) {
      EXPECT_EQ(t->OrdinalOf(t->NameOf(i)), i) << t->TypeName;
    }
    EXPECT_THROW(t->NameOf(t->Count()), ERangeError) << t->TypeName;
    EXPECT_THROW(t->NameOf(-1), ERangeError) << t->TypeName;
  }
}

TEST(EnumNames, NameOutsideTheListIsAnError) {
  EXPECT_THROW(NameToEnum<TMouseActMode>("maPanDiagonal"), ERangeError);
  // Spelling is exact: the historical lower-case s is the only accepted form.
  EXPECT_THROW(NameToEnum<TTxtLblMode>("tlSimple"), ERangeError);
  try {
    NameToEnum<TFigType>("ftHex");
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_NE(std::string(e.what()).find("TFigType"), std::string::npos);
  }
}

}  // namespace
}  // namespace zelk
