// Text labels at the end of the data pass: a text block placed by its
// reference point, alignment and vertical alignment, on a plain background,
// in a box, underlined or in a box with a shadow.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numeric.h"
#include "platform/raster/printer.h"

#include "chart/ixgraph.h"
#include "chart/render/item_coords.h"

namespace zelk {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

TPoint TCustomIxgraph::TextLabelAnchor(int32_t n) const {
  const TTextLabel& lb = TextLabel(n);
  int32_t wx = 0, wy = 0;
  WorldToPixel(lb.Layer(), lb.PosX(), lb.PosY(), wx, wy);
  const TTxtLblAttachMode a = lb.AttachToData();
  const bool worldX = a == tlamXOnly || a == tlamBoth, worldY = a == tlamYOnly || a == tlamBoth;
  return TPoint{worldX ? wx : Round(lb.PosX()), worldY ? wy : Round(lb.PosY())};
}

void TCustomIxgraph::DrawTextLabels(TCanvas& c, int32_t X0, int32_t Y0) {
  c.Pen().SetWidth(1);
  // Control pixel (x, y) lands on canvas pixel (x - ML + X0, y - MT + Y0);
  // sums saturate so far-away labels stay far away instead of wrapping.
  const int64_t dx = int64_t{X0} - settings_.MarginLeft, dy = int64_t{Y0} - settings_.MarginTop;
  const auto at = [](int64_t v, int64_t d) { return SaturatingAdd(v, d); };
  const bool printer = &c == &Printer().Canvas();
  for (int32_t n = 50; n >= 1; --n) {
    const TTextLabel& lb = TextLabel(n);
    if (lb.Mode() == tlOff || !lb.Visible() || !LayerVisible(lb.Layer())) continue;
    const TPoint ref = TextLabelAnchor(n);
    int64_t ax = ref.X, ay = ref.Y;

    c.SetFont(lb.Font());
    // On a printer page the label keeps its size in points at the
    // printer's resolution.
    if (printer) {
      c.Font().SetPixelsPerInch(TFont::kScreenPixelsPerInch);
      c.Font().SetSize(lb.Font().Size());
      c.Font().SetPixelsPerInch(GetDeviceCaps(&c, LOGPIXELSY));
    }
    c.Pen().SetColor(lb.ColorBorder());
    c.Pen().SetStyle(psSolid);
    c.Brush().SetColor(lb.ColorBkg());
    c.Brush().SetStyle(lb.Transparent() ? bsClear : bsSolid);

    const std::string& caption = lb.Caption();
    const std::vector<std::string_view> lines = SplitLines(caption);
    const int64_t N = static_cast<int64_t>(lines.size());
    int64_t Wd = 0;
    for (std::string_view l : lines) Wd = std::max<int64_t>(Wd, c.TextWidth(l));
    if (Wd == 0) Wd = c.TextWidth(caption);
    const int64_t Ht = c.TextHeight(caption);

    // From here ay is the bottom of the text block and ax its left edge.
    if (lb.VerticalAlignment() == vaTop) ay += Ht * N;
    if (lb.VerticalAlignment() == vaCenter) ay += (Ht * N) / 2;
    if (lb.Alignment() == taRightJustify) ax -= Wd;
    if (lb.Alignment() == taCenter) ax -= Wd / 2;

    const auto box = [&](int64_t ox, int64_t oy) {
      c.Rectangle(at(ax - 4 + ox, dx), at(ay - Ht * N - 2 + oy, dy), at(ax + Wd + 4 + ox, dx), at(ay + 2 + oy, dy));
    };
    switch (lb.Mode()) {
      case tlsimple:
        if (!lb.Transparent()) {
          c.Pen().SetColor(lb.ColorBkg());
          box(0, 0);
        }
        break;
      case tlBox:
        box(0, 0);
        break;
      case tlUnderline:
        if (!lb.Transparent()) {
          c.Pen().SetColor(lb.ColorBkg());
          box(0, 0);
        }
        c.Pen().SetColor(lb.ColorBorder());
        c.MoveTo(at(ax, dx), at(ay, dy));
        c.LineTo(at(ax + Wd, dx), at(ay, dy));
        break;
      case tlShadow:
        c.Pen().SetColor(lb.ColorShadow());
        c.Brush().SetColor(lb.ColorShadow());
        box(lb.ShadowDx(), lb.ShadowDy());
        c.Pen().SetColor(lb.ColorBorder());
        c.Brush().SetColor(lb.ColorBkg());
        box(0, 0);
        break;
      default:
        break;
    }
    if (N == 1) {
      c.TextOut(at(ax, dx), at(ay - Ht, dy), caption);
    } else {
      for (int64_t k = 0; k < N; ++k) {
        const std::string_view line = lines[static_cast<size_t>(k)];
        const int64_t wk = c.TextWidth(line);
        const int64_t dk = lb.Alignment() == taRightJustify ? Wd - wk
                           : lb.Alignment() == taCenter     ? (Wd - wk) / 2
                                                            : 0;
        c.TextOut(at(ax + dk, dx), at(ay - Ht * N + k * Ht, dy), line);
      }
    }
  }
}

}  // namespace zelk
