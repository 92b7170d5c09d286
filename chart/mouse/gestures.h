// The chart's drags as gestures.
//
// A press of the left button opens one gesture, chosen by the chart's
// MouseAction at that moment (a drag whose press chose nothing opens one at
// its first held move); later moves step that gesture, whatever MouseAction
// has become since, and the release (or a move without the left button) ends
// it. Each gesture keeps what its drag needs in its own struct.
//
// Everything here is pure: StepGesture tells what one move of the running
// gesture asks of the chart, and TChartMouse (chart/mouse/mouse.cpp) carries
// it out through its port, with the formulas of chart/mouse/mouse_modes.h.
//
// The scales beside the chart area take part in every gesture: once a
// gesture holds a drag start, each of its moves drags the scales under the
// mouse, and a gesture without one takes its start from a move that lands on
// a scale. So a drag begun on a scale under a pan action pans the chart area
// on that same move (from a start just recorded there), and a pan that
// reaches a scale band changes that scale too.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "base/enums.h"
#include "chart/mouse/mouse_modes.h"
#include "platform/geometry.h"

namespace zelk {

inline constexpr int32_t kMouseLayers = 16;

// Where a chart drag began: the position of the move that recorded it (not
// the press) and every layer's ranges then (the scale control's TDragStart
// is one axis of it). Every move computes from these, so
// rounding does not pile up over a long drag.
struct TChartDragStart {
  TPoint At;
  std::array<TAxisRanges, kMouseLayers> Saved{};
  // A move of the drag changed ranges: its end is one entry of the zoom
  // history.
  bool RangesChanged = false;
};

// No drag: the left button is up, or held under an action that drags
// nothing away from the scales.
struct TIdleGesture {};

// A drag begun on a scale under an action that drags nothing itself: only
// the scales under the mouse follow.
struct TScaleDragGesture {
  TChartDragStart Start;
};

// maPan, maPanHoriz, maPanVert or maPanGrid. Its first move only records the
// start, unless a scale gave it one on that move.
struct TPanGesture {
  std::optional<TChartDragStart> Start;
  TMouseActMode Mode = maPan;
};

struct TZoomDragGesture {
  std::optional<TChartDragStart> Start;
};

// maDragCrossH. The crosshair (1..4) is picked by the first move in the chart
// area that OnBeforeCrossHairMove allows; until then CrossHair is 0 and a
// refused pick is asked again on the next move. A picked crosshair always
// has a start.
struct TCrossHairGesture {
  std::optional<TChartDragStart> Start;
  int32_t CrossHair = 0;
};

// maDragLabel. The label (1..50) is picked on the opening move, wherever it
// lies; Label is 0 only until then.
struct TLabelGesture {
  std::optional<TChartDragStart> Start;
  int32_t Label = 0;
};

// maDrawMTrace: one stroke of the free-hand trace. It holds a start only
// once the stroke ran onto a scale, which then follows as in any drag.
struct TTraceGesture {
  std::optional<TChartDragStart> Start;
};

using TGesture = std::variant<TIdleGesture, TScaleDragGesture, TPanGesture, TZoomDragGesture,
                              TCrossHairGesture, TLabelGesture, TTraceGesture>;

// The gesture a press of the left button (or the first held move) opens under
// `action`; actions without a drag of their own stay idle.
TGesture OpenGesture(TMouseActMode action);

// The drag start the gesture holds, or nullptr. Holding one is what the
// chart reports as DragActive.
const TChartDragStart* DragStartOf(const TGesture& g);
TChartDragStart* DragStartOf(TGesture& g);

// Gives a gesture without a start the one just recorded: an idle gesture
// becomes a scale drag. A start already held stays.
void AdoptDragStart(TGesture& g, const TChartDragStart& start);

// --- What one move with the left button held asks -------------------------------

struct TNoStep {};
// The opening move of a pan or zoom drag records where it began, nothing
// more.
struct TRecordStartStep {};
// Every mouse-active layer from the start's saved ranges to the mouse: a pan
// by Mode (maPan, maPanHoriz, maPanVert, maPanGrid) or maZoomDrag.
struct TDragRangesStep {
  TChartDragStart From;
  TMouseActMode Mode = maPan;
  TPoint To;
};
// Pick the crosshair nearest to At and ask OnBeforeCrossHairMove.
struct TPickCrossHairStep {
  TPoint At;
};
struct TMoveCrossHairStep {
  int32_t CrossHair = 1;
  TPoint To;
};
// Pick the label nearest to At; the start is recorded if none is held.
struct TPickLabelStep {
  TPoint At;
};
struct TMoveLabelStep {
  int32_t Label = 1;
  TPoint To;
};
// Append At to the trace (clamped to the chart area) and draw the segment.
struct TTraceStep {
  TPoint At;
};

using TGestureStep = std::variant<TNoStep, TRecordStartStep, TDragRangesStep, TPickCrossHairStep,
                                  TMoveCrossHairStep, TPickLabelStep, TMoveLabelStep, TTraceStep>;

// The gesture's own step at (x, y); the scales' part comes before it.
// `inArea`: (x, y) passes the chart-area test and the area has extent. A pan,
// zoom drag or crosshair drag outside it waits; labels are not limited to
// it.
TGestureStep StepGesture(const TGesture& g, TPoint at, bool inArea);

// Records that the running gesture changed ranges (nothing without a
// start).
void NoteRangesChanged(TGesture& g);

// A release, or a move without the left button, ends the gesture: it goes
// back to idle. RangesChanged: the drag changed ranges, so it is one entry of
// the zoom history.
struct TGestureEnd {
  bool RangesChanged = false;
};
TGestureEnd EndGesture(TGesture& g);

// Lambdas as one visitor for std::visit.
template <class... F>
struct TOverloaded : F... {
  using F::operator()...;
};
// Spelled out: clang deduces no template arguments of an aggregate.
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

}  // namespace zelk
