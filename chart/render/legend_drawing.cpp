/*
 * Turns a legend's rows into a box on the control, then paints that box. LayOutLegend measures
 * with the legend's font, cuts each text, sizes the box and asks PlaceOf for its corner;
 * DrawLegend takes the resulting layout and paints the frame, samples and texts. The layout holds
 * only the cut texts, so the rows it was made from must be passed again for their pens, glyphs and
 * colours. Coordinates are summed in 64 bits and clamped to 32, so extreme positions saturate
 * instead of wrapping.
 */
#include "chart/render/legend_drawing.h"

#include <algorithm>
#include <cstdint>

#include "base/marks.h"
#include "platform/numeric.h"

namespace zelk {

namespace {

constexpr int32_t kPad = 4;        // inside the frame, around the rows
constexpr int32_t kSample = 24;    // the sample's width
constexpr int32_t kGap = 6;        // between the sample and the text
constexpr int32_t kGlyphRow = 11;  // the rows' least height: a glyph fits

// UTF-8 continuation bytes have the form 10xxxxxx; cutting only before other bytes never splits a
// character.
bool StartsCharacter(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }

// The text as wide as `room` at most: whole, or the most characters that
// leave room for "...", or nothing when not even "..." fits.
std::string CutToWidth(TCanvas& c, const std::string& text, int32_t room) {
  if (c.TextWidth(text) <= room) return text;
  if (c.TextWidth("...") > room) return {};
  // Character starts, then the longest prefix that fits with "..." by
  // halving (widths grow with the prefix).
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if (StartsCharacter(text[i])) starts.push_back(i);
  // lo = 0 is the empty prefix, already known to fit as "..." alone; hi is never measured, as the
  // whole text was too wide. With starts {0, 1, 3}, mid is 1 first, then 2 if that fits, which
  // keeps 3 bytes.
  size_t lo = 0, hi = starts.size();  // prefix of starts[k] bytes; lo fits
  while (lo + 1 < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (c.TextWidth(text.substr(0, starts[mid]) + "...") <= room)
      lo = mid;
    else
      hi = mid;
  }
  return text.substr(0, starts.empty() ? 0 : starts[lo]) + "...";
}

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Corner placements keep the spacing inside the plot area, margin ones outside it. With the area's
// right edge at 400, spacing 8 and width 100, lpTopRight gives x = 292 and lpRightMargin 408.
// lpFree ignores the spacing.
TPoint PlaceOf(const TLegend& l, const TChartGeometry& f, int32_t w, int32_t h) {
  const int64_t s = l.Spacing();
  int64_t x = 0, y = 0;
  switch (l.Placement()) {
    case lpTopRight:
      x = f.AreaRight() - s - w;
      y = f.AreaTop() + s;
      break;
    case lpTopLeft:
      x = f.AreaLeft() + s;
      y = f.AreaTop() + s;
      break;
    case lpBottomRight:
      x = f.AreaRight() - s - w;
      y = f.AreaBottom() - s - h;
      break;
    case lpBottomLeft:
      x = f.AreaLeft() + s;
      y = f.AreaBottom() - s - h;
      break;
    case lpRightMargin:
      x = f.AreaRight() + s;
      y = f.AreaTop();
      break;
    case lpLeftMargin:
      x = f.AreaLeft() - s - w;
      y = f.AreaTop();
      break;
    case lpTopMargin:
      x = f.AreaLeft();
      y = f.AreaTop() - s - h;
      break;
    case lpBottomMargin:
      x = f.AreaLeft();
      y = f.AreaBottom() + s;
      break;
    case lpFree:
      x = l.Left();
      y = l.Top();
      break;
  }
  return {Clamp32(x), Clamp32(y)};
}

}  // namespace

TLegendLayout LayOutLegend(TCanvas& c, const TLegend& l, std::span<const TLegendEntry> rows,
                           const TChartGeometry& f) {
  TLegendLayout out;
  // The default layout's empty box makes DrawLegend return at once. Leaving here also keeps
  // rows.size() - 1 below from wrapping.
  if (!l.Visible() || rows.empty()) return out;
  c.SetFont(l.Font());
  out.TextHeight = c.TextHeight("Hg");
  out.RowHeight = std::max(out.TextHeight, kGlyphRow);
  // Never wider than the control, whatever MaxWidth says.
  const int32_t widest = std::min(l.MaxWidth(), std::max(f.Width, 0));
  // A width of 100 leaves 100 - 8 - 24 - 6 = 62 for text. In a narrow control this goes to zero or
  // below, and the rows keep only their samples.
  const int32_t room = widest - 2 * kPad - kSample - kGap;
  int32_t textWidth = 0;
  for (const TLegendEntry& r : rows) {
    out.Texts.push_back(room > 0 ? CutToWidth(c, r.Text, room) : std::string());
    textWidth = std::max(textWidth, c.TextWidth(out.Texts.back()));
  }
  // The gap counts only if some text survived: a widest text of 40 gives 78, none gives 32.
  const int64_t w = 2 * kPad + kSample + (textWidth > 0 ? kGap + textWidth : 0);
  const int64_t h = 2 * int64_t{kPad} + static_cast<int64_t>(rows.size()) * out.RowHeight +
                    static_cast<int64_t>(rows.size() - 1) * l.EntrySpacing();
  const int32_t wi = Clamp32(w), hi = Clamp32(h);
  const TPoint at = PlaceOf(l, f, wi, hi);
  out.Box = Rect(at.X, at.Y, Clamp32(int64_t{at.X} + wi), Clamp32(int64_t{at.Y} + hi));
  return out;
}

void DrawLegend(TCanvas& c, const TLegend& l, std::span<const TLegendEntry> rows,
                const TLegendLayout& layout, TPoint origin) {
  // Rows and texts are paired by index below, so their counts must agree.
  if (layout.Box.Width() <= 0 || layout.Box.Height() <= 0 || rows.size() != layout.Texts.size())
    return;
  const int32_t x = Clamp32(int64_t{layout.Box.Left} + origin.X),
                y = Clamp32(int64_t{layout.Box.Top} + origin.Y);
  const int32_t r = Clamp32(int64_t{x} + layout.Box.Width()),
                b = Clamp32(int64_t{y} + layout.Box.Height());
  c.Pen().SetMode(pmCopy);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(1);
  if (!l.Transparent() || l.Frame()) {
    // Without a frame, the outline takes the fill's colour and so doesn't stand out.
    c.Pen().SetColor(l.Frame() ? l.FrameColor() : l.Color());
    c.Brush().SetColor(l.Color());
    c.Brush().SetStyle(l.Transparent() ? bsClear : bsSolid);
    c.Rectangle(x, y, r, b);
  }
  c.SetFont(l.Font());
  c.SetTextAlign(TA_LEFT | TA_TOP);
  for (size_t i = 0; i < rows.size(); ++i) {
    const TLegendEntry& e = rows[i];
    // The same pitch as in the box's height: with y = 10, row height 13 and spacing 2, row 2
    // starts at 10 + 4 + 2 * 15 = 44 and its centre is 50.
    const int64_t top =
        int64_t{y} + kPad + static_cast<int64_t>(i) * (layout.RowHeight + l.EntrySpacing());
    const int32_t cy = Clamp32(top + layout.RowHeight / 2);
    const int32_t sx = Clamp32(int64_t{x} + kPad);
    if (e.Pen != psClear) {
      c.Pen().SetColor(e.Color);
      c.Pen().SetStyle(e.Pen);
      c.Pen().SetWidth(e.LineWidth);
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(l.Color());
      c.MoveTo(sx, cy);
      c.LineTo(Clamp32(int64_t{sx} + kSample), cy);
    }
    // Drawn after the line so that the mark lies over it; the pen is set anew because the line may
    // have left it styled or wide.
    if (e.Glyph >= 0) {
      c.Pen().SetColor(e.Color);
      c.Pen().SetStyle(psSolid);
      c.Pen().SetWidth(1);
      c.Brush().SetColor(e.Color);
      c.Brush().SetStyle(e.Hollow ? bsClear : bsSolid);
      DrawMark(c, e.Glyph, Clamp32(int64_t{sx} + kSample / 2), cy);
    }
    if (!layout.Texts[i].empty()) {
      // The line or mark may have left the brush solid.
      c.Brush().SetStyle(bsClear);
      c.TextOut(Clamp32(int64_t{sx} + kSample + kGap), Clamp32(int64_t{cy} - layout.TextHeight / 2),
                layout.Texts[i]);
    }
  }
}

}  // namespace zelk
