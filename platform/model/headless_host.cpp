/*
 * Serves as a window system without a display: it keeps one record per window control and turns
 * simulated input into Deliver* calls on controls. Mouse events pass through Route, which picks
 * the receiver and translates the point; capture_, its offsets and buttonsDown_ carry state from a
 * press to its release. Painting happens on request, through ProcessPaints or when pixels are
 * read. The records hold plain pointers, so a control must leave through DestroyWindow before it
 * dies.
 */
#include "platform/model/headless_host.h"

#include <algorithm>

#include "platform/raster/canvas.h"

namespace zelk {

THeadlessHost::~THeadlessHost() {
  // Windows outlive a host only in tests that drop the host first; they go
  // back to having no window instead of pointing at a dead host.
  for (auto& w : windows_) w->Control->HostDetached();
  // Without this, Host() could go on returning a destroyed host.
  UninstallHost(this);
}

THeadlessHost& DefaultHeadlessHost() {
  static THeadlessHost host;
  return host;
}

THeadlessHost::Window* THeadlessHost::Find(const TWinControl& control) {
  for (auto& w : windows_)
    if (w->Control == &control) return w.get();
  return nullptr;
}

const THeadlessHost::Window* THeadlessHost::Find(const TWinControl& control) const {
  for (const auto& w : windows_)
    if (w->Control == &control) return w.get();
  return nullptr;
}

void* THeadlessHost::CreateWindow(TWinControl& control) {
  // Asking twice for the same control returns the existing record, so a control has at most one.
  if (Window* w = Find(control)) return w;
  windows_.push_back(std::make_unique<Window>(Window{&control}));
  // Each record is allocated separately, so this handle stays valid when the vector grows, until
  // DestroyWindow.
  return windows_.back().get();
}

void THeadlessHost::DestroyWindow(TWinControl& control) {
  // Drops the capture too, so the next mouse event is not routed to a control whose window is
  // gone.
  if (capture_ == &control) capture_ = nullptr;
  windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                [&](const auto& w) { return w->Control == &control; }),
                 windows_.end());
}

void THeadlessHost::WindowChanged(TWinControl&) {}

// Paints wait for ProcessPaints: the control remembers that it needs one.
void THeadlessHost::InvalidateWindow(TWinControl&, const TRect&) {}

void THeadlessHost::PresentWindow(TWinControl& control, const TRect&) {
  if (Window* w = Find(control)) ++w->Presents;
}

void THeadlessHost::ProcessPaints() {
  // Painting may create or destroy windows; walk a snapshot and skip the
  // ones that went away meanwhile.
  std::vector<TWinControl*> controls;
  controls.reserve(windows_.size());
  for (auto& w : windows_) controls.push_back(w->Control);
  // Find compares addresses only and runs before NeedsPaint, so a control whose window went away
  // during an earlier paint is not called.
  for (TWinControl* c : controls)
    if (Find(*c) && c->NeedsPaint()) c->DeliverPaint();
}

TModalResult THeadlessHost::MessageBox(const TMessageBoxRequest& request) {
  TModalResult answer = mrOk;
  if (!request.Buttons.Contains(mbOK)) {
    // The order of this table decides, not the caller's: No and Cancel offered together give mrNo.
    // If no button matches, the answer stays mrOk.
    static constexpr std::pair<TMsgDlgBtn, TModalResult> kAnswers[] = {
        {mbYes, mrYes},     {mbNo, mrNo},         {mbCancel, mrCancel}, {mbAbort, mrAbort},
        {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll},       {mbNoToAll, mrNoToAll},
        {mbYesToAll, mrYesToAll}};
    for (const auto& [button, result] : kAnswers)
      if (request.Buttons.Contains(button)) { answer = result; break; }
  }
  boxes_.push_back(TRecordedMessageBox{request.Text, request.Caption, request.Type,
                                       request.Buttons, answer});
  return answer;
}

// --- Input -------------------------------------------------------------------------

TShiftState THeadlessHost::Buttons() const {
  TShiftState s;
  if (buttonsDown_[mbLeft]) s.Include(ssLeft);
  if (buttonsDown_[mbRight]) s.Include(ssRight);
  if (buttonsDown_[mbMiddle]) s.Include(ssMiddle);
  return s;
}

TControl* THeadlessHost::Route(TControl& target, int& x, int& y) {
  // A captured control keeps receiving the mouse, if it is still part of the
  // target's family (it may have been destroyed since the press).
  if (capture_) {
    // A target that is not a window control has no family; then only a capture by the target
    // itself counts.
    const auto* family = dynamic_cast<const TWinControl*>(&target);
    if (capture_ == &target || (family && family->ContainsControl(capture_))) {
      // Reuses the offset found at the press, so the point may lie outside the control. After a
      // press on a child at (10, 20) the offset is (-10, -20), and a move to (200, 25) arrives as
      // (190, 5). The offset is relative to the target given to the press, so later events must
      // pass the same one.
      x += captureDx_;
      y += captureDy_;
      return capture_;
    }
    capture_ = nullptr;
  }
  TControl* c = &target;
  // Goes down one level per turn, making the point relative to each child. With a panel at (30,
  // 40) holding a child at (10, 20), the point (45, 65) becomes (15, 25) and then (5, 5).
  while (auto* w = dynamic_cast<TWinControl*>(c)) {
    TControl* child = w->ControlAtPos(TPoint{x, y});
    if (!child) break;
    x -= child->Left();
    y -= child->Top();
    c = child;
  }
  return c;
}

void THeadlessHost::SendPress(TControl& target, int x, int y, TMouseButton button,
                              TShiftState shift) {
  TControl* c = CapturePress(target, x, y, button);
  // CapturePress has already translated x and y and marked the button as down, so Buttons()
  // includes the one being pressed.
  c->DeliverMouseDown(button, shift + Buttons(), x, y);
}

TControl* THeadlessHost::CapturePress(TControl& target, int& x, int& y, TMouseButton button) {
  const int x0 = x, y0 = y;
  // While another button is held, Route returns the control that has the capture, so a second
  // press goes there too and the offset stays the same.
  TControl* c = Route(target, x, y);
  buttonsDown_[button] = true;
  capture_ = c;
  captureDx_ = x - x0;
  captureDy_ = y - y0;
  return c;
}

void THeadlessHost::SendMove(TControl& target, int x, int y, TShiftState shift) {
  TControl* c = Route(target, x, y);
  c->DeliverMouseMove(shift + Buttons(), x, y);
}

void THeadlessHost::SendRelease(TControl& target, int x, int y, TMouseButton button,
                                TShiftState shift) {
  // Routed before the capture is cleared, so the release reaches the control that was pressed even
  // if the pointer has left it.
  TControl* c = Route(target, x, y);
  buttonsDown_[button] = false;
  // With left and right both held, releasing one keeps the capture for the other.
  if (!buttonsDown_[mbLeft] && !buttonsDown_[mbRight] && !buttonsDown_[mbMiddle])
    capture_ = nullptr;
  // The button is already marked as up, so the reported state no longer contains it.
  c->DeliverMouseUp(button, shift + Buttons(), x, y);
}

void THeadlessHost::SendClick(TControl& target, int x, int y, TMouseButton button,
                              TShiftState shift) {
  SendPress(target, x, y, button, shift);
  SendRelease(target, x, y, button, shift);
}

void THeadlessHost::SendDoubleClickMessage(TControl& target, int x, int y, TMouseButton button,
                                           TShiftState shift) {
  // CapturePress overwrites x and y, but SendRelease translates again and needs the original
  // point. For a child at (10, 20), (15, 25) becomes (5, 5); passing that on would give (-5, -15).
  const int x0 = x, y0 = y;
  TControl* c = CapturePress(target, x, y, button);
  c->DeliverDblClick(button, shift + Buttons(), x, y);
  SendRelease(target, x0, y0, button, shift);
}

void THeadlessHost::SendDoubleClick(TControl& target, int x, int y, TMouseButton button,
                                    TShiftState shift) {
  SendClick(target, x, y, button, shift);
  SendDoubleClickMessage(target, x, y, button, shift);
}

bool THeadlessHost::SendWheel(TControl& target, int x, int y, int delta, TShiftState shift) {
  // Follows the capture as well: while a button is held, the wheel goes to the pressed control.
  TControl* c = Route(target, x, y);
  return c->DeliverMouseWheel(shift + Buttons(), delta, TPoint{x, y});
}

void THeadlessHost::SendEnter(TControl& target) { target.DeliverMouseEnter(); }
void THeadlessHost::SendLeave(TControl& target) { target.DeliverMouseLeave(); }

// Keys go straight to the control passed in, without routing or capture, and held mouse buttons
// are not added to shift.
void THeadlessHost::SendKeyDown(TControl& target, uint16_t key, TShiftState shift) {
  target.DeliverKeyDown(key, shift);
}

void THeadlessHost::SendKeyUp(TControl& target, uint16_t key, TShiftState shift) {
  target.DeliverKeyUp(key, shift);
}

void THeadlessHost::SendKeyPress(TControl& target, char key) { target.DeliverKeyPress(key); }

// --- Inspection ------------------------------------------------------------------------

bool THeadlessHost::HasWindow(const TWinControl& control) const { return Find(control) != nullptr; }

const TBitmap& THeadlessHost::Pixels(TWinControl& control) {
  // Returns the control's own surface, not a copy, so later painting can change what the caller
  // sees.
  control.DeliverPaint();
  return control.Surface();
}

TColor THeadlessHost::Pixel(TWinControl& control, int x, int y) {
  const TBitmap& b = Pixels(control);
  // A point outside the surface gives -1 instead of a colour.
  if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height()) return -1;
  return b.PixelColor(x, y);
}

int THeadlessHost::PresentCount(const TWinControl& control) const {
  const Window* w = Find(control);
  // Zero means either no window or one not presented yet.
  return w ? w->Presents : 0;
}

void THeadlessHost::Composite(TWinControl& control, TBitmap& into, int dx, int dy) {
  const TBitmap& own = Pixels(control);
  for (int32_t y = 0; y < own.Height(); ++y) {
    const int32_t ty = y + dy;
    if (ty < 0 || ty >= into.Height()) continue;
    // x0 and x1 clip the row to both bitmaps. With dx = -5, a source 20 wide and a target 10 wide,
    // columns 5 to 14 are copied to 0 to 9.
    const int32_t x0 = std::max(0, -dx);
    const int32_t x1 = std::min(own.Width(), into.Width() - dx);
    if (x1 > x0) std::copy(own.ScanLine(y) + x0, own.ScanLine(y) + x1, into.ScanLine(ty) + x0 + dx);
  }
  // Children are drawn after their parent and in list order, so later ones cover earlier ones.
  // Offsets add up on the way down.
  for (int i = 0; i < control.ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(control.Controls(i));
    if (child && child->Visible()) Composite(*child, into, dx + child->Left(), dy + child->Top());
  }
}

std::unique_ptr<TBitmap> THeadlessHost::Snapshot(TWinControl& control) {
  const TBitmap& own = Pixels(control);
  // The result has the size of the top control; children reaching beyond it are cut off.
  auto result = std::make_unique<TBitmap>(own.Width(), own.Height());
  Composite(control, *result, 0, 0);
  return result;
}

}  // namespace zelk
