// Crosshairs over the finished chart picture: lines across the chart area,
// a small cross with a double box, or a box, at a world position of a layer.
#include <algorithm>
#include <cmath>

#include "chart/ixgraph.h"

namespace zelk {

namespace {

// How far a box shape reaches from its centre pixel (left/top, right/bottom),
// before the pen's own width.
struct TReach {
  int32_t Low;
  int32_t High;
};
constexpr TReach kCrossBoxReach{13, 14};
constexpr TReach kBoxReach{4, 5};

// A crosshair at its control pixel, with its inside tests decided.
struct TPlacedCrossHair {
  const TCrossHair* Settings = nullptr;
  int64_t Px = 0, Py = 0;
  int64_t Half = 0;
  bool InsideX = false, InsideY = false;
};

TPlacedCrossHair Place(const TCustomIxgraph& chart, const TCrossHair& ch, const TChartGeometry& g) {
  TPlacedCrossHair p;
  p.Settings = &ch;
  // A crosshair at a position that is no number has no place to be drawn.
  if (!std::isfinite(ch.PosX()) || !std::isfinite(ch.PosY())) return p;
  int32_t px = 0, py = 0;
  chart.WorldToPixel(ch.Layer(), ch.PosX(), ch.PosY(), px, py);
  p.Px = px;
  p.Py = py;
  p.Half = ch.LineWid() / 2;
  // Strict limits: a line on the frame, or within half its width of it,
  // would paint over the frame and is left out.
  p.InsideX = g.AreaLeft() + p.Half < p.Px && p.Px < g.AreaRight() - p.Half;
  p.InsideY = g.AreaTop() + p.Half < p.Py && p.Py < g.AreaBottom() - p.Half;
  return p;
}

bool HasBox(TCrossHMode m) { return m == chCrossBox || m == chBox; }

// Whether a crosshair may paint onto the frame or beyond: a box near the
// edge, or the round ends of a wide line; thin lines stop inside.
bool LeavesArea(const TPlacedCrossHair& p, const TChartGeometry& g) {
  const TCrossHMode m = p.Settings->Mode();
  if (p.Settings->LineWid() > 1) return true;
  if (!HasBox(m) || !p.InsideX || !p.InsideY) return false;
  const TReach r = m == chCrossBox ? kCrossBoxReach : kBoxReach;
  const int64_t pen = std::max<int64_t>(p.Settings->LineWid(), 1) / 2 + 1;
  return p.Px - r.Low - pen <= g.AreaLeft() || p.Px + r.High + pen >= g.AreaRight() ||
         p.Py - r.Low - pen <= g.AreaTop() || p.Py + r.High + pen >= g.AreaBottom();
}

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Draws one crosshair on a canvas whose pixel (0, 0) shows control pixel
// (X, Y).
void DrawOne(TCanvas& c, const TPlacedCrossHair& p, const TChartGeometry& g, TColor chartColor, int64_t X,
             int64_t Y) {
  const TCrossHair& ch = *p.Settings;
  const auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    c.MoveTo(Clamp32(x1 - X), Clamp32(y1 - Y));
    c.LineTo(Clamp32(x2 - X), Clamp32(y2 - Y));
  };
  const auto rect = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    c.Rectangle(Clamp32(x1 - X), Clamp32(y1 - Y), Clamp32(x2 - X), Clamp32(y2 - Y));
  };
  c.Pen().SetColor(ch.Color());
  c.Pen().SetWidth(ch.LineWid());
  c.Pen().SetStyle(ch.LineType());
  c.Brush().SetColor(chartColor);
  // Each crosshair fills the gaps of its dashes the same way, whatever the
  // one before it (or the scales) left in the brush.
  c.Brush().SetStyle(bsSolid);
  const TCrossHMode m = ch.Mode();
  const int64_t h = p.Half;
  if ((m == chHoriz || m == chBoth) && p.InsideY)
    line(g.AreaLeft() + h + 1, p.Py, g.AreaRight() - h, p.Py);
  if ((m == chVert || m == chBoth) && p.InsideX)
    line(p.Px, g.AreaTop() + h + 1, p.Px, g.AreaBottom() - h);
  if (!p.InsideX || !p.InsideY) return;
  if (m == chCrossBox) {
    line(p.Px - 13, p.Py, p.Px + 14, p.Py);
    line(p.Px, p.Py - 13, p.Px, p.Py + 14);
    c.Brush().SetStyle(bsClear);
    c.Pen().SetStyle(psSolid);
    c.Pen().SetColor(clWhite);
    rect(p.Px - 3, p.Py - 3, p.Px + 4, p.Py + 4);
    c.Pen().SetColor(clBlack);
    rect(p.Px - 2, p.Py - 2, p.Px + 3, p.Py + 3);
  } else if (m == chBox) {
    c.Brush().SetStyle(bsClear);
    rect(p.Px - 4, p.Py - 4, p.Px + 5, p.Py + 5);
  }
}

}  // namespace

void TCustomIxgraph::DrawCrossHairs(int32_t X, int32_t Y, TCanvas& Canvas, TBitmap& Image) {
  DrawCrossHairLines(X, Y, Image);
  Canvas.Draw(X, Y, Image);
}

void TCustomIxgraph::DrawCrossHairLines(int32_t X, int32_t Y, TBitmap& Image) {
  DrawCrossHairLines(X, Y, Image.Canvas(), &Image);
}

void TCustomIxgraph::DrawCrossHairLines(int32_t X, int32_t Y, TCanvas& c, TBitmap* Image) {
  const TChartGeometry g = Geometry();
  std::array<TPlacedCrossHair, 4> placed;
  bool any = false, leaves = false;
  for (int32_t n = 1; n <= 4; ++n) {
    const TCrossHair& ch = CrossHair(n);
    if (ch.Mode() == chOff) continue;
    placed[static_cast<size_t>(n - 1)] = Place(*this, ch, g);
    any = true;
    leaves = leaves || LeavesArea(placed[static_cast<size_t>(n - 1)], g);
  }
  if (any && g.HasArea()) {
    const TColor pen = c.Pen().Color();
    const int32_t width = c.Pen().Width();
    const TPenStyle style = c.Pen().Style();
    const TBrushStyle brush = c.Brush().Style();
    const TColor brushColor = c.Brush().Color();
    // Crosshair 1 is drawn last, so it ends on top.
    const auto drawAll = [&](TCanvas& target, int64_t x, int64_t y) {
      for (int32_t n = 4; n >= 1; --n) {
        const TPlacedCrossHair& p = placed[static_cast<size_t>(n - 1)];
        if (p.Settings != nullptr) DrawOne(target, p, g, settings_.ChartColor, x, y);
      }
    };
    if (!leaves) {
      drawAll(c, X, Y);
    } else {
      // A box near the edge would paint over the frame and the margins: it
      // is drawn on a copy of the inside of the frame, which goes back
      // alone.
      const int64_t l = std::max<int64_t>(g.AreaLeft() + 1 - X, 0);
      const int64_t t = std::max<int64_t>(g.AreaTop() + 1 - Y, 0);
      const TRect bounds =
          Image != nullptr ? Rect(0, 0, Image->Width(), Image->Height()) : c.ClipRect();
      const int64_t r = std::min<int64_t>(g.AreaRight() - X, bounds.Right);
      const int64_t b = std::min<int64_t>(g.AreaBottom() - Y, bounds.Bottom);
      if (l < r && t < b && Image == nullptr) {
        // A page has no pixels to copy: the same part, as a clip.
        TClipScope clip(c, Rect(static_cast<int32_t>(l), static_cast<int32_t>(t),
                                static_cast<int32_t>(r), static_cast<int32_t>(b)));
        drawAll(c, X, Y);
      } else if (l < r && t < b) {
        TBitmap inside(static_cast<int32_t>(r - l), static_cast<int32_t>(b - t));
        inside.Canvas().Pen().SetMode(c.Pen().Mode());
        inside.Canvas().Draw(static_cast<int32_t>(-l), static_cast<int32_t>(-t), *Image);
        drawAll(inside.Canvas(), X + l, Y + t);
        c.Draw(static_cast<int32_t>(l), static_cast<int32_t>(t), inside);
      }
    }
    c.Pen().SetColor(pen);
    c.Pen().SetWidth(width);
    c.Pen().SetStyle(style);
    c.Brush().SetStyle(brush);
    c.Brush().SetColor(brushColor);
  }
}

}  // namespace zelk
