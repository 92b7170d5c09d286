/*
 * Joins a chart and its mouse logic in both directions. The port's methods turn requests from
 * TChartMouse into calls on the chart, converting positions through the layer concerned. The
 * chart's own mouse handlers go the other way: they offer each event to the base class, the legend
 * and TChartMouse in an order that differs from event to event and decides who may take it.
 * TChartInternals creates both sides together, and CreateInternals must have run before a handler
 * or accessor is used, because they dereference the internals unchecked.
 */
#include "chart/mouse/mouse_port.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "chart/mouse/xor_feedback.h"
#include "platform/numeric.h"

namespace zelk {

TMouseSettings TIxgraphMousePort::MouseSettings() const {
  // A snapshot by value: a setting changed afterwards shows only in the next call's result.
  TMouseSettings s;
  s.Action = c_.MouseAction();
  s.CursorFixed = c_.MouseCursorFixed();
  s.PanGrid = {c_.PanGridDx(), c_.PanGridDy(), c_.PanGridOffsX(), c_.PanGridOffsY()};
  s.Isometric = c_.Isometric();
  s.ActiveLayer = c_.ActiveLayer();
  s.WheelZoom = c_.WheelZoom();
  s.WheelZoomStep = c_.WheelZoomStep();
  s.TraceColor = c_.MouseTraceColor();
  s.TraceInvert = c_.MouseTraceInvert();
  return s;
}

TChartGeometry TIxgraphMousePort::Frame() const {
  return c_.Geometry();
}

TAxisRanges TIxgraphMousePort::LayerRanges(int32_t layer) const {
  const TScaleProps& x = c_.ScalePropsX(layer);
  const TScaleProps& y = c_.ScalePropsY(layer);
  return {c_.LayerRanges(layer), x.Logarithmic(), y.Logarithmic()};
}

void TIxgraphMousePort::SetLayerRanges(int32_t layer, const TLayerRanges& r, bool applyLimits,
                                       bool pushHistory) {
  // SetJointRange takes both low ends before the high ones, and pushHistory before applyLimits,
  // the reverse of this method's own order. Both flags are bool, so a swap would compile without
  // complaint.
  c_.SetJointRange(layer, r.XLow, r.YLow, r.XHigh, r.YHigh, pushHistory, applyLimits);
}

void TIxgraphMousePort::PushRangeHistory() { c_.PushRangeHistory(); }

void TIxgraphMousePort::PixelToWorld(int32_t layer, int32_t x, int32_t y, double& wx,
                                     double& wy) const {
  c_.PixelToWorld(layer, x, y, wx, wy);
}

TPoint TIxgraphMousePort::WorldToPixel(int32_t layer, double wx, double wy) const {
  TPoint p;
  c_.WorldToPixel(layer, wx, wy, p.X, p.Y);
  return p;
}

TScaleBand TIxgraphMousePort::ScaleAxis(int32_t layer, bool horizontal) const {
  // The third value names the side the scale lies on, and its meaning depends on the axis: true is
  // the bottom for a horizontal scale and the right for a vertical one.
  if (horizontal) {
    const TScalePropsHoriz& p = c_.ScalePropsX(layer);
    return {p.Visible(), p.ScalePos(), p.ScaleLocation() == slBottom, p.MouseAction()};
  }
  const TScalePropsVert& p = c_.ScalePropsY(layer);
  return {p.Visible(), p.ScalePos(), p.ScaleLocation() == slRight, p.MouseAction()};
}

void TIxgraphMousePort::SetScaleAxisAction(int32_t layer, bool horizontal, TMouseActMode action) {
  // The two properties have different types, so both are cast to their common base to let the
  // conditional yield one reference.
  TScaleProps& p = horizontal ? static_cast<TScaleProps&>(c_.ScalePropsX(layer))
                              : static_cast<TScaleProps&>(c_.ScalePropsY(layer));
  p.SetMouseActionQuietly(action);
}

TCrossHairSpot TIxgraphMousePort::CrossHair(int32_t n) const {
  const TCrossHair& h = c_.CrossHair(n);
  TCrossHairSpot s;
  s.Mode = h.Mode();
  // Converted with the layer the crosshair belongs to, which need not be the active one.
  c_.WorldToPixel(h.Layer(), h.PosX(), h.PosY(), s.Px, s.Py);
  return s;
}

int32_t TIxgraphMousePort::CrossHairLayer(int32_t n) const { return c_.CrossHair(n).Layer(); }

void TIxgraphMousePort::MoveCrossHair(int32_t n, double wx, double wy) {
  // Both setters notify; the chart repaints once afterwards.
  TCustomIxgraph::TQuietPaint quiet(c_);
  c_.CrossHair(n).SetPosX(wx);
  c_.CrossHair(n).SetPosY(wy);
}

TLabelSpot TIxgraphMousePort::Label(int32_t n) const {
  const TTextLabel& l = c_.TextLabel(n);
  TLabelSpot s;
  // A label that is switched off or invisible is reported as not eligible, but its anchor is still
  // worked out.
  s.Eligible = l.Mode() != tlOff && l.Visible();
  int32_t wx = 0, wy = 0;
  // Both coordinates are converted even if only one is attached, and the other result is ignored.
  // With tlamXOnly, PosX 3.0 and PosY 40.4, Ax is the pixel of world X 3.0, while Ay is 40, the
  // rounded PosY. Unattached positions beyond the 32-bit range are held at its ends.
  if (l.AttachToData() != tlamNone) c_.WorldToPixel(l.Layer(), l.PosX(), l.PosY(), wx, wy);
  const bool worldX = l.AttachToData() == tlamXOnly || l.AttachToData() == tlamBoth;
  const bool worldY = l.AttachToData() == tlamYOnly || l.AttachToData() == tlamBoth;
  s.Ax = worldX ? wx : SaturateToInt32(RoundX(l.PosX()));
  s.Ay = worldY ? wy : SaturateToInt32(RoundX(l.PosY()));
  return s;
}

TLabelPlace TIxgraphMousePort::LabelPlace(int32_t n) const {
  const TTextLabel& l = c_.TextLabel(n);
  return {l.AttachToData(), l.Layer()};
}

void TIxgraphMousePort::MoveLabel(int32_t n, double x, double y) {
  // Covers both setters, as in MoveCrossHair, so that the label is not painted with its new X and
  // old Y.
  TCustomIxgraph::TQuietPaint quiet(c_);
  c_.TextLabel(n).SetPosX(x);
  c_.TextLabel(n).SetPosY(y);
}

bool TIxgraphMousePort::PaintSuppressed() const { return c_.PaintSuppressed(); }
void TIxgraphMousePort::SetPaintSuppressed(bool value) { c_.SetPaintSuppressed(value); }
void TIxgraphMousePort::RepaintNow() { c_.Repaint(); }

void TIxgraphMousePort::DrawXor(const TXorCommands& figures) {
  if (figures.Count > 0) DrawXorFigures(c_.Canvas(), figures);
}

void TIxgraphMousePort::DrawTraceSegment(TPoint from, TPoint to, TColor color, bool invert) {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function taking a canvas.
  zelk::DrawTraceSegment(c_.Canvas(), from, to, color, invert);
}

void TIxgraphMousePort::SetScreenCursor(TCursor cursor) { Screen().SetCursor(cursor); }

void TIxgraphMousePort::FireZoomPan() {
  Fire(c_.OnZoomPan, &c_);
}
void TIxgraphMousePort::FireRubberBand(int32_t layer, double x1, double y1, double x2, double y2) {
  Fire(c_.OnRubberBand, &c_, layer, x1, y1, x2, y2);
}
void TIxgraphMousePort::FireSelectRect(int32_t layer, double x1, double y1, double x2, double y2) {
  Fire(c_.OnSelectRect, &c_, layer, x1, y1, x2, y2);
}
bool TIxgraphMousePort::FireBeforeCrossHairMove(int32_t n, int32_t dx, int32_t dy) {
  // Stays true unless a handler clears it, so without a handler the move is allowed.
  bool allow = true;
  Fire(c_.OnBeforeCrossHairMove, &c_, &c_.CrossHair(n), dx, dy, allow);
  return allow;
}
void TIxgraphMousePort::FireCrossHairMove(int32_t n) {
  Fire(c_.OnCrossHairMove, &c_, &c_.CrossHair(n));
}
void TIxgraphMousePort::FireTextLabelMove(int32_t n) {
  Fire(c_.OnTextLabelMove, &c_, &c_.TextLabel(n));
}
void TIxgraphMousePort::DoubleClickInArea() {
  // Only the active layer is fitted, and only when the chart has this option on.
  if (c_.DblClickFitsData()) c_.FitToData(c_.ActiveLayer());
}

void TIxgraphMousePort::FireMouseMoveInChart(bool inChart, TShiftState shift, double wx,
                                             double wy) {
  Fire(c_.OnMouseMoveInChart, &c_, inChart, shift, wx, wy);
}

}  // namespace zelk

// ---- The chart's mouse parts and handlers -----------------------------------------------------
namespace zelk {

// The mouse is built from the dereferenced port, so MousePort must be declared before Mouse in the
// class: members are initialized in the order of declaration, not in that of this list.
TChartInternals::TChartInternals(TCustomIxgraph& chart)
    : MousePort(std::make_unique<TIxgraphMousePort>(chart)), Mouse(std::make_unique<TChartMouse>(*MousePort)) {}

void TCustomIxgraph::CreateInternals() { internals_ = std::make_unique<TChartInternals>(*this); }

// --- The mouse's state, read and set by programs -------------------------------

bool TCustomIxgraph::LayerMouseActive(int32_t layer) const { return internals_->Mouse->LayerMouseActive(layer); }
void TCustomIxgraph::SetLayerMouseActive(int32_t layer, bool v) { internals_->Mouse->SetLayerMouseActive(layer, v); }
double TCustomIxgraph::MouseWorldX() const { return internals_->Mouse->MouseWorldX(); }
double TCustomIxgraph::MouseWorldY() const { return internals_->Mouse->MouseWorldY(); }
void TCustomIxgraph::StartBoxPick() { internals_->Mouse->StartBoxPick(); }
void TCustomIxgraph::CancelBoxPick() { internals_->Mouse->CancelBoxPick(); }
TBoxPickState TCustomIxgraph::BoxState() const { return internals_->Mouse->BoxState(); }
TPoint TCustomIxgraph::BoxStart() const { return internals_->Mouse->BoxStart(); }
TPoint TCustomIxgraph::BoxEnd() const { return internals_->Mouse->BoxEnd(); }
TZoomRectState TCustomIxgraph::ZoomRectState() const { return internals_->Mouse->ZoomRectState(); }
bool TCustomIxgraph::DragActive() const { return internals_->Mouse->DragActive(); }
// A reference to the live trace, not a copy: its points change as the trace grows or is cleared.
const TMouseTrace& TCustomIxgraph::MouseTrace() const { return internals_->Mouse->Trace(); }
void TCustomIxgraph::ClearMouseTrace() { internals_->Mouse->Trace().Clear(); }
bool TCustomIxgraph::UndoZoom() { return internals_->Mouse->UndoZoom(); }
bool TCustomIxgraph::RedoZoom() { return internals_->Mouse->RedoZoom(); }
bool TCustomIxgraph::CanUndoZoom() const { return internals_->Mouse->CanUndoZoom(); }
bool TCustomIxgraph::CanRedoZoom() const { return internals_->Mouse->CanRedoZoom(); }

void TCustomIxgraph::SetWheelZoomStep(double v) {
  // Other values are ignored and the old step stays: 1.25 is stored, while 1.0, infinity and NaN
  // are not, NaN because its comparison with 1 is false.
  if (v > 1 && std::isfinite(v)) settings_.WheelZoomStep = v;
}

void TCustomIxgraph::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The second press of a double click: no OnMouseDown, only the toggle.
  if (internals_->Mouse->SwallowPress(X, Y)) return;
  // Runs before the legend and the mouse logic, so an OnMouseDown handler is called before the
  // press has any effect on them.
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // A press on a draggable legend moves the legend, whatever MouseAction is.
  if (LegendPress(Button, X, Y)) return;
  internals_->Mouse->Press(Button, X, Y);
}

void TCustomIxgraph::MouseMove(TShiftState Shift, int X, int Y) {
  // Held until the handler returns, so it also spans the base class call and whatever that sets
  // off. A move that cannot enter is dropped whole, without even noting its position.
  TChartMouse::TMoveScope scope(*internals_->Mouse);
  if (!scope.Entered()) return;
  // Comes before the legend's check, so the position is noted even for a move that the legend
  // takes.
  internals_->Mouse->NoteMousePosition(X, Y);
  TCustomControl::MouseMove(Shift, X, Y);
  if (LegendMove(Shift, X, Y)) return;
  internals_->Mouse->Move(Shift, X, Y);
}

void TCustomIxgraph::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The counterpart of SwallowPress: a swallowed release reaches neither the legend nor the base
  // class.
  if (internals_->Mouse->SwallowRelease()) return;
  // The legend is asked first, and a release it takes does not reach the mouse logic. The base
  // class is called last and in both cases, so by then the release has been dealt with.
  if (!LegendRelease()) internals_->Mouse->Release(Button, X, Y);
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomIxgraph::DblClick() {
  // As in MouseLeave, the chart reacts before the base class is called, the reverse of the order
  // in MouseDown.
  internals_->Mouse->DoubleClick();
  TCustomControl::DblClick();
}

void TCustomIxgraph::MouseLeave() {
  internals_->Mouse->Leave();
  TCustomControl::MouseLeave();
}

bool TCustomIxgraph::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // An application's handler that takes the wheel wins.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // False tells the caller that neither the application nor the chart took the wheel.
  return internals_->Mouse->Wheel(WheelDelta, MousePos.X, MousePos.Y);
}

}  // namespace zelk
