/*
 * Decides what a drag does without carrying any of it out: the functions read or change only the
 * gesture they are given. A gesture goes from idle to the kind its action selects, may gain a
 * start, answers each held move with one step, and falls back to idle at its end. Holding a start
 * tells a pan or zoom drag to move and no longer to record; crosshair and label drags go by their
 * picked number instead.
 */
#include "chart/mouse/gestures.h"

namespace zelk {

TGesture OpenGesture(TMouseActMode action) {
  switch (action) {
    case maPan:
    case maPanHoriz:
    case maPanVert:
    case maPanGrid: return TPanGesture{.Start = std::nullopt, .Mode = action};
    case maZoomDrag: return TZoomDragGesture{};
    case maDragCrossH: return TCrossHairGesture{};
    case maDragLabel: return TLabelGesture{};
    case maDrawMTrace: return TTraceGesture{};
    default: return TIdleGesture{};
  }
}

TChartDragStart* DragStartOf(TGesture& g) {
  return std::visit(
      TOverloaded{
          [](TIdleGesture&) -> TChartDragStart* { return nullptr; },
          [](TScaleDragGesture& s) -> TChartDragStart* { return &s.Start; },
          [](auto& other) -> TChartDragStart* { return other.Start ? &*other.Start : nullptr; },
      },
      g);
}

const TChartDragStart* DragStartOf(const TGesture& g) {
  // The cast only lets both overloads share one visitor, which reads the gesture and changes
  // nothing; the return type makes the result const again.
  return DragStartOf(const_cast<TGesture&>(g));
}

void AdoptDragStart(TGesture& g, const TChartDragStart& start) {
  std::visit(TOverloaded{
                 [&](TIdleGesture&) { g = TScaleDragGesture{start}; },
                 [](TScaleDragGesture&) {},
                 [&](auto& other) {
                   if (!other.Start) other.Start = start;
                 },
             },
             g);
}

TGestureStep StepGesture(const TGesture& g, TPoint at, bool inArea) {
  return std::visit(TOverloaded{
                        [](const TIdleGesture&) -> TGestureStep { return TNoStep{}; },
                        [](const TScaleDragGesture&) -> TGestureStep { return TNoStep{}; },
                        [&](const TPanGesture& p) -> TGestureStep {
                          // The start is asked for before the area, so the first move of a pan
                          // records its origin even when it lies outside.
                          if (!p.Start) return TRecordStartStep{};
                          if (!inArea) return TNoStep{};
                          return TDragRangesStep{*p.Start, p.Mode, at};
                        },
                        [&](const TZoomDragGesture& z) -> TGestureStep {
                          if (!z.Start) return TRecordStartStep{};
                          if (!inArea) return TNoStep{};
                          return TDragRangesStep{*z.Start, maZoomDrag, at};
                        },
                        [&](const TCrossHairGesture& c) -> TGestureStep {
                          if (!inArea) return TNoStep{};
                          if (c.CrossHair == 0) return TPickCrossHairStep{at};
                          return TMoveCrossHairStep{c.CrossHair, at};
                        },
                        [&](const TLabelGesture& l) -> TGestureStep {
                          if (l.Label == 0) return TPickLabelStep{at};
                          return TMoveLabelStep{l.Label, at};
                        },
                        [&](const TTraceGesture&) -> TGestureStep { return TTraceStep{at}; },
                    },
                    g);
}

void NoteRangesChanged(TGesture& g) {
  if (TChartDragStart* start = DragStartOf(g)) start->RangesChanged = true;
}

TGestureEnd EndGesture(TGesture& g) {
  const TChartDragStart* start = DragStartOf(g);
  // Must be read before the reset below, which destroys the start that the pointer refers to.
  const TGestureEnd end{.RangesChanged = start && start->RangesChanged};
  g = TIdleGesture{};
  return end;
}

}  // namespace zelk
