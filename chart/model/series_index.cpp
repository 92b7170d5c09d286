#include "chart/model/series_index.h"

#include <algorithm>
#include <cmath>

namespace zelk {

void TSeriesBounds::Merge(const TSeriesBounds& o) {
  if (!o.Any) return;
  Any = true;
  XMin = std::min(XMin, o.XMin);
  XMax = std::max(XMax, o.XMax);
  YMin = std::min(YMin, o.YMin);
  YMax = std::max(YMax, o.YMax);
  XMinPositive = std::min(XMinPositive, o.XMinPositive);
  YMinPositive = std::min(YMinPositive, o.YMinPositive);
}

void TSeriesIndex::TSummary::Merge(const TSummary& o) {
  Drawn = Drawn || o.Drawn;
  DrawLow = std::min(DrawLow, o.DrawLow);
  DrawHigh = std::max(DrawHigh, o.DrawHigh);
  Bounds.Merge(o.Bounds);
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Branch-free over the points so that it vectorises: a point that does not
// count contributes the neutral value of each extreme.
[[gnu::target_clones("avx2", "default")]]
void Reduce(const double* __restrict x, const double* __restrict y, size_t n, double* __restrict out) {
  size_t drawn = 0;
  double drawLow = kInf, drawHigh = -kInf, xMin = kInf, xMax = -kInf, yMin = kInf, yMax = -kInf, xPos = kInf,
         yPos = kInf;
  for (size_t i = 0; i < n; ++i) {
    const double xi = x[i], yi = y[i];
    const bool drawable = (xi == xi) & (yi == yi);
    // Finite: not NaN and not infinite (inf - inf is NaN).
    const bool finite = (xi - xi == 0) & (yi - yi == 0);
    drawn += drawable;
    const double dl = drawable ? yi : kInf, dh = drawable ? yi : -kInf;
    drawLow = dl < drawLow ? dl : drawLow;
    drawHigh = dh > drawHigh ? dh : drawHigh;
    const double fxl = finite ? xi : kInf, fxh = finite ? xi : -kInf;
    const double fyl = finite ? yi : kInf, fyh = finite ? yi : -kInf;
    xMin = fxl < xMin ? fxl : xMin;
    xMax = fxh > xMax ? fxh : xMax;
    yMin = fyl < yMin ? fyl : yMin;
    yMax = fyh > yMax ? fyh : yMax;
    const double px = (finite & (xi > 0)) ? xi : kInf, py = (finite & (yi > 0)) ? yi : kInf;
    xPos = px < xPos ? px : xPos;
    yPos = py < yPos ? py : yPos;
  }
  out[0] = drawLow;
  out[1] = drawHigh;
  out[2] = xMin;
  out[3] = xMax;
  out[4] = yMin;
  out[5] = yMax;
  out[6] = xPos;
  out[7] = yPos;
  out[8] = static_cast<double>(drawn);
}

bool Drawable(double x, double y) { return !std::isnan(x) && !std::isnan(y); }

}  // namespace

TSeriesIndex::TSummary TSeriesIndex::Summarise(const double* x, const double* y, size_t from, size_t to) {
  double r[9];
  Reduce(x + from, y + from, to - from, r);
  TSummary s;
  s.Drawn = r[8] > 0;
  s.DrawLow = r[0];
  s.DrawHigh = r[1];
  // A finite point makes every finite extreme finite.
  s.Bounds.Any = r[2] != kInf;
  s.Bounds.XMin = r[2];
  s.Bounds.XMax = r[3];
  s.Bounds.YMin = r[4];
  s.Bounds.YMax = r[5];
  s.Bounds.XMinPositive = r[6];
  s.Bounds.YMinPositive = r[7];
  return s;
}

void TSeriesIndex::Reserve(size_t n) {
  blocks_.reserve((n + kBlock - 1) / kBlock);
  groups_.reserve((n + kGroup - 1) / kGroup);
}

void TSeriesIndex::Extend(const double* x, const double* y, size_t from, size_t to) {
  while (from < to) {
    const size_t b = from / kBlock, end = std::min((b + 1) * kBlock, to);
    const TSummary s = Summarise(x, y, from, end);
    if (b == blocks_.size()) blocks_.emplace_back();
    blocks_[b].Merge(s);
    const size_t g = b / kGroupBlocks;
    if (g == groups_.size()) groups_.emplace_back();
    groups_[g].Merge(s);
    from = end;
  }
}

void TSeriesIndex::Clear() {
  blocks_.clear();
  groups_.clear();
}

void TSeriesIndex::DropGroups(size_t groups) {
  groups = std::min(groups, groups_.size());
  groups_.erase(groups_.begin(), groups_.begin() + static_cast<ptrdiff_t>(groups));
  const size_t blocks = std::min(groups * kGroupBlocks, blocks_.size());
  blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<ptrdiff_t>(blocks));
}

namespace {

// Walks [from, to) as few summaries as possible, in storage order: single
// points at the ragged ends, then blocks, then whole groups in the middle.
template <class PointFn, class BlockFn, class GroupFn>
void Cover(size_t from, size_t to, PointFn&& point, BlockFn&& block, GroupFn&& group) {
  constexpr size_t B = TSeriesIndex::kBlock, G = TSeriesIndex::kGroup;
  size_t i = from;
  // Head: points up to a block boundary, blocks up to a group boundary.
  while (i < to && (i % B != 0 || i + B > to)) point(i++);
  while (i < to && i % G != 0 && i + B <= to) {
    block(i / B);
    i += B;
  }
  while (i + G <= to) {
    group(i / G);
    i += G;
  }
  while (i + B <= to) {
    block(i / B);
    i += B;
  }
  while (i < to) point(i++);
}

}  // namespace

bool TSeriesIndex::YExtremes(const double* x, const double* y, size_t from, size_t to, size_t& low,
                             size_t& high) const {
  // Where each extreme lies: a point, or the first point of the summary that
  // holds it (found once the walk is done).
  enum TWhere { kNowhere, kAtPoint, kInBlock, kInGroup };
  TWhere lowAt = kNowhere, highAt = kNowhere;
  size_t lowK = 0, highK = 0;
  double lowV = kInf, highV = -kInf;
  const auto take = [&](bool drawn, double lo, double hi, TWhere where, size_t k) {
    if (!drawn) return;
    if (lowAt == kNowhere || lo < lowV) {
      lowV = lo;
      lowAt = where;
      lowK = k;
    }
    if (highAt == kNowhere || hi > highV) {
      highV = hi;
      highAt = where;
      highK = k;
    }
  };
  Cover(
      from, to,
      [&](size_t i) {
        take(Drawable(x[i], y[i]), y[i], y[i], kAtPoint, i);
      },
      [&](size_t b) { take(blocks_[b].Drawn, blocks_[b].DrawLow, blocks_[b].DrawHigh, kInBlock, b); },
      [&](size_t g) { take(groups_[g].Drawn, groups_[g].DrawLow, groups_[g].DrawHigh, kInGroup, g); });
  if (lowAt == kNowhere || highAt == kNowhere) return false;
  // The first drawable point of the summary with the extreme value.
  const auto locate = [&](TWhere where, size_t k, double v, bool isLow) {
    if (where == kAtPoint) return k;
    size_t begin = k * kBlock, end = begin + kBlock;
    if (where == kInGroup) {
      size_t b = k * kGroupBlocks;
      while (!blocks_[b].Drawn || (isLow ? blocks_[b].DrawLow : blocks_[b].DrawHigh) != v) ++b;
      begin = b * kBlock;
      end = begin + kBlock;
    }
    size_t i = begin;
    while (i < end && !(Drawable(x[i], y[i]) && y[i] == v)) ++i;
    return i;
  };
  low = locate(lowAt, lowK, lowV, true);
  high = locate(highAt, highK, highV, false);
  return true;
}

TSeriesBounds TSeriesIndex::Bounds(const double* x, const double* y, size_t from, size_t to) const {
  TSeriesBounds b;
  Cover(
      from, to,
      [&](size_t i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;
        TSeriesBounds p;
        p.Any = true;
        p.XMin = p.XMax = x[i];
        p.YMin = p.YMax = y[i];
        if (x[i] > 0) p.XMinPositive = x[i];
        if (y[i] > 0) p.YMinPositive = y[i];
        b.Merge(p);
      },
      [&](size_t k) { b.Merge(blocks_[k].Bounds); }, [&](size_t g) { b.Merge(groups_[g].Bounds); });
  return b;
}

}  // namespace zelk
