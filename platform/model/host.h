// The window host: what a windowed control needs from the system it runs on.
//
// The framework creates a host window for a windowed control when its handle
// is needed, tells the host when the window's bounds, visibility or cursor
// change, asks it to schedule a paint (Invalidate) or to show pixels that
// were drawn directly on the control's surface (Present). The host owns no
// pixels: every windowed control draws into its own surface bitmap and the
// host shows that bitmap.
//
// Input goes the other way: a host calls the control's Deliver* entry points
// (TControl) in client coordinates, and the control's DeliverPaint when it
// wants a window painted.
//
// Two hosts exist: the headless host (the default: windows are surfaces in
// memory; tests send input to it and read pixels) and the Qt host.
#pragma once

#include <cstdint>
#include <string>

#include "platform/enum_info.h"
#include "platform/geometry.h"
#include "platform/model/screen.h"
#include "platform/set.h"

namespace zelk {

class TWinControl;

struct TScreenFacts {
  int32_t Width = 1280;
  int32_t Height = 1024;
  int32_t PixelsPerInch = 96;
};

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

using TModalResult = int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

struct TMessageBoxRequest {
  std::string Text;
  std::string Caption;
  TMsgDlgType Type = mtInformation;
  TMsgDlgButtons Buttons{mbOK};
};

class THost {
 public:
  virtual ~THost() = default;

  // Creates the window of a windowed control and returns the host's handle
  // for it (never nullptr). The control's parent window, when it has one,
  // exists already.
  virtual void* CreateWindow(TWinControl& control) = 0;
  // Called from the control's destructor too: use the control only to find
  // the window, call nothing on it.
  virtual void DestroyWindow(TWinControl& control) = 0;
  // Bounds, visibility, parent or cursor of the control changed.
  virtual void WindowChanged(TWinControl& control) = 0;
  // The rectangle (client coordinates) needs painting: the host calls
  // control.DeliverPaint() soon (or at ProcessPaints).
  virtual void InvalidateWindow(TWinControl& control, const TRect& rect) = 0;
  // Pixels of the control's surface in rect changed outside a paint: show them.
  virtual void PresentWindow(TWinControl& control, const TRect& rect) = 0;
  // Paints every window that waits for a paint.
  virtual void ProcessPaints() = 0;

  // The application-wide cursor (crDefault: each control's own).
  virtual void SetScreenCursor(TCursor cursor) = 0;
  virtual TScreenFacts ScreenFacts() const = 0;
  // Shows a modal message box and returns the button chosen.
  virtual TModalResult MessageBox(const TMessageBoxRequest& request) = 0;
};

// The current host: the one installed with SetHost, else the headless host.
THost& Host();
// Installs a host (not owned); nullptr goes back to the headless host.
// Windows keep the host that created them.
void SetHost(THost* host);
// Uninstalls host if it is the installed one (a host's destructor calls it).
void UninstallHost(const THost* host);

// Modal message boxes through the current host.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
void ShowMessage(const std::string& text);

ZELK_ENUM_INFO(TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom")
ZELK_ENUM_INFO(TMsgDlgBtn, "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore",
               "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp")

}  // namespace zelk
