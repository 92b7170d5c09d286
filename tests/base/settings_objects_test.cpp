// The settings objects a chart owns besides its axes: crosshairs, text
// labels and the background.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "base/crosshair.h"
#include "base/text_label.h"
#include "chart/model/background_settings.h"

namespace zelk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CrossHair, SettersAndAssign) {
  TCrossHair c;
  EXPECT_EQ(c.Layer(), 0);
  EXPECT_EQ(c.Color(), clBlack);
  int changes = 0;
  c.OnChange = [&](TObject*) { ++changes; };
  c.SetLayer(0);
  EXPECT_EQ(c.Layer(), 1);
  c.SetLayer(20);
  EXPECT_EQ(c.Layer(), 16);
  EXPECT_EQ(changes, 2);
  c.SetLayer(99);  // still 16, and reported: setters do not compare
  EXPECT_EQ(changes, 3);
  c.SetPosX(kNaN);  // ignored: no pixel
  EXPECT_EQ(changes, 3);
  c.SetPosX(2.5);
  c.SetMode(chBoth);
  c.SetLineType(psDot);
  c.SetLineWid(3);
  EXPECT_EQ(changes, 7);

  TCrossHair d;
  d.Assign(c);
  EXPECT_EQ(d.PosX(), 2.5);
  EXPECT_EQ(d.Mode(), chBoth);
  EXPECT_EQ(d.LineType(), psDot);
  EXPECT_EQ(d.LineWid(), 3);
  EXPECT_EQ(d.Layer(), 16);
  EXPECT_EQ(changes, 7);  // Assign fires nothing
  d.SetColor(clRed);      // an unbound copy notifies whoever the source did
  EXPECT_EQ(changes, 8);

  // A bound object keeps reporting to its owner, and to nothing once the
  // owner is gone.
  auto owner = std::make_shared<int>(0);
  int ownerChanges = 0;
  TCrossHair bound;
  bound.BindOwner(owner, [&] { ++ownerChanges; });
  bound.Assign(c);
  bound.SetColor(clLime);
  EXPECT_EQ(ownerChanges, 1);
  EXPECT_EQ(changes, 8);
  owner.reset();
  bound.SetColor(clBlue);
  EXPECT_EQ(ownerChanges, 1);
  EXPECT_EQ(changes, 8);
}

TEST(TextLabel, SettersAndAssign) {
  TTextLabel l;
  EXPECT_EQ(l.PosX(), 100.0);
  EXPECT_EQ(l.PosY(), 10.0);
  EXPECT_EQ(l.Mode(), tlsimple);
  EXPECT_TRUE(l.Visible());
  EXPECT_EQ(l.ColorBkg(), 12632256);
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  l.SetCaption(std::string("A\r\nB\tC"));
  EXPECT_EQ(l.Caption(), "A \nB C");
  l.SetLayer(17);
  l.SetLayer(0);
  EXPECT_EQ(l.Layer(), 1);
  EXPECT_EQ(changes, 1);
  l.SetLayer(4);
  l.Font().SetColor(clRed);
  EXPECT_EQ(changes, 3);

  TTextLabel m;
  m.Assign(l);
  EXPECT_EQ(m.Caption(), "A \nB C");
  EXPECT_EQ(m.Layer(), 4);
  EXPECT_EQ(m.Font().Color(), clRed);
  EXPECT_EQ(changes, 3);
  m.SetShadowDx(7);
  EXPECT_EQ(changes, 4);
  m.SetShadowDx(7);  // the same value is reported again
  EXPECT_EQ(changes, 5);
}

TEST(BakGndImg, NameKeepsTheFileNamePart) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {{"C:\\images\\sky.bmp", "sky.bmp"}, {"/srv/pics/sea.bmp", "sea.bmp"},
                        {"D:wave.bmp", "wave.bmp"}, {"plain.bmp", "plain.bmp"}, {"dir/", ""}};
  for (const Case& k : cases) {
    TBakGndImg b;
    b.SetName(k.in);
    EXPECT_EQ(b.Name(), k.out) << k.in;
  }
  TBakGndImg b;
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.SetIncludePath(true);
  b.SetName("/srv/pics/sea.bmp");
  EXPECT_EQ(b.Name(), "/srv/pics/sea.bmp");
  b.SetIncludePath(false);
  EXPECT_EQ(b.Name(), "sea.bmp");
  b.SetAreaLeft(kNaN);
  EXPECT_EQ(b.AreaLeft(), -1.0);
  EXPECT_EQ(changes, 3);
  b.SetAreaLeft(-1);  // the same value is reported again
  EXPECT_EQ(changes, 4);
  TBakGndImg c;
  c.Assign(b);
  EXPECT_EQ(c.Name(), "sea.bmp");
  EXPECT_EQ(c.FillMode(), bfStretch);
  EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace zelk
