#include "chart/render/series_painter.h"

#include <algorithm>
#include <limits>

#include "base/marks.h"
#include "platform/raster/bitmap.h"

namespace zelk {

namespace {

// Points mapped per transform call: their pixels stay in the cache.
constexpr size_t kChunk = 4096;

const TLongTextArray& NoTexts() {
  static const TLongTextArray texts;
  return texts;
}

// The record a point of the series stands for.
TixChartItem PointRecord(const TixChartItem& style, TChartItemKind kind, double x, double y) {
  TixChartItem it = style;
  it.Kind = kind;
  it.PosX = x;
  it.PosY = y;
  it.Pos2X = it.Pos2Y = 0;
  it.ParamA = it.ParamB = 0;
  it.PosMode = pmWorld;
  return it;
}

bool DrawsLine(const TixChartItem& item) { return (item.ParamB & sdLine) != 0; }
bool DrawsMarks(const TixChartItem& item) { return (item.ParamB & sdMarks) != 0; }

}  // namespace

struct TSeriesPainter::TPass {
  TItemRenderer& R;
  TCanvas& C;
  const TixChartItem& Item;
  const TDataSeries& S;
  const TSeriesPlace& Place;
  int32_t Index;
  bool Annotation;
  bool BlackWhite;
  const double* X = S.StoredX();
  const double* Y = S.StoredY();
  size_t First = S.First();
  size_t End = S.First() + S.Count();

  void Render(TChartItemKind kind, size_t i) {
    R.RenderItem(C, PointRecord(Item, kind, X[i], Y[i]), Index, Annotation, NoTexts(), BlackWhite, Place.X0,
                 Place.Y0);
  }
  bool Drawable(size_t i) const { return DrawablePoint(X[i], Y[i]); }
  // The first drawable position in [from, to), or to.
  size_t NextDrawable(size_t from, size_t to) const {
    while (from < to && !Drawable(from)) ++from;
    return from;
  }
  // The last drawable position in [from, to), or to when there is none.
  size_t LastDrawable(size_t from, size_t to) const {
    for (size_t i = to; i > from; --i)
      if (Drawable(i - 1)) return i - 1;
    return to;
  }
  static int32_t Moved(int32_t pixel, int64_t offset) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixel} + offset, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }
  int32_t CanvasX(size_t i) const { return Moved(Place.MapX->ToPixel(X[i]), Place.Offset.X); }
  int32_t CanvasY(size_t i) const { return Moved(Place.MapY->ToPixel(Y[i]), Place.Offset.Y); }
  TPoint At(size_t i) const { return {CanvasX(i), CanvasY(i)}; }
};

void TSeriesPainter::DrawPlain(TItemRenderer& renderer, TCanvas& canvas, const TixChartItem& item,
                               const TDataSeries& series, const TSeriesPlace& place, int32_t index,
                               bool isAnnotation, bool blackWhite) {
  TPass p{renderer, canvas, item, series, place, index, isAnnotation, blackWhite};
  if (DrawsLine(item)) {
    canvas.Brush().SetStyle(bsSolid);
    const size_t f = p.NextDrawable(p.First, p.End);
    if (f < p.End) p.Render(ckMoveTo, f);
    for (size_t i = f + 1; i < p.End; ++i) p.Render(ckLineTo, i);
  }
  if (DrawsMarks(item)) {
    renderer.Flush(canvas);
    canvas.Brush().SetStyle(item.Hollow != 0 ? bsClear : bsSolid);
    for (size_t i = p.First; i < p.End; ++i) p.Render(ckMark, i);
  }
  renderer.Flush(canvas);
}

void TSeriesPainter::Draw(TItemRenderer& renderer, TCanvas& canvas, const TixChartItem& item,
                          const TDataSeries& series, const TSeriesPlace& place, int32_t index, bool isAnnotation,
                          bool blackWhite) {
  stats_ = {};
  TPass p{renderer, canvas, item, series, place, index, isAnnotation, blackWhite};
  if (DrawsLine(item)) DrawLine(p);
  if (DrawsMarks(item)) {
    renderer.Flush(canvas);
    canvas.Brush().SetStyle(item.Hollow != 0 ? bsClear : bsSolid);
    DrawMarks(p);
  }
  renderer.Flush(canvas);
}

void TSeriesPainter::MapRange(TPass& p, size_t from, size_t to, std::vector<TPoint>& out) {
  px_.resize(kChunk);
  py_.resize(kChunk);
  for (size_t start = from; start < to; start += kChunk) {
    const size_t n = std::min(kChunk, to - start);
    MapPoints(*p.Place.MapX, *p.Place.MapY, {p.X + start}, {p.Y + start}, n, {px_.data()}, {py_.data()},
              p.Place.Offset);
    stats_.MappedPoints += n;
    for (size_t k = 0; k < n; ++k)
      if (p.Drawable(start + k)) out.push_back({px_[k], py_[k]});
  }
}

void TSeriesPainter::DrawLine(TPass& p) {
  p.C.Brush().SetStyle(bsSolid);
  const TPenStyle style = ItemPenStyle(p.Item.PenStyle);
  const size_t f = p.NextDrawable(p.First, p.End);
  if (f == p.End) return;
  if (style != psSolid) {
    // The place of a styled pen in its pattern depends on every segment
    // before: nothing can be left out.
    p.Render(ckMoveTo, f);
    for (size_t i = f + 1; i < p.End; ++i) p.Render(ckLineTo, i);
    return;
  }
  // The first two points as records: they set the pen, the brush and the
  // position exactly as the records would.
  p.Render(ckMoveTo, f);
  const size_t g = p.NextDrawable(f + 1, p.End);
  if (g == p.End) return;
  p.Render(ckLineTo, g);
  points_.clear();
  const TAxisMap& mx = *p.Place.MapX;
  const bool columns = p.Item.LineWidth == 1 && p.S.XSorted() && mx.K() != 0 &&
                       (!mx.Logarithmic() || p.X[p.First] > kLogFloor);
  if (columns) {
    WalkColumns(p, g, p.End, points_);
  } else {
    MapRange(p, g, p.End, points_);
  }
  p.R.ContinueChain(p.C, points_);
  // The records leave the position at the last point; a walk that stopped
  // at the visible columns did not get there.
  const TPoint reached = points_.size() >= 2 ? points_.back() : p.At(g);
  const size_t last = p.LastDrawable(g, p.End);
  if (reached != p.At(last)) p.Render(ckMoveTo, last);
}

void TSeriesPainter::WalkColumns(TPass& p, size_t from, size_t to, std::vector<TPoint>& out) {
  stats_.ColumnWalk = true;
  // x never decreases, so the column of a point never moves against the
  // axis's direction: the key below never decreases along the points.
  const int64_t dir = p.Place.MapX->K() > 0 ? 1 : -1;
  const int64_t colLo = p.Place.Visible.Left, colHi = int64_t{p.Place.Visible.Right} - 1;
  const int64_t keyLo = dir > 0 ? colLo : -colHi, keyHi = dir > 0 ? colHi : -colLo;
  const auto key = [&](size_t i) { return dir * p.CanvasX(i); };
  // The first position in [lo, hi) whose key passes `bound` (>= or >).
  const auto firstFrom = [&](size_t lo, size_t hi, int64_t bound, bool strictly) {
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      const int64_t k = key(mid);
      if (strictly ? k > bound : k >= bound) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  const size_t lastDrawable = p.LastDrawable(from, to);
  size_t i = from;
  if (key(from) < keyLo) {
    // Columns before the visible ones: segments between them draw nothing
    // there; only the last point before the first visible column matters.
    out.push_back(p.At(from));
    const size_t j = firstFrom(from + 1, to, keyLo, false);
    const size_t a = p.LastDrawable(from + 1, j);
    if (a != j) out.push_back(p.At(a));
    i = j;
  }
  const bool logY = p.Place.MapY->Logarithmic();
  std::vector<TPoint>& run = outside_;  // scratch
  size_t previousRun = 0;
  while (i < to) {
    if (key(i) > keyHi) {
      // Past the visible columns: the segment to the first point there is
      // the last one that can show.
      const size_t b = p.NextDrawable(i, to);
      if (b < to) out.push_back(p.At(b));
      break;
    }
    // The run of points in this column: galloping from where the previous
    // column's count puts its end (sampled signals have about as many
    // points in every column, and probes near the end stay in memory the
    // walk reads anyway), then halving. lo is in the column; hi is past it.
    const int32_t column = p.CanvasX(i);
    const size_t guess = i + std::max<size_t>(previousRun, 1) - 1;
    size_t lo = i, hi = to;
    if (guess > i && guess < to && p.CanvasX(guess) != column) {
      hi = guess;
      size_t step = 1, probe = guess - 1;
      while (probe > i && p.CanvasX(probe) != column) {
        hi = probe;
        probe = probe - i > step ? probe - step : i;
        step *= 2;
      }
      lo = probe;
    } else {
      if (guess > i && guess < to) lo = guess;
      size_t step = 1;
      while (lo + step < to && p.CanvasX(lo + step) == column) {
        lo += step;
        step *= 2;
      }
      hi = std::min(lo + step, to);
    }
    while (lo + 1 < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (p.CanvasX(mid) == column) lo = mid;
      else hi = mid;
    }
    const size_t j = hi;
    previousRun = j - i;
    ++stats_.Columns;
    const size_t F = p.NextDrawable(i, j);
    if (F == j) {
      i = j;
      continue;
    }
    const size_t L = p.LastDrawable(F, j);
    const bool lastRun = L == lastDrawable;
    if (j - i <= 4) {
      for (size_t k = F; k <= L; ++k)
        if (p.Drawable(k)) out.push_back(p.At(k));
    } else if (!lastRun && !logY) {
      // Inside one column the segments cover every pixel between the lowest
      // and the highest point, whatever their order, and the segment leaving
      // the column starts at its last point.
      size_t low = F, high = F;
      p.S.Index().YExtremes(p.X, p.Y, F, L + 1, low, high);
      out.push_back(p.At(F));
      out.push_back(p.At(std::min(low, high)));
      out.push_back(p.At(std::max(low, high)));
      out.push_back(p.At(L));
    } else {
      run.clear();
      MapRange(p, F, L + 1, run);
      const size_t m = run.size();
      int32_t yLo = run[0].Y, yHi = run[0].Y;
      for (const TPoint& q : run) {
        yLo = std::min(yLo, q.Y);
        yHi = std::max(yHi, q.Y);
      }
      const TPoint first = run.front(), end = run.back(), low{column, yLo}, high{column, yHi};
      if (!lastRun || m <= 4) {
        if (m <= 4) {
          out.insert(out.end(), run.begin(), run.end());
        } else {
          out.push_back(first);
          out.push_back(low);
          out.push_back(high);
          out.push_back(end);
        }
      } else if (yLo == yHi) {
        out.push_back(first);
        out.push_back(end);
      } else {
        // The polyline ends here, and its end is not drawn: whether the end's
        // pixel shows depends on whether some segment before starts there
        // and leaves it; every other pixel between the extremes shows.
        bool covered = end.Y > yLo && end.Y < yHi;
        for (size_t k = 0; k + 1 < m && !covered; ++k) {
          if (run[k].Y != end.Y) continue;
          covered = end.Y == yHi ? run[k + 1].Y < yHi : run[k + 1].Y > yLo;
        }
        out.push_back(first);
        if (end.Y == yHi) {
          if (covered) out.push_back(high);
          out.push_back(low);
        } else if (end.Y == yLo) {
          if (covered) out.push_back(low);
          out.push_back(high);
        } else {
          out.push_back(low);
          out.push_back(high);
        }
        out.push_back(end);
      }
    }
    i = j;
  }
}

void TSeriesPainter::DrawMarks(TPass& p) {
  const int32_t glyph = p.Item.MarkNum & 0xFF;
  const TMarkBox& box = p.Place.Range;
  size_t a = p.First, b = p.End;
  if (p.S.XSorted()) {
    // Only the points whose x lies in the layer's range can draw.
    a = static_cast<size_t>(std::lower_bound(p.X + a, p.X + b, box.XLo) - p.X);
    b = static_cast<size_t>(std::upper_bound(p.X + a, p.X + b, box.XHi) - p.X);
  }
  if (CharacterGlyph(glyph)) {
    for (size_t i = a; i < b; ++i) p.Render(ckMark, i);
    return;
  }
  size_t f = a;
  while (f < b && !box.Holds(p.X[f], p.Y[f])) ++f;
  if (f == b) return;
  // The first mark as a record sets the pen as the records would.
  p.Render(ckMark, f);
  p.R.Flush(p.C);
  const TColor pen = ItemPenColor(p.Item, p.BlackWhite);
  const TPenStyle style = ItemPenStyle(p.Item.PenStyle);
  const std::span<const TPoint> pattern = GlyphPattern(glyph);
  points_.clear();
  px_.resize(kChunk);
  py_.resize(kChunk);
  if (!pattern.empty()) {
    const TBitmap* target = p.C.Target();
    centres_.Reset(target != nullptr ? target->Width() : 0, target != nullptr ? target->Height() : 0);
    outside_.clear();
    for (size_t start = f + 1; start < b; start += kChunk) {
      const size_t n = std::min(kChunk, b - start);
      MapPoints(*p.Place.MapX, *p.Place.MapY, {p.X + start}, {p.Y + start}, n, {px_.data()}, {py_.data()},
                p.Place.Offset);
      stats_.MappedPoints += n;
      centres_.TakeInBox(p.X + start, p.Y + start, px_.data(), py_.data(), n, box, outside_);
    }
    centres_.AppendTo(points_);
    points_.insert(points_.end(), outside_.begin(), outside_.end());
    if (!points_.empty()) p.C.StampPixels(points_, pattern, pen);
    p.R.ContinueMarkRun(p.C, glyph, pen, style, {});
    return;
  }
  for (size_t start = f + 1; start < b; start += kChunk) {
    const size_t n = std::min(kChunk, b - start);
    MapPoints(*p.Place.MapX, *p.Place.MapY, {p.X + start}, {p.Y + start}, n, {px_.data()}, {py_.data()},
              p.Place.Offset);
    stats_.MappedPoints += n;
    for (size_t k = 0; k < n; ++k)
      if (box.Holds(p.X[start + k], p.Y[start + k])) points_.push_back({px_[k], py_[k]});
  }
  p.R.ContinueMarkRun(p.C, glyph, pen, style, points_);
}

}  // namespace zelk
