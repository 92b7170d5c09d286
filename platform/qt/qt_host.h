// The Qt 6 Widgets host.
//
// Every windowed control gets a QWidget: a scroll bar becomes a real
// QScrollBar, any other control a widget that shows the control's surface
// and forwards paint, resize, mouse, wheel, enter, leave and key events to
// it. A control without a parent becomes a top-level window (a form shows
// its caption in the title bar and its client area inside the window
// manager's frame).
//
// The host is also the application's event loop: TApplication::Run runs the
// Qt event loop until the application terminates (closing the main form).
// While it is installed, system colours come from the application palette
// and the chart cursors are registered as screen cursors 1 to 4.
//
//   QApplication app(argc, argv);
//   auto host = zelk::qt::InstallQtHost(app);
//   Application().Initialize();
//   Application().CreateForm(Form1);
//   Application().Run();
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/model/application.h"
#include "platform/color.h"
#include "platform/model/host.h"

class QApplication;

namespace zelk::qt {

class TQtHost final : public THost, public TEventLoop {
 public:
  // Installs itself as the host and as the application's event loop.
  explicit TQtHost(QApplication& app);
  ~TQtHost() override;
  TQtHost(const TQtHost&) = delete;
  TQtHost& operator=(const TQtHost&) = delete;

  // THost
  void* CreateWindow(TWinControl& control) override;
  void DestroyWindow(TWinControl& control) override;
  void WindowChanged(TWinControl& control) override;
  void InvalidateWindow(TWinControl& control, const TRect& rect) override;
  void PresentWindow(TWinControl& control, const TRect& rect) override;
  void ProcessPaints() override;
  void SetScreenCursor(TCursor cursor) override;
  TScreenFacts ScreenFacts() const override;
  TModalResult MessageBox(const TMessageBoxRequest& request) override;

  // TEventLoop
  void Run() override;
  void Quit() override;
  void ProcessEvents() override;
  void Post(std::function<void()> work) override;

  // The widget of a control's window, or nullptr.
  QWidget* Widget(const TWinControl& control) const;

  // The window of a control without a parent control becomes a child of
  // container instead of a top-level window (TControlView uses it to put a
  // control into any Qt layout). nullptr makes it top-level again.
  void Embed(const TWinControl& control, QWidget* container);

  // Runs a call into the framework from a Qt event: exceptions must not
  // cross Qt's event dispatch, so they go to the application's handler.
  static void Guard(const std::function<void()>& call);

 private:
  void Sync(TWinControl& control, QWidget& widget);

  QApplication& app_;
  std::map<const TWinControl*, QPointer<QWidget>> windows_;
  std::map<const TWinControl*, QPointer<QWidget>> containers_;
  // Widgets of destroyed windows wait for deleteLater; the host deletes the
  // ones still around when it goes.
  std::vector<QPointer<QWidget>> disposed_;
  TSystemPalette previousPalette_;
  bool overrideCursor_ = false;
};

// Creates the Qt host for app; it stays installed until destroyed.
std::unique_ptr<TQtHost> InstallQtHost(QApplication& app);

// The installed Qt host. A Qt program that only embeds controls in its own
// widgets never installs one: the first call then installs a host that the
// QApplication owns and removes when it goes.
TQtHost& QtHost();

}  // namespace zelk::qt
