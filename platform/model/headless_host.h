// The headless host: windows are surfaces in memory.
//
// It is the default host (tests, PNG output, machines without a display).
// Paints wait until ProcessPaints. Tests drive controls with the Send*
// calls, which behave like a window system: the event goes to the deepest
// visible, enabled control under the point (coordinates are client
// coordinates of the control passed in), a pressed button captures the
// mouse until it is released, and the shift state reported includes the
// buttons held. Message boxes are recorded and answered with the first of
// OK, Yes, the first button offered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/model/controls.h"
#include "platform/model/host.h"

namespace zelk {

class THeadlessHost : public THost {
 public:
  THeadlessHost() = default;
  ~THeadlessHost() override;
  THeadlessHost(const THeadlessHost&) = delete;
  THeadlessHost& operator=(const THeadlessHost&) = delete;

  // THost
  void* CreateWindow(TWinControl& control) override;
  void DestroyWindow(TWinControl& control) override;
  void WindowChanged(TWinControl& control) override;
  void InvalidateWindow(TWinControl& control, const TRect& rect) override;
  void PresentWindow(TWinControl& control, const TRect& rect) override;
  void ProcessPaints() override;
  void SetScreenCursor(TCursor cursor) override { screenCursor_ = cursor; }
  TScreenFacts ScreenFacts() const override { return facts_; }
  TModalResult MessageBox(const TMessageBoxRequest& request) override;

  // --- Input ------------------------------------------------------------
  void SendPress(TControl& target, int x, int y, TMouseButton button = mbLeft,
                 TShiftState shift = {});
  void SendMove(TControl& target, int x, int y, TShiftState shift = {});
  void SendRelease(TControl& target, int x, int y, TMouseButton button = mbLeft,
                   TShiftState shift = {});
  // Press and release.
  void SendClick(TControl& target, int x, int y, TMouseButton button = mbLeft,
                 TShiftState shift = {});
  // A whole double click as a window system reports it: press, release,
  // then the double-click notification with the second press (ssDouble),
  // then the second release.
  void SendDoubleClick(TControl& target, int x, int y, TMouseButton button = mbLeft,
                       TShiftState shift = {});
  // Only the second half: the double-click message and its release.
  void SendDoubleClickMessage(TControl& target, int x, int y, TMouseButton button = mbLeft,
                              TShiftState shift = {});
  bool SendWheel(TControl& target, int x, int y, int delta, TShiftState shift = {});
  void SendEnter(TControl& target);
  void SendLeave(TControl& target);
  void SendKeyDown(TControl& target, uint16_t key, TShiftState shift = {});
  void SendKeyUp(TControl& target, uint16_t key, TShiftState shift = {});
  void SendKeyPress(TControl& target, char key);

  // --- Inspection ---------------------------------------------------------
  bool HasWindow(const TWinControl& control) const;
  int WindowCount() const { return static_cast<int>(windows_.size()); }
  // The window's surface (paints pending ones first).
  const TBitmap& Pixels(TWinControl& control);
  TColor Pixel(TWinControl& control, int x, int y);
  // The window with its visible child windows drawn over it at their places.
  std::unique_ptr<TBitmap> Snapshot(TWinControl& control);
  // How often the window was presented after drawing outside a paint.
  int PresentCount(const TWinControl& control) const;

  struct TRecordedMessageBox {
    std::string Text;
    std::string Caption;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    TModalResult Answer;
  };
  const std::vector<TRecordedMessageBox>& MessageBoxes() const { return boxes_; }
  void ClearMessageBoxes() { boxes_.clear(); }
  TCursor ScreenCursor() const { return screenCursor_; }
  void SetScreenFacts(const TScreenFacts& facts) { facts_ = facts; }

 private:
  struct Window {
    TWinControl* Control;
    int Presents = 0;
  };
  Window* Find(const TWinControl& control);
  const Window* Find(const TWinControl& control) const;
  // The control that receives a mouse event at (x, y) of target, with the
  // point translated into its client coordinates.
  TControl* Route(TControl& target, int& x, int& y);
  // Routes a press like Route; the control it reaches captures the mouse
  // until every button is up.
  TControl* CapturePress(TControl& target, int& x, int& y, TMouseButton button);
  TShiftState Buttons() const;
  void Composite(TWinControl& control, TBitmap& into, int dx, int dy);

  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<TRecordedMessageBox> boxes_;
  TCursor screenCursor_ = crDefault;
  TScreenFacts facts_;
  TControl* capture_ = nullptr;
  int captureDx_ = 0, captureDy_ = 0;
  bool buttonsDown_[3] = {false, false, false};
};

// The headless host that serves when no other host is installed.
THeadlessHost& DefaultHeadlessHost();

}  // namespace zelk
