// The render state: attribute caching, the line batch, the mark run, the
// duplicate-mark grid and text measuring. The kinds are in item_shapes.cpp.
#include "chart/render/item_renderer.h"

#include <algorithm>
#include <limits>

#include "base/marks.h"

namespace zelk {

// Points and marks still pending from an earlier pass are dropped, not drawn, so that pass must
// end with Flush. The Set methods are used here rather than the Apply ones because the recorded
// attributes may not match this canvas.
void TItemRenderer::BeginPass(TCanvas& canvas, const TRenderSettings& settings, int32_t penWidth, TColor color) {
  settings_ = settings;
  markRun_.clear();
  count_ = 0;
  canvas.Pen().SetWidth(penWidth);
  penWidth_ = canvas.Pen().Width();
  current_ = settings.Origin;
  canvas.MoveTo(current_.X, current_.Y);
  SetPenColor(canvas, color);
  SetBrushColor(canvas, color);
  canvas.Font().SetColor(color);
  fontColor_ = color;
  fontColorKnown_ = true;
  SetPenStyle(canvas, psSolid);
  if (settings.AvoidDuplicateMarks) {
    dupD_ = std::clamp(settings.MinDupMarkDist, 1, 3);
    // The grid covers at most what a surface can hold (a chart area of a
    // huge control is larger than any bitmap); marks beyond it are drawn
    // untested.
    constexpr int32_t kMaxGridSide = 32768;
    constexpr int64_t kMaxGridCells = int64_t{1} << 25;
    // The margin of dupD_ on each side lets marks centred just outside the area be tested too:
    // width 100 with distance 2 gives 104 columns, for pixels -2 to 101.
    dupW_ = std::clamp(settings.Frame.Width, 0, kMaxGridSide) + 2 * dupD_;
    dupH_ = std::clamp(settings.Frame.Height, 0, kMaxGridSide) + 2 * dupD_;
    // A full-width grid with distance 1 has 32770 columns, which leaves 1023 rows. dupW_ is at
    // least 2, so the division is defined.
    dupH_ = static_cast<int32_t>(std::min<int64_t>(dupH_, kMaxGridCells / dupW_));
    dupGrid_.assign(static_cast<size_t>(dupW_) * static_cast<size_t>(dupH_), -1);
  }
}

void TItemRenderer::ApplyPenColor(TCanvas& c, TColor v) {
  if (v != penColor_) SetPenColor(c, v);
}
void TItemRenderer::ApplyPenStyle(TCanvas& c, TPenStyle v) {
  if (v != penStyle_) SetPenStyle(c, v);
}
void TItemRenderer::ApplyBrushColor(TCanvas& c, TColor v) {
  if (v != brushColor_) SetBrushColor(c, v);
}
void TItemRenderer::ApplyFontColor(TCanvas& c, TColor v) {
  // While fontColorKnown_ is false the recorded colour proves nothing, so the font is set even
  // when the values match.
  if (!fontColorKnown_ || v != fontColor_) {
    c.Font().SetColor(v);
    fontColor_ = v;
    fontColorKnown_ = true;
  }
}
void TItemRenderer::SetPenColor(TCanvas& c, TColor v) {
  c.Pen().SetColor(v);
  penColor_ = v;
}
void TItemRenderer::SetPenStyle(TCanvas& c, TPenStyle v) {
  c.Pen().SetStyle(v);
  penStyle_ = v;
}
void TItemRenderer::SetBrushColor(TCanvas& c, TColor v) {
  c.Brush().SetColor(v);
  brushColor_ = v;
}

bool TItemRenderer::ClampPixel(int64_t& x, int64_t& y) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const int64_t cx = std::clamp(x, lo, hi), cy = std::clamp(y, lo, hi);
  const bool changed = cx != x || cy != y;
  x = cx;
  y = cy;
  return changed;
}

void TItemRenderer::Flush(TCanvas& canvas) {
  FlushMarks(canvas);
  FlushLineBatch(canvas);
}

void TItemRenderer::FlushLineBatch(TCanvas& canvas) {
  if (count_ == 0) return;
  canvas.Polyline(std::span<const TPoint>(batch_.data(), static_cast<size_t>(count_)));
  current_ = batch_[static_cast<size_t>(count_ - 1)];
  // LastPoint reads the pen position once the batch is empty, so the pen has to stand on the last
  // point drawn.
  canvas.MoveTo(current_.X, current_.Y);
  count_ = 0;
}

// An empty batch first takes the current position as its start, so 199 calls fill the 200 places
// and trigger the drawing.
void TItemRenderer::AddLinePoint(int32_t x, int32_t y, TCanvas& canvas) {
  if (count_ == 0) batch_[static_cast<size_t>(count_++)] = current_;
  batch_[static_cast<size_t>(count_++)] = TPoint{x, y};
  if (count_ == kBatchSize) {
    // The next polyline starts where this one ends.
    FlushLineBatch(canvas);
    batch_[0] = TPoint{x, y};
    count_ = 1;
  }
}

void TItemRenderer::ContinueMarkRun(TCanvas& canvas, int32_t glyph, TColor pen, TPenStyle style,
                                    std::span<const TPoint> centres) {
  // The pending marks were collected for the pen as it is now, so they are drawn before it
  // changes. The centres passed in do not go through PassDuplicateTest.
  FlushMarks(canvas);
  ApplyPenColor(canvas, pen);
  ApplyPenStyle(canvas, style);
  if (!centres.empty()) DrawMarks(canvas, glyph, centres);
}

void TItemRenderer::ContinueChain(TCanvas& canvas, std::span<const TPoint> points) {
  FlushLineBatch(canvas);
  // A single point is the end of the line just flushed, so nothing is left to draw.
  if (points.size() < 2) return;
  canvas.Polyline(points);
  current_ = points.back();
  canvas.MoveTo(current_.X, current_.Y);
}

TPoint TItemRenderer::LastPoint(TCanvas& c) const {
  return count_ > 0 ? batch_[static_cast<size_t>(count_ - 1)] : c.PenPos();
}

void TItemRenderer::FlushMarks(TCanvas& c) {
  if (markRun_.empty()) return;
  DrawMarks(c, markRunNum_, markRun_);
  markRun_.clear();
}

// With the origin at (10, 10) and distance 1, a mark at (15, 20) lands in cell (6, 11) and fills
// columns 5 to 7 of rows 10 to 12. The same mark number at (16, 20) is then refused, while at (17,
// 20) it passes. A refused mark records nothing, so it does not widen the blocked square.
bool TItemRenderer::PassDuplicateTest(TPoint p, int32_t markNum) {
  const int64_t gx = int64_t{p.X} - settings_.Origin.X + dupD_, gy = int64_t{p.Y} - settings_.Origin.Y + dupD_;
  if (gx < 0 || gy < 0 || gx >= dupW_ || gy >= dupH_) return true;  // outside the grid: drawn untested
  if (dupGrid_[static_cast<size_t>(gy * dupW_ + gx)] == markNum) return false;
  for (int64_t j = -dupD_; j <= dupD_; ++j)
    for (int64_t i = -dupD_; i <= dupD_; ++i) {
      const int64_t x = gx + i, y = gy + j;
      // A different mark number overwrites these cells, after which the earlier number can be
      // drawn there again.
      if (x >= 0 && y >= 0 && x < dupW_ && y < dupH_) dupGrid_[static_cast<size_t>(y * dupW_ + x)] = markNum;
    }
  return true;
}

// Empty text counts as one line, and a line feed at the end adds an empty last line, so "a\n"
// gives 2.
int32_t TItemRenderer::MeasureText(std::string_view text, TCanvas& canvas, int32_t& lineHeight,
                                   int32_t& totalHeight, int32_t& widest) {
  int32_t lines = 0;
  widest = 0;
  size_t start = 0;
  while (true) {
    const size_t feed = text.find('\n', start);
    const std::string_view line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
    widest = std::max(widest, canvas.TextWidth(line));
    ++lines;
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  if (widest == 0) widest = canvas.TextWidth(text);
  // One pixel is added to each line: a text height of 12 gives 13, and two lines give a total of
  // 26.
  lineHeight = canvas.TextHeight(text) + 1;
  totalHeight = lines * lineHeight;
  return lines;
}

}  // namespace zelk
