/*
 * Implements top-level form windows: sizes with and without the frame, showing, hiding and
 * closing, plus a process-wide table of form descriptions keyed by class name. ControlChanged is
 * the centre: it compares Visible() with shown_ and turns a difference into one show or hide
 * sequence. Close asks the handlers first and then ends in hiding, minimising, releasing or
 * terminating the application.
 */
#include "platform/model/forms.h"

#include <algorithm>
#include <map>

#include "platform/model/application.h"
#include "platform/forms/form_reader.h"
#include "platform/model/properties.h"
#include "platform/model/screen.h"

namespace zelk {

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
  // A form is a window of its own: it neither inherits a font nor shows
  // before it is asked to.
  SetParentFont(false);
  SetVisible(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
}

// Called here while the object is still a TForm; once this body ends, virtual calls no longer
// reach TForm's overrides.
TForm::~TForm() { Destroying(); }

TRect TForm::ClientRect() const {
  // A form smaller than its frame gets an empty client area, not a negative one: width 6 gives
  // max(6 - 8, 0) = 0.
  return TRect{0, 0, std::max(Width() - 2 * kFrameWidth, 0),
               std::max(Height() - kCaptionHeight - 2 * kFrameWidth, 0)};
}

void TForm::SetClientWidth(int32_t w) { SetWidth(std::max(w, 0) + 2 * kFrameWidth); }

void TForm::SetClientHeight(int32_t h) {
  // The inverse of ClientRect: client height 240 is stored as 240 + 20 + 8 = 268. A negative
  // height counts as 0.
  SetHeight(std::max(h, 0) + kCaptionHeight + 2 * kFrameWidth);
}

void TForm::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  ControlChanged();
}

void TForm::SetWindowState(TWindowState s) {
  if (s == windowState_) return;
  windowState_ = s;
  ControlChanged();
}

void TForm::Loaded() {
  // ControlChanged does not show a form while csLoading is set, so a Visible read during loading
  // has had no effect yet; hence the second attempt below.
  TCustomControl::Loaded();
  // A description that says Visible = True shows the form once it is whole.
  if (Visible()) ControlChanged();
}

void TForm::ControlChanged() {
  const TComponentState s = ComponentState();
  const bool live = !s.Contains(csLoading) && !s.Contains(csDestroying);
  // shown_ is set before the other steps, so if SetBounds or a handler re-enters ControlChanged,
  // the call falls through to the base and OnShow is not raised twice.
  if (live && Visible() && !shown_) {
    shown_ = true;
    // The position is settled before the window is created, so the window starts at its final
    // bounds.
    PlaceOnScreen();
    HandleNeeded();
    TCustomControl::ControlChanged();
    // Last, so that a handler that fails leaves a form that is shown.
    DoShow();
    return;
  }
  // The mirror of showing: the flag changes first, and OnHide runs after the base has handled the
  // change.
  if (live && !Visible() && shown_) {
    shown_ = false;
    TCustomControl::ControlChanged();
    DoHide();
    return;
  }
  TCustomControl::ControlChanged();
}

void TForm::PlaceOnScreen() {
  const TControl* centre = nullptr;
  switch (position_) {
    case poMainFormCenter: {
      auto* application = dynamic_cast<TApplication*>(Owner());
      // An owning application takes precedence over the global one.
      centre = (application ? application : &Application())->MainForm();
      break;
    }
    case poOwnerFormCenter: centre = dynamic_cast<const TForm*>(Owner()); break;
    default: break;
  }
  // A main form set to poMainFormCenter would be centred on itself; it is centred on the screen
  // instead.
  if (centre == this) centre = nullptr;
  if (centre) {
    // With a centre form at left 100 and width 1000, a form 320 wide lands at 100 + (1000 - 320) /
    // 2 = 440.
    SetBounds(centre->Left() + (centre->Width() - Width()) / 2,
              centre->Top() + (centre->Height() - Height()) / 2, Width(), Height());
  } else if (position_ == poScreenCenter || position_ == poDesktopCenter ||
             position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
    // Also reached when the main or owner form asked for does not exist. Positions not listed
    // above keep their bounds.
    const TScreen& screen = Screen();
    SetBounds((screen.Width() - Width()) / 2, (screen.Height() - Height()) / 2, Width(), Height());
  }
}

void TForm::DoCreate() {
  Fire(OnCreate, this);
}

void TForm::DoShow() {
  Fire(OnShow, this);
}

void TForm::DoHide() {
  Fire(OnHide, this);
}

void TForm::DoClose(TCloseAction& Action) {
  Fire(OnClose, this, Action);
}

bool TForm::CloseQuery() {
  // Starts as true, so a form without an OnCloseQuery handler may close.
  bool canClose = true;
  Fire(OnCloseQuery, this, canClose);
  return canClose;
}

void TForm::Close() {
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  // Tested before the main form check, so caNone keeps even the main form open; with any other
  // action, closing the main form terminates the application.
  if (action == caNone) return;
  auto* application = dynamic_cast<TApplication*>(Owner());
  // The main form's window closing is the end of the program.
  if (application && application->MainForm() == this) {
    application->Terminate();
    return;
  }
  switch (action) {
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree:
      // Hiding comes first so that OnHide runs while the form still exists. Nothing may touch the
      // form after ReleaseForm.
      Hide();
      if (application) application->ReleaseForm(this);
      break;
    default: Hide(); break;
  }
}

void TForm::Paint() {
  Fire(OnPaint, this);
}

// --- Descriptions -------------------------------------------------------------------

namespace {

std::map<std::string, std::string, std::less<>>& Descriptions() {
  // Built on first use, so registrations made during static initialisation find a ready map.
  // std::less<> lets a string_view be looked up without building a string.
  static std::map<std::string, std::string, std::less<>> descriptions;
  return descriptions;
}

}  // namespace

void RegisterFormDescription(std::string_view className, std::string text) {
  // Registering a class name again replaces its text.
  Descriptions()[std::string(className)] = std::move(text);
}

const std::string* FindFormDescription(std::string_view className) {
  auto& d = Descriptions();
  auto it = d.find(className);
  // Points into the map: registering other classes leaves the pointer valid, registering the same
  // class changes the text behind it.
  return it == d.end() ? nullptr : &it->second;
}

bool ReadFormDescription(TForm& form) {
  // The name must match exactly; a description registered for a parent class is not used.
  const std::string* text = FindFormDescription(form.ClassInfo().Name);
  if (!text) return false;
  ReadComponent(*text, form);
  return true;
}

// --- Published properties -------------------------------------------------------------

const TClassInfo& TForm::StaticClassInfo() {
  using C = TForm;
  // The defaults given here repeat the initial values set by the constructor and the fields, such
  // as clBtnFace and poDesigned; change both together.
  static const TClassInfo info =
      TClassBuilder<C, TCustomControl>("TForm")
          .Publish({"Constraints", "Enabled", "Font", "ShowHint", "OnCanResize", "OnClick",
                    "OnDblClick", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                    "OnMouseMove", "OnMouseUp", "OnMouseWheel", "OnMouseWheelDown",
                    "OnMouseWheelUp", "OnResize"})
          .String("Caption", &C::Caption, &C::SetCaption, "")
          // The client size follows from the outer size, which is stored.
          .Integer("ClientHeight", &C::ClientHeight, &C::SetClientHeight).Stored(false)
          .Integer("ClientWidth", &C::ClientWidth, &C::SetClientWidth).Stored(false)
          .Color("Color", &C::Color, &C::SetColor, clBtnFace)
          .Boolean("ParentFont", &C::ParentFont, &C::SetParentFont, false)
          .Enum("Position", &C::Position, &C::SetPosition, poDesigned)
          .Boolean("Visible", &C::Visible, &C::SetVisible, false)
          .Enum("WindowState", &C::WindowState, &C::SetWindowState, wsNormal)
          .Integer("PixelsPerInch", &C::PixelsPerInch, &C::SetPixelsPerInch)
          .Integer("TextHeight", &C::TextHeight, &C::SetTextHeight)
          .Event("OnClose", &C::OnClose)
          .Event("OnCloseQuery", &C::OnCloseQuery)
          .Event("OnCreate", &C::OnCreate)
          .Event("OnHide", &C::OnHide)
          .Event("OnPaint", &C::OnPaint)
          .Event("OnShow", &C::OnShow)
          .Build();
  return info;
}

}  // namespace zelk
