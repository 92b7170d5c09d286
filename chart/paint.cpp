// The paint pipeline: margins, shadow and scales into the control bitmap,
// the chart area (background and data pass) into its own bitmap, the copy
// of one into the other and of the result onto the surface.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/numeric.h"

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"

namespace zelk {

namespace {

class TPaintGuard {
 public:
  explicit TPaintGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TPaintGuard() { flag_ = false; }
  TPaintGuard(const TPaintGuard&) = delete;
  TPaintGuard& operator=(const TPaintGuard&) = delete;

 private:
  bool& flag_;
};

// The first `count` characters of UTF-8 text (continuation bytes do not
// start a character).
std::string FirstCharacters(const std::string& t, int64_t count) {
  size_t i = 0;
  for (int64_t k = 0; i < t.size(); ++i) {
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && k++ == count) break;
  }
  return t.substr(0, i);
}

int64_t CharacterCount(const std::string& t) {
  return std::count_if(t.begin(), t.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; });
}

// Makes the chart-area bitmap show its place in the control bitmap for a
// scope, when it has one.
class TChartAreaInPlace {
 public:
  TChartAreaInPlace(TBitmap& area, TBitmap& picture, const std::optional<TRect>& place)
      : area_(area), picture_(picture) {
    if (place && area.Width() == place->Width() && area.Height() == place->Height())
      area.ShowPartOf(picture, place->Left, place->Top);
  }
  ~TChartAreaInPlace() { area_.ShowOwnPixels(); }
  TChartAreaInPlace(const TChartAreaInPlace&) = delete;
  TChartAreaInPlace& operator=(const TChartAreaInPlace&) = delete;
  // Whether the area still shows its place (resizing gives it pixels of its
  // own again).
  bool Held() const { return area_.ShowsPartOf(picture_); }

 private:
  TBitmap& area_;
  TBitmap& picture_;
};

}  // namespace

void TCustomIxgraph::DrawBackground(TCanvas& canvas, const TRect& area) {
  const TBakGndImg& img = BackGroundImg();
  TBackgroundInput in;
  in.Name = img.Name();
  in.FillMode = img.FillMode();
  in.AreaMode = img.AreaMode();
  in.AreaColor = img.AreaColor();
  in.ChartColor = settings_.ChartColor;
  in.ChartFrameColor = settings_.ChartFrameColor;
  in.MarginLeft = settings_.MarginLeft;
  in.MarginTop = settings_.MarginTop;
  WorldToPixel(settings_.ActiveLayer, img.AreaLeft(), img.AreaTop(), in.Corner1.X, in.Corner1.Y);
  WorldToPixel(settings_.ActiveLayer, img.AreaRight(), img.AreaBottom(), in.Corner2.X, in.Corner2.Y);
  // A picture that cannot be loaded is dropped, so later drawings do not
  // try again.
  if (!internals_->Background.Draw(canvas, area.Left, area.Top, area.Width(), area.Height(), in)) BackGroundImg().SetName("");
}


void TCustomIxgraph::RenderChartArea() {
  SizeChartArea();
  DrawBackground(chartArea_.Canvas(), Rect(0, 0, chartArea_.Width(), chartArea_.Height()));
  RenderDataToBitmap(chartArea_, 0, 0, false, 0);
}

void TCustomIxgraph::DrawMarginsAndScales(TCanvas& c) {
  const TSize32 cs = Geometry().ControlBitmap();
  controlBitmap_.SetSize(cs.Width, cs.Height);
  // Inside a paint that renders the chart area in its place, that part is
  // painted over completely right after: filling it here would be wasted.
  const std::optional<TRect> skip = &c == &controlBitmap_.Canvas() ? areaInPicture_ : std::nullopt;
  DrawMargins(c, skip);
  try {
    CalcScaleFactors();
  } catch (...) {
    // The margins of the picture stay, the chart area is not drawn: what
    // lay under it is the margins' background, as if it had been filled.
    if (skip) {
      TClipScope clip(c, *skip);
      DrawMargins(c, std::nullopt);
    }
    throw;
  }
  for (int32_t l = 1; l <= kLayerCount; ++l) {
    CopySettingsToScales(l);
    ScaleX(l).ForceRepaint();
  }
  for (int32_t l = 1; l <= kLayerCount; ++l) ScaleY(l).ForceRepaint();
  Fire(OnScalesRendered, this, &c, 0, 0);
  // A legend beside the chart area lies in the margins.
  DrawLegendOn(c, {0, 0}, false);
}

void TCustomIxgraph::DrawMargins(TCanvas& c, const std::optional<TRect>& skip) {
  const int32_t W = Width(), H = Height(), S = settings_.ShadowWidth;
  c.Pen().SetStyle(psSolid);
  c.Pen().SetMode(pmCopy);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(settings_.WindColor);
  c.Brush().SetColor(settings_.WindColor);
  // A brush left clear by the caption of the last repaint would let the old
  // picture (tick labels before a pan) show through.
  c.Brush().SetStyle(bsSolid);
  if (!skip) {
    c.Rectangle(0, 0, W, H);
  } else {
    // The same pixels as that rectangle, around the skipped part.
    c.FillRectAround(Rect(0, 0, W, H), *skip);
  }
  if (S > 0) {
    c.Pen().SetColor(settings_.ShadowBakColor);
    c.Brush().SetColor(settings_.ShadowBakColor);
    c.Rectangle(W - S, 0, W, S);
    c.Rectangle(0, H - S, S, H);
    c.Brush().SetColor(settings_.ShadowColor);
    const bool flying = settings_.ShadowStyle == ssFlying;
    c.Pen().SetColor(flying ? settings_.ShadowColor : clBlack);
    const int32_t e = flying ? S - 1 : 0;
    const TPoint bottom[4] = {{e, H - S}, {S - 1, H - 1}, {W - 1, H - 1}, {W - S, H - S}};
    c.Polygon(bottom);
    const TPoint right[4] = {{W - S, H - S}, {W - 1, H - 1}, {W - 1, S - 1}, {W - S, e}};
    c.Polygon(right);
    c.Pen().SetColor(clBlack);
    const TPoint body[5] = {{0, 0}, {W - S, 0}, {W - S, H - S}, {0, H - S}, {0, 0}};
    c.Polyline(body);
  }
  DrawCaption(c);
}

void TCustomIxgraph::DrawCaption(TCanvas& c) {
  const int64_t W = Width(), H = Height(), S = settings_.ShadowWidth;
  c.Pen().SetColor(settings_.ChartFrameColor);
  c.Brush().SetStyle(bsClear);
  c.SetFont(Font());
  std::string t = settings_.Caption;
  int64_t w = c.TextWidth(t);
  if (settings_.CaptionTrim != 0 && !t.empty()) {
    const int64_t a = W - S - settings_.MarginLeft - settings_.MarginRight;
    const int64_t m = Round64(static_cast<Extended>(a) * 0.01L * settings_.CaptionTrim);
    if (w > m) {
      const int64_t keep = Round64(static_cast<Extended>(CharacterCount(t)) * m / w) - 2;
      t = (keep > 0 ? FirstCharacters(t, keep) : std::string()) + "...";
    }
    w = c.TextWidth(t);
  }
  int64_t x = settings_.CaptionPosX, y = settings_.CaptionPosY;
  switch (settings_.CaptionAnchorHoriz) {
    case cahChartLeft: x += settings_.MarginLeft; break;
    case cahChartCenter: x += settings_.MarginLeft + (W - settings_.MarginLeft - settings_.MarginRight - S) / 2; break;
    case cahChartRight: x += W - settings_.MarginRight - S; break;
    case cahControlRight: x += W; break;
    default: break;
  }
  switch (settings_.CaptionAnchorVert) {
    case cavChartTop: y += settings_.MarginTop; break;
    case cavChartCenter: y += settings_.MarginTop + (H - settings_.MarginTop - settings_.MarginBottom - S) / 2; break;
    case cavChartBottom: y += H - settings_.MarginBottom; break;
    case cavControlBottom: y += H; break;
    default: break;
  }
  if (settings_.CaptionAlignment == taRightJustify) x -= w;
  if (settings_.CaptionAlignment == taCenter) x -= w / 2;
  c.SetTextAlign(TA_LEFT | TA_TOP);
  if (!t.empty()) c.TextOut(SaturatingAdd(x, 0), SaturatingAdd(y, 0), t);
}

// The framework's background fill is left out: the picture covers the whole
// surface anyway, and a paint that draws nothing (suppressed, or refused by
// an axis that cannot be mapped) must leave the last picture on the window,
// not a blank one.
void TCustomIxgraph::PaintWindow() { Paint(); }

void TCustomIxgraph::Paint() {
  if (paintSuppressed_ || ComponentState().Contains(csLoading)) return;
  if (!Visible() && !ComponentState().Contains(csDesigning)) return;
  // Repaints asked for while painting are dropped: the picture being made
  // already shows the state they would show.
  if (inPaint_) return;
  TPaintGuard guard(inPaint_);
  if (TCanvas* page = PictureCanvas()) {
    PaintOnDevice(*page);
    return;
  }
  picture_ = &controlBitmap_;
  TCanvas& c = controlBitmap_.Canvas();
  // The chart area is rendered straight into its place in the control
  // bitmap (the chart-area bitmap shows that part of it), which saves a
  // copy of the whole area. The margins are then drawn around it only,
  // unless a handler that runs before the area is drawn could move it.
  areaInPicture_ = AreaHandlersSet() ? std::nullopt : ChartAreaPlace();
  try {
    DrawMarginsAndScales(c);
  } catch (...) {
    areaInPicture_.reset();
    throw;
  }
  const TDrawnAxes::TLooks axes = TChartInternals::AxisLooks(*this);
  const std::optional<TRect> skipped = areaInPicture_;
  areaInPicture_.reset();
  // Where the margins left a hole that the area does not cover after all (an
  // override changed the layout meanwhile), they are filled in as usual.
  bool holeFilled = false;
  const auto fillHole = [&] {
    if (!skipped || holeFilled) return;
    holeFilled = true;
    TClipScope clip(c, *skipped);
    DrawMargins(c, std::nullopt);
  };
  SizeChartArea();
  const std::optional<TRect> place = ChartAreaPlace();
  if (place != skipped) fillHole();
  {
    TChartAreaInPlace inPlace(chartArea_, controlBitmap_, place);
    RenderChartArea();
    DrawMouseTrace(chartArea_.Canvas(), MouseTrace(), 0, 0);
    if (!inPlace.Held()) {
      // The area was resized meanwhile (or has no place inside the control
      // bitmap): it is copied in as a bitmap of its own.
      fillHole();
      c.Draw(settings_.MarginLeft, settings_.MarginTop, chartArea_);
    }
  }
  DrawCrossHairLines(0, 0, controlBitmap_);
  // The finished picture goes to the surface by exchanging the two
  // bitmaps' pixels; the control bitmap gets the old picture, which the next
  // paint draws over completely.
  if (Canvas().DrawMoving(controlBitmap_)) picture_ = &Surface();
  internals_->DrawnAxes.Record(axes);
  // Figures being dragged stay on the new picture.
  internals_->Mouse->RedrawLiveFigures();
}

TDrawnAxes::TLooks TChartInternals::AxisLooks(TCustomIxgraph& chart) {
  TDrawnAxes::TLooks looks;
  for (int32_t l = 1; l <= TCustomIxgraph::kLayerCount; ++l) {
    looks[static_cast<size_t>(l - 1)] = LookOf(chart.ScaleX(l));
    looks[static_cast<size_t>(TCustomIxgraph::kLayerCount + l - 1)] = LookOf(chart.ScaleY(l));
  }
  return looks;
}

std::optional<TRect> TCustomIxgraph::ChartAreaPlace() const {
  const TChartGeometry g = Geometry();
  const TSize32 area = g.ChartAreaBitmap(), control = g.ControlBitmap();
  const int64_t l = settings_.MarginLeft, t = settings_.MarginTop, r = l + area.Width, b = t + area.Height;
  if (l < 0 || t < 0 || r > control.Width || b > control.Height) return std::nullopt;
  return Rect(static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r), static_cast<int32_t>(b));
}

bool TCustomIxgraph::AreaHandlersSet() const {
  return OnScalesRendered || OnScaleTickDrawn || OnBeforeTickLabel || OnBeforeRenderData ||
         OnBeforeRenderChartItem || OnBeforeRenderText || OnDataRendered;
}

}  // namespace zelk
