// Controls: components with bounds, a parent, a font, input events; windowed
// controls that hold child controls and draw on a surface of their own.
//
// Coordinates of a control (Left, Top) are in its parent's client area.
// Children with an Align other than alNone are docked in the parent's client
// area in the order alTop, alBottom, alLeft, alRight, alClient, alCustom.
//
// Painting: a windowed control owns a surface bitmap of its client size. The
// host shows it. Invalidate asks for a paint; the paint (DeliverPaint, or
// Update/Repaint at once) fills the surface with Color and calls Paint with
// the Canvas drawing on the surface. Drawing on the Canvas outside Paint
// (feedback while dragging) changes the surface as well and the host shows
// the change. Without a host window the surface still works, so a control
// can be painted and read back in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/model/component.h"
#include "platform/model/events.h"
#include "platform/geometry.h"
#include "platform/raster/graphics.h"
#include "platform/model/screen.h"
#include "platform/vector/vector_document.h"

namespace zelk {

class THost;
class TWinControl;
class TControl;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TDragKind : uint8_t { dkDrag, dkDock };
enum TDragMode : uint8_t { dmManual, dmAutomatic };

// Size limits of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TSizeConstraints)
  TSizeConstraints() = default;

  int32_t MinWidth() const { return minWidth_; }
  int32_t MinHeight() const { return minHeight_; }
  int32_t MaxWidth() const { return maxWidth_; }
  int32_t MaxHeight() const { return maxHeight_; }
  // Negative values count as 0, values beyond the bounds' limit
  // (TControl::kMaxBoundsCoordinate) as that limit. A maximum below the
  // minimum lowers the minimum, a minimum above the maximum raises the maximum.
  void SetMinWidth(int32_t v);
  void SetMinHeight(int32_t v);
  void SetMaxWidth(int32_t v);
  void SetMaxHeight(int32_t v);

  // Limits a size.
  void Apply(int32_t& width, int32_t& height) const;

  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

  TNotifyEvent OnChange;

 private:
  void Changed() { Fire(OnChange, this); }
  int32_t minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

class TControl : public TComponent {
 public:
  ZELK_DECLARE_CLASS(TControl)
  explicit TControl(TComponent* AOwner = nullptr);
  ~TControl() override;

  // --- Bounds ---------------------------------------------------------
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }
  // Negative sizes count as 0; the size passes OnCanResize (not while
  // loading) and the constraints. A change of size calls Resize (OnResize).
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // Bounds keep within +-kMaxBoundsCoordinate, so edges never overflow.
  static constexpr int32_t kMaxBoundsCoordinate = (1 << 30) - 1;
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  // The client area in the control's own coordinates (the whole control
  // unless a class has a frame).
  virtual TRect ClientRect() const { return TRect{0, 0, width_, height_}; }
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int32_t w) { SetWidth(w + width_ - ClientWidth()); }
  void SetClientHeight(int32_t h) { SetHeight(h + height_ - ClientHeight()); }
  // Position of the client origin in the top-level ancestor's client area.
  TPoint ClientOrigin() const;

  // --- Parent, visibility, layout --------------------------------------
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a) { anchors_ = a; }
  TSizeConstraints& Constraints() { return constraints_; }
  const TSizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const TSizeConstraints& c) { constraints_.Assign(c); }

  // --- Appearance -----------------------------------------------------
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  // Copies the font; the control then has a font of its own.
  void SetFont(const TFont& f) { font_.Assign(f); }
  // True: the control shows its parent's font and follows its changes.
  // Changing the control's own font sets it to false.
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& h) { hint_ = h; }
  // With ParentShowHint the parent's ShowHint applies; setting ShowHint
  // clears ParentShowHint.
  bool ShowHint() const;
  void SetShowHint(bool v) { showHint_ = v; parentShowHint_ = false; }
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v) { parentShowHint_ = v; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor c) { dragCursor_ = c; }
  TDragKind DragKind() const { return dragKind_; }
  void SetDragKind(TDragKind k) { dragKind_ = k; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode m) { dragMode_ = m; }
  // The context menu component (kept as a reference; cleared when it goes).
  TComponent* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TComponent* menu);

  // --- Painting ---------------------------------------------------------
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();

  // --- Input from the host (client coordinates) -------------------------
  // Shift holds the modifiers and the buttons held during the event, as the
  // host reports them (a button-down includes its own button).
  void DeliverMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void DeliverMouseMove(TShiftState Shift, int X, int Y);
  // A left-button up inside the control after a left-button down on it is a
  // click: Click (OnClick) comes first, then MouseUp.
  void DeliverMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // The second button-down of a double click: for the left button first
  // DblClick (OnDblClick), then MouseDown with ssDouble added to Shift. Its
  // button-up arrives through DeliverMouseUp.
  void DeliverDblClick(TMouseButton Button, TShiftState Shift, int X, int Y);
  // Returns whether a handler took the wheel event.
  bool DeliverMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  void DeliverMouseEnter();
  void DeliverMouseLeave();
  void DeliverKeyDown(uint16_t& Key, TShiftState Shift);
  void DeliverKeyUp(uint16_t& Key, TShiftState Shift);
  void DeliverKeyPress(char& Key);
  // A drop of Source at (X, Y): asks OnDragOver, then calls OnDragDrop when
  // accepted. Returns whether it was accepted.
  bool DeliverDragDrop(TObject* Source, int X, int Y);

  // --- Events -------------------------------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TContextPopupEvent OnContextPopup;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

 protected:
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Raises OnMouseWheel; when no handler took it, OnMouseWheelDown (delta
  // < 0) or OnMouseWheelUp (delta > 0).
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual bool CanResize(int& NewWidth, int& NewHeight);
  virtual void Resize();
  // The font (own or inherited) changed.
  virtual void FontChanged();
  // Bounds were changed by SetBounds (before Resize runs).
  virtual void BoundsChanged(bool resized, int32_t oldClientWidth, int32_t oldClientHeight);
  // Visibility, cursor, enabled state or parent changed.
  virtual void ControlChanged() {}
  // Events may run: not loading, not being destroyed.
  bool EventsAllowed() const;

  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Parent requests realignment of its children (no-op without parent).
  void RequestAlign();

 private:
  friend class TWinControl;
  void ParentFontChanged(const TFont& parentFont);
  void ConstraintsChanged();

  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  TSizeConstraints constraints_;
  TFont font_;
  bool parentFont_ = true;
  bool syncingFont_ = false;
  TColor color_ = clWindow;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TCursor dragCursor_ = crDrag;
  TDragKind dragKind_ = dkDrag;
  TDragMode dragMode_ = dmManual;
  TComponent* popupMenu_ = nullptr;
  bool clicked_ = false;
};

class TWinControl : public TControl {
 public:
  ZELK_DECLARE_CLASS(TWinControl)
  explicit TWinControl(TComponent* AOwner = nullptr);
  ~TWinControl() override;

  // --- Children -----------------------------------------------------------
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
  // The topmost visible child (enabled unless allowDisabled) containing the
  // point of this control's client area, or nullptr.
  TControl* ControlAtPos(TPoint pos, bool allowDisabled = false) const;
  bool ContainsControl(const TControl* control) const;  // a child at any depth

  // --- Docking --------------------------------------------------------------
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  bool AlignDisabled() const { return alignDisabled_ > 0; }
  // Docks the aligned children and applies anchors now.
  void Realign();

  // --- Window -----------------------------------------------------------------
  bool HandleAllocated() const { return handle_ != nullptr; }
  // Creates the host window (and those of the windowed children) if needed.
  void HandleNeeded();
  void* Handle() { HandleNeeded(); return handle_; }
  void DestroyHandle();
  // The host this control's window lives in (nullptr without a window).
  THost* WindowHost() const { return host_; }
  // Called by a host that goes away while the window exists.
  void HostDetached();

  // --- Surface and painting ---------------------------------------------------
  // The pixels of the client area. Created on first use; its size follows
  // the client size (a very large control gets a surface clipped to
  // TBitmap's limits).
  TBitmap& Surface();
  bool NeedsPaint() const { return invalid_; }
  void Invalidate() override;
  void InvalidateRect(const TRect& rect);
  // Paints now if a paint is pending.
  void Update() override;
  void Repaint() override;
  // The host asks for the pending paint; then it shows the surface.
  void DeliverPaint();

  // --- Pictures without a window ----------------------------------------------
  // Paints the control now, as its window would show it, whether or not it
  // has a window (a control made in code has none), and draws the picture
  // onto Canvas with its top-left corner at (X, Y), the visible windowed
  // children at their places. On a canvas that draws through a device (a
  // PDF or SVG page) the control paints itself there with the canvas
  // operations, as vector paths and text, instead of copying its pixels.
  // A headless program needs nothing else:
  //
  //   TScale scale;                      // or TIxgraph, a form, ...
  //   scale.SetBounds(0, 0, 400, 60);
  //   scale.SetRange(0, 250);
  //   scale.SaveToPng("scale.png");
  void PaintTo(TCanvas& Canvas, int32_t X = 0, int32_t Y = 0);
  // The picture in a bitmap of the client size.
  std::unique_ptr<TBitmap> PaintToBitmap();
  // The picture as a PNG file. Raises EFileError with the system's reason
  // (missing folder, permission, a directory) when it cannot be written, or
  // when the control has no pixels (a zero-sized control).
  void SaveToPng(const std::string& Path);
  // The picture as a PDF or SVG file of vector paths and real text: at the
  // client size, 96 pixels to the inch, or scaled to fit a page of the given
  // size (centred; pens, glyphs and text scale alike). Raises EFileError as
  // SaveToPng does, leaving no partial file and an existing file as it was
  // on any failure, and ERangeError for a page (or a client size) beyond
  // 200 inches or not above 0, before anything is written.
  void SaveToPdf(const std::string& Path);
  void SaveToPdf(const std::string& Path, const TPageSize& Page);
  void SaveToSvg(const std::string& Path);
  void SaveToSvg(const std::string& Path, const TPageSize& Page);

 protected:
  // Creates the host window. Classes that need to set things up once their
  // window exists override it and call the inherited one first.
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // Paints the client area on the surface; the base fills it with Color.
  virtual void PaintWindow();
  // Paints the surface for PaintTo. Controls whose painting waits for their
  // window (or is suspended by their owner) override it to paint this once.
  virtual void PaintForPicture();
  // While PaintTo paints onto a device's page: the canvas there, covering
  // the client area (TCustomControl's Canvas is this one meanwhile).
  // Otherwise nullptr. Controls that paint through bitmaps of their own
  // draw on it directly instead.
  TCanvas* PictureCanvas() const { return pictureCanvas_; }
  // Docks the aligned children in Rect (the client area on entry).
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // Placement of an alCustom child; the base leaves it where it is.
  virtual void CustomAlignPosition(TControl* Control, int32_t& NewLeft, int32_t& NewTop,
                                   int32_t& NewWidth, int32_t& NewHeight, TRect& AlignRect);
  void Loaded() override;
  void FontChanged() override;
  void BoundsChanged(bool resized, int32_t oldClientWidth, int32_t oldClientHeight) override;
  void ControlChanged() override;
  // The surface changed outside a paint (drawing on the canvas): show it.
  void SurfaceChanged();
  bool Painting() const { return painting_; }

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void AnchorChildren(int32_t oldClientWidth, int32_t oldClientHeight);
  void ResizeSurface();
  void PaintNow();
  void PaintOnDevice(TCanvas& Canvas, int32_t X, int32_t Y);
  void SaveToVectorFile(TVectorFormat Format, const std::string& Path, const TPageSize* Page);

  std::vector<TControl*> controls_;
  int alignDisabled_ = 0;
  bool aligning_ = false;
  bool alignPending_ = false;
  void* handle_ = nullptr;
  THost* host_ = nullptr;
  std::unique_ptr<TBitmap> surface_;
  bool invalid_ = true;
  bool painting_ = false;
  TCanvas* pictureCanvas_ = nullptr;
};

// A windowed control that paints itself on its Canvas.
class TCustomControl : public TWinControl {
 public:
  ZELK_DECLARE_CLASS(TCustomControl)
  explicit TCustomControl(TComponent* AOwner = nullptr);
  ~TCustomControl() override;

  // Draws on the control's surface (on the page while PaintTo paints onto
  // a device's page).
  TCanvas& Canvas() { return PictureCanvas() != nullptr ? *PictureCanvas() : Surface().Canvas(); }

 protected:
  // Draws the control; the surface was filled with Color just before.
  virtual void Paint();
  void PaintWindow() override;
};

// The published-property table of TFont (Color, Height, Name, Style; Size
// readable and settable but not stored, Height carries it).
const TClassInfo& FontClassInfo();

ZELK_ENUM_INFO(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
ZELK_ENUM_INFO(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
ZELK_ENUM_INFO(TDragKind, "dkDrag", "dkDock")
ZELK_ENUM_INFO(TDragMode, "dmManual", "dmAutomatic")

}  // namespace zelk
