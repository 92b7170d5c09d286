/*
 * Turns mouse events into range changes, figures, crosshair and label moves and trace strokes, all
 * carried out through a port. Press, Move and Release drive the drag gesture, the figure and the
 * box pick side by side. A held move first serves the scales under the pointer, then the step
 * StepGesture asks for. Range changes are batched under a paint hold, and user zooms are bracketed
 * by BeginAction and Record. Port calls may run handlers that reset the gesture, so it is looked
 * up again after them.
 */
#include "chart/mouse/mouse.h"

#include <cmath>
#include <exception>

#include "platform/numeric.h"
#include "scale/scale_drag.h"

namespace zelk {

namespace {

// Suppresses painting for its lifetime and restores the remembered state
// (restoring repaints once). Restore() is the normal way out; the
// destructor restores only when a handler threw, so the chart never stays
// unpainted.
class TPaintHold {
 public:
  // The former state is read before painting is switched off, so a hold inside another puts back
  // "suppressed" and only the outermost one lets the chart repaint.
  explicit TPaintHold(TMousePort& port) : port_(port), was_(port.PaintSuppressed()) {
    port_.SetPaintSuppressed(true);
  }
  ~TPaintHold() {
    if (held_) {
      try {
        port_.SetPaintSuppressed(was_);
      } catch (...) {  // already unwinding from a handler's exception
      }
    }
  }
  TPaintHold(const TPaintHold&) = delete;
  TPaintHold& operator=(const TPaintHold&) = delete;
  void Restore() {
    // Cleared before the port call: if the repaint throws, the destructor does not make the same
    // call a second time.
    held_ = false;
    port_.SetPaintSuppressed(was_);
  }

 private:
  TMousePort& port_;
  bool was_;
  bool held_ = true;
};

bool IsPanAction(TMouseActMode a) {
  return a == maPan || a == maPanHoriz || a == maPanVert || a == maPanGrid;
}

// The band of a scale beside the chart area; every limit exclusive. d is
// the band's depth for x scales (40 to start a drag, 50 to continue one).
bool InYScaleBand(const TChartGeometry& f, const TScaleBand& b, int32_t x) {
  // Widened to 64 bits so that adding a large scale offset cannot wrap. With Width 800,
  // MarginRight 60 and p 0, a far-side scale takes x from 741 to 789.
  const int64_t p = b.ScalePos;
  if (b.FarSide) return f.Width - f.MarginRight + p < x && x < f.Width - f.MarginRight + p + 50;
  return f.MarginLeft - p - 50 < x && x < f.MarginLeft - p;
}

bool InXScaleBand(const TChartGeometry& f, const TScaleBand& b, int32_t y, int32_t d) {
  const int64_t p = b.ScalePos;
  // With Height 600, MarginBottom 50 and p 0, d 40 takes y from 551 to 589 and d 50 up to 599, so
  // a running drag keeps its scale a little further out than one can start.
  if (b.FarSide) return f.Height - f.MarginBottom + p < y && y < f.Height - f.MarginBottom + p + d;
  return f.MarginTop - p - d < y && y < f.MarginTop - p;
}

bool AlongX(const TChartGeometry& f, int32_t x) { return f.MarginLeft < x && x < f.Width - f.MarginRight; }
bool AlongY(const TChartGeometry& f, int32_t y) { return f.MarginTop < y && y < f.Height - f.MarginBottom; }

}  // namespace

bool CursorForAction(TMouseActMode action, TCursor& cursor) {
  switch (action) {
    case maNone: cursor = crCross; return true;
    case maPan: case maPanHoriz: case maPanVert: case maPanGrid: cursor = 1; return true;
    case maZoomWind: cursor = 2; return true;
    case maZoomDrag: cursor = 3; return true;
    case maZoomWindPos: cursor = 4; return true;
    case maRubberBand: case maSelectRect: case maDragCrossH: case maDragLabel:
      cursor = crDefault;
      return true;
    default:
      return false;
  }
}

// Layers count from 1 and the flags from 0, so this switches layer 1 on.
TChartMouse::TChartMouse(TMousePort& port) : port_(port) { layerMouseActive_.set(0); }

bool TChartMouse::LayerMouseActive(int32_t layer) const {
  return layer >= 1 && layer <= kLayers && layerMouseActive_[static_cast<size_t>(layer - 1)];
}

void TChartMouse::SetLayerMouseActive(int32_t layer, bool value) {
  if (layer >= 1 && layer <= kLayers) layerMouseActive_[static_cast<size_t>(layer - 1)] = value;
}

void TChartMouse::Reset() {
  // Figures still on the surface go with the state that drew them, or the
  // next picture would be XORed with a ghost.
  port_.DrawXor(LiveFigures());
  gesture_ = TIdleGesture{};  // dropped: a reset is no user action to undo
  figure_ = TFigureState{};
  box_.State = msNormal;
  box_.Drawn = false;
  lastMouseX_ = lastMouseY_ = 0;
  dblClickPending_ = false;
}

void TChartMouse::CancelBoxPick() { port_.DrawXor(BoxCancel(box_)); }

TZoomState TChartMouse::Snapshot() const {
  TZoomState s{};
  for (int32_t i = 1; i <= kLayers; ++i) {
    // Only the limits are kept, not the logarithm flags that LayerRanges also gives, so an undo
    // does not bring those flags back.
    const TAxisRanges r = port_.LayerRanges(i);
    s[static_cast<size_t>(i - 1)] = {r.XLow, r.XHigh, r.YLow, r.YHigh};
  }
  return s;
}

// Also hands the state before the drag to the zoom history, so call it only when the start will be
// adopted.
TChartDragStart TChartMouse::RecordDragStart(int32_t x, int32_t y) {
  TChartDragStart start{.At = {x, y}};
  for (int32_t i = 1; i <= kLayers; ++i)
    start.Saved[static_cast<size_t>(i - 1)] = port_.LayerRanges(i);
  history_.BeginAction(Snapshot());
  return start;
}

// --- Scales beside the chart area ---------------------------------------------

int32_t TChartMouse::ScaleHit(int32_t x, int32_t y) const {
  // The answer packs layer and axis into one number: 3 is the y scale of layer 3, -3 its x scale,
  // 0 no scale. The y scales are asked first, and the lowest layer wins where bands overlap.
  const TChartGeometry f = port_.Frame();
  if (AlongY(f, y))
    for (int32_t i = 1; i <= kLayers; ++i) {
      const TScaleBand b = port_.ScaleAxis(i, false);
      if (b.Visible && InYScaleBand(f, b, x)) return i;
    }
  if (AlongX(f, x))
    for (int32_t i = 1; i <= kLayers; ++i) {
      const TScaleBand b = port_.ScaleAxis(i, true);
      if (b.Visible && InXScaleBand(f, b, y, 40)) return -i;
    }
  return 0;
}

void TChartMouse::ScaleDragStep(const TChartDragStart& start, int32_t x, int32_t y) {
  if (figure_.State == zsDrawWin) return;
  const TChartGeometry f = port_.Frame();
  const bool alongX = AlongX(f, x), alongY = AlongY(f, y);
  // In the corners, where two margins meet, neither holds and no scale can follow.
  if (!alongX && !alongY) return;
  std::optional<TPaintHold> hold;  // one repaint for all layers
  bool changed = false;
  for (int32_t i = 1; i <= kLayers; ++i) {
    const TAxisRanges& saved = start.Saved[static_cast<size_t>(i - 1)];
    const TScaleBand bx = port_.ScaleAxis(i, true);
    double lo = 0, hi = 0;
    // Each scale under the mouse can follow, not just the one ScaleHit names. The pixel across the
    // scale selects it; the pixel along it sets the range, worked out from the limits saved at the
    // start.
    if (bx.Action != maNone && alongX && InXScaleBand(f, bx, y, 50)) {
      const TAxisRanges cur = port_.LayerRanges(i);
      const TDragAxis axis = DragAxisOfControl(sctXB, f.Width, f.Height, f.MarginLeft, f.MarginRight, f.MarginTop, f.MarginBottom,
                                               cur.XLow, cur.XHigh, cur.XLog);
      if (ScaleDragRange(axis, {start.At.X, saved.XLow, saved.XHigh}, x, bx.Action, lo, hi)) {
        // Taken at the first real change only, so a move that alters nothing causes no repaint.
        if (!hold) hold.emplace(port_);
        port_.SetLayerRanges(i, {.XLow = lo, .XHigh = hi, .YLow = cur.YLow, .YHigh = cur.YHigh}, true, false);
        changed = true;
      }
    }
    const TScaleBand by = port_.ScaleAxis(i, false);
    if (by.Action != maNone && alongY && InYScaleBand(f, by, x)) {
      // Read after the x part, so the limits just set there for this layer are written back below
      // and not replaced by older ones.
      const TAxisRanges cur = port_.LayerRanges(i);
      const TDragAxis axis = DragAxisOfControl(sctYL, f.Width, f.Height, f.MarginLeft, f.MarginRight, f.MarginTop, f.MarginBottom,
                                               cur.YLow, cur.YHigh, cur.YLog);
      if (ScaleDragRange(axis, {start.At.Y, saved.YLow, saved.YHigh}, y, by.Action, lo, hi)) {
        if (!hold) hold.emplace(port_);
        port_.SetLayerRanges(i, {.XLow = cur.XLow, .XHigh = cur.XHigh, .YLow = lo, .YHigh = hi}, true, false);
        changed = true;
      }
    }
  }
  if (hold) hold->Restore();
  if (changed) {
    // Goes through gesture_ because the repaint above may have run a handler that reset it; then
    // there is no start to mark.
    NoteRangesChanged(gesture_);
    port_.FireZoomPan();
  }
}

void TChartMouse::ScaleToggle(int32_t x, int32_t y) {
  const int32_t r = ScaleHit(x, y);
  if (r == 0) {
    if (port_.Frame().Contains(x, y)) port_.DoubleClickInArea();
    return;
  }
  const bool horizontal = r < 0;
  const int32_t layer = horizontal ? -r : r;
  const TMouseActMode a = port_.ScaleAxis(layer, horizontal).Action;
  // Only pan and zoom swap; a scale with another action keeps it.
  if (a == maPan) port_.SetScaleAxisAction(layer, horizontal, maZoom);
  else if (a == maZoom) port_.SetScaleAxisAction(layer, horizontal, maPan);
}

// --- Button down / up, double click ------------------------------------------------

bool TChartMouse::SwallowPress(int32_t x, int32_t y) {
  if (!dblClickPending_) return false;
  // Cleared first, so a handler run by ScaleToggle that leads back here finds the double click
  // used up. Whichever of press and release comes first consumes it, but only the press toggles.
  dblClickPending_ = false;
  ScaleToggle(x, y);
  return true;
}

bool TChartMouse::SwallowRelease() {
  if (!dblClickPending_) return false;
  dblClickPending_ = false;
  return true;
}

void TChartMouse::Press(TMouseButton button, int32_t x, int32_t y) {
  const TMouseActMode action = port_.MouseSettings().Action;
  // The press chooses the drag (it moves nothing before the first move); a
  // drag still running goes on.
  if (button == mbLeft && std::holds_alternative<TIdleGesture>(gesture_)) gesture_ = OpenGesture(action);
  if (box_.State == msFirstCorner) BoxPress(box_, button, x, y);
  FigurePress(figure_, action, button, x, y, port_.Frame());
}

void TChartMouse::Release(TMouseButton button, int32_t x, int32_t y) {
  const TMouseSettings s = port_.MouseSettings();
  // Ended for any button, and before the calls below can run handlers, which then find no drag
  // active.
  const TGestureEnd drag = EndGesture(gesture_);
  if (box_.State == msRectDraw) port_.DrawXor(BoxRelease(box_, button, x, y));
  // A stroke ends at any release: the next press starts a new one.
  trace_.EndStroke();
  // Any release ends a figure, whatever MouseAction is by now.
  TXorCommands erase;
  switch (FigureRelease(figure_, button, erase)) {
    case TFigureOutcome::Cancelled: port_.DrawXor(erase); break;
    case TFigureOutcome::Apply: ApplyFigure(); break;
    default: break;
  }
  // A whole drag is one entry of the range history (pushed at the release
  // of a pan or zoom drag action, moved or not) and one step of zoom undo.
  if (IsPanAction(s.Action) || s.Action == maZoomDrag) port_.PushRangeHistory();
  // RangesChanged catches what the present action does not show: a scale dragged under maNone, or
  // a pan whose MouseAction was changed before the release.
  if (drag.RangesChanged || IsPanAction(s.Action) || s.Action == maZoomDrag)
    history_.Record(Snapshot());
}

void TChartMouse::ApplyFigure() {
  const TChartGeometry f = port_.Frame();
  if (!f.HasArea()) return;  // no pixel maps to a world point
  const TMouseActMode action = figure_.Action;
  const bool zoom = action == maZoomWind || action == maZoomWindPos;
  if (zoom) history_.BeginAction(Snapshot());
  TPaintHold hold(port_);
  for (int32_t i = 1; i <= kLayers; ++i) {
    if (!LayerMouseActive(i)) continue;
    double x1, y1, x2, y2;
    port_.PixelToWorld(i, figure_.RectStart.X, figure_.RectStart.Y, x1, y1);
    port_.PixelToWorld(i, figure_.RectEnd.X, figure_.RectEnd.Y, x2, y2);
    // A corner may have no finite world value on this layer; skipping the layer keeps its ranges
    // and fires no figure event for it.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
      continue;
    // maZoomWind and maRubberBand keep the corners as drawn: with RectStart at world x 8 and
    // RectEnd at 3, maZoomWind sets XLow 8 and XHigh 3, which turns an ascending axis round.
    if (action == maZoomWindPos || action == maSelectRect) {
      const TAxisRanges cur = port_.LayerRanges(i);
      OrderLikeAxis(x1, x2, cur.XLow, cur.XHigh);
      OrderLikeAxis(y1, y2, cur.YLow, cur.YHigh);
    }
    if (action == maRubberBand) port_.FireRubberBand(i, x1, y1, x2, y2);
    else if (action == maSelectRect) port_.FireSelectRect(i, x1, y1, x2, y2);
    else
      port_.SetLayerRanges(i, {.XLow = x1, .XHigh = x2, .YLow = y1, .YHigh = y2}, false, /*pushHistory=*/true);
  }
  // Fired while painting is still held, so changes a handler makes show up in the one repaint that
  // follows. It comes after rubber bands and selections too.
  port_.FireZoomPan();
  hold.Restore();
  if (zoom) history_.Record(Snapshot());
}

// --- Move ---------------------------------------------------------------------------------

void TChartMouse::Move(TShiftState shift, int32_t x, int32_t y) {
  const TMouseSettings s = port_.MouseSettings();
  const TChartGeometry f = port_.Frame();
  // The box and the figure may replace x and y below; the move event at the end still needs the
  // real pointer position.
  const int32_t rawX = x, rawY = y;

  if (box_.State == msRectDraw) {
    const TPoint c = f.Clamp(x, y);
    x = c.X;
    y = c.Y;
    port_.DrawXor(BoxMove(box_, x, y));
  }

  if (shift.Contains(ssLeft)) {
    DragMove(s, x, y);
  } else if (EndGesture(gesture_).RangesChanged) {
    // A drag whose button went up unseen (released outside the window) is
    // still one entry of the zoom history.
    history_.Record(Snapshot());
  }
  if (figure_.State == zsDrawWin) {
    port_.DrawXor(FigureMove(figure_, x, y, f, s.Isometric));
    // From here on the world position kept is that of the figure's moving corner, not the
    // pointer's.
    x = figure_.RectEnd.X;
    y = figure_.RectEnd.Y;
  }

  // Position and cursor. A chart area without extent has no world position.
  const bool usable = f.HasArea();
  if (usable && f.Contains(x, y))
    port_.PixelToWorld(s.ActiveLayer, x, y, mouseWorldX_, mouseWorldY_);
  TCursor cursor = crDefault;
  if (f.Contains(x, y) && !s.CursorFixed && CursorForAction(s.Action, cursor)) {
    port_.SetScreenCursor(cursor);
    // Remembers for Leave that a special cursor is showing; with the default one there is nothing
    // to put back.
    cursorSet_ = cursor != crDefault;
  } else if (!f.Contains(x, y) || s.CursorFixed) {
    port_.SetScreenCursor(crDefault);
    cursorSet_ = false;
  }

  double wx = mouseWorldX_, wy = mouseWorldY_;
  const bool inChart = usable && f.Contains(rawX, rawY);
  // The event gets the world point of the raw pointer, even outside the area; without extent it
  // repeats the last known position.
  if (usable) port_.PixelToWorld(s.ActiveLayer, rawX, rawY, wx, wy);
  port_.FireMouseMoveInChart(inChart, shift, wx, wy);
}

void TChartMouse::Leave() {
  if (!cursorSet_) return;
  cursorSet_ = false;
  port_.SetScreenCursor(crDefault);
}

void TChartMouse::DragMove(const TMouseSettings& s, int32_t x, int32_t y) {
  if (std::holds_alternative<TIdleGesture>(gesture_)) gesture_ = OpenGesture(s.Action);
  // The scales come first. A copy of the start: the repaints of the step may
  // run handlers that reset the chart, and with it the gesture.
  if (const TChartDragStart* start = DragStartOf(gesture_)) {
    const TChartDragStart from = *start;
    ScaleDragStep(from, x, y);
  } else if (ScaleHit(x, y) != 0) {
    // Only the start is taken here; the scale itself begins to follow on the next move.
    AdoptDragStart(gesture_, RecordDragStart(x, y));
  }
  // Read again: the scales' repaint may have run handlers that move margins.
  const TChartGeometry f = port_.Frame();
  const TPoint at{x, y};
  // StepGesture looks at gesture_ only now, so it sees a start adopted just above, and a pan goes
  // on without a recording step. The step owns copies of what it needs and stays valid if a
  // handler resets the gesture meanwhile.
  std::visit(TOverloaded{
                 [](const TNoStep&) {},
                 [&](const TRecordStartStep&) { AdoptDragStart(gesture_, RecordDragStart(x, y)); },
                 [&](const TDragRangesStep& step) { DragRangesStep(s, f, step); },
                 [&](const TPickCrossHairStep& step) { PickCrossHairAt(step.At); },
                 [&](const TMoveCrossHairStep& step) { MoveCrossHairTo(step); },
                 [&](const TPickLabelStep& step) { PickLabelAt(step.At); },
                 [&](const TMoveLabelStep& step) { MoveLabelTo(step); },
                 [&](const TTraceStep& step) { TraceStep(s, f, step.At); },
             },
             StepGesture(gesture_, at, f.Contains(x, y) && f.HasArea()));
}

void TChartMouse::DragRangesStep(const TMouseSettings& s, const TChartGeometry& f,
                                 const TDragRangesStep& step) {
  const TPoint from = step.From.At, to = step.To;
  TPaintHold hold(port_);
  for (int32_t i = 1; i <= kLayers; ++i) {
    if (!LayerMouseActive(i)) continue;
    const TAxisRanges& saved = step.From.Saved[static_cast<size_t>(i - 1)];
    const std::optional<TLayerRanges> r =
        step.Mode == maZoomDrag ? ZoomDragRanges(f, from.X, from.Y, to.X, to.Y, saved, s.Isometric)
                                : PanRanges(step.Mode, f, from.X, from.Y, to.X, to.Y, saved,
                                            port_.LayerRanges(i), s.PanGrid);
    if (r) port_.SetLayerRanges(i, *r, true, false);
  }
  hold.Restore();
  // Marked even if no layer moved, since Record later drops a state equal to the last entry.
  NoteRangesChanged(gesture_);
  port_.FireZoomPan();
}

void TChartMouse::PickCrossHairAt(TPoint at) {
  std::array<TCrossHairSpot, 4> spots;
  for (int32_t n = 1; n <= 4; ++n) spots[static_cast<size_t>(n - 1)] = port_.CrossHair(n);
  const int32_t picked = PickCrossHair(spots, at.X, at.Y);
  const TCrossHairSpot& c = spots[static_cast<size_t>(picked - 1)];
  // A crosshair far outside the area sits at a saturated pixel: its offset
  // saturates as well instead of wrapping round.
  const int32_t dx = SaturateToInt32(static_cast<Extended>(at.X) - c.Px);
  // With at.Y 10 and Py at -2147483648 the difference is 2147483658, beyond int32_t, so it is
  // formed in Extended before being narrowed.
  const int32_t dy = SaturateToInt32(static_cast<Extended>(at.Y) - c.Py);
  if (!port_.FireBeforeCrossHairMove(picked, dx, dy)) return;  // asked again on the next move
  // The handler may have ended the drag (a reset): then nothing is picked.
  auto* g = std::get_if<TCrossHairGesture>(&gesture_);
  if (!g) return;
  // A start is already there if the drag crossed a scale first; a new one would shift the origin
  // that scale is dragged from.
  if (!g->Start) g->Start = RecordDragStart(at.X, at.Y);
  g->CrossHair = picked;
}

void TChartMouse::MoveCrossHairTo(const TMoveCrossHairStep& step) {
  const int32_t n = step.CrossHair;
  double wx, wy;
  // A crosshair belongs to a layer of its own, so the pixel is converted there and not in the
  // active layer.
  port_.PixelToWorld(port_.CrossHairLayer(n), step.To.X, step.To.Y, wx, wy);
  port_.MoveCrossHair(n, wx, wy);
  port_.RepaintNow();
  port_.FireCrossHairMove(n);
}

void TChartMouse::PickLabelAt(TPoint at) {
  auto* g = std::get_if<TLabelGesture>(&gesture_);
  if (!g) return;
  // Label moves do not use the saved ranges, but the start makes the drag count as active and lets
  // scales follow when the mouse reaches them.
  if (!g->Start) g->Start = RecordDragStart(at.X, at.Y);
  std::array<TLabelSpot, 50> spots;
  for (int32_t n = 1; n <= 50; ++n) spots[static_cast<size_t>(n - 1)] = port_.Label(n);
  g->Label = PickLabel(spots, at.X, at.Y);
}

void TChartMouse::MoveLabelTo(const TMoveLabelStep& step) {
  const int32_t n = step.Label;
  const int32_t x = step.To.X, y = step.To.Y;
  const TLabelPlace place = port_.LabelPlace(n);
  // The pixel position is the default and each axis is replaced on its own: at pixel (120, 80) a
  // tlamXOnly label gets a world x and keeps y 80.
  double wx = x, wy = y;
  const bool needsWorld = place.Attach != tlamNone;
  if (needsWorld) {
    if (!port_.Frame().HasArea()) return;
    port_.PixelToWorld(place.Layer, x, y, wx, wy);
  }
  const bool worldX = place.Attach == tlamXOnly || place.Attach == tlamBoth;
  const bool worldY = place.Attach == tlamYOnly || place.Attach == tlamBoth;
  port_.MoveLabel(n, worldX ? wx : x, worldY ? wy : y);
  port_.RepaintNow();
  port_.FireTextLabelMove(n);
}

void TChartMouse::TraceStep(const TMouseSettings& s, const TChartGeometry& f, TPoint at) {
  if (figure_.State != zsNormal) return;
  if (!f.HasArea() || trace_.Full()) return;
  const TPoint p = f.Clamp(at.X, at.Y);
  double wx, wy;
  port_.PixelToWorld(s.ActiveLayer, p.X, p.Y, wx, wy);
  trace_.Append(wx, wy, s.TraceColor, s.TraceInvert);
  // The first point of a stroke has nothing to join; Release ends the stroke, so the next press
  // draws no line from the old end.
  if (!trace_.LastJoinsPrevious()) return;
  // The new point sits at Count() - 1, its predecessor one before. That one is converted back
  // through the present ranges, since they may have changed after it was stored.
  const TMouseTracePoint& prev = trace_.Point(trace_.Count() - 2);
  port_.DrawTraceSegment(port_.WorldToPixel(s.ActiveLayer, prev.X, prev.Y), p, s.TraceColor,
                         s.TraceInvert);
}

// --- Wheel, history, live figures ------------------------------------------------------------

bool TChartMouse::Wheel(int32_t delta, int32_t x, int32_t y) {
  const TMouseSettings s = port_.MouseSettings();
  // Each early return comes before BeginAction, so a turn that does nothing leaves no entry.
  if (!s.WheelZoom || delta == 0) return false;
  const TChartGeometry f = port_.Frame();
  if (!f.HasArea()) return false;
  const double factor = WheelZoomFactor(s.WheelZoomStep, delta);
  if (factor == 1.0) return false;
  // Over a scale only that axis zooms; in the chart area every active layer.
  const int32_t hit = ScaleHit(x, y);
  if (hit == 0 && !f.Contains(x, y)) return false;
  history_.BeginAction(Snapshot());
  TPaintHold hold(port_);
  for (int32_t i = 1; i <= kLayers; ++i) {
    // Layers start at 1, so with hit 0 both flags are false and both axes zoom. With hit -2 only
    // layer 2 passes, with onlyX set, and its y axis is left out.
    const bool onlyX = hit == -i, onlyY = hit == i;
    if (hit != 0 ? !(onlyX || onlyY) : !LayerMouseActive(i)) continue;
    const TAxisRanges cur = port_.LayerRanges(i);
    double wx, wy;
    port_.PixelToWorld(i, x, y, wx, wy);
    // Starts from the present limits, so an axis that is not zoomed, or for which ZoomAxisAbout
    // returns nothing, keeps its own.
    TLayerRanges r = cur;
    if (!onlyY)
      if (auto nx = ZoomAxisAbout(cur.XLow, cur.XHigh, wx, factor, cur.XLog)) {
        r.XLow = nx->first;
        r.XHigh = nx->second;
      }
    if (!onlyX)
      if (auto ny = ZoomAxisAbout(cur.YLow, cur.YHigh, wy, factor, cur.YLog)) {
        r.YLow = ny->first;
        r.YHigh = ny->second;
      }
    port_.SetLayerRanges(i, r, true, false);
  }
  hold.Restore();
  // Recorded before FireZoomPan: ranges a handler then sets count as set by code, and the next
  // undo takes those back first.
  history_.Record(Snapshot());
  port_.FireZoomPan();
  return true;
}

void TChartMouse::Restore(const TZoomState& snapshot) {
  TPaintHold hold(port_);
  // Writes each layer, even one the mouse does not move, since an entry holds them all; nothing is
  // pushed to the range history.
  for (int32_t i = 1; i <= kLayers; ++i) {
    port_.SetLayerRanges(i, snapshot[static_cast<size_t>(i - 1)], false, false);
  }
  hold.Restore();
  port_.FireZoomPan();
}

bool TChartMouse::UndoZoom() {
  const TZoomState now = Snapshot();
  const std::optional<TZoomState> s = history_.Undo(now);
  if (!s) return false;
  Restore(*s);
  // Success is judged by the ranges the chart ends up with, not by having found an entry, as the
  // two can differ.
  return !(Snapshot() == now);
}

bool TChartMouse::RedoZoom() {
  const TZoomState now = Snapshot();
  // Redo is given no current state: ranges set by code since the last entry are replaced without
  // being recorded.
  const std::optional<TZoomState> s = history_.Redo();
  if (!s) return false;
  Restore(*s);
  return !(Snapshot() == now);
}

bool TChartMouse::CanUndoZoom() const { return history_.CanUndo(Snapshot()); }

TXorCommands TChartMouse::LiveFigures() const {
  TXorCommands live;
  // XORing a figure that is not on the surface would paint it, so Drawn must hold as well as the
  // state.
  if (figure_.State == zsDrawWin && figure_.Drawn) live.Add(figure_.Figure());
  if (box_.State == msRectDraw && box_.Drawn) live.Add(box_.Figure());
  return live;
}

// A second XOR erases, so this is for a surface that has just lost the figures; with them still
// there it would remove them.
void TChartMouse::RedrawLiveFigures() { port_.DrawXor(LiveFigures()); }

void TChartMouse::CopyHistoryFrom(const TChartMouse& source) {
  // Takes over the undo steps only; a gesture or figure in progress here goes on.
  if (&source != this) history_ = source.history_;
}

}  // namespace zelk
