// Painting of the scale control: the whole picture in the four
// orientations, the bitmap and the transparent path, target canvases and
// their offsets, the rendered events, when nothing is painted, and bad
// geometry that must not crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form_reader.h"
#include "platform/model/headless_host.h"
#include "platform/model/host.h"
#include "scale/scale.h"
#include "scale_draw_test_util.h"

namespace zelk {
namespace {

using namespace testing_scale;

const TColor kFace = ColorToRGB(clBtnFace);

class TTestScale : public TScale {
 public:
  using TScale::TScale;
  void SetLoading(bool v) { SetLoadingState(v); }
};

struct TRect2 {
  int x1, y1, x2, y2;  // right and bottom exclusive
  bool Contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// Everything the default scale of one orientation may put on its background:
// base line, ticks, label cells and caption cell.
std::vector<TRect2> ExpectedShapes(const TScale& s, std::vector<TRect2>& cells) {
  std::vector<TRect2> shapes;
  const int h = TextH(s, "0");
  const bool vertical = s.Vertical();
  const int base = BaseOf(s);
  const int dir = s.ScaleType() == sctXT || s.ScaleType() == sctYL ? 1 : -1;
  if (vertical)
    shapes.push_back({base, 20, base + 1, 379});
  else
    shapes.push_back({20, base, 379, base + 1});
  for (int k = 0; k <= 20; ++k) {
    const int p = s.ValueToPixel(5.0 * k);
    const int len = k % 4 == 0 ? (vertical ? 6 : 7) : 4;
    const int a = dir > 0 ? base : base - len + 1;
    if (vertical)
      shapes.push_back({a, p, a + len, p + 1});
    else
      shapes.push_back({p, a, p + 1, a + len});
  }
  for (int v = 0; v <= 100; v += 20) {
    const int w = TextW(s, std::to_string(v));
    const int p = s.ValueToPixel(v);
    TRect2 r{};
    switch (s.ScaleType()) {
      case sctXB: r = {p - w / 2, base - 7 - h, p - w / 2 + w, base - 7}; break;
      case sctXT: r = {p - w / 2, base + 7, p - w / 2 + w, base + 7 + h}; break;
      case sctYL: r = {base + 8, p - h / 2, base + 8 + w, p - h / 2 + h}; break;
      case sctYR: r = {base - 8 - w, p - h / 2, base - 8, p - h / 2 + h}; break;
    }
    cells.push_back(r);
  }
  // Caption "Axis", centred at its anchor + (4, 4).
  const int cw = TextW(s, "Axis");
  const int cx = vertical ? base + 4 : 204;
  const int cy = vertical ? 204 : base + 4;
  cells.push_back({cx - cw / 2, cy, cx - cw / 2 + cw, cy + h});
  return shapes;
}

TEST(ScalePaint, DefaultScaleInAllFourOrientations) {
  for (TScaleType type : {sctXB, sctXT, sctYL, sctYR}) {
    SCOPED_TRACE(std::to_string(type));
    TScale s;
    s.SetScaleType(type);
    s.SetCaption("Axis");
    s.SetCaptionAnchor(uaSclCenter);
    s.ForceRepaint();
    const TBitmap& b = *s.Canvas().Target();
    ASSERT_EQ(b.Width(), 400);

    // The lowered frame: shadow above and left, highlight below and right,
    // dark shadow and light inside.
    EXPECT_EQ(At(b, 0, 0), 0x808080);
    EXPECT_EQ(At(b, 399, 0), 0x808080);
    EXPECT_EQ(At(b, 0, 399), clWhite);
    EXPECT_EQ(At(b, 399, 200), clWhite);
    EXPECT_EQ(At(b, 1, 1), clBlack);
    EXPECT_EQ(At(b, 398, 200), clSilver);
    EXPECT_EQ(At(b, 200, 398), clSilver);
    EXPECT_EQ(At(b, 200, 200), kFace);

    std::vector<TRect2> cells;
    const std::vector<TRect2> shapes = ExpectedShapes(s, cells);
    // Base line and ticks are solid lines of the scale colour.
    for (const TRect2& r : shapes)
      for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) ASSERT_EQ(At(b, x, y), clBlack) << x << "," << y;
    // Every label and the caption left ink inside its cell.
    for (const TRect2& c : cells)
      EXPECT_TRUE(AnyNot(b, c.x1, c.y1, c.x2, c.y2, kFace)) << c.x1 << "," << c.y1;
    // Nothing else differs from the background inside the frame.
    int stray = 0;
    for (int y = 2; y < 398; ++y)
      for (int x = 2; x < 398; ++x) {
        if (At(b, x, y) == kFace) continue;
        bool expected = false;
        for (const TRect2& r : shapes) expected = expected || r.Contains(x, y);
        for (const TRect2& r : cells) expected = expected || r.Contains(x, y);
        if (!expected && ++stray < 5) ADD_FAILURE() << "stray pixel at " << x << "," << y;
      }
    EXPECT_EQ(stray, 0);
  }
}

TEST(ScalePaint, BaseLineCanBeLeftOut) {
  TScale s;
  s.SetShowBaseLine(false);
  s.ForceRepaint();
  const TBitmap& b = *s.Canvas().Target();
  EXPECT_EQ(At(b, 21, 379), kFace);
  EXPECT_EQ(At(b, 20, 379), clBlack);  // the tick of 0 is still there
  s.SetShowBaseLine(true);
  s.ForceRepaint();
  EXPECT_EQ(At(b, 21, 379), clBlack);
  EXPECT_EQ(At(b, 19, 379), kFace);
  EXPECT_EQ(At(b, 379, 379), clBlack);
  EXPECT_EQ(At(b, 380, 379), kFace);
}

TEST(ScalePaint, FrameStylesAndColours) {
  struct Case {
    TFrameStyle style;
    TColorScheme scheme;
    TColor outerTopLeft, outerBottomRight, innerTopLeft;
  };
  const TColor sysShadow = ColorToRGB(clBtnShadow), sysLight = ColorToRGB(clBtnHighlight);
  const Case cases[] = {
      {fsNone, csBWG, kFace, kFace, kFace},
      {fsSimple, csBWG, clBlack, clBlack, kFace},
      {fsLowered, csBWG, 0x808080, clWhite, clBlack},
      {fsRaised, csBWG, clWhite, clBlack, clSilver},
      {fsLowered, csSystem, sysShadow, sysLight, clBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style));
    TScale s;
    s.SetFrameStyle(c.style);
    s.SetColorScheme(c.scheme);
    s.ForceRepaint();
    const TBitmap& b = *s.Canvas().Target();
    EXPECT_EQ(At(b, 0, 100), c.outerTopLeft);
    EXPECT_EQ(At(b, 399, 100), c.outerBottomRight);
    EXPECT_EQ(At(b, 1, 100), c.innerTopLeft);
  }
}

TEST(ScalePaint, ColoursOfScaleAndBackground) {
  TScale s;
  s.SetColorScale(clBlue);
  s.SetColorBackGnd(clYellow);
  s.ForceRepaint();
  const TBitmap& b = *s.Canvas().Target();
  EXPECT_EQ(At(b, 200, 200), clYellow);
  EXPECT_EQ(At(b, 100, 379), clBlue);
  EXPECT_EQ(At(b, 20, 373), clBlue);
}

TEST(ScalePaint, ToolsChangedByAHandlerDoNotReachTheNextPaint) {
  TScale s;
  // The handler's tools draw the frame of its own paint (that is what a
  // handler may want); the ticks and labels of the next paint must not
  // inherit them.
  s.OnAfterScaleRendered = [](TObject*, TCanvas* c) {
    c->Pen().SetMode(pmXor);
    c->Pen().SetWidth(3);
    c->Pen().SetStyle(psDot);
    c->Brush().SetStyle(bsClear);
    c->SetTextAlign(TA_CENTER | TA_BOTTOM);
  };
  s.ForceRepaint();
  const TBitmap& b = *s.Canvas().Target();
  const std::vector<uint32_t> first(b.Bits(), b.Bits() + 400 * 400);
  EXPECT_EQ(At(b, 100, 379), clBlack);
  s.ForceRepaint();
  EXPECT_TRUE(std::equal(first.begin(), first.end(), b.Bits()));
}

TEST(ScalePaint, BitmapPathCopiesTheWholeScaleToTheTargetOffset) {
  TBitmap target(500, 500);
  TScale s;
  s.SetTargetCanvas(&target.Canvas(), 30, 50);
  std::vector<std::string> log;
  s.OnBeforeScaleRendered = [&](TObject* sender, TCanvas* c) {
    EXPECT_EQ(sender, &s);
    EXPECT_EQ(c, &target.Canvas());
    EXPECT_EQ(c->Font().Height(), s.Font().Height());  // the font is the scale's
    log.push_back("before");
  };
  s.OnAfterScaleRendered = [&](TObject*, TCanvas* c) {
    // The off-screen bitmap, before the frame and the copy.
    EXPECT_NE(c, &target.Canvas());
    EXPECT_NE(c, &s.Canvas());
    EXPECT_EQ(c->Target()->Width(), 400);
    EXPECT_EQ(c->Target()->Height(), 400);
    EXPECT_EQ(c->Pixels(0, 0), kFace);
    c->SetPixels(200, 200, clRed);
    c->SetPixels(0, 0, clRed);  // the frame goes over it
    log.push_back("after");
  };
  s.ForceRepaint();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(At(target, 30, 50), 0x808080);
  EXPECT_EQ(At(target, 29, 49), clWhite);
  EXPECT_EQ(At(target, 230, 250), clRed);
  EXPECT_EQ(At(target, 30 + 100, 50 + 379), clBlack);  // the base line
  EXPECT_EQ(At(target, 430, 550 - 1), -1);
  EXPECT_EQ(At(target, 429, 449), clWhite);  // the copy ends at 30 + 400
  EXPECT_EQ(At(target, 430, 200), clWhite);
}

// The picture a paint onto a target is drawn in is kept between paints: a
// repaint after changes must show exactly what a fresh scale in the final
// state shows, with nothing of the earlier picture left in it.
TEST(ScalePaint, RepaintOntoATargetLeavesNothingOfTheEarlierPicture) {
  const auto finalState = [](TScale& s) {
    s.SetBounds(0, 0, 300, 120);
    s.SetRange(-5, 5);
    s.SetCaption("after");
  };
  TBitmap reused(400, 200), fresh(400, 200);
  TScale a;
  a.SetTargetCanvas(&reused.Canvas(), 10, 20);
  a.SetCaption("a much longer caption before");
  a.SetRange(0, 1e6);
  a.OnAfterScaleRendered = [](TObject*, TCanvas* c) { c->SetPixels(150, 60, clRed); };
  a.ForceRepaint();
  a.OnAfterScaleRendered = nullptr;
  finalState(a);
  reused.Canvas().Brush().SetColor(clWhite);
  reused.Canvas().FillRect(Rect(0, 0, 400, 200));
  a.ForceRepaint();
  TScale b;
  b.SetTargetCanvas(&fresh.Canvas(), 10, 20);
  finalState(b);
  b.ForceRepaint();
  EXPECT_TRUE(std::equal(fresh.Bits(), fresh.Bits() + 400 * 200, reused.Bits()));
}

TEST(ScalePaint, TransparentPathDrawsOnTheTargetShiftedAcrossTheAxisOnly) {
  for (TScaleType type : {sctXB, sctXT, sctYL, sctYR}) {
    SCOPED_TRACE(std::to_string(type));
    TBitmap target(500, 500);
    TScale s;
    s.SetScaleType(type);
    s.SetTransparent(true);
    s.SetTargetCanvas(&target.Canvas(), 30, 50);
    std::vector<TCanvas*> seen;
    s.OnBeforeScaleRendered = [&](TObject*, TCanvas* c) { seen.push_back(c); };
    s.OnAfterScaleRendered = [&](TObject*, TCanvas* c) { seen.push_back(c); };
    s.SetEmbedded(true);  // paints at once, like a chart's scale
    s.ForceRepaint();
    EXPECT_EQ(seen, (std::vector<TCanvas*>{&target.Canvas(), &target.Canvas()}));
    // No background, no frame.
    EXPECT_EQ(At(target, 250, 250), clWhite);
    EXPECT_EQ(At(target, 30, 50), clWhite);
    EXPECT_EQ(At(target, 0, 0), clWhite);
    switch (type) {
      case sctXB:  // row 50 + 379, columns unshifted
        EXPECT_EQ(At(target, 20, 429), clBlack);
        EXPECT_EQ(At(target, 378, 429), clBlack);
        EXPECT_EQ(At(target, 19, 429), clWhite);
        EXPECT_EQ(At(target, 379, 423), clBlack);
        EXPECT_EQ(At(target, 379, 422), clWhite);
        break;
      case sctXT:
        EXPECT_EQ(At(target, 20, 70), clBlack);
        EXPECT_EQ(At(target, 20, 76), clBlack);
        EXPECT_EQ(At(target, 19, 70), clWhite);
        EXPECT_EQ(At(target, 379, 70), clBlack);
        break;
      case sctYL:  // column 30 + 20, rows unshifted
        EXPECT_EQ(At(target, 50, 20), clBlack);
        EXPECT_EQ(At(target, 50, 378), clBlack);
        EXPECT_EQ(At(target, 50, 19), clWhite);
        EXPECT_EQ(At(target, 55, 379), clBlack);
        break;
      case sctYR:
        EXPECT_EQ(At(target, 409, 20), clBlack);
        EXPECT_EQ(At(target, 409, 378), clBlack);
        EXPECT_EQ(At(target, 404, 20), clBlack);
        EXPECT_EQ(At(target, 403, 20), clWhite);
        break;
    }
    // Labels leave the target's pixels around their glyphs alone.
    EXPECT_EQ(target.Canvas().Brush().Style(), bsClear);
  }
}

TEST(ScalePaint, TransparentStandAloneScaleIsRepaintedByTheFramework) {
  TBitmap target(400, 400);
  TScale s;
  s.SetTransparent(true);
  s.SetTargetCanvas(&target.Canvas(), 0, 0);
  s.SetPaintSuspended(false);  // asks the framework, draws nothing yet
  EXPECT_EQ(At(target, 100, 379), clWhite);
  s.Repaint();
  EXPECT_EQ(At(target, 100, 379), clBlack);
}

TEST(ScalePaint, NothingIsPaintedWhileLoadingSuspendedOrInvisible) {
  TBitmap target(400, 400);
  TTestScale s;
  int renders = 0;
  s.OnBeforeScaleRendered = [&](TObject*, TCanvas*) { ++renders; };
  s.SetTargetCanvas(&target.Canvas(), 0, 0);

  s.Repaint();  // suspended since construction: the framework's plain fill
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(At(*s.Canvas().Target(), 200, 379), ColorToRGB(s.Color()));
  s.SetLoading(true);
  s.ForceRepaint();
  EXPECT_EQ(renders, 0);
  s.SetLoading(false);
  s.SetVisible(false);
  s.ForceRepaint();
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(At(target, 200, 200), clWhite);
  // Invisible, but edited in a designer: painted, unless it is a chart's.
  s.SetDesigning(true);
  s.ForceRepaint();
  EXPECT_EQ(renders, 1);
  s.SetEmbedded(true);
  s.ForceRepaint();
  EXPECT_EQ(renders, 1);
  s.SetDesigning(false);
  s.SetVisible(true);
  s.ForceRepaint();
  EXPECT_EQ(renders, 2);
  EXPECT_EQ(At(target, 200, 200), kFace);
}

TEST(ScalePaint, UsableFromAFormDescriptionInAWindow) {
  THeadlessHost host;
  SetHost(&host);
  struct Uninstall {
    ~Uninstall() { SetHost(nullptr); }
  } uninstall;
  std::unique_ptr<TComponent> read = ReadComponentFromText(
      "object Axis: TScale\n  Width = 300\n  Height = 120\n  ScaleType = sctXT\n"
      "  RangeLow = 1\n  RangeHigh = 1000\n  Logarithmic = True\n  Caption = 'Hz'\n"
      "  ColorBackGnd = clWhite\nend\n");
  auto* s = dynamic_cast<TScale*>(read.get());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->PaintSuspended());
  s->HandleNeeded();  // a window: from now on the scale paints
  EXPECT_FALSE(s->PaintSuspended());
  const TBitmap& b = host.Pixels(*s);
  ASSERT_EQ(b.Width(), 300);
  EXPECT_EQ(At(b, 100, 100), clWhite);
  EXPECT_EQ(At(b, 150, 20), clBlack);  // base line at the top margin
  // Decade ticks down to row 26 (the caption's cell, drawn last, covers the
  // lower part of the first one).
  for (double v : {1.0, 10.0, 100.0, 1000.0}) EXPECT_EQ(At(b, s->ValueToPixel(v), 23), clBlack) << v;
  for (double v : {10.0, 100.0, 1000.0}) EXPECT_EQ(At(b, s->ValueToPixel(v), 26), clBlack) << v;
  EXPECT_EQ(At(b, s->ValueToPixel(1), 25), clWhite);
  EXPECT_EQ(s->NumTicks(), 4);
}

// Geometry and ranges far outside anything sensible: drawn or clipped, never
// a crash, an overflow or a hang.
TEST(ScalePaint, AbsurdGeometryAndRanges) {
  struct Case {
    const char* name;
    std::function<void(TScale&)> setup;
  };
  const Case cases[] = {
      {"zero size", [](TScale& s) { s.SetBounds(0, 0, 0, 0); }},
      {"one pixel", [](TScale& s) { s.SetBounds(0, 0, 1, 1); }},
      {"narrower than the margins", [](TScale& s) { s.SetBounds(0, 0, 30, 30); }},
      {"wider than any bitmap", [](TScale& s) { s.SetBounds(0, 0, 100000, 40); }},
      {"huge margins", [](TScale& s) { s.SetMarginLeft(INT_MAX); s.SetMarginTop(INT_MAX); }},
      {"huge range", [](TScale& s) { s.SetRange(-1e308, 1e308); }},
      {"tiny range", [](TScale& s) { s.SetRange(1e-300, 2e-300); }},
      {"huge logarithmic range", [](TScale& s) { s.SetRange(1e-300, 1e300); s.SetLogarithmic(true); }},
      {"log range moved below zero", [](TScale& s) { s.SetRange(1, 1000); s.SetLogarithmic(true); s.SetRange(-5, 5); }},
      {"date limits", [](TScale& s) { s.SetLabelType(ftDateTime); s.SetRange(-693593, 3000000); }},
      {"huge caption offsets", [](TScale& s) { s.SetCaption("c"); s.SetCaptionPosX(INT_MAX); s.SetCaptionPosY(INT_MIN); s.SetCaptionAnchor(uaSclBotRgt); }},
      {"labels wider than the control", [](TScale& s) { s.SetBounds(0, 0, 60, 60); s.SetLabelType(ftUserText); s.SetUserTickText(std::string(300, 'W')); }},
      {"far target offsets", [](TScale& s) { static TBitmap t(10, 10); s.SetTargetCanvas(&t.Canvas(), INT_MAX, INT_MIN); }},
  };
  for (const Case& c : cases)
    for (TScaleType type : {sctXB, sctXT, sctYL, sctYR})
      for (bool transparent : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(type) +
                     (transparent ? " transparent" : ""));
        TScale s;
        s.SetScaleType(type);
        s.SetEmbedded(true);
        s.SetTransparent(transparent);
        c.setup(s);
        int after = 0;
        s.OnAfterScaleRendered = [&](TObject*, TCanvas*) { ++after; };
        s.ForceRepaint();
        EXPECT_EQ(after, 1);
        EXPECT_LE(s.NumTicks(), 250);
      }
}

// --- Ticks kept between paints ---------------------------------------------------

std::vector<uint32_t> PictureOf(TScale& scale) {
  const auto b = scale.PaintToBitmap();
  std::vector<uint32_t> out;
  for (int y = 0; y < b->Height(); ++y) out.insert(out.end(), b->ScanLine(y), b->ScanLine(y) + b->Width());
  return out;
}

TEST(ScalePaint, UnchangedSettingsReplayTheTicksAndEveryChangeComputesThem) {
  struct TChange {
    const char* name;
    std::function<void(TScale&)> apply;
    bool computes;  // date and time labels are computed on every paint
  };
  const TChange changes[] = {
      {"nothing", [](TScale&) {}, false},
      {"range", [](TScale& s) { s.SetRange(-3, 47); }, true},
      {"logarithmic", [](TScale& s) { s.SetRange(1, 1000); s.SetLogarithmic(true); }, true},
      {"min ticks", [](TScale& s) { s.SetMinTicks(7); }, true},
      {"short ticks", [](TScale& s) { s.SetShortTicks(false); }, true},
      {"decimals", [](TScale& s) { s.SetDecPlaces(3); }, true},
      {"user texts", [](TScale& s) { s.SetLabelType(ftUserText); s.SetUserTickText("a|b|c|d|e|f"); }, true},
      {"inscript", [](TScale& s) { s.SetScaleInscript("[m]"); }, true},
      {"size only", [](TScale& s) { s.SetBounds(0, 0, 333, 70); }, false},
      {"date and time", [](TScale& s) { s.SetRange(45000, 45003); s.SetLabelType(ftDateTime); }, true},
  };
  for (const TChange& k : changes) {
    SCOPED_TRACE(k.name);
    TScale painted, fresh;
    for (TScale* s : {&painted, &fresh}) s->SetBounds(0, 0, 400, 60);
    PictureOf(painted);
    k.apply(painted);
    k.apply(fresh);
    const int64_t before = painted.TicksComputed();
    EXPECT_EQ(PictureOf(painted), PictureOf(fresh));
    EXPECT_EQ(painted.TicksComputed() - before, k.computes ? 1 : 0);
    // And a second paint of the same settings shows the same picture.
    EXPECT_EQ(PictureOf(painted), PictureOf(fresh));
  }
}

TEST(ScalePaint, HandlersSeeTheSameTicksWhenTheyAreReplayed) {
  TScale scale;
  scale.SetBounds(0, 0, 400, 60);
  std::vector<std::string> seen;
  scale.OnBeforeTickLabel = [&](TObject*, TScaleType, double pos, std::string& text) {
    seen.push_back(std::to_string(pos) + " " + text);
    text += "!";  // changes the drawn text only, never the kept one
  };
  const auto first = PictureOf(scale);
  const std::vector<std::string> once = seen;
  seen.clear();
  EXPECT_EQ(PictureOf(scale), first);
  EXPECT_EQ(seen, once);
  EXPECT_FALSE(once.empty());
  EXPECT_EQ(scale.TicksComputed(), 1);
}

}  // namespace
}  // namespace zelk
