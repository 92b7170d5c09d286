#include "chart/model/series_index.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The extremes of a run of points, in the order Reduce writes them.
struct TExtremes {
  double DrawLow = kInf, DrawHigh = -kInf, XMin = kInf, XMax = -kInf, YMin = kInf, YMax = -kInf,
         XPos = kInf, YPos = kInf;
  size_t Drawn = 0;
};

// One point at a time, branch-free: a point that does not count
// contributes the neutral value of each extreme.
void ReducePortable(const double* x, const double* y, size_t n, TExtremes& e) {
  for (size_t i = 0; i < n; ++i) {
    const double xi = x[i], yi = y[i];
    const bool drawable = (xi == xi) & (yi == yi);
    // Finite: not NaN and not infinite (inf - inf is NaN).
    const bool finite = (xi - xi == 0) & (yi - yi == 0);
    e.Drawn += drawable;
    e.DrawLow = std::min(e.DrawLow, drawable ? yi : kInf);
    e.DrawHigh = std::max(e.DrawHigh, drawable ? yi : -kInf);
    e.XMin = std::min(e.XMin, finite ? xi : kInf);
    e.XMax = std::max(e.XMax, finite ? xi : -kInf);
    e.YMin = std::min(e.YMin, finite ? yi : kInf);
    e.YMax = std::max(e.YMax, finite ? yi : -kInf);
    e.XPos = std::min(e.XPos, (finite & (xi > 0)) ? xi : kInf);
    e.YPos = std::min(e.YPos, (finite & (yi > 0)) ? yi : kInf);
  }
}

#if defined(__x86_64__)
// Four points at a time. The compiler keeps the loop above scalar: without
// leave to reorder floating-point minima it must take them in turn.
[[gnu::target("avx2")]] void ReduceAvx2(const double* x, const double* y, size_t n, TExtremes& e) {
  const __m256d inf = _mm256_set1_pd(kInf), negInf = _mm256_set1_pd(-kInf),
                zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
  __m256d drawn = zero, drawLow = inf, drawHigh = negInf, xMin = inf, xMax = negInf, yMin = inf,
          yMax = negInf, xPos = inf, yPos = inf;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d xv = _mm256_loadu_pd(x + i), yv = _mm256_loadu_pd(y + i);
    // Neither is NaN.
    const __m256d drawable = _mm256_cmp_pd(xv, yv, _CMP_ORD_Q);
    // v - v is 0 for a finite v and NaN otherwise, so the sum is 0 only when
    // both are finite.
    const __m256d finite = _mm256_cmp_pd(
        _mm256_add_pd(_mm256_sub_pd(xv, xv), _mm256_sub_pd(yv, yv)), zero, _CMP_EQ_OQ);
    drawn = _mm256_add_pd(drawn, _mm256_and_pd(drawable, one));
    drawLow = _mm256_min_pd(drawLow, _mm256_blendv_pd(inf, yv, drawable));
    drawHigh = _mm256_max_pd(drawHigh, _mm256_blendv_pd(negInf, yv, drawable));
    xMin = _mm256_min_pd(xMin, _mm256_blendv_pd(inf, xv, finite));
    xMax = _mm256_max_pd(xMax, _mm256_blendv_pd(negInf, xv, finite));
    yMin = _mm256_min_pd(yMin, _mm256_blendv_pd(inf, yv, finite));
    yMax = _mm256_max_pd(yMax, _mm256_blendv_pd(negInf, yv, finite));
    const __m256d xPositive = _mm256_and_pd(finite, _mm256_cmp_pd(xv, zero, _CMP_GT_OQ));
    const __m256d yPositive = _mm256_and_pd(finite, _mm256_cmp_pd(yv, zero, _CMP_GT_OQ));
    xPos = _mm256_min_pd(xPos, _mm256_blendv_pd(inf, xv, xPositive));
    yPos = _mm256_min_pd(yPos, _mm256_blendv_pd(inf, yv, yPositive));
  }
  alignas(32) double lanes[9][4];
  _mm256_store_pd(lanes[0], drawLow);
  _mm256_store_pd(lanes[1], drawHigh);
  _mm256_store_pd(lanes[2], xMin);
  _mm256_store_pd(lanes[3], xMax);
  _mm256_store_pd(lanes[4], yMin);
  _mm256_store_pd(lanes[5], yMax);
  _mm256_store_pd(lanes[6], xPos);
  _mm256_store_pd(lanes[7], yPos);
  _mm256_store_pd(lanes[8], drawn);
  for (int k = 0; k < 4; ++k) {
    e.DrawLow = std::min(e.DrawLow, lanes[0][k]);
    e.DrawHigh = std::max(e.DrawHigh, lanes[1][k]);
    e.XMin = std::min(e.XMin, lanes[2][k]);
    e.XMax = std::max(e.XMax, lanes[3][k]);
    e.YMin = std::min(e.YMin, lanes[4][k]);
    e.YMax = std::max(e.YMax, lanes[5][k]);
    e.XPos = std::min(e.XPos, lanes[6][k]);
    e.YPos = std::min(e.YPos, lanes[7][k]);
    e.Drawn += static_cast<size_t>(lanes[8][k]);
  }
  ReducePortable(x + i, y + i, n - i, e);
}
#endif

TExtremes Reduce(const double* x, const double* y, size_t n) {
  TExtremes e;
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    ReduceAvx2(x, y, n, e);
    return e;
  }
#endif
  ReducePortable(x, y, n, e);
  return e;
}

bool Drawable(double x, double y) { return !std::isnan(x) && !std::isnan(y); }

}  // namespace

TSeriesIndex::TSummary TSeriesIndex::Summarise(const double* x, const double* y, size_t from, size_t to) {
  const TExtremes e = Reduce(x + from, y + from, to - from);
  TSummary s;
  s.Drawn = e.Drawn > 0;
  s.DrawLow = e.DrawLow;
  s.DrawHigh = e.DrawHigh;
  // A finite point makes every finite extreme finite.
  s.Bounds.Any = e.XMin != kInf;
  s.Bounds.XMin = e.XMin;
  s.Bounds.XMax = e.XMax;
  s.Bounds.YMin = e.YMin;
  s.Bounds.YMax = e.YMax;
  s.Bounds.XMinPositive = e.XPos;
  s.Bounds.YMinPositive = e.YPos;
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
