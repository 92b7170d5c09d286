#include "chart/model/data_series.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "base/errors.h"

namespace zelk {

namespace {

void CheckLengths(const char* operation, size_t xs, size_t ys) {
  if (xs == ys) return;
  throw EZelkIxgraphError(std::string(operation) + ": xs has " + std::to_string(xs) + " values but ys has " +
                          std::to_string(ys));
}

// A strided reader must not run past what the address space can hold.
void CheckStrided(const char* operation, TStrided<const double> v, size_t n) {
  if (n == 0) return;
  if (v.Data == nullptr) throw EZelkIxgraphError(std::string(operation) + ": no data for " + std::to_string(n) + " values");
  const size_t stride = static_cast<size_t>(v.Stride < 0 ? -v.Stride : v.Stride);
  if (stride < sizeof(double) && v.Stride != 0)
    throw EZelkIxgraphError(std::string(operation) + ": a stride of " + std::to_string(v.Stride) +
                            " bytes does not fit a value of 8 bytes");
  if (stride != 0 && n - 1 > static_cast<size_t>(PTRDIFF_MAX) / stride)
    throw EZelkIxgraphError(std::string(operation) + ": " + std::to_string(n) + " values of stride " +
                            std::to_string(v.Stride) + " do not fit in memory");
}

}  // namespace

TDataSeries::TDataSeries(const TDataSeries& other)
    : name_(other.name_), maxCount_(other.maxCount_), version_(other.version_) {
  const size_t n = other.Count();
  AppendPoints(n, [&](size_t from, size_t count, double* x, double* y) {
    std::memcpy(x, other.x_.Data() + other.start_ + from, count * sizeof(double));
    std::memcpy(y, other.y_.Data() + other.start_ + from, count * sizeof(double));
  });
}

size_t TDataSeries::Bytes() const { return 2 * capacity_ * sizeof(double) + index_.Bytes(); }

void TDataSeries::Append(double x, double y) {
  AppendPoints(1, [&](size_t, size_t, double* px, double* py) {
    *px = x;
    *py = y;
  });
}

void TDataSeries::Append(std::span<const double> xs, std::span<const double> ys) {
  CheckLengths("Append", xs.size(), ys.size());
  Append(TStrided<const double>{xs.data()}, TStrided<const double>{ys.data()}, xs.size());
}

void TDataSeries::Append(TStrided<const double> xs, TStrided<const double> ys, size_t n) {
  CheckStrided("Append", xs, n);
  CheckStrided("Append", ys, n);
  // count values from index `from` of a reader into `to`: one copy when
  // they lie side by side.
  const auto gather = [](TStrided<const double> v, size_t from, size_t count, double* to) {
    if (v.Stride == sizeof(double)) {
      std::memcpy(to, v.At(from), count * sizeof(double));
      return;
    }
    for (size_t i = 0; i < count; ++i) to[i] = *v.At(from + i);
  };
  AppendPoints(n, [&](size_t from, size_t count, double* x, double* y) {
    gather(xs, from, count, x);
    gather(ys, from, count, y);
  });
}

void TDataSeries::Replace(std::span<const double> xs, std::span<const double> ys) {
  CheckLengths("Replace", xs.size(), ys.size());
  TDataSeries fresh(name_);
  fresh.maxCount_ = maxCount_;
  fresh.Append(xs, ys);
  *this = std::move(fresh);
}

void TDataSeries::Replace(TStrided<const double> xs, TStrided<const double> ys, size_t n) {
  CheckStrided("Replace", xs, n);
  CheckStrided("Replace", ys, n);
  TDataSeries fresh(name_);
  fresh.maxCount_ = maxCount_;
  fresh.Append(xs, ys, n);
  *this = std::move(fresh);
}

TDataSeries& TDataSeries::operator=(TDataSeries&& other) noexcept {
  const uint64_t version = version_;
  name_ = std::move(other.name_);
  x_ = std::move(other.x_);
  y_ = std::move(other.y_);
  capacity_ = other.capacity_;
  start_ = other.start_;
  end_ = other.end_;
  maxCount_ = other.maxCount_;
  index_ = std::move(other.index_);
  lastFall_ = other.lastFall_;
  lastNaNX_ = other.lastNaNX_;
  version_ = version + 1;
  return *this;
}

void TDataSeries::Reserve(size_t n) {
  if (n > Count()) MakeRoom(n - Count());
}

void TDataSeries::RemoveOldest(size_t n) {
  DropFront(std::min(n, Count()));
  ++version_;
}

void TDataSeries::Clear() { RemoveOldest(Count()); }

void TDataSeries::SetMaxCount(size_t n) {
  maxCount_ = n;
  if (n != 0 && Count() > n) RemoveOldest(Count() - n);
}

TSeriesBounds TDataSeries::Bounds() const { return index_.Bounds(x_.Data(), y_.Data(), start_, end_); }

bool TDataSeries::XSorted() const {
  const int64_t s = static_cast<int64_t>(start_);
  return lastFall_ <= s && lastNaNX_ < s;
}

void TDataSeries::DropFront(size_t n) {
  start_ += n;
  if (start_ == end_) {
    // Nothing left: the storage starts over (and keeps its room).
    start_ = end_ = 0;
    index_.Clear();
    lastFall_ = lastNaNX_ = -1;
  }
}

void TDataSeries::ShiftStorage(size_t groups) {
  const size_t d = groups * TSeriesIndex::kGroup;
  if (d == 0) return;
  std::memmove(x_.Data(), x_.Data() + d, (end_ - d) * sizeof(double));
  std::memmove(y_.Data(), y_.Data() + d, (end_ - d) * sizeof(double));
  index_.DropGroups(groups);
  start_ -= d;
  end_ -= d;
  const auto shift = [&](int64_t& at) { at = at >= static_cast<int64_t>(d) ? at - static_cast<int64_t>(d) : -1; };
  shift(lastFall_);
  shift(lastNaNX_);
}

void TDataSeries::MakeRoom(size_t n) {
  if (n > SIZE_MAX / (2 * sizeof(double)) - end_) throw std::bad_alloc();
  const size_t deadGroups = start_ / TSeriesIndex::kGroup;
  const size_t dead = deadGroups * TSeriesIndex::kGroup;
  if (end_ + n <= capacity_) return;
  if (end_ - dead + n <= capacity_ && dead * 3 >= capacity_) {
    // A third of the room holds dropped points: moving the live ones down
    // costs a few copies per point appended since the last move, and no
    // fresh memory (a live signal at its limit lives on this path).
    ShiftStorage(deadGroups);
    return;
  }
  // A larger storage: grown in place where the system can, then the live
  // points moved down past the dropped groups.
  const size_t live = end_ - dead;
  const size_t want = std::max(live + n, live + live / 2) + dead;
  // The columns first: a count no memory can hold fails in their mapping,
  // before the summaries ask the heap for a block it must refuse too.
  if (!x_.TryReserve(want) || !y_.TryReserve(want)) throw std::bad_alloc();
  capacity_ = want;
  index_.Reserve(want);
  ShiftStorage(deadGroups);
}

namespace {

// Whether x[i] < x[i - 1] or either is NaN for some i in [from, to), from
// at least 1: !(a >= b) says both in one comparison, and the loop is a
// vector loop where the processor has the registers for it.
[[gnu::target_clones("avx2", "default")]] bool AnyFallOrNaN(const double* x, size_t from,
                                                            size_t to) {
  unsigned odd = 0;
  for (size_t i = from; i < to; ++i) odd |= !(x[i] >= x[i - 1]);
  return odd != 0;
}

}  // namespace

template <class Copy>
void TDataSeries::AppendPoints(size_t n, Copy&& copy) {
  if (n == 0) return;
  // With a limit, only the newest points of the call can stay.
  size_t skip = 0;
  if (maxCount_ != 0 && n > maxCount_) {
    skip = n - maxCount_;
    n = maxCount_;
  }
  const size_t drop = maxCount_ != 0 && Count() + n > maxCount_ ? Count() + n - maxCount_ : 0;
  // Everything that can fail first: room for the points and their summaries.
  // Dropped points are still in place then, so a failure changes nothing.
  MakeRoom(n);
  index_.Reserve(end_ + n);
  DropFront(drop);
  const size_t from = end_;
  double* x = x_.Data();
  double* y = y_.Data();
  // A group at a time, so the summaries and the order check read points
  // still in the cache from their copy.
  for (size_t done = 0; done < n;) {
    const size_t count = std::min(n - done, TSeriesIndex::kGroup), first = from + done;
    copy(skip + done, count, x + first, y + first);
    index_.Extend(x, y, first, first + count);
    // Where x falls or is NaN, as the points arrive: a branch-free look
    // first, positions only for the rare group that has any.
    const size_t lo = std::max<size_t>(first, 1);
    const bool odd = std::isnan(x[first]) || AnyFallOrNaN(x, lo, first + count);
    for (size_t i = first; odd && i < first + count; ++i) {
      if (std::isnan(x[i])) lastNaNX_ = static_cast<int64_t>(i);
      else if (i > 0 && x[i] < x[i - 1]) lastFall_ = static_cast<int64_t>(i);
    }
    done += count;
  }
  end_ = from + n;
  ++version_;
}

}  // namespace zelk
