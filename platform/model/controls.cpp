/*
 * Carries out the layout, input and painting of controls. Position and size change in SetBounds,
 * which clamps, asks CanResize, applies the constraints and then lets BoundsChanged resize the
 * surface, move anchored children and realign the rest. Input enters through the Deliver methods,
 * which filter it and then call the methods that fire the events. Painting goes through PaintNow
 * into a bitmap of the control's own or, while pictureCanvas_ is set, onto a device's page. A
 * control with a window reports changes, invalid areas and new pictures to its host.
 */
#include "platform/model/controls.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/model/host.h"

namespace zelk {

// --- TSizeConstraints ---------------------------------------------------------

namespace {
// A limit is a size a control may take: SetBounds applies the limits after
// it clamped the bounds, so a limit beyond the bounds' range would undo that
// clamp and push an edge (Top + Height) past 32 bits.
int32_t SizeLimit(int32_t v) { return std::clamp(v, 0, TControl::kMaxBoundsCoordinate); }
}  // namespace

// 0 means no limit. A minimum above a set maximum lifts the maximum with it: with a maximum of
// 100, a minimum of 150 makes both 150, so the pair does not contradict itself. The other field is
// written directly to keep it to one Changed call.
void TSizeConstraints::SetMinWidth(int32_t v) {
  v = SizeLimit(v);
  if (v == minWidth_) return;
  minWidth_ = v;
  if (maxWidth_ > 0 && maxWidth_ < minWidth_) maxWidth_ = minWidth_;
  Changed();
}

void TSizeConstraints::SetMinHeight(int32_t v) {
  v = SizeLimit(v);
  if (v == minHeight_) return;
  minHeight_ = v;
  if (maxHeight_ > 0 && maxHeight_ < minHeight_) maxHeight_ = minHeight_;
  Changed();
}

// The counterpart of SetMinWidth: here the newer maximum wins, so a minimum of 150 drops to 100
// when the maximum becomes 100. A maximum of 0 leaves the minimum alone.
void TSizeConstraints::SetMaxWidth(int32_t v) {
  v = SizeLimit(v);
  if (v == maxWidth_) return;
  maxWidth_ = v;
  if (maxWidth_ > 0 && minWidth_ > maxWidth_) minWidth_ = maxWidth_;
  Changed();
}

void TSizeConstraints::SetMaxHeight(int32_t v) {
  v = SizeLimit(v);
  if (v == maxHeight_) return;
  maxHeight_ = v;
  if (maxHeight_ > 0 && minHeight_ > maxHeight_) minHeight_ = maxHeight_;
  Changed();
}

void TSizeConstraints::Apply(int32_t& width, int32_t& height) const {
  if (maxWidth_ > 0 && width > maxWidth_) width = maxWidth_;
  if (minWidth_ > 0 && width < minWidth_) width = minWidth_;
  if (maxHeight_ > 0 && height > maxHeight_) height = maxHeight_;
  if (minHeight_ > 0 && height < minHeight_) height = minHeight_;
}

void TSizeConstraints::Assign(const TPersistent& Source) {
  if (const auto* s = dynamic_cast<const TSizeConstraints*>(&Source)) {
    minWidth_ = s->minWidth_;
    minHeight_ = s->minHeight_;
    maxWidth_ = s->maxWidth_;
    maxHeight_ = s->maxHeight_;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// --- TControl --------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  font_.OnChange = [this] {
    // A font changed by anything but ParentFontChanged becomes the control's own and stops
    // following the parent.
    if (!syncingFont_) parentFont_ = false;
    FontChanged();
  };
  constraints_.OnChange = [this](TObject*) { ConstraintsChanged(); };
}

TControl::~TControl() {
  Destroying();
  font_.OnChange = nullptr;
  constraints_.OnChange = nullptr;
  // RemoveControl cannot close a window from here, since the object is no more than a TControl by
  // now; ~TWinControl has already done that.
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
}

bool TControl::EventsAllowed() const {
  const TComponentState s = ComponentState();
  return !s.Contains(csLoading) && !s.Contains(csDestroying);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Every edge (Left + Width, Top + Height) must stay a 32-bit coordinate, so
  // positions and sizes keep within half the range; no real screen or
  // surface comes near it.
  ALeft = std::clamp(ALeft, -kMaxBoundsCoordinate, kMaxBoundsCoordinate);
  ATop = std::clamp(ATop, -kMaxBoundsCoordinate, kMaxBoundsCoordinate);
  int32_t w = std::clamp(AWidth, 0, kMaxBoundsCoordinate);
  int32_t h = std::clamp(AHeight, 0, kMaxBoundsCoordinate);
  // A veto keeps the old size but not the old position, so a refused resize can still move the
  // control.
  if ((w != width_ || h != height_) && EventsAllowed() && !CanResize(w, h)) {
    w = width_;
    h = height_;
  }
  // CanResize takes w and h by reference, so a handler may have left them negative.
  w = std::max(w, 0);
  h = std::max(h, 0);
  constraints_.Apply(w, h);
  // Nothing changed, so nothing is announced; this also ends the calls that come back from an
  // alignment pass.
  if (ALeft == left_ && ATop == top_ && w == width_ && h == height_) return;
  const bool resized = w != width_ || h != height_;
  // Taken before the new size is stored, because AnchorChildren moves children by the difference
  // between the old and the new client size.
  const int32_t oldClientWidth = ClientWidth();
  const int32_t oldClientHeight = ClientHeight();
  left_ = ALeft;
  top_ = ATop;
  width_ = w;
  height_ = h;
  BoundsChanged(resized, oldClientWidth, oldClientHeight);
  if (align_ != alNone) RequestAlign();
  if (resized && EventsAllowed()) Resize();
}

void TControl::BoundsChanged(bool, int32_t, int32_t) {}

TPoint TControl::ClientOrigin() const {
  TPoint p{0, 0};
  // The position of the topmost control is not added, so the result is relative to its client
  // area. A button at (10, 20) on a panel at (5, 5) of a form at (100, 100) gives (15, 25).
  for (const TControl* c = this; c->parent_; c = c->parent_) {
    p.X += c->left_;
    p.Y += c->top_;
  }
  return p;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent) {
    // Both checks run before anything is changed. A cycle of parents would make loops such as
    // those in Showing and ClientOrigin run forever.
    if (static_cast<const TControl*>(parent) == this)
      throw EComponentError("A control cannot have itself as its parent");
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->ContainsControl(parent))
      throw EComponentError("A control cannot be placed inside one of its own children");
  }
  if (parent_) parent_->RemoveControl(this);
  // Set before InsertControl, which may create the window of this control, and HandleNeeded looks
  // at Parent().
  parent_ = parent;
  if (parent_) {
    if (parentFont_) ParentFontChanged(parent_->Font());
    parent_->InsertControl(this);
  }
  ControlChanged();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  ControlChanged();
  if (parent_) parent_->Realign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  ControlChanged();
  Invalidate();
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  // Needed for alNone too: the control keeps its bounds, but its siblings take over the space it
  // held.
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v && parent_) ParentFontChanged(parent_->Font());
}

void TControl::ParentFontChanged(const TFont& parentFont) {
  if (!parentFont_) return;
  // While this is set, font_.OnChange leaves parentFont_ on; otherwise the first font handed down
  // would cut the control off from later ones. The flag is reset on a throw as well.
  syncingFont_ = true;
  try {
    font_.Assign(parentFont);
  } catch (...) {
    syncingFont_ = false;
    throw;
  }
  syncingFont_ = false;
}

void TControl::FontChanged() { Invalidate(); }

void TControl::ConstraintsChanged() { SetBounds(left_, top_, width_, height_); }

void TControl::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Invalidate();
}

bool TControl::ShowHint() const {
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

void TControl::SetCursor(TCursor c) {
  if (c == cursor_) return;
  cursor_ = c;
  ControlChanged();
}

void TControl::SetPopupMenu(TComponent* menu) {
  if (menu == popupMenu_) return;
  // The links follow the pointer: the old menu is unlinked and the new one linked, so that
  // Notification can clear popupMenu_ when the menu goes away.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  RequestAlign();
}

// A control without a window of its own has nothing to paint.
void TControl::Invalidate() {}
void TControl::Update() {}
void TControl::Repaint() {}

// --- Input ---------------------------------------------------------------------------

void TControl::DeliverMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return;
  // Remembers that the press began here. DeliverMouseUp clears the mark wherever the release
  // happens, so a press dragged off the control does not turn into a click later.
  if (Button == mbLeft) clicked_ = true;
  MouseDown(Button, Shift, X, Y);
}

void TControl::DeliverMouseMove(TShiftState Shift, int X, int Y) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return;
  MouseMove(Shift, X, Y);
}

void TControl::DeliverMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return;
  if (Button == mbLeft && clicked_) {
    clicked_ = false;
    const TRect r = ClientRect();
    // Right and Bottom lie outside: in a client area from 0 to 100, X = 99 clicks and X = 100 does
    // not. Click comes before MouseUp.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) Click();
  }
  MouseUp(Button, Shift, X, Y);
  if (Button == mbRight) {
    bool handled = false;
    DoContextPopup(TPoint{X, Y}, handled);
  }
}

void TControl::DeliverDblClick(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return;
  if (Button == mbLeft) DblClick();
  // clicked_ is not set here, so this call alone does not lead to another Click on release.
  MouseDown(Button, Shift + TShiftState{ssDouble}, X, Y);
}

bool TControl::DeliverMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // A disabled control returns here and does not pass the turn on to its parent.
  if (!enabled_ || ComponentState().Contains(csDestroying) || WheelDelta == 0) return false;
  // If the turn is not handled here, the parent gets it with the point shifted into its own
  // coordinates: (5, 5) in a control at (20, 30) becomes (25, 35).
  if (DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Unhandled wheel turns scroll the enclosing control.
  if (parent_)
    return parent_->DeliverMouseWheel(Shift, WheelDelta,
                                      TPoint{MousePos.X + left_, MousePos.Y + top_});
  return false;
}

void TControl::DeliverMouseEnter() {
  if (ComponentState().Contains(csDestroying)) return;
  MouseEnter();
}

void TControl::DeliverMouseLeave() {
  if (ComponentState().Contains(csDestroying)) return;
  MouseLeave();
}

void TControl::DeliverKeyDown(uint16_t& Key, TShiftState Shift) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return;
  KeyDown(Key, Shift);
}

void TControl::DeliverKeyUp(uint16_t& Key, TShiftState Shift) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return;
  KeyUp(Key, Shift);
}

void TControl::DeliverKeyPress(char& Key) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return;
  KeyPress(Key);
}

bool TControl::DeliverDragDrop(TObject* Source, int X, int Y) {
  if (!enabled_ || ComponentState().Contains(csDestroying)) return false;
  // Without an OnDragOver handler a drop is refused. With one, acceptance starts as true, so a
  // handler that leaves it alone agrees to the drop.
  bool accept = false;
  if (OnDragOver) {
    accept = true;
    Fire(OnDragOver, this, Source, X, Y, dsDragMove, accept);
  }
  if (accept) Fire(OnDragDrop, this, Source, X, Y);
  return accept;
}

void TControl::Click() { Fire(OnClick, this); }
void TControl::DblClick() { Fire(OnDblClick, this); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Fire(OnMouseDown, this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  Fire(OnMouseMove, this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Fire(OnMouseUp, this, Button, Shift, X, Y);
}

void TControl::MouseEnter() { Fire(OnMouseEnter, this); }
void TControl::MouseLeave() { Fire(OnMouseLeave, this); }

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool handled = false;
  Fire(OnMouseWheel, this, Shift, WheelDelta, MousePos, handled);
  if (!handled)
    handled = WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  Fire(OnMouseWheelDown, this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  Fire(OnMouseWheelUp, this, Shift, MousePos, handled);
  return handled;
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  Fire(OnContextPopup, this, MousePos, Handled);
}

void TControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  Fire(OnKeyDown, this, Key, Shift);
}

void TControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  Fire(OnKeyUp, this, Key, Shift);
}

void TControl::KeyPress(char& Key) {
  Fire(OnKeyPress, this, Key);
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
  bool resize = true;
  Fire(OnCanResize, this, NewWidth, NewHeight, resize);
  return resize;
}

void TControl::Resize() { Fire(OnResize, this); }

// --- TWinControl ------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  Destroying();
  DestroyHandle();
  // Owned components go while this control is still whole; children owned
  // elsewhere merely lose their parent.
  DestroyComponents();
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled) const {
  // Searched from the back, because PaintTo draws later children over earlier ones. Skipping a
  // disabled control lets one beneath it be found. Only direct children are looked at.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
    const TRect r = c->BoundsRect();
    if (pos.X >= r.Left && pos.X < r.Right && pos.Y >= r.Top && pos.Y < r.Bottom) return c;
  }
  return nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (TControl* c : controls_) {
    if (c == control) return true;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->ContainsControl(control)) return true;
  }
  return false;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  if (control->Align() != alNone) Realign();
  if (HandleAllocated())
    if (auto* w = dynamic_cast<TWinControl*>(control)) w->HandleNeeded();
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  if (auto* w = dynamic_cast<TWinControl*>(control)) w->DestroyHandle();
  if (control->Align() != alNone) Realign();
}

void TWinControl::EnableAlign() {
  // alignDisabled_ counts nested blocks: from 2, the first call only lowers it to 1, and the
  // second reaches 0 and makes up for a Realign that was put off. A call at 0 does nothing.
  if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_) Realign();
}

void TWinControl::Realign() {
  // AlignControls calls SetBounds on the children, which asks this control to realign again;
  // aligning_ stops that recursion.
  if (aligning_ || ComponentState().Contains(csDestroying)) return;
  if (alignDisabled_ > 0 || ComponentState().Contains(csLoading)) {
    alignPending_ = true;
    return;
  }
  alignPending_ = false;
  aligning_ = true;
  try {
    TRect r = ClientRect();
    AlignControls(nullptr, r);
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

// Each side takes its strip from Rect, and what is left goes to the next. In a client area of 200
// x 100, a top control 20 high leaves a height of 80, a left one 50 wide then stands at (0, 20)
// with that height, and an alClient control gets 150 x 80 at (50, 20). The order in kOrder
// therefore decides who gets the corners.
void TWinControl::AlignControls(TControl*, TRect& Rect) {
  static constexpr TAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient, alCustom};
  std::vector<TControl*> group;
  for (TAlign align : kOrder) {
    group.clear();
    for (TControl* c : controls_)
      if (c->Align() == align && c->Visible()) group.push_back(c);
    // Controls of one side keep the order the user gave them by position.
    auto key = [align](const TControl* c) -> int64_t {
      switch (align) {
        case alTop: return c->Top();
        // The bottom edge negated, so the lowest control comes first and stays outermost; alRight
        // does the same with the right edge.
        case alBottom: return -(int64_t{c->Top()} + c->Height());
        case alLeft: return c->Left();
        case alRight: return -(int64_t{c->Left()} + c->Width());
        default: return 0;
      }
    };
    std::stable_sort(group.begin(), group.end(),
                     [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
    for (TControl* c : group) {
      // Rect can turn inside out when the strips need more than there is: a top control 60 high in
      // a height of 50 leaves -10, which counts as 0.
      const int32_t rw = std::max(Rect.Width(), 0);
      const int32_t rh = std::max(Rect.Height(), 0);
      int32_t l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
      switch (align) {
        case alTop: l = Rect.Left; t = Rect.Top; w = rw; break;
        case alBottom: l = Rect.Left; w = rw; break;
        case alLeft: l = Rect.Left; t = Rect.Top; h = rh; break;
        case alRight: t = Rect.Top; h = rh; break;
        case alClient: l = Rect.Left; t = Rect.Top; w = rw; h = rh; break;
        case alCustom: CustomAlignPosition(c, l, t, w, h, Rect); break;
        default: break;
      }
      c->Constraints().Apply(w, h);
      // Placed only after the limits: with Rect.Bottom at 100 and a height of 20 raised to 30, the
      // top must be 70, not 80.
      if (align == alBottom) t = Rect.Bottom - h;
      if (align == alRight) l = Rect.Right - w;
      c->SetBounds(l, t, w, h);
      switch (align) {
        // Reads the size the control ended up with, as CanResize may have refused or changed the
        // one asked for.
        case alTop: Rect.Top += c->Height(); break;
        case alBottom: Rect.Bottom -= c->Height(); break;
        case alLeft: Rect.Left += c->Width(); break;
        case alRight: Rect.Right -= c->Width(); break;
        default: break;
      }
    }
  }
}

void TWinControl::CustomAlignPosition(TControl*, int32_t&, int32_t&, int32_t&, int32_t&, TRect&) {}

// The distance to an anchored edge stays the same. If the client area grows by 40 in width, a
// control anchored left and right becomes 40 wider, one anchored right only moves by 40, and one
// anchored to neither moves by 20. Halves are cut towards zero, so a growth of 5 moves it by 2.
void TWinControl::AnchorChildren(int32_t oldClientWidth, int32_t oldClientHeight) {
  const int32_t dx = ClientWidth() - oldClientWidth;
  const int32_t dy = ClientHeight() - oldClientHeight;
  if (dx == 0 && dy == 0) return;
  // A copy, because SetBounds can run handlers that add or remove children.
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children) {
    if (c->Align() != alNone) continue;
    const TAnchors a = c->Anchors();
    int32_t l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft)) w += dx; else l += dx;
    } else if (!a.Contains(akLeft)) {
      l += dx / 2;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop)) h += dy; else t += dy;
    } else if (!a.Contains(akTop)) {
      t += dy / 2;
    }
    c->SetBounds(l, t, w, h);
  }
}

void TWinControl::BoundsChanged(bool resized, int32_t oldClientWidth, int32_t oldClientHeight) {
  if (resized) {
    ResizeSurface();
    // While loading, the children's bounds come from the form description and must not be shifted
    // because the parent takes on its size.
    if (!ComponentState().Contains(csLoading)) AnchorChildren(oldClientWidth, oldClientHeight);
    Realign();
    Invalidate();
  }
  ControlChanged();
}

void TWinControl::ControlChanged() {
  if (handle_ && host_) host_->WindowChanged(*this);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  const std::vector<TControl*> children = controls_;
  // A child that follows its parent assigns the font, and that change runs its own FontChanged, so
  // the font goes down the tree until it meets a control with a font of its own.
  for (TControl* c : children) c->ParentFontChanged(Font());
}

// --- Window -------------------------------------------------------------------------------

void TWinControl::HandleNeeded() {
  if (handle_) return;
  if (Parent() && !Parent()->HandleAllocated()) {
    Parent()->HandleNeeded();  // creates this window among the parent's children
    if (handle_) return;
  }
  CreateWnd();
}

void TWinControl::CreateWnd() {
  if (handle_) return;
  THost& host = Host();
  void* handle = host.CreateWindow(*this);
  host_ = &host;
  // Must be set before the loop: each child's HandleNeeded asks whether its parent has a window
  // and would otherwise call back into this one.
  handle_ = handle;
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
  Invalidate();
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  if (!handle_) return;
  THost* host = host_;
  // Cleared before the host is called, so that anything reaching back during DestroyWindow finds
  // no window and the host is not asked twice.
  handle_ = nullptr;
  host_ = nullptr;
  if (host) host->DestroyWindow(*this);
}

// Forgets the window without calling the host, which is the difference from DestroyWnd.
void TWinControl::HostDetached() {
  handle_ = nullptr;
  host_ = nullptr;
}

// --- Surface and painting -------------------------------------------------------------

namespace {

// A surface never exceeds what a bitmap accepts, and stays well below the
// bitmap's pixel limit: painting beyond it is clipped away anyway.
constexpr int64_t kMaxSurfacePixels = int64_t{1} << 24;

void SurfaceSize(const TRect& client, int32_t& w, int32_t& h) {
  w = std::clamp(client.Width(), 0, TBitmap::kMaxSide);
  h = std::clamp(client.Height(), 0, TBitmap::kMaxSide);
  // The width is kept and the height gives way: 8192 x 4096 is twice the limit of 16777216 pixels,
  // so the height becomes 2048. The product is formed in 64 bits so that it cannot overflow.
  if (w > 0 && int64_t{w} * h > kMaxSurfacePixels) h = static_cast<int32_t>(kMaxSurfacePixels / w);
}

}  // namespace

TBitmap& TWinControl::Surface() {
  if (!surface_) {
    int32_t w, h;
    SurfaceSize(ClientRect(), w, h);
    surface_ = std::make_unique<TBitmap>(w, h);
    surface_->SetPixelFormat(pf32bit);
    surface_->Canvas().OnChange = [this] { SurfaceChanged(); };
  }
  return *surface_;
}

void TWinControl::ResizeSurface() {
  if (!surface_) return;
  int32_t w, h;
  SurfaceSize(ClientRect(), w, h);
  if (w != surface_->Width() || h != surface_->Height()) surface_->SetSize(w, h);
}

void TWinControl::SurfaceChanged() {
  // Changes made during PaintNow are not presented one by one, while drawing on the surface
  // outside a paint is shown at once.
  if (painting_) return;
  if (handle_ && host_) host_->PresentWindow(*this, ClientRect());
}

void TWinControl::Invalidate() {
  InvalidateRect(ClientRect());
}

void TWinControl::InvalidateRect(const TRect& rect) {
  if (ComponentState().Contains(csDestroying)) return;
  invalid_ = true;
  if (handle_ && host_) host_->InvalidateWindow(*this, rect);
}

void TWinControl::PaintNow() {
  // A paint onto a device's page leaves the surface as it is, pending
  // paint included.
  if (pictureCanvas_ == nullptr) invalid_ = false;
  Surface();
  painting_ = true;
  try {
    PaintWindow();
  } catch (...) {
    painting_ = false;
    throw;
  }
  painting_ = false;
}

void TWinControl::Update() {
  if (!invalid_ || ComponentState().Contains(csDestroying)) return;
  PaintNow();
  if (handle_ && host_) host_->PresentWindow(*this, ClientRect());
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::DeliverPaint() {
  if (!invalid_ || ComponentState().Contains(csDestroying)) return;
  // Unlike Update, this does not present the result to the host.
  PaintNow();
}

void TWinControl::PaintForPicture() { PaintNow(); }

void TWinControl::PaintTo(TCanvas& Canvas, int32_t X, int32_t Y) {
  if (Canvas.Device() != nullptr) {
    PaintOnDevice(Canvas, X, Y);
  } else {
    PaintForPicture();
    // A window on show has a new picture as well.
    if (handle_ && host_) host_->PresentWindow(*this, ClientRect());
    Canvas.Draw(X, Y, Surface());
  }
  // Children are drawn after their parent and so cover it; the recursion hands down each child's
  // position on Canvas.
  for (TControl* c : controls_) {
    auto* child = dynamic_cast<TWinControl*>(c);
    if (!child || !child->Visible()) continue;
    // Far-away positions stay far away instead of wrapping round.
    auto at = [](int32_t a, int32_t b) {
      return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
    };
    child->PaintTo(Canvas, at(X, child->Left()), at(Y, child->Top()));
  }
}

void TWinControl::PaintOnDevice(TCanvas& Canvas, int32_t X, int32_t Y) {
  const TRect client = ClientRect();
  const auto at = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
  };
  TCanvas page(Canvas, TRect{X, Y, at(X, client.Width()), at(Y, client.Height())});
  // The control paints as on its surface, whatever the page's resolution
  // (a printer's): point sizes mean screen pixels.
  page.SetPixelsPerInch(TFont::kScreenPixelsPerInch);
  // Sends PaintWindow to the page instead of the surface. page is a local object, so the pointer
  // is cleared on a throw as well as on return.
  pictureCanvas_ = &page;
  try {
    PaintForPicture();
  } catch (...) {
    pictureCanvas_ = nullptr;
    throw;
  }
  pictureCanvas_ = nullptr;
}

std::unique_ptr<TBitmap> TWinControl::PaintToBitmap() {
  const TBitmap& own = Surface();
  auto picture = std::make_unique<TBitmap>(own.Width(), own.Height());
  PaintTo(picture->Canvas());
  return picture;
}

void TWinControl::SaveToPng(const std::string& Path) { PaintToBitmap()->SaveToPngFile(Path); }

void TWinControl::SaveToVectorFile(TVectorFormat Format, const std::string& Path,
                                   const TPageSize* Page) {
  const TRect client = ClientRect();
  TVectorDocument document(Format, Path, client.Width(), client.Height(),
                           Page != nullptr ? std::optional<TPageSize>(*Page) : std::nullopt);
  PaintTo(document.Canvas());
  document.Close();
}

void TWinControl::SaveToPdf(const std::string& Path) { SaveToVectorFile(vfPdf, Path, nullptr); }
void TWinControl::SaveToPdf(const std::string& Path, const TPageSize& Page) {
  SaveToVectorFile(vfPdf, Path, &Page);
}
void TWinControl::SaveToSvg(const std::string& Path) { SaveToVectorFile(vfSvg, Path, nullptr); }
void TWinControl::SaveToSvg(const std::string& Path, const TPageSize& Page) {
  SaveToVectorFile(vfSvg, Path, &Page);
}

void TWinControl::PaintWindow() {
  if (pictureCanvas_ != nullptr) {
    pictureCanvas_->Brush().SetColor(Color());
    pictureCanvas_->Brush().SetStyle(bsSolid);
    pictureCanvas_->FillRect(ClientRect());
    return;
  }
  TBitmap& s = Surface();
  const uint32_t pixel = TBitmap::ToPixel(Color());
  // Written straight into the rows with a value converted once, not through the canvas.
  for (int32_t y = 0; y < s.Height(); ++y) std::fill_n(s.ScanLine(y), s.Width(), pixel);
}

// --- TCustomControl -------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow() {
  // The background goes first, since it covers the whole area and would wipe out what Paint draws.
  TWinControl::PaintWindow();
  Paint();
}

}  // namespace zelk
