// The chart's mouse handlers.
//
// TChartMouse holds the mouse state of one chart and runs its button, move,
// release, double-click and wheel handlers. It reaches the chart only
// through TMousePort: the layer ranges and transforms, the scales beside
// the chart area, the crosshairs and labels, painting, the XOR surface and
// the events. The drag running is a gesture (chart/mouse/gestures.h), whose
// pure steps say what each move asks; the formulas themselves live in
// chart/mouse/mouse_modes.h.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "base/enums.h"
#include "chart/model/zoom_history.h"
#include "chart/mouse/gestures.h"
#include "chart/mouse/mouse_modes.h"
#include "chart/mouse/mouse_trace.h"
#include "platform/color.h"
#include "platform/model/events.h"
#include "platform/model/screen.h"

namespace zelk {

// The settings the handlers read, as the chart holds them.
struct TMouseSettings {
  TMouseActMode Action = maNone;
  bool CursorFixed = true;
  TPanGrid PanGrid;
  bool Isometric = false;
  int32_t ActiveLayer = 1;
  bool WheelZoom = false;
  double WheelZoomStep = 1.25;
  TColor TraceColor = clWhite;
  bool TraceInvert = true;
};

// One axis's scale beside the chart area, for the scale drag.
struct TScaleBand {
  bool Visible = false;
  int32_t ScalePos = 0;
  bool FarSide = false;  // right of, or below, the chart area
  TMouseActMode Action = maNone;
};

struct TLabelPlace {
  TTxtLblAttachMode Attach = tlamNone;
  int32_t Layer = 1;
};

class TMousePort {
 public:
  virtual ~TMousePort() = default;
  virtual TMouseSettings MouseSettings() const = 0;
  virtual TChartGeometry Frame() const = 0;

  // Layers 1..16.
  virtual TAxisRanges LayerRanges(int32_t layer) const = 0;
  // SetJointRange without a history entry.
  virtual void SetLayerRanges(int32_t layer, const TLayerRanges& r, bool applyLimits,
                              bool pushHistory) = 0;
  // One entry of the chart's range history (the end of a pan or zoom drag).
  virtual void PushRangeHistory() = 0;
  virtual void PixelToWorld(int32_t layer, int32_t x, int32_t y, double& wx, double& wy) const = 0;
  virtual TPoint WorldToPixel(int32_t layer, double wx, double wy) const = 0;

  virtual TScaleBand ScaleAxis(int32_t layer, bool horizontal) const = 0;
  // Written directly: no notification, no repaint.
  virtual void SetScaleAxisAction(int32_t layer, bool horizontal, TMouseActMode action) = 0;

  // Crosshairs 1..4 and labels 1..50.
  virtual TCrossHairSpot CrossHair(int32_t n) const = 0;
  virtual int32_t CrossHairLayer(int32_t n) const = 0;
  virtual void MoveCrossHair(int32_t n, double wx, double wy) = 0;
  virtual TLabelSpot Label(int32_t n) const = 0;
  virtual TLabelPlace LabelPlace(int32_t n) const = 0;
  virtual void MoveLabel(int32_t n, double x, double y) = 0;

  virtual bool PaintSuppressed() const = 0;
  virtual void SetPaintSuppressed(bool value) = 0;  // false repaints once
  virtual void RepaintNow() = 0;
  // XOR figures and trace segments drawn straight onto the control's surface.
  virtual void DrawXor(const TXorCommands& figures) = 0;
  virtual void DrawTraceSegment(TPoint from, TPoint to, TColor color, bool invert) = 0;
  virtual void SetScreenCursor(TCursor cursor) = 0;

  virtual void FireZoomPan() = 0;
  virtual void FireRubberBand(int32_t layer, double x1, double y1, double x2, double y2) = 0;
  virtual void FireSelectRect(int32_t layer, double x1, double y1, double x2, double y2) = 0;
  // Returns AllowMove.
  virtual bool FireBeforeCrossHairMove(int32_t n, int32_t dx, int32_t dy) = 0;
  virtual void FireCrossHairMove(int32_t n) = 0;
  virtual void FireTextLabelMove(int32_t n) = 0;
  virtual void FireMouseMoveInChart(bool inChart, TShiftState shift, double wx, double wy) = 0;
  // A double click in the chart area, which no scale took.
  virtual void DoubleClickInArea() = 0;
};

class TChartMouse {
 public:
  static constexpr int kLayers = kMouseLayers;
  explicit TChartMouse(TMousePort& port);

  // The handlers. The chart calls the framework's handling first (so
  // OnMouseDown and OnMouseMove fire before the chart acts) and last for a
  // release (OnMouseUp after the chart's events and repaint).
  //
  // A double click arrives as the notification, then the second press. The
  // press is swallowed (no OnMouseDown) and runs the scale toggle at its own
  // position: SwallowPress returns true and the chart stops there.
  void DoubleClick() { dblClickPending_ = true; }
  bool SwallowPress(int32_t x, int32_t y);
  bool SwallowRelease();
  void Press(TMouseButton button, int32_t x, int32_t y);
  // Guards the move handler against running inside itself (a handler that
  // pumps messages); a throwing handler still leaves it ready.
  class TMoveScope {
   public:
    explicit TMoveScope(TChartMouse& m) : m_(m), entered_(!m.inMove_) { if (entered_) m_.inMove_ = true; }
    ~TMoveScope() { if (entered_) m_.inMove_ = false; }
    TMoveScope(const TMoveScope&) = delete;
    TMoveScope& operator=(const TMoveScope&) = delete;
    bool Entered() const { return entered_; }
   private:
    TChartMouse& m_;
    bool entered_;
  };
  void NoteMousePosition(int32_t x, int32_t y) { lastMouseX_ = x; lastMouseY_ = y; }
  // Steps after the framework's handling, through OnMouseMoveInChart.
  void Move(TShiftState shift, int32_t x, int32_t y);
  void Release(TMouseButton button, int32_t x, int32_t y);
  // A wheel turn no handler took. Returns whether the chart zoomed.
  bool Wheel(int32_t delta, int32_t x, int32_t y);
  // The mouse left the control: a cursor this chart set goes back.
  void Leave();
  // After every full repaint or quick redraw: figures still up are drawn
  // again over the new picture.
  void RedrawLiveFigures();
  // The chart's reset and copy: the drag, figure, box and double-click
  // state go back to idle, and figures still on the surface are erased.
  void Reset();

  // --- Public state ---------------------------------------------------------
  bool LayerMouseActive(int32_t layer) const;
  void SetLayerMouseActive(int32_t layer, bool value);
  double MouseWorldX() const { return mouseWorldX_; }
  double MouseWorldY() const { return mouseWorldY_; }
  void StartBoxPick() { BoxArm(box_); }
  void CancelBoxPick();
  TBoxPickState BoxState() const { return box_.State; }
  TPoint BoxStart() const { return box_.Start; }
  TPoint BoxEnd() const { return box_.End; }
  TZoomRectState ZoomRectState() const { return figure_.State; }
  // A drag is under way: its gesture holds a drag start.
  bool DragActive() const { return DragStartOf(gesture_) != nullptr; }
  TMouseTrace& Trace() { return trace_; }
  const TMouseTrace& Trace() const { return trace_; }

  // --- Zoom history -----------------------------------------------------------
  bool UndoZoom();
  bool RedoZoom();
  bool CanUndoZoom() const;
  bool CanRedoZoom() const { return history_.CanRedo(); }
  // Around a range change made for the user outside these handlers (the
  // Isometric switch): one history entry.
  void BeginUserAction() { history_.BeginAction(Snapshot()); }
  void EndUserAction() { history_.Record(Snapshot()); }
  // A copied chart can undo what its source could.
  void CopyHistoryFrom(const TChartMouse& source);

  // The hit test of the scales beside the chart area: layer i of a y scale,
  // -i of an x scale, 0 for none.
  int32_t ScaleHit(int32_t x, int32_t y) const;

 private:
  TZoomState Snapshot() const;
  TXorCommands LiveFigures() const;
  void Restore(const TZoomState& s);
  TChartDragStart RecordDragStart(int32_t x, int32_t y);
  // A move with the left button held: the scales, then the gesture's step.
  void DragMove(const TMouseSettings& s, int32_t x, int32_t y);
  void ScaleDragStep(const TChartDragStart& start, int32_t x, int32_t y);
  void DragRangesStep(const TMouseSettings& s, const TChartGeometry& f,
                      const TDragRangesStep& step);
  void PickCrossHairAt(TPoint at);
  void MoveCrossHairTo(const TMoveCrossHairStep& step);
  void PickLabelAt(TPoint at);
  void MoveLabelTo(const TMoveLabelStep& step);
  void TraceStep(const TMouseSettings& s, const TChartGeometry& f, TPoint at);
  void ApplyFigure();
  void ScaleToggle(int32_t x, int32_t y);

  TMousePort& port_;
  std::bitset<kLayers> layerMouseActive_;

  TGesture gesture_;

  TFigureState figure_;
  TBoxPick box_;
  bool dblClickPending_ = false;
  bool inMove_ = false;
  bool cursorSet_ = false;  // this chart set the screen cursor to one of its own
  int32_t lastMouseX_ = 0, lastMouseY_ = 0;
  double mouseWorldX_ = 0, mouseWorldY_ = 0;

  TMouseTrace trace_;
  TZoomHistory history_;
};

// The screen cursor a mouse action shows inside the chart area; nothing for
// actions that leave the cursor alone.
bool CursorForAction(TMouseActMode action, TCursor& cursor);

}  // namespace zelk
