// What the chart's mouse actions compute, apart from the chart itself.
//
// The chart's mouse handlers (chart/mouse/mouse.cpp) read ranges from the layers,
// call these functions and apply what they return. Everything here works on
// plain numbers: the arithmetic of pan, zoom drag, grid pan and wheel zoom,
// the feedback figures (zoom window, selection, rubber band, box pick) as
// state transitions that name the XOR figures to erase and draw, and the
// crosshair and label picks. Keeping them pure lets tests check every
// formula with a table and keeps the handlers short.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/enums.h"
#include "chart/model/chart_enums.h"
#include "chart/model/geometry.h"
#include "chart/model/layer_ranges.h"
#include "platform/geometry.h"
#include "platform/model/events.h"

namespace zelk {


// One layer's ranges, as read from its two settings objects, and whether
// its axes are logarithmic.
struct TAxisRanges : TLayerRanges {
  bool XLog = false, YLog = false;
};

struct TPanGrid {
  double Dx = 1.0, Dy = 1.0;
  double OffsX = 0, OffsY = 0;
};

// Int(v / D) * D + O, the fraction dropped towards zero; D <= 0: v.
double SnapToGrid(double v, double D, double O);

// The new ranges of one layer for a pan (maPan, maPanHoriz, maPanVert,
// maPanGrid) from drag start (sx, sy) to (x, y). `saved` holds the ranges at
// the drag start, `current` those now. Nothing (std::nullopt) when the layer
// is to stay as it is (a grid pan over a logarithmic axis) or when the
// result would not be finite.
std::optional<TLayerRanges> PanRanges(TMouseActMode action, const TChartGeometry& frame, int32_t sx,
                                    int32_t sy, int32_t x, int32_t y, const TAxisRanges& saved,
                                    const TAxisRanges& current, const TPanGrid& grid);

// The zoom drag: scales the saved ranges about their centres, narrowing x
// as the mouse moves right and widening y as it moves down; with
// `isometric` y follows x.
std::optional<TLayerRanges> ZoomDragRanges(const TChartGeometry& frame, int32_t sx, int32_t sy,
                                         int32_t x, int32_t y, const TAxisRanges& saved,
                                         bool isometric);

// One axis scaled by `factor` about the world value `at`, which keeps its
// pixel: linear in value, or in log space on a logarithmic axis. Nothing
// when the result is not finite or (logarithmic) not positive.
std::optional<std::pair<double, double>> ZoomAxisAbout(double low, double high, double at,
                                                       double factor, bool logarithmic);

// One axis moved by `fraction` of its span (of the span of its logarithms on
// a logarithmic axis), towards High for a positive fraction.
// Nothing when the result is not finite or (logarithmic) not positive.
std::optional<std::pair<double, double>> ShiftAxis(double low, double high, double fraction,
                                                   bool logarithmic);

// The value in the middle of an axis as drawn: halfway in value, or in log
// space on a logarithmic axis (NaN there for an end <= 0).
double AxisMiddle(double low, double high, bool logarithmic);

// The factor of a wheel turn: step^(-delta/120) (a notch away from the user
// narrows the ranges). A step <= 1 or not finite gives 1.
double WheelZoomFactor(double step, int32_t delta);

// --- Feedback figures ---------------------------------------------------------

// A figure drawn in XOR on the control's surface: drawing it twice removes it.
struct TXorFigure {
  bool Line = false;  // a line from A to B, else the rectangle with corners A and B
  TPoint A, B;
  bool operator==(const TXorFigure&) const = default;
};

// At most two figures change per step: the old one erased, the new drawn.
struct TXorCommands {
  std::array<TXorFigure, 2> Figures{};
  int Count = 0;
  void Add(const TXorFigure& f) { Figures[static_cast<size_t>(Count++)] = f; }
};

// Whether the action draws a figure (zoom window, selection, rubber band).
bool IsFigureAction(TMouseActMode action);

// The zoom window, selection rectangle or rubber band being drawn. The
// action is the one of the press: a MouseAction changed while the figure is
// up must still erase and end the figure it drew.
struct TFigureState {
  TZoomRectState State = zsNormal;
  TMouseActMode Action = maNone;
  TPoint RectStart, RectEnd;
  // True once something is on the surface (the first move draws).
  bool Drawn = false;

  TXorFigure Figure() const { return {Action == maRubberBand, RectStart, RectEnd}; }
};

// A left press in the chart area in a figure action starts a figure.
// Returns true if it did.
bool FigurePress(TFigureState& s, TMouseActMode action, TMouseButton button, int32_t x,
                 int32_t y, const TChartGeometry& frame);

// Moves the figure's corner to (x, y), limited to the chart area (a square
// for zoom windows of an isometric chart). Returns what to erase and draw.
TXorCommands FigureMove(TFigureState& s, int32_t x, int32_t y, const TChartGeometry& frame,
                        bool isometric);

enum class TFigureOutcome : uint8_t {
  None,       // no figure was being drawn
  Cancelled,  // right button: the figure is erased, nothing else
  Apply,      // left button, a figure with width and height: act on it
  Dropped,    // anything else: the figure ends without effect
};

// Any release ends a figure, whatever MouseAction is now. For Cancelled the
// commands erase the figure; Apply and Dropped leave it to the repaint.
TFigureOutcome FigureRelease(TFigureState& s, TMouseButton button, TXorCommands& commands);

// Orders a pair of world values like the axis runs (maZoomWindPos,
// maSelectRect): ascending for an upward range, descending for a downward.
void OrderLikeAxis(double& a, double& b, double rangeLow, double rangeHigh);

// The box pick: a rectangle the application asks the user to mark. It has
// its own moving corner, so it never disturbs a figure drawn at the same
// time.
struct TBoxPick {
  TBoxPickState State = msNormal;
  TPoint Start, Corner, End;
  bool Drawn = false;  // the rectangle is on the surface

  TXorFigure Figure() const { return {false, Start, Corner}; }
};

// Arming: from any state to msFirstCorner. Cancelling from msRectDraw
// returns the figure to erase.
void BoxArm(TBoxPick& b);
TXorCommands BoxCancel(TBoxPick& b);
void BoxPress(TBoxPick& b, TMouseButton button, int32_t x, int32_t y);
// (x, y) already limited to the chart area.
TXorCommands BoxMove(TBoxPick& b, int32_t x, int32_t y);
TXorCommands BoxRelease(TBoxPick& b, TMouseButton button, int32_t x, int32_t y);

// --- Picks ------------------------------------------------------------------------

// A crosshair as the pick sees it: its mode and pixel position.
struct TCrossHairSpot {
  TCrossHMode Mode = chOff;
  int32_t Px = 0, Py = 0;
};
// The crosshair (1-based) nearest to (x, y) across its lines; ties and an
// all-off set give the lowest number.
int32_t PickCrossHair(std::span<const TCrossHairSpot> spots, int32_t x, int32_t y);

// A text label as the pick sees it.
struct TLabelSpot {
  bool Eligible = false;  // Mode not tlOff and Visible
  int32_t Ax = 0, Ay = 0; // reference point
};
// The eligible label (1-based) nearest to (x, y); ties give the lowest
// number, none eligible gives 1.
int32_t PickLabel(std::span<const TLabelSpot> spots, int32_t x, int32_t y);

}  // namespace zelk
