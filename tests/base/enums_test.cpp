/*
 * Checks the tables that turn enumeration values into names and back. EnumInfo selects a table by
 * the type of the value passed, NameToEnum by its template argument. One test pins counts and
 * ordinals, one walks whole tables in both directions, and one covers names that a table does not
 * hold.
 */
#include <gtest/gtest.h>

#include "base/enums.h"
#include "platform/raster/graphics.h"

namespace zelk {
namespace {

TEST(EnumNames, CountsAndOrdinalsThatStoredFormsRelyOn) {
  // Nineteen entries give ordinals 0 to 18, so the next check names the last one; a name inserted
  // earlier would shift both ordinals below.
  EXPECT_EQ(EnumInfo(TMouseActMode{}).Count(), 19);
  EXPECT_EQ(NameToEnum<TMouseActMode>("maZoomPanColors"), 18);
  EXPECT_EQ(NameToEnum<TMouseActMode>("maDrawMTrace"), 17);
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
      &EnumInfo(TAlignment{}),       &EnumInfo(TPenStyle{}),        &EnumInfo(TBrushStyle{}),
      &EnumInfo(TFontStyle{})};
  for (const TEnumInfo* t : tables) {
    for (int i = 0; i < t->Count(); ++i) {
      EXPECT_EQ(t->OrdinalOf(t->NameOf(i)), i) << t->TypeName;
    }
    // Valid ordinals run from 0 to Count() - 1, so both neighbours of that range must throw.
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
