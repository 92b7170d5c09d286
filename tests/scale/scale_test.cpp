/*
 * Exercises the scale control's settings, with no mouse input and no checks on drawn pixels. Tests
 * go through the setters and then read back the settings, the value-to-pixel transform or the
 * number of paints, so they pin the side effects one setter has on another: range ends pushed
 * apart, the logarithm refused or dropped, decimals changed by the label type. A second group
 * sends a scale through Assign or through form text and compares the copy. Reading form text
 * creates the scale by its class name, so TScale has to be registered before any test runs, which
 * the environment at the end takes care of.
 */
#include "scale/scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "platform/model/properties.h"
#include "tests/platform/model/property_walk.h"

namespace zelk {
namespace {

// Counts the paints a redraw asks for.
class TCountingScale : public TScale {
 public:
  using TScale::TScale;
  // Counts before handing over to the real Paint, so a paint that draws nothing because painting
  // is suspended is counted too. A paint requested inside the TScale constructor cannot reach this
  // override, so a new object starts at zero.
  void Paint() override {
    ++paints;
    TScale::Paint();
  }
  void CallLoaded() { Loaded(); }
  // Makes the protected window creation callable, so a test can bring about the state of a scale
  // with a window without a host.
  void CallCreateWnd() { CreateWnd(); }
  int paints = 0;
};

// Later tests build on these values. A size of 400 with margins of 20 puts the ends of the axis at
// pixels 20 and 379, and the range 0 to 100 lies between them.
TEST(Scale, DefaultsAfterConstruction) {
  TScale s;
  EXPECT_EQ(s.Width(), 400);
  EXPECT_EQ(s.Height(), 400);
  EXPECT_EQ(s.ScaleType(), sctXB);
  EXPECT_EQ(s.RangeLow(), 0);
  EXPECT_EQ(s.RangeHigh(), 100);
  EXPECT_FALSE(s.Logarithmic());
  EXPECT_EQ(s.MinTicks(), 3);
  EXPECT_TRUE(s.ShortTicks());
  EXPECT_EQ(s.DecPlaces(), -2);
  EXPECT_EQ(s.LabelType(), ftNum);
  EXPECT_EQ(s.CaptionPosX(), 4);
  EXPECT_EQ(s.CaptionPosY(), 4);
  EXPECT_EQ(s.CaptionAlignment(), taCenter);
  EXPECT_EQ(s.CaptionAnchor(), uaSclTopLft);
  EXPECT_EQ(s.MarginTop(), 20);
  EXPECT_EQ(s.MarginBottom(), 20);
  EXPECT_EQ(s.MarginLeft(), 20);
  EXPECT_EQ(s.MarginRight(), 20);
  EXPECT_TRUE(s.ShowBaseLine());
  EXPECT_FALSE(s.Transparent());
  EXPECT_EQ(s.ColorScale(), clBlack);
  EXPECT_EQ(s.ColorBackGnd(), clBtnFace);
  EXPECT_EQ(s.ColorScheme(), csBWG);
  EXPECT_EQ(s.FrameStyle(), fsLowered);
  EXPECT_EQ(s.MouseAction(), maNone);
  EXPECT_EQ(s.NumTicks(), 0);
  EXPECT_EQ(s.FrameDarkColor(), clBlack);
  EXPECT_EQ(s.FrameShadowColor(), 0x808080);
  EXPECT_EQ(s.FrameHighlightColor(), 0xFFFFFF);
  EXPECT_FALSE(s.Creating());  // honoured only while a form is being read
  EXPECT_FALSE(s.Embedded());
  // Painting starts out suspended and is lifted when the window is created, see PaintSuspension.
  EXPECT_TRUE(s.PaintSuspended());
  EXPECT_EQ(s.TargetCanvas(), nullptr);
  const TDTLabel& f = s.DateFormat();
  EXPECT_EQ(f.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(f.DateSeparator(), '-');
  EXPECT_EQ(f.TimeSeparator(), ':');
  EXPECT_EQ(f.YearLength(), ylYYYY);
  EXPECT_TRUE(f.MonthName());
  EXPECT_EQ(f.DateForTime(), dtOnePerDay);
  EXPECT_EQ(f.DateOrder(), doDDMMYY);
}

// The last axis pixel is 400 - 20 - 1 = 379, so the span is 359 and the factor 359 / 100 = 3.59.
// The value 20 lands on 20 + 71.8 = 91.8, hence 92. Vertical scales count down from the top
// margin, so there 100 is at 20 and 0 at 379. Pixels beyond 32 bits saturate at plus or minus
// 2147483647 instead of wrapping.
TEST(Scale, TransformOfTheDefaultScale) {
  TScale s;
  EXPECT_DOUBLE_EQ(s.ScaleFactor(), 3.59);
  EXPECT_DOUBLE_EQ(s.ScaleOffset(), 20);
  struct Case { TScaleType type; double value; int32_t pixel; };
  const Case cases[] = {
      {sctXB, 0, 20},   {sctXB, 100, 379}, {sctXB, 20, 92},  {sctXT, 100, 379},
      {sctYL, 100, 20}, {sctYL, 0, 379},   {sctYR, 50, 200}, {sctXB, 1e300, 2147483647},
      {sctXB, -1e300, -2147483647},
  };
  for (const Case& c : cases) {
    s.SetScaleType(c.type);
    EXPECT_EQ(s.ValueToPixel(c.value), c.pixel) << c.type << " " << c.value;
  }
  // NaN has no position. Converting it to an integer directly would be undefined behaviour in C++,
  // so the result is fixed at 0.
  EXPECT_EQ(s.ValueToPixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Scale, PixelsRoundHalfToEven) {
  TScale s;
  s.SetBounds(0, 0, 81, 81);  // span 40 over 0..80: half a pixel per unit
  s.SetRange(0, 80);
  EXPECT_EQ(s.ScaleFactor(), 0.5);
  struct Case { double value; int32_t pixel; };
  // With half a pixel per unit each odd value falls exactly between two pixels: 1 gives 20.5 and
  // goes to 20, 3 gives 21.5 and goes to 22, 5 gives 22.5 and goes back to 22. Rounding halves
  // upwards would give 21, 22 and 23.
  const Case cases[] = {{1, 20}, {3, 22}, {5, 22}, {7, 24}, {-1, 20}, {-3, 18}};
  for (const Case& c : cases) EXPECT_EQ(s.ValueToPixel(c.value), c.pixel) << c.value;
}

TEST(Scale, ControlNarrowerThanItsMargins) {
  TScale s;
  s.SetBounds(0, 0, 30, 51);
  // Margins of 20 + 20 do not fit into a width of 30, so the span is negative. The factor then
  // becomes 0 and every value collapses onto the middle of the control, 30 / 2 = 15, rather than
  // running backwards.
  for (double v : {-1e9, 0.0, 50.0, 1e9}) EXPECT_EQ(s.ValueToPixel(v), 15);
  s.SetScaleType(sctYL);
  // The height decides now: its middle is 31 / 2 = 15.5.
  s.SetBounds(0, 0, 30, 31);
  EXPECT_EQ(s.ScaleFactor(), 0);
  EXPECT_EQ(s.ValueToPixel(70), 16);  // 15.5 rounds to even
}

TEST(Scale, LogarithmicTransform) {
  TScale s;
  s.SetRange(1, 1000);
  s.SetLogarithmic(true);
  // Each decade gets the same share of the 359 pixels, about 119.67, so 10 lies at 139.67 and
  // rounds to 140.
  EXPECT_EQ(s.ValueToPixel(1), 20);
  EXPECT_EQ(s.ValueToPixel(1000), 379);
  EXPECT_EQ(s.ValueToPixel(10), 140);  // 20 + 359 / 3
  EXPECT_EQ(s.ValueToPixel(0), 0);     // below 1e-100: the low edge
  s.SetScaleType(sctYL);
  EXPECT_EQ(s.ValueToPixel(1000), 20);
  EXPECT_EQ(s.ValueToPixel(1), 379);
  s.SetRange(1000, 1);
  EXPECT_EQ(s.ValueToPixel(-5), 400);  // descending: the far edge, Width
  // A non-positive end keeps the previous transform.
  const double factor = s.ScaleFactor();
  const double offset = s.ScaleOffset();
  // The range itself still takes the new end; only the transform stays as it was, because a
  // logarithm of -1 does not exist.
  s.SetRangeHigh(-1);
  EXPECT_EQ(s.ScaleFactor(), factor);
  EXPECT_EQ(s.ScaleOffset(), offset);
}

// Equal ends would mean a division by zero in the factor. The end just set is kept and the other
// one gives way, by plus 1; when both are set together, the high end moves.
TEST(Scale, RangeIsNeverEmpty) {
  TScale s;
  s.SetRangeHigh(0);  // equals RangeLow 0: the low end moves to 1
  EXPECT_EQ(s.RangeLow(), 1);
  EXPECT_EQ(s.RangeHigh(), 0);
  // Low 1 and high 0 make a descending scale: the low end stays at the start of the axis and
  // values fall along it.
  EXPECT_EQ(s.ValueToPixel(1), 20);
  EXPECT_EQ(s.ValueToPixel(0), 379);

  TScale t;
  t.SetRangeLow(100);  // equals RangeHigh 100: the high end moves to 101
  EXPECT_EQ(t.RangeLow(), 100);
  EXPECT_EQ(t.RangeHigh(), 101);
  t.SetRange(5, 5);
  EXPECT_EQ(t.RangeLow(), 5);
  EXPECT_EQ(t.RangeHigh(), 6);
  t.SetRange(7, -3);
  EXPECT_EQ(t.RangeLow(), 7);
  EXPECT_EQ(t.RangeHigh(), -3);

  // Far out, where +1 is lost in rounding, the next double keeps them apart.
  t.SetRange(1e300, 1e300);
  EXPECT_NE(t.RangeLow(), t.RangeHigh());
  // Both ends now meet at the largest double. The next double upwards would be infinity, so the
  // low end has to move down, which the finiteness check below pins.
  t.SetRangeLow(std::numeric_limits<double>::max());
  t.SetRangeHigh(std::numeric_limits<double>::max());
  EXPECT_NE(t.RangeLow(), t.RangeHigh());
  EXPECT_TRUE(std::isfinite(t.RangeLow()));
}

TEST(Scale, NonFiniteRangeValuesAreIgnored) {
  TScale s;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  s.SetRangeLow(nan);
  s.SetRangeHigh(inf);
  // A pair with one unusable end is refused as a whole: neither the 5 here nor the 5 in the next
  // call may reach the range.
  s.SetRange(-inf, 5);
  s.SetRange(5, nan);
  EXPECT_EQ(s.RangeLow(), 0);
  EXPECT_EQ(s.RangeHigh(), 100);
  EXPECT_DOUBLE_EQ(s.ScaleFactor(), 3.59);
}

TEST(Scale, SetterClamps) {
  struct Case {
    std::function<void(TScale&, int32_t)> set;
    std::function<int32_t(const TScale&)> get;
    int32_t in, out;
  };
  const auto dec = [](TScale& s, int32_t v) { s.SetDecPlaces(v); };
  const auto decGet = [](const TScale& s) { return s.DecPlaces(); };
  const auto ticks = [](TScale& s, int32_t v) { s.SetMinTicks(v); };
  const auto ticksGet = [](const TScale& s) { return s.MinTicks(); };
  const auto top = [](TScale& s, int32_t v) { s.SetMarginTop(v); };
  const auto topGet = [](const TScale& s) { return s.MarginTop(); };
  const auto right = [](TScale& s, int32_t v) { s.SetMarginRight(v); };
  const auto rightGet = [](const TScale& s) { return s.MarginRight(); };
  // Decimals are held within -3 to 12 and margins at 0 or more. MinTicks accepts 0 as a value of
  // its own and otherwise 2 to 10, so 1 and -5 both become 2 while 0 stays.
  const Case cases[] = {
      {dec, decGet, -7, -3},     {dec, decGet, 20, 12},      {dec, decGet, -3, -3},
      {dec, decGet, 12, 12},     {ticks, ticksGet, 1, 2},    {ticks, ticksGet, 50, 10},
      {ticks, ticksGet, 0, 0},   {ticks, ticksGet, -5, 2},   {ticks, ticksGet, 7, 7},
      {top, topGet, -4, 0},      {top, topGet, 33, 33},      {right, rightGet, -1, 0},
  };
  for (const Case& c : cases) {
    TScale s;
    c.set(s, c.in);
    EXPECT_EQ(c.get(s), c.out) << c.in;
  }
  TScale huge;
  // Two margins of 2147483647 add up to more than 32 bits can hold. If the sum wrapped, a span of
  // plausible size could come out and give a factor other than 0.
  huge.SetMarginLeft(std::numeric_limits<int32_t>::max());
  huge.SetMarginRight(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(huge.ScaleFactor(), 0);  // no overflow: the span is just negative
}

TEST(Scale, MarginsMoveTheTransform) {
  TScale s;
  s.SetMarginLeft(50);
  // Only the low end follows the left margin. The high end stays at 379, so the factor changes as
  // well, to 329 / 100.
  EXPECT_EQ(s.ValueToPixel(0), 50);
  EXPECT_EQ(s.ValueToPixel(100), 379);
  s.SetScaleType(sctYL);
  s.SetMarginTop(0);
  EXPECT_EQ(s.ValueToPixel(100), 0);
}

TEST(Scale, LogarithmicAcceptance) {
  // Created in code: the same checks as after loading, at once. Loaded never
  // runs for such a scale, and a creating state left on for ever accepted a
  // logarithmic 0..100 that piled every tick up at the margin.
  TScale code;
  EXPECT_FALSE(code.Creating());
  code.SetLogarithmic(true);
  EXPECT_FALSE(code.Logarithmic());
  code.SetRange(1, 1000);
  code.SetLogarithmic(true);
  EXPECT_TRUE(code.Logarithmic());
  // Restoring the defaults must not reopen the creating state, or the next call would be accepted
  // for the range 0 to 100.
  code.SetDefaults();  // back to 0..100 and linear, still made in code
  EXPECT_FALSE(code.Creating());
  code.SetLogarithmic(true);
  EXPECT_FALSE(code.Logarithmic());

  // While a form is read, properties come in any order: Logarithmic before
  // the range that makes it valid.
  std::unique_ptr<TComponent> early = ReadComponentFromText(
      "object S: TScale\n  Logarithmic = True\n  RangeLow = 1\n  RangeHigh = 1000\nend\n");
  // When Logarithmic is read the low end is still the default 0, which would be refused outside
  // loading. The check has to wait until the range has arrived.
  EXPECT_TRUE(dynamic_cast<TScale&>(*early).Logarithmic());

  // After reading, Loaded has ended the creating state, so from here on this scale follows the
  // same rules as one made in code.
  std::unique_ptr<TComponent> loaded =
      ReadComponentFromText("object S: TScale\n  MinTicks = 4\nend\n");
  auto* s = dynamic_cast<TScale*>(loaded.get());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->Creating());
  s->SetLogarithmic(true);  // RangeLow 0: refused silently
  EXPECT_FALSE(s->Logarithmic());
  s->SetRangeLow(1);
  s->SetLogarithmic(true);
  EXPECT_TRUE(s->Logarithmic());
  s->SetLogarithmic(false);  // always accepted
  EXPECT_FALSE(s->Logarithmic());
  s->SetLabelType(ftDateTime);
  s->SetLogarithmic(true);  // date-time scales stay linear
  EXPECT_FALSE(s->Logarithmic());
  s->SetLabelType(ftNum);
  // The low end is positive but below 1e-100, the smallest value the logarithmic transform works
  // with, so it is refused like 0.
  s->SetRange(1e-101, 10);
  s->SetLogarithmic(true);
  EXPECT_FALSE(s->Logarithmic());
}

// Choosing date-time labels drops the logarithm and recomputes the transform at once. The value
// 250.75 shows it: linear it lies at pixel 110, while a logarithmic transform left in place would
// put it at 307.
TEST(Scale, LabelTypeSideEffects) {
  TScale s;
  s.SetRange(1, 1000);
  s.SetLogarithmic(true);
  s.SetLabelType(ftDateTime);
  EXPECT_FALSE(s.Logarithmic());
  EXPECT_EQ(s.ValueToPixel(1000), 379);
  EXPECT_EQ(s.ValueToPixel(250.75), 110);  // linear again: 20 + 249.75 * 359 / 999
  s.SetLabelType(ftTime);
  // Choosing time labels overwrites the decimals with 4, so a caller wanting another number must
  // set it afterwards. User text, checked below, leaves them alone.
  EXPECT_EQ(s.DecPlaces(), 4);
  s.SetDecPlaces(1);
  s.SetLabelType(ftUserText);
  EXPECT_EQ(s.DecPlaces(), 1);
}

TEST(Scale, ColorSchemeSetsFrameColours) {
  TScale s;
  s.SetColorScheme(csSystem);
  EXPECT_EQ(s.FrameShadowColor(), clBtnShadow);
  EXPECT_EQ(s.FrameHighlightColor(), clBtnHighlight);
  // The system colours are stored as symbolic values, not as RGB: -16777200 is 0xFF000010 and
  // -16777196 is 0xFF000014 read as signed 32-bit numbers. They have to be resolved before they
  // can be compared with pixels.
  EXPECT_EQ(s.FrameShadowColor(), -16777200);
  EXPECT_EQ(s.FrameHighlightColor(), -16777196);
  s.SetColorScheme(csBWG);
  EXPECT_EQ(s.FrameShadowColor(), 8421504);
  EXPECT_EQ(s.FrameHighlightColor(), 16777215);
  EXPECT_EQ(s.FrameDarkColor(), clBlack);
}

TEST(Scale, RedrawRules) {
  TCountingScale s;
  s.SetCaption("x");
  EXPECT_EQ(s.paints, 1);  // setters redraw; painting itself is suspended
  // Each of these five calls sets the value already held. Without the early return for equal
  // values the count would grow by one per call.
  s.SetColorScale(clBlack);  // unchanged: nothing at all
  s.SetShortTicks(true);
  s.SetFrameStyle(fsLowered);
  s.SetScaleType(sctXB);
  s.SetEmbedded(false);
  EXPECT_EQ(s.paints, 1);
  s.SetMouseAction(maPan);  // no side effects
  EXPECT_EQ(s.paints, 1);
  // This scale has no window, so an invalidation leads to no Paint call, and neither this change
  // nor the caption after it is counted.
  s.SetTransparent(true);  // a transparent stand-alone scale is invalidated
  s.SetCaption("y");
  EXPECT_EQ(s.paints, 1);
  s.SetEmbedded(true);  // embedded: painted at once
  EXPECT_EQ(s.paints, 2);
  s.SetTransparent(false);
  EXPECT_EQ(s.paints, 3);
}

TEST(Scale, PaintSuspension) {
  TCountingScale s;
  s.paints = 0;
  s.SetPaintSuspended(true);  // unchanged
  EXPECT_EQ(s.paints, 0);
  // A forced repaint paints once in spite of the suspension and leaves it in place afterwards.
  s.ForceRepaint();
  EXPECT_EQ(s.paints, 1);
  EXPECT_TRUE(s.PaintSuspended());
  // Lifting the suspension paints once, to catch up with what changed meanwhile. Lifting it again
  // or suspending anew paints nothing.
  s.SetPaintSuspended(false);
  EXPECT_EQ(s.paints, 2);
  EXPECT_FALSE(s.PaintSuspended());
  s.SetPaintSuspended(false);
  EXPECT_EQ(s.paints, 2);
  s.SetPaintSuspended(true);
  EXPECT_EQ(s.paints, 2);

  TCountingScale w;
  w.CallCreateWnd();  // a window: the stand-alone scale paints from now on
  EXPECT_FALSE(w.PaintSuspended());
}

TEST(Scale, TargetCanvasAndEmbedding) {
  TScale s;
  TBitmap bmp(20, 20);
  // The scale keeps the address of the canvas, which the bitmap still owns, so the bitmap has to
  // outlive the use of it. Here SetDefaults drops the pointer before the bitmap goes.
  s.SetTargetCanvas(&bmp.Canvas(), 3, 7);
  EXPECT_EQ(s.TargetCanvas(), &bmp.Canvas());
  EXPECT_EQ(s.TargetOffsetX(), 3);
  EXPECT_EQ(s.TargetOffsetY(), 7);
  s.SetEmbedded(true);
  EXPECT_TRUE(s.Embedded());
  s.SetDefaults();
  EXPECT_EQ(s.TargetCanvas(), nullptr);
  EXPECT_EQ(s.TargetOffsetX(), 0);
  EXPECT_EQ(s.TargetOffsetY(), 0);
  EXPECT_FALSE(s.Embedded());
}

// The settings and handlers are first moved away from their defaults, so a reset that forgets one
// of them shows. Painting is switched on for the same reason.
TEST(Scale, SetDefaultsResetsButKeepsTheInscript) {
  TScale s;
  s.SetRange(-5, 5);
  s.SetCaption("Time");
  s.SetUserTickText("a|b");
  s.SetScaleInscript("& s");
  s.SetMinTicks(7);
  s.SetScaleType(sctYR);
  s.SetMouseAction(maPan);
  s.SetPaintSuspended(false);
  s.DateFormat().SetTimeFormat(tfAMPM);
  int events = 0;
  s.OnZoomPan = [&](TObject*) { ++events; };
  s.OnBeforeTickLabel = [&](TObject*, TScaleType, double, std::string&) { ++events; };
  s.OnScaleTickDrawn = [&](TObject*, TCanvas*, TScaleType, double, int32_t, int32_t) {};
  s.OnBeforeScaleRendered = [&](TObject*, TCanvas*) {};
  s.OnAfterScaleRendered = [&](TObject*, TCanvas*) {};
  s.SetDefaults();
  EXPECT_EQ(s.RangeLow(), 0);
  EXPECT_EQ(s.RangeHigh(), 100);
  EXPECT_EQ(s.Caption(), "");
  EXPECT_EQ(s.UserTickText(), "");
  EXPECT_EQ(s.ScaleInscript(), "& s");
  EXPECT_EQ(s.MinTicks(), 3);
  EXPECT_EQ(s.ScaleType(), sctXB);
  EXPECT_EQ(s.MouseAction(), maNone);
  EXPECT_TRUE(s.PaintSuspended());
  EXPECT_FALSE(s.Creating());  // made in code: no form is being read
  EXPECT_EQ(s.DateFormat().TimeFormat(), tfHHMMSS);
  EXPECT_FALSE(s.OnZoomPan);
  EXPECT_FALSE(s.OnBeforeTickLabel);
  EXPECT_FALSE(s.OnScaleTickDrawn);
  EXPECT_FALSE(s.OnBeforeScaleRendered);
  EXPECT_FALSE(s.OnAfterScaleRendered);
  EXPECT_DOUBLE_EQ(s.ScaleFactor(), 3.59);
}

TEST(Scale, DoubleClickTogglesPanAndZoom) {
  struct Case { TMouseActMode before, after; };
  const Case cases[] = {{maPan, maZoom}, {maZoom, maPan}, {maZoomDrag, maZoomDrag},
                        {maNone, maNone}};
  for (const Case& c : cases) {
    TScale s;
    int clicks = 0;
    s.OnDblClick = [&](TObject*) { ++clicks; };
    s.SetMouseAction(c.before);
    // The click is delivered straight to the control, with no host. The event has to fire once in
    // each mode, also where the mode does not change.
    s.DeliverDblClick(mbLeft, TShiftState{ssLeft}, 100, 100);
    EXPECT_EQ(s.MouseAction(), c.after);
    EXPECT_EQ(clicks, 1);
  }
}

TEST(Scale, AssignCopiesTheScaleSettings) {
  TScale a;
  a.SetRange(-3, 12);
  a.SetScaleType(sctYR);
  a.SetMinTicks(6);
  a.SetShortTicks(false);
  a.SetDecPlaces(3);
  a.SetLabelType(ftUserText);
  a.SetUserTickText("p|q");
  a.SetScaleInscript("&m");
  a.SetCaption("c");
  a.SetCaptionPosX(9);
  a.SetCaptionPosY(8);
  a.SetCaptionAnchor(uaSclBotRgt);
  a.SetCaptionAlignment(taRightJustify);
  a.SetMarginTop(1);
  a.SetMarginBottom(2);
  a.SetMarginLeft(3);
  a.SetMarginRight(4);
  a.SetShowBaseLine(false);
  a.SetColorScale(clRed);
  a.SetColorBackGnd(clWhite);
  a.SetColorScheme(csSystem);
  a.SetFrameStyle(fsRaised);
  a.SetMouseAction(maPan);
  a.SetEmbedded(true);
  a.DateFormat().SetYearLength(ylYY);
  TBitmap bmp(10, 10);
  a.SetTargetCanvas(&bmp.Canvas(), 5, 6);
  // The tick list is normally filled by drawing. Nothing is drawn here, so two positions are added
  // by hand to show that the list is copied as well.
  a.TickList().Append(1.5);
  a.TickList().Append(2.5);
  int labels = 0, zooms = 0;
  a.OnBeforeTickLabel = [&](TObject*, TScaleType, double, std::string&) { ++labels; };
  a.OnZoomPan = [&](TObject*) { ++zooms; };

  TScale b;
  b.Assign(a);
  EXPECT_EQ(b.RangeLow(), -3);
  EXPECT_EQ(b.RangeHigh(), 12);
  EXPECT_EQ(b.ScaleType(), sctYR);
  EXPECT_EQ(b.MinTicks(), 6);
  EXPECT_FALSE(b.ShortTicks());
  EXPECT_EQ(b.DecPlaces(), 3);
  EXPECT_EQ(b.LabelType(), ftUserText);
  EXPECT_EQ(b.UserTickText(), "p|q");
  EXPECT_EQ(b.ScaleInscript(), "&m");
  EXPECT_EQ(b.Caption(), "c");
  EXPECT_EQ(b.CaptionPosX(), 9);
  EXPECT_EQ(b.CaptionPosY(), 8);
  EXPECT_EQ(b.CaptionAnchor(), uaSclBotRgt);
  EXPECT_EQ(b.CaptionAlignment(), taRightJustify);
  EXPECT_EQ(b.MarginTop(), 1);
  EXPECT_EQ(b.MarginBottom(), 2);
  EXPECT_EQ(b.MarginLeft(), 3);
  EXPECT_EQ(b.MarginRight(), 4);
  EXPECT_FALSE(b.ShowBaseLine());
  EXPECT_EQ(b.ColorScale(), clRed);
  EXPECT_EQ(b.ColorBackGnd(), clWhite);
  EXPECT_EQ(b.ColorScheme(), csSystem);
  EXPECT_EQ(b.FrameShadowColor(), clBtnShadow);
  EXPECT_EQ(b.FrameStyle(), fsRaised);
  EXPECT_TRUE(b.Embedded());
  // The copy must have the transform of the new settings, not of the defaults: with margins 1 and
  // 2 the vertical axis runs from row 1 to row 397.
  EXPECT_EQ(b.ScaleFactor(), a.ScaleFactor());
  EXPECT_EQ(b.ScaleOffset(), a.ScaleOffset());
  EXPECT_EQ(b.DateFormat().YearLength(), ylYY);
  EXPECT_EQ(b.NumTicks(), 2);
  // Tick positions are numbered from 1, so 2 is the last of the two.
  EXPECT_EQ(b.TickPosition(2), 2.5);
  EXPECT_EQ(b.TargetOffsetX(), 5);
  EXPECT_EQ(b.TargetOffsetY(), 6);
  EXPECT_EQ(b.PaintSuspended(), a.PaintSuspended());
  // Not copied: the target canvas, MouseAction, OnZoomPan.
  EXPECT_EQ(b.TargetCanvas(), nullptr);
  EXPECT_EQ(b.MouseAction(), maNone);
  EXPECT_FALSE(b.OnZoomPan);
  std::string text;
  ASSERT_TRUE(b.OnBeforeTickLabel);
  // The copied handler holds the same references as the one it was copied from, so calling it
  // through b raises the counter set up for a.
  b.OnBeforeTickLabel(&b, sctXB, 0, text);
  EXPECT_EQ(labels, 1);
}

TEST(Scale, AssignRefusesOtherClasses) {
  TScale s;
  TDTLabel l;
  // Neither direction may copy anything halfway: a scale and its date format are different
  // classes, and Assign reports that by throwing.
  EXPECT_THROW(s.Assign(l), EConvertError);
  EXPECT_THROW(l.Assign(s), EConvertError);
}

// Assigning a date format also takes over its change handler, as the next test shows. A copy into
// a scale's own date format must still end up notifying that scale, or changing b would repaint a.
TEST(Scale, DateFormatKeepsNotifyingItsOwnScale) {
  TCountingScale a;
  TCountingScale b;
  b.Assign(a);
  b.SetDateFormat(a.DateFormat());
  // The copying itself may have caused paints, so both counters start again here.
  a.paints = b.paints = 0;
  b.DateFormat().SetTimeFormat(tfAMPM);
  EXPECT_EQ(b.paints, 1);
  EXPECT_EQ(a.paints, 0);
  a.DateFormat().SetTimeFormat(tfAMPM);
  EXPECT_EQ(a.paints, 1);
  EXPECT_EQ(b.paints, 1);
}

TEST(Scale, HandlersOfADestroyedScaleAreNeverCalled) {
  TDTLabel outside;
  auto a = std::make_unique<TCountingScale>();
  outside.Assign(a->DateFormat());  // takes a's handler, as Assign does
  a->paints = 0;
  // Proves that the handler was really taken over. Without this step the silence after the scale
  // is gone would prove nothing.
  outside.SetTimeFormat(tfAMPM);
  EXPECT_EQ(a->paints, 1);
  a.reset();
  // The counter died with the scale, so a stray call cannot be counted here; it would touch freed
  // memory. The setters themselves still have to work.
  outside.SetTimeFormat(tfHHhMM);  // must not reach the destroyed scale
  outside.SetDateSeparator('/');
  EXPECT_EQ(outside.DateSeparator(), '/');
}

TEST(Scale, TickParamsReflectTheSettings) {
  TScale s;
  s.SetRange(2, 8);
  s.SetScaleType(sctYL);
  s.SetMinTicks(5);
  s.SetShortTicks(false);
  s.SetLabelType(ftTime);
  s.SetUserTickText("u");
  s.SetScaleInscript("i&");
  s.DateFormat().SetDateOrder(doYYMMDD);
  const TTickParams p = s.TickParams();
  EXPECT_EQ(p.RangeLow, 2);
  EXPECT_EQ(p.RangeHigh, 8);
  EXPECT_TRUE(p.Vertical);
  EXPECT_EQ(p.MinTicks, 5);
  EXPECT_FALSE(p.ShortTicks);
  EXPECT_EQ(p.LabelType, ftTime);
  // Never set in this test: the 4 comes from choosing time labels above.
  EXPECT_EQ(p.DecPlaces, 4);
  EXPECT_EQ(p.UserTickText, "u");
  EXPECT_EQ(p.ScaleInscript, "i&");
  EXPECT_EQ(p.DateFormat.DateOrder, doYYMMDD);
  EXPECT_EQ(p.DateFormat.DateSeparator, '-');
}

TEST(Scale, PublishedTable) {
  const TClassInfo& info = TScale::StaticClassInfo();
  const char* own[] = {"ScaleType", "RangeLow", "RangeHigh", "Logarithmic", "MinTicks",
                       "ShortTicks", "DecPlaces", "LabelType", "DateFormat", "UserTickText",
                       "ScaleInscript", "Caption", "CaptionPosX", "CaptionPosY",
                       "CaptionAlignment", "CaptionAnchor", "MarginTop", "MarginBottom",
                       "MarginLeft", "MarginRight", "ShowBaseLine", "Transparent",
                       "ColorScale", "ColorBackGnd", "ColorScheme", "FrameStyle",
                       "MouseAction", "NumTicks", "OnZoomPan", "OnScaleTickDrawn",
                       "OnBeforeTickLabel", "OnBeforeScaleRendered", "OnAfterScaleRendered"};
  for (const char* name : own) {
    const TPropInfo* p = info.FindProperty(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->Published) << name;
  }
  for (const char* name : {"Align", "Anchors", "Font", "ParentFont", "ParentShowHint",
                           "PopupMenu", "ShowHint", "Visible", "OnClick", "OnDblClick",
                           "OnMouseMove", "OnMouseDown", "OnMouseUp", "OnContextPopup"}) {
    const TPropInfo* p = info.FindProperty(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->Published) << name;
  }
  const TPropInfo* numTicks = info.FindProperty("NumTicks");
  // NumTicks is a result of drawing. It is published for reading only, so a form neither stores
  // nor sets it.
  EXPECT_FALSE(numTicks->Writable());
  TScale s;
  // A property equal to its declared default is left out of the form text. If the constructor set
  // something else than that default, a stored scale would come back with the constructor's value
  // instead.
  for (const TPropInfo& p : info.Properties) {
    if (p.Default) {
      EXPECT_TRUE(p.IsDefault(&s)) << p.Name;
    }
  }
}

TEST(Scale, WrittenAndReadBack) {
  TScale a;
  a.SetName("Scale1");
  // A descending range is the hard case for reading: low 100 equals the default high end and high
  // 0 equals the default low end, so whichever is read first meets the other. The result must
  // still be 100 to 0.
  a.SetRange(100, 0);
  a.SetMinTicks(0);
  a.SetCaption("Time");
  a.SetLabelType(ftDateTime);
  a.DateFormat().SetDateSeparator('/');
  a.DateFormat().SetTimeFormat(tfAMPM);
  const std::string text = WriteComponent(a);
  EXPECT_NE(text.find("RangeLow = 100"), std::string::npos) << text;
  // NumTicks is missing because it is read-only, MarginTop because it still has its default.
  EXPECT_EQ(text.find("NumTicks"), std::string::npos) << text;
  EXPECT_EQ(text.find("MarginTop"), std::string::npos) << text;

  std::unique_ptr<TComponent> read = ReadComponentFromText(text);
  auto* b = dynamic_cast<TScale*>(read.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->RangeLow(), 100);
  EXPECT_EQ(b->RangeHigh(), 0);
  EXPECT_EQ(b->MinTicks(), 0);
  EXPECT_EQ(b->Caption(), "Time");
  EXPECT_EQ(b->LabelType(), ftDateTime);
  EXPECT_EQ(b->DateFormat().DateSeparator(), '/');
  EXPECT_EQ(b->DateFormat().TimeFormat(), tfAMPM);
  EXPECT_FALSE(b->Creating());
  // The transform was computed once loading had finished.
  EXPECT_EQ(b->ValueToPixel(100), 20);
  EXPECT_EQ(b->ValueToPixel(0), 379);
}

// The walks below cover every property in the published table, so a new
// property cannot be left out of the writer, the reader or Assign.
TEST(Scale, EveryOwnPropertySurvivesWritingAndReading) {
  TScale fresh;
  TScale a;
  a.SetName("Scale1");
  testing::ChangeEveryOwnProperty(a);
  // Checks the preparation first: each own property must differ from a fresh scale, or one lost on
  // the way would look the same as one that was kept.
  testing::ExpectOwnProperties(fresh, a, /*expectSame=*/false);

  const std::string text = WriteComponent(a);
  std::unique_ptr<TComponent> read = ReadComponentFromText(text);
  auto* b = dynamic_cast<TScale*>(read.get());
  ASSERT_NE(b, nullptr);
  testing::ExpectOwnProperties(a, *b, /*expectSame=*/true);
}

TEST(Scale, AssignCopiesEveryOwnPropertyButTheMouseAction) {
  TScale a;
  testing::ChangeEveryOwnProperty(a);
  TScale b;
  b.Assign(a);
  // The mouse action belongs to the control the user works with.
  testing::ExpectOwnProperties(a, b, /*expectSame=*/true, {"MouseAction"});
  EXPECT_EQ(b.MouseAction(), maNone);
}

TEST(Scale, ANewScaleStoresNoneOfItsDeclaredDefaults) {
  TScale s;
  s.SetName("S");
  const std::string text = WriteComponent(s);
  const TClassInfo& info = TScale::StaticClassInfo();
  for (const std::string& path : testing::OwnValuePaths(info)) {
    const TPropInfo* p = info.FindProperty(path);
    if (!p || !p->Default) continue;  // sub-object settings and undeclared defaults
    EXPECT_TRUE(p->IsDefault(&s)) << path;
    // The equals sign after the path pins the whole name, so that Caption, for example, is not
    // found in a line for CaptionPosX.
    EXPECT_EQ(text.find("  " + path + " = "), std::string::npos) << path << "\n" << text;
  }
}

TEST(Scale, LogarithmicIsAcceptedWhileLoading) {
  std::unique_ptr<TComponent> read = ReadComponentFromText(
      "object S: TScale\n  RangeLow = 1\n  RangeHigh = 1000\n  Logarithmic = True\n"
      "  Width = 200\nend\n");
  auto* s = dynamic_cast<TScale*>(read.get());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Logarithmic());
  EXPECT_EQ(s->ValueToPixel(1), 20);
  // The width comes after Logarithmic in the text, so the transform must be computed from the
  // final size: 200 - 20 - 1 = 179.
  EXPECT_EQ(s->ValueToPixel(1000), 179);
}

// Global environments are set up before the first test, whichever tests are selected, so the tests
// that read form text do not depend on the order of the others.
class ScaleRegistration : public ::testing::Environment {
 public:
  void SetUp() override { RegisterClass<TScale>(); }
};
// The variable exists so that its initialiser runs before main. GoogleTest takes ownership of the
// environment and deletes it, so it must not be deleted here.
[[maybe_unused]] const auto* const kRegistration =
    ::testing::AddGlobalTestEnvironment(new ScaleRegistration);

}  // namespace
}  // namespace zelk
