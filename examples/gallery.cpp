// A gallery of what a chart draws, written to one PNG file: every item
// kind, every grid style (on the ticks, at a fixed spacing and the
// logarithmic 1-2-5 codes), the crosshair modes and the text-label modes.
// The picture in the README (docs/gallery.png) is made by this program.
//
//   gallery [FILE.png]      (default: gallery.png)
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <zelk/chart/ixgraph.h>
#include <zelk/chart/model/scale_settings.h>
#include <zelk/platform/raster/bitmap.h>

namespace {

using namespace zelk;

// Pixel size of one cell of the page. It is both the bounds of each chart and the step from one
// chart to the next, so the charts tile without gaps or overlap.
constexpr int kPanelW = 330, kPanelH = 250;
constexpr int kColumns = 3;

// The title goes to MakeChart; build then runs on the finished chart, so it may override the
// defaults set there, as LogGrid does with the range.
struct TPanel {
  std::string title;
  std::function<void(TIxgraph&)> build;
};

// A small chart with x and y 0..10 on layer 1 and a title above its area.
std::unique_ptr<TIxgraph> MakeChart(const std::string& title) {
  auto c = std::make_unique<TIxgraph>();
  c->SetBounds(0, 0, kPanelW, kPanelH);
  c->SetMarginLeft(36);
  c->SetMarginRight(12);
  c->SetMarginTop(26);
  c->SetMarginBottom(28);
  // After the layer number come both low ends, then both high ends: x low, y low, x high, y high.
  c->SetLayerRange(1, 0, 0, 10, 10, false, false);
  c->SetCaption(title);
  c->SetCaptionAnchorHoriz(cahChartLeft);
  c->SetCaptionAnchorVert(cavChartTop);
  c->SetCaptionAlignment(taLeftJustify);
  c->SetCaptionPosX(0);
  // Relative to the top of the chart area, so -20 lifts the title into the 26-pixel top margin.
  c->SetCaptionPosY(-20);
  c->Font().SetColor(clNavy);
  c->Font().SetHeight(-13);
  return c;
}

void Marks(TIxgraph& c) {
  // Glyphs 0..51 in rows of 13, then text marks.
  c.SetDataColor(clNavy);
  // Integer division gives the row and the remainder the column: n = 51 is column 12 of row 3, at
  // x 9.34, y 3. The four rows end there, which leaves y = 1 free for the text marks.
  for (int n = 0; n <= 51; ++n) c.AddMark(0.7 + (n % 13) * 0.72, 9 - (n / 13) * 2.0, static_cast<uint8_t>(n));
  c.SetDataColor(clMaroon);
  const uint8_t texts[] = {65, 66, 67, 200, 201, 202, 209};
  for (int k = 0; k < 7; ++k) c.AddMark(0.7 + k * 0.72, 1, texts[k]);
}

void Lines(TIxgraph& c) {
  c.SetDataColor(clNavy);
  c.AddLine(0.5, 9.5, 4.5, 6.5);
  c.SetPenStyle(psDash);
  // Sets the current point that the next three calls continue from. The relative step starts at
  // (3.5, 5.5) and so ends at (4.5, 4).
  c.AddMoveTo(0.5, 5.5);
  c.AddLineTo(2, 4);
  c.AddLineTo(3.5, 5.5);
  c.AddLineRel(1, -1.5);
  c.SetPenStyle(psSolid);
  c.SetDataColor(clGreen);
  c.SetLineWidth(3);
  const std::vector<double> xs = {0.5, 1.5, 2.5, 3.5, 4.5}, ys = {1, 2.5, 1.5, 3, 2};
  c.AddPolyline(xs, ys);
  c.SetLineWidth(1);
  c.SetDataColor(clPurple);
  c.AddShiftedLine(5.5, 9.5, 9.5, 6.5, 0, 8);
  c.AddPixelLine(5.5, 5.5, 40, -25);
  c.SetDataColor(clTeal);
  c.AddVertLine(9.7);
  c.AddHorizLine(0.3);
  c.AddCross(7.5, 4, 0.8, 0.8);
  c.SetDataColor(clRed);
  c.AddErrorBar(6, 2, 1, 1.5, false, 8);
  c.AddErrorBar(8, 2, 1.2, 0.7, true, 15);
}

void Arrows(TIxgraph& c) {
  // Heads along their shafts in every direction.
  c.SetDataColor(clNavy);
  c.SetFillColor(clYellow);
  // Twelve shafts 30 degrees apart around (3, 5); k = 3 points straight up to (3, 7.8). Odd k
  // passes true as the last argument, so the two kinds of head alternate.
  for (int k = 0; k < 12; ++k) {
    const double a = k * 3.14159265358979 / 6;
    c.AddArrow(3, 5, 3 + 2.6 * std::cos(a), 5 + 2.8 * std::sin(a), 9, k % 2 == 1);
  }
  c.SetDataColor(clMaroon);
  c.AddDoubleArrow(6.5, 8.5, 9.5, 8.5, 10);
  c.AddDoubleArrow(6.5, 1.5, 9.5, 6, 10, true);
  c.AddDoubleArrow(7, 2, 7, 6.5, 8);
}

void Boxes(TIxgraph& c) {
  c.SetDataColor(clNavy);
  c.SetFillColor(clSkyBlue);
  c.AddRect(0.4, 7.4, 2.4, 9.6);
  c.AddRect(2.8, 7.4, 4.8, 9.6, true);
  const TFrameStyle styles[] = {fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved};
  c.SetFillColor(clSilver);
  // Boxes 1.6 wide at a pitch of 1.9; the last one spans 8.0 to 9.6, just inside the range of 10.
  for (int k = 0; k < 5; ++k)
    c.AddFramedRect(0.4 + k * 1.9, 4.2, 2.0 + k * 1.9, 6.6, styles[k], clGray, clWhite);
  c.SetFillColor(clMoneyGreen);
  c.AddEllipse(6.5, 8.5, 1.2, 1);
  c.AddEllipse(8.8, 8.5, 0.9, 1, true);
  c.SetDataColor(clRed);
  c.AddArc(2, 2, 1.5, 1.5, 0, 4.5);
  c.SetDataColor(clPurple);
  c.SetFillColor(clFuchsia);
  c.AddPixelBox(5, 2, 12, 8);
  c.AddPixelBox(7, 2, 8, 12, true);
  c.SetDataColor(clNavy);
  c.AddEllipse(9, 2, 0.6, 1.2);
}

void Bars3D(TIxgraph& c) {
  c.SetDataColor(clNavy);
  const TColor colours[] = {clSkyBlue, clMoneyGreen, clYellow, clFuchsia};
  for (int k = 0; k < 4; ++k) {
    c.SetFillColor(colours[k]);
    c.Add3DBar(0.6 + k * 1.1, 0, 1.4 + k * 1.1, 2.0 + 1.6 * k, 45, 10);
  }
  // The second group takes the colours in reverse and falls in height, 7.0, 5.7, 4.4, 3.1, where
  // the first rises from 2.0 to 6.8. It starts at x = 5.6, clear of the first group's end at 4.7.
  for (int k = 0; k < 4; ++k) {
    c.SetFillColor(colours[3 - k]);
    c.Add3DBar(5.6 + k * 1.1, 0, 6.4 + k * 1.1, 7.0 - 1.3 * k, 135, 10);
  }
  c.SetDataColor(clBlack);
  // The two escaped bytes are the degree sign in UTF-8.
  c.AddText(2.5, 9.3, "45\xC2\xB0", 9);
  c.AddText(7.5, 9.3, "135\xC2\xB0", 9);
}

void Texts(TIxgraph& c) {
  // Each text beside the anchor it is placed on (a small plus).
  const TAlignment aligns[] = {taLeftJustify, taCenter, taRightJustify};
  const char* names[] = {"left", "centre", "right"};
  for (int k = 0; k < 3; ++k) {
    const double y = 8.5 - k * 2.2;
    c.SetTextAlignment(aligns[k]);
    c.SetTextBkStyle(k == 1 ? tbSolid : tbClear);
    c.SetFillColor(clYellow);  // also the text background
    c.SetDataColor(clNavy);
    c.AddText(5, y, std::string("aligned ") + names[k], 10);
    c.SetDataColor(clRed);
    c.AddMark(5, y, 2);
  }
  // The loop leaves right alignment set, which would otherwise carry over to the text below.
  c.SetTextAlignment(taLeftJustify);
  c.SetTextBkStyle(tbClear);
  c.SetDataColor(clGreen);
  c.AddTextOffset(2, 1.5, 12, -10, "offset (12, -10) px", 9);
  c.SetDataColor(clRed);
  c.AddMark(2, 1.5, 2);
}

// A spacing of 0 puts the grid on the axis ticks, a positive one is a fixed step in world units,
// and the negative codes -1, -2 and -3 choose the logarithmic grids.
void Grid(TIxgraph& c, GridStyleType style, double dx, double dy) {
  c.SetGridStyle(style);
  c.SetGridColor(clGray);
  c.SetGridDx(dx);
  c.SetGridDy(dy);
}

void LogGrid(TIxgraph& c, double code) {
  // The range must come before SetLogarithmic: MakeChart leaves the low ends at 0, and a
  // logarithmic axis needs positive ends.
  c.SetLayerRange(1, 1, 1, 1000, 1000, true, true);
  c.ScalePropsX(1).SetLogarithmic(true);
  c.ScalePropsY(1).SetLogarithmic(true);
  Grid(c, gsLines, code, code);
  c.SetDataColor(clNavy);
  // Ten marks per decade, from (1, 1000) to (1000, 1). The product of x and y stays 1000, so they
  // form a straight diagonal on the two logarithmic axes.
  for (int k = 0; k <= 30; ++k) c.AddMark(std::pow(10.0, k / 10.0), std::pow(10.0, 3 - k / 10.0), 8);
}

// Mode a goes to crosshair 1 and b to crosshair 2; passing chOff for b shows the first one alone.
// The wave of marks behind them stays between y 1 and 9.
void CrossHairs(TIxgraph& c, TCrossHMode a, TCrossHMode b) {
  c.SetDataColor(clNavy);
  for (int k = 0; k <= 20; ++k) c.AddMark(k * 0.5, 5 + 4 * std::sin(k * 0.45), 7);
  TCrossHair& h1 = c.CrossHair(1);
  h1.SetPosX(3);
  h1.SetPosY(6.5);
  h1.SetColor(clRed);
  h1.SetMode(a);
  TCrossHair& h2 = c.CrossHair(2);
  h2.SetLayer(1);
  h2.SetPosX(7.5);
  h2.SetPosY(2.5);
  h2.SetColor(clGreen);
  h2.SetLineType(psDot);
  h2.SetMode(b);
}

void Labels(TIxgraph& c) {
  struct TKind {
    TTxtLblMode mode;
    const char* text;
    double x, y;
    bool transparent = false;
  };
  const TKind kinds[] = {{tlsimple, "simple", 2.5, 9}, {tlBox, "box", 7.5, 9}, {tlUnderline, "underline", 2.5, 6},
                         {tlShadow, "shadow", 7.5, 6}, {tlBox, "transparent box\nof two lines", 4.5, 2.2, true}};
  int n = 1;
  c.SetDataColor(clRed);
  for (const TKind& k : kinds) {
    // Label numbers start at 1, and each entry needs its own, as a repeated number would restyle
    // the earlier label.
    TTextLabel& lb = c.TextLabel(n++);
    lb.SetAttachToData(tlamBoth);  // placed in world units of layer 1
    lb.SetLayer(1);
    lb.SetPosX(k.x);
    lb.SetPosY(k.y);
    lb.SetCaption(k.text);
    lb.SetMode(k.mode);
    lb.SetColorBkg(clYellow);
    lb.SetColorBorder(clNavy);
    lb.SetColorShadow(clGray);
    lb.SetShadowDx(4);
    lb.SetShadowDy(4);
    lb.SetTransparent(k.transparent);
    lb.SetVisible(true);
    c.AddMark(k.x, k.y, 2);  // the label's anchor
  }
  c.SetDataColor(clTeal);
  // A rising row of marks from (0, 4) to (10, 7); it passes close to the anchor of the shadow
  // label at (7.5, 6).
  for (int k = 0; k <= 10; ++k) c.AddMark(k, 4 + 0.3 * k, 7);
}

// The order here is the order on the page, left to right and then down. Ten drawn panels, seven
// grid styles and four spacings make 21.
std::vector<TPanel> Panels() {
  std::vector<TPanel> p = {
      {"marks 0-51 and text marks", Marks},
      {"lines, dashes, error bars", Lines},
      {"arrows along their shafts", Arrows},
      {"boxes, frames, ellipses, arc", Boxes},
      {"3D bars at 45 and 135 degrees", Bars3D},
      {"texts on their anchors", Texts},
      {"text labels", Labels},
      {"crosshairs: both, cross box", [](TIxgraph& c) { CrossHairs(c, chBoth, chCrossBox); }},
      {"crosshairs: horizontal, box", [](TIxgraph& c) { CrossHairs(c, chHoriz, chBox); }},
      {"crosshairs: vertical", [](TIxgraph& c) { CrossHairs(c, chVert, chOff); }},
  };
  struct TGridCase {
    const char* title;
    GridStyleType style;
  };
  const TGridCase grids[] = {{"grid points on ticks", gsPoints},        {"grid vertical lines", gsVertLines},
                             {"grid vertical dots", gsVertDotLines},   {"grid horizontal lines", gsHorizLines},
                             {"grid horizontal dots", gsHorizDotLines}, {"grid lines on ticks", gsLines},
                             {"grid dotted lines", gsDotLines}};
  // The style is captured by value because the builders run in main, after this array is gone.
  for (const TGridCase& g : grids)
    p.push_back({g.title, [style = g.style](TIxgraph& c) { Grid(c, style, 0, 0); }});
  p.push_back({"grid every 1.5 x 2.5", [](TIxgraph& c) { Grid(c, gsLines, 1.5, 2.5); }});
  p.push_back({"log grid -1: decades", [](TIxgraph& c) { LogGrid(c, -1); }});
  p.push_back({"log grid -2: 2, 5, 10", [](TIxgraph& c) { LogGrid(c, -2); }});
  p.push_back({"log grid -3: 1..9 per decade", [](TIxgraph& c) { LogGrid(c, -3); }});
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "gallery.png";
  try {
    const std::vector<TPanel> panels = Panels();
    // Rounds up so that a partly filled last row still gets its space: 21 panels need 7 rows, 22
    // would need 8.
    const int rows = static_cast<int>((panels.size() + kColumns - 1) / kColumns);
    TBitmap page(kColumns * kPanelW, rows * kPanelH);
    TCanvas& pc = page.Canvas();
    pc.Brush().SetColor(clWhite);
    // Has to precede the loop, since filling the page later would paint over the charts.
    pc.FillRect(TRect{0, 0, page.Width(), page.Height()});
    for (size_t i = 0; i < panels.size(); ++i) {
      // Each chart lives for one pass only; what remains of it is the pixels PaintTo leaves on the
      // page.
      auto chart = MakeChart(panels[i].title);
      panels[i].build(*chart);
      // Remainder and quotient give column and row: panel 4 lands in column 1, row 1, at pixel
      // (330, 250).
      chart->PaintTo(pc, static_cast<int>(i % kColumns) * kPanelW, static_cast<int>(i / kColumns) * kPanelH);
    }
    page.SaveToPngFile(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gallery: %s\n", e.what());
    return 1;
  }
  // Reached only when the file was saved; an exception reports to stderr and returns 1 without
  // printing the path.
  std::printf("%s\n", path);
  return 0;
}
