// Forms: the top-level windows of an application.
//
// A form has an outer size (Width, Height, including the frame and the title
// bar) and a client area in which its children are placed and docked. The
// frame is the classic one: 4 pixels on each side and a 20-pixel title bar,
// so a form of 748 x 517 has a client area of 740 x 489. A host with a real
// window system leaves frame and title to the window manager and shows the
// client area.
//
// A form is created hidden. Show (or Visible = True) creates its window and
// those of its children, raises OnShow and shows it; Hide raises OnHide.
// Close asks OnClose what to do: hide the form (the default), do nothing,
// minimise, or free it; closing the application's main form ends the
// application instead.
//
// Application form classes derive from TForm, publish their component fields
// and handler methods in their class table and register a form description
// for their class (RegisterFormDescription); TApplication::CreateForm reads
// it into every new instance.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/model/controls.h"
#include "platform/enum_info.h"

namespace zelk {

enum TPosition : uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TCustomControl {
 public:
  ZELK_DECLARE_CLASS(TForm)
  static constexpr int32_t kFrameWidth = 4;
  static constexpr int32_t kCaptionHeight = 20;

  explicit TForm(TComponent* AOwner = nullptr);
  ~TForm() override;

  // Outer size minus the frame and title bar.
  TRect ClientRect() const override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState s);
  // The resolution the form was designed at and the height of its font's
  // text there; kept as stored, the form is not rescaled.
  int32_t PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int32_t v) { if (v > 0) pixelsPerInch_ = v; }
  int32_t TextHeight() const { return textHeight_; }
  void SetTextHeight(int32_t v) { textHeight_ = v; }
  // The client size; the outer size follows with the frame.
  void SetClientWidth(int32_t w);
  void SetClientHeight(int32_t h);

  // Shows the form (creating its window first), Hide hides it.
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery and OnClose, then acts on the answer.
  void Close();
  // Raises OnCloseQuery; true when the form may close.
  virtual bool CloseQuery();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Raises OnCreate; TApplication::CreateForm calls it once the description
  // has been read.
  virtual void DoCreate();

 protected:
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  void Paint() override;
  void ControlChanged() override;
  void Loaded() override;

 private:
  void PlaceOnScreen();

  std::string caption_;
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  int32_t pixelsPerInch_ = 96;
  int32_t textHeight_ = 13;
  bool shown_ = false;
};

// The form description read into every new form of a class ("TForm1").
void RegisterFormDescription(std::string_view className, std::string text);
// The description registered for a class, or nullptr.
const std::string* FindFormDescription(std::string_view className);
// Reads the description registered for the form's class into it; false when
// none is registered. Errors of the description raise EReadError.
bool ReadFormDescription(TForm& form);

ZELK_ENUM_INFO(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
               "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
ZELK_ENUM_INFO(TCloseAction, "caNone", "caHide", "caFree", "caMinimize")
ZELK_ENUM_INFO(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")

}  // namespace zelk
