// A data series: measured points kept as two columns of doubles (16 bytes a
// point, nothing else per point), with a name.
//
// A chart shows a series through one entry of its display list (an item of
// kind ckSeries), which carries the series' style like any item carries its
// own: layer, class, colours, pen, glyph and what to draw. The series itself
// holds only the points, so a million points cost 16 MB instead of a million
// 104-byte records, and appending is a copy of two arrays.
//
// Kept up to date as points arrive, never by rescanning them: the bounds of
// the finite points (for fitting axes), block summaries of y (for drawing a
// polyline pixel column by pixel column), and whether x never decreases
// (then a view touches only the points it shows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/axis_map.h"
#include "chart/model/series_index.h"
#include "platform/big_array.h"

namespace zelk {

class TDataSeries {
 public:
  TDataSeries() = default;
  explicit TDataSeries(std::string_view name) : name_(name) {}
  TDataSeries(const TDataSeries& other);
  TDataSeries& operator=(const TDataSeries&) = delete;
  // Takes other's points and name; the version still moves on.
  TDataSeries& operator=(TDataSeries&& other) noexcept;

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  // --- Points, oldest first ----------------------------------------------------
  size_t Count() const { return end_ - start_; }
  bool Empty() const { return end_ == start_; }
  std::span<const double> X() const { return {x_.Data() + start_, Count()}; }
  std::span<const double> Y() const { return {y_.Data() + start_, Count()}; }

  // Each of these checks its arguments first and raises EZelkIxgraphError
  // (spans of different lengths, a count that does not fit) before anything
  // changes; if memory cannot be had, std::bad_alloc leaves the series as it
  // was. NaN and infinite values are stored as given; a chart skips them.
  void Append(double x, double y);
  void Append(std::span<const double> xs, std::span<const double> ys);
  // n values each, Stride bytes apart (the fields of an array of structs).
  void Append(TStrided<const double> xs, TStrided<const double> ys, size_t n);
  void Replace(std::span<const double> xs, std::span<const double> ys);
  void Replace(TStrided<const double> xs, TStrided<const double> ys, size_t n);
  // Room for n points in all, so that appending up to them takes no more
  // memory (and moves nothing); std::bad_alloc leaves the series as it was.
  void Reserve(size_t n);
  // Drops the oldest n points (all of them when n >= Count()).
  void RemoveOldest(size_t n);
  void Clear();

  // Appending beyond this many points drops the oldest ones (a live signal
  // keeps its newest points); 0 means no limit. Lowering it below the count
  // drops the oldest points at once.
  size_t MaxCount() const { return maxCount_; }
  void SetMaxCount(size_t n);

  // --- What is kept up to date ------------------------------------------------
  // Bounds of the points with both coordinates finite.
  TSeriesBounds Bounds() const;
  // Whether x never decreases along the points (no NaN x among them).
  bool XSorted() const;
  // Changes with every change of the points or the name.
  uint64_t Version() const { return version_; }

  // --- For drawing: storage positions -------------------------------------------
  // Point i of the series is storage position First() + i.
  size_t First() const { return start_; }
  const double* StoredX() const { return x_.Data(); }
  const double* StoredY() const { return y_.Data(); }
  const TSeriesIndex& Index() const { return index_; }
  // Memory held, in bytes (columns and summaries).
  size_t Bytes() const;

 private:
  // Appends n points after checking nothing; copy(from, count, x, y) puts
  // points [from, from + count) of the source into x and y. The strong
  // guarantee holds (everything that can fail runs first).
  template <class Copy>
  void AppendPoints(size_t n, Copy&& copy);
  void DropFront(size_t n);
  // Room for n more points after end_: the dropped points' room in whole
  // groups, or a larger storage. Throws std::bad_alloc with nothing changed.
  void MakeRoom(size_t n);
  // Storage positions dropped from the front (a whole number of groups).
  void ShiftStorage(size_t groups);

  std::string name_;
  // Storage of capacity_ points in each column; only its room is used, its
  // positions [start_, end_) are the points.
  TBigArray<double> x_, y_;
  size_t capacity_ = 0;
  size_t start_ = 0, end_ = 0;  // live points are storage [start_, end_)
  size_t maxCount_ = 0;
  TSeriesIndex index_;
  // The last storage positions where x fell (x[i] < x[i-1]) and where x was
  // NaN; -1 when none. x never decreases over [start_, end_) when neither
  // lies after start_ (a fall at start_ compares with a dropped point).
  int64_t lastFall_ = -1, lastNaNX_ = -1;
  uint64_t version_ = 0;
};

}  // namespace zelk
