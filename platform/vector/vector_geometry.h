// The geometry of the vector device: where the raster rules put pixels,
// expressed as paths in continuous page coordinates (pixel (x, y) is the
// unit square [x, x + 1) x [y, y + 1)), and cut to a box so that coordinates
// anywhere in the 32-bit range reach the PDF or SVG writer as numbers it
// can hold. Pure arithmetic: no cairo here. Internal to platform/.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/raster/raster.h"

namespace zelk::vector {

struct TPointF {
  double X = 0;
  double Y = 0;
  bool operator==(const TPointF&) const = default;
};

struct TBoxF {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(TPointF p) const {
    return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom;
  }
  TBoxF Grown(double by) const { return TBoxF{Left - by, Top - by, Right + by, Bottom + by}; }
  bool Meets(const TBoxF& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
  bool operator==(const TBoxF&) const = default;
};

// A path piece: a polyline, closed (back to its first point) or open.
struct TPolylineF {
  std::vector<TPointF> Points;
  bool Closed = false;
};

// Whole-pixel points (a canvas's, shifted to the page) at pixel centres.
std::vector<TPointF> PixelCentres(std::span<const TPoint> points, int64_t dx, int64_t dy);

// The parts of a polyline inside the box, each a polyline of its own; a
// closed one stays closed when it lies inside whole.
void ClipPolyline(const TPolylineF& line, const TBoxF& box, std::vector<TPolylineF>& out);
// A polygon cut to the box (the region inside it is the same for both fill
// rules).
std::vector<TPointF> ClipPolygon(std::span<const TPointF> points, const TBoxF& box);

// What a 1-pixel pen draws along a chain of pixel centres, as strokes one
// pixel wide with flat ends: the pen's dashes, and the gaps between them
// (for an opaque background). As on the raster, each segment covers the
// pixels from its start up to but not including its end, a step being one
// pixel along the major axis; the dash pattern runs on from segment to
// segment. Pieces outside the box are left out.
struct TThinStrokes {
  std::vector<TPolylineF> Dashes;
  std::vector<TPolylineF> Gaps;
};
void ThinStrokes(std::span<const TPointF> centres, bool closed, const raster::Stroke& stroke,
                 const TBoxF& box, TThinStrokes& out);

// The centre line of a wide pen (round ends and joins) along a chain,
// without zero-length segments, cut to the box.
void WideStrokes(std::span<const TPointF> centres, bool closed, const TBoxF& box,
                 std::vector<TPolylineF>& out);

// Points along the ellipse (cx + rx cos t, cy + ry sin t) from t1 through
// `sweep` radians, for curves too large for the writer's own arcs: finely
// spaced (chords sagging less than a tenth of a pixel) where the curve
// passes near the box, coarse elsewhere.
std::vector<TPointF> CurvePoints(double cx, double cy, double rx, double ry, double t1,
                                 double sweep, const TBoxF& box);

// The on and off lengths, in pixels, of a 1-pixel pen's dash pattern,
// starting with a dash (for curves, where the device dashes the path).
std::vector<double> DashLengths(const raster::Stroke& stroke);

// Runs of pixel offsets (a mark glyph): offsets in one row from DX to
// DX + Length - 1.
struct TPixelRun {
  int32_t DX = 0, DY = 0, Length = 0;
};
std::vector<TPixelRun> PixelRuns(std::span<const TPoint> offsets);

}  // namespace zelk::vector
