// Summaries of a series' points in fixed blocks, kept up to date as points
// arrive, so that nothing ever has to rescan the points:
//  - the lowest and highest y of the points a chart can draw (both
//    coordinates not NaN), which give a polyline's extremes in a pixel
//    column without touching every point of the column;
//  - the bounds of the points with both coordinates finite, and their
//    smallest positive values (what a logarithmic axis can show), which give
//    a fit to data in microseconds.
// Blocks are positions of the columns' storage, not of the live points:
// dropping the oldest points only narrows the range a query asks about.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace zelk {

// Extremes of the points with both coordinates finite; Any is false when
// there is none. MinPositive* are the smallest values above 0 (+inf when
// none is).
struct TSeriesBounds {
  bool Any = false;
  double XMin = std::numeric_limits<double>::infinity();
  double XMax = -std::numeric_limits<double>::infinity();
  double YMin = std::numeric_limits<double>::infinity();
  double YMax = -std::numeric_limits<double>::infinity();
  double XMinPositive = std::numeric_limits<double>::infinity();
  double YMinPositive = std::numeric_limits<double>::infinity();

  void Merge(const TSeriesBounds& o);
};

class TSeriesIndex {
 public:
  static constexpr size_t kBlock = 64;                 // points per block
  static constexpr size_t kGroupBlocks = 64;           // blocks per group
  static constexpr size_t kGroup = kBlock * kGroupBlocks;  // points per group

  // What one block or group holds.
  struct TSummary {
    bool Drawn = false;  // whether any point is drawable
    double DrawLow = std::numeric_limits<double>::infinity();    // lowest y of a drawable point
    double DrawHigh = -std::numeric_limits<double>::infinity();  // highest
    TSeriesBounds Bounds;
    void Merge(const TSummary& o);
  };

  // Makes room for summaries of n stored points; may throw std::bad_alloc,
  // and then nothing changed.
  void Reserve(size_t n);
  // Takes in points [from, to) of the storage, all earlier ones already
  // taken. Needs the room of Reserve(to); does not allocate then.
  void Extend(const double* x, const double* y, size_t from, size_t to);
  // Forgets everything.
  void Clear();
  // The storage dropped its first `groups` groups of points.
  void DropGroups(size_t groups);

  // Storage positions of a lowest and a highest drawable y in [from, to)
  // (the first such when several tie); false when no point there is drawable.
  bool YExtremes(const double* x, const double* y, size_t from, size_t to, size_t& low, size_t& high) const;
  // The bounds of the points in [from, to).
  TSeriesBounds Bounds(const double* x, const double* y, size_t from, size_t to) const;

  size_t Bytes() const { return (blocks_.capacity() + groups_.capacity()) * sizeof(TSummary); }

 private:
  static TSummary Summarise(const double* x, const double* y, size_t from, size_t to);

  std::vector<TSummary> blocks_, groups_;
};

}  // namespace zelk
