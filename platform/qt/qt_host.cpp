/*
 * Connects the framework's controls to Qt widgets and its event loop to Qt's. A map from control
 * to widget is the shared state: creating a window fills it, destroying one empties the entry, and
 * the calls in between look the widget up there and do nothing when it is absent. State flows from
 * control to widget through Sync, while paint work goes back into the framework under Guard.
 * Constructing the host installs it, palette and cursors included, and destroying it undoes the
 * installation in a fixed order.
 */
#include "platform/qt/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/model/forms.h"
#include "platform/numeric.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/cursors.h"
#include "platform/qt/palette.h"
#include "platform/model/scrollbar.h"

namespace zelk::qt {

// The palette in force is saved before it is replaced; it serves both as the base for the Qt
// colours and as the value the destructor puts back.
TQtHost::TQtHost(QApplication& app) : app_(app), previousPalette_(SystemPalette()) {
  // Closing the main form ends the application through the framework, not
  // through Qt counting windows.
  app_.setQuitOnLastWindowClosed(false);
  SetSystemPalette(PaletteFromQt(QApplication::palette(), previousPalette_));
  RegisterChartCursors();
  SetHost(this);
  Application().SetEventLoop(this);
}

TQtHost::~TQtHost() {
  // Another event loop may have been set since construction, so the loop is cleared only if it is
  // still this host.
  if (Application().EventLoop() == this) Application().SetEventLoop(nullptr);
  UninstallHost(this);
  if (overrideCursor_) QGuiApplication::restoreOverrideCursor();
  // Controls that still have windows lose them; their widgets go with the
  // host (children first: a parent deletes its child widgets itself).
  for (auto& [control, widget] : windows_) const_cast<TWinControl*>(control)->HostDetached();
  // All widgets are detached from their controls before the first one is deleted, since deleting a
  // parent takes its children along whatever their place in the map.
  for (auto& [control, widget] : windows_)
    if (widget) {
      if (auto* w = dynamic_cast<TScrollBarWidget*>(widget.data())) w->Detach();
      else if (auto* cw = dynamic_cast<TControlWidget*>(widget.data())) cw->Detach();
    }
  // Just the top-level widgets are deleted here. Qt deletes their children with them, and the
  // QPointers of those children turn null, so the loop cannot delete one twice.
  for (auto& [control, widget] : windows_)
    if (widget && widget->isWindow()) delete widget.data();  // Qt objects: owned by the host
  windows_.clear();
  // These had deleteLater called but Qt has not yet run it; a null pointer means it has.
  for (auto& widget : disposed_)
    if (widget) delete widget.data();
  disposed_.clear();
  SetSystemPalette(previousPalette_);
}

// The inner try matters because HandleException may itself throw, for instance while showing the
// message. Anything not derived from std::exception ends in the last handler without being
// reported.
void TQtHost::Guard(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    try {
      Application().HandleException(e);
    } catch (...) {
      // Showing the error failed as well; dropping it keeps Qt's event
      // dispatch intact.
    }
  } catch (...) {
  }
}

// Returns nullptr both for a control without an entry and for one whose widget Qt has already
// deleted, as the QPointer is then null.
QWidget* TQtHost::Widget(const TWinControl& control) const {
  auto it = windows_.find(&control);
  return it == windows_.end() ? nullptr : it->second.data();
}

// Asking twice returns the same widget. A parent control needs its window first, because the new
// widget gets its Qt parent from the map. The container set by Embed counts only for controls
// without a parent.
void* TQtHost::CreateWindow(TWinControl& control) {
  if (QWidget* existing = Widget(control)) return existing;
  QWidget* parent = control.Parent() ? Widget(*control.Parent()) : nullptr;
  if (!control.Parent())
    if (auto it = containers_.find(&control); it != containers_.end()) parent = it->second.data();
  QWidget* widget;
  // Qt owns child widgets through their parent; top-level ones are deleted
  // by DestroyWindow or by the host.
  if (auto* bar = dynamic_cast<TScrollBar*>(&control))
    widget = new TScrollBarWidget(*bar, parent);
  else
    widget = new TControlWidget(control, parent);
  // Entered before Sync, so a lookup made while the widget is being set up already finds it. This
  // also replaces an entry whose widget has gone.
  windows_[&control] = widget;
  Sync(control, *widget);
  return widget;
}

// Read by CreateWindow alone: a window that already exists stays where it is until it is created
// anew.
void TQtHost::Embed(const TWinControl& control, QWidget* container) {
  if (container) containers_[&control] = container;
  else containers_.erase(&control);
}

// The entry goes first, so later lookups and a second call find nothing. The widget is then
// detached from the control, which may be gone before Qt carries out the deferred delete.
void TQtHost::DestroyWindow(TWinControl& control) {
  auto it = windows_.find(&control);
  if (it == windows_.end()) return;
  QPointer<QWidget> widget = it->second;
  windows_.erase(it);
  if (!widget) return;
  if (auto* w = dynamic_cast<TScrollBarWidget*>(widget.data())) w->Detach();
  else if (auto* cw = dynamic_cast<TControlWidget*>(widget.data())) cw->Detach();
  widget->hide();
  // The window may be destroyed from one of its own event handlers: delete
  // it once Qt is done with it.
  widget->deleteLater();
  // Remembered in case the host goes before the deferred delete runs. Entries already deleted are
  // dropped on the same occasion, which keeps the list from growing.
  disposed_.push_back(widget);
  disposed_.erase(std::remove_if(disposed_.begin(), disposed_.end(),
                                 [](const QPointer<QWidget>& w) { return w.isNull(); }),
                  disposed_.end());
}

// Copies state one way, from control to widget. Geometry, title, window state, enabled and visible
// are compared first, so a repeated call with nothing changed leaves them alone.
void TQtHost::Sync(TWinControl& control, QWidget& widget) {
  if (widget.isWindow()) {
    // A Qt window's size excludes the window manager's frame, so it is matched with the client
    // area, while pos() includes the frame and is matched with Left and Top.
    const QSize client(control.ClientWidth(), control.ClientHeight());
    if (widget.size() != client) widget.resize(client);
    if (widget.pos() != QPoint(control.Left(), control.Top())) widget.move(control.Left(), control.Top());
    if (auto* form = dynamic_cast<TForm*>(&control)) {
      const QString title = QString::fromStdString(form->Caption());
      if (widget.windowTitle() != title) widget.setWindowTitle(title);
      Qt::WindowStates state = Qt::WindowNoState;
      if (form->WindowState() == wsMinimized) state = Qt::WindowMinimized;
      if (form->WindowState() == wsMaximized) state = Qt::WindowMaximized;
      // The mask hides other flags such as WindowActive: an active maximised window compares equal
      // to WindowMaximized and is not set again.
      if ((widget.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != state)
        widget.setWindowState(state);
    }
  } else {
    const QRect r(control.Left(), control.Top(), control.Width(), control.Height());
    if (widget.geometry() != r) widget.setGeometry(r);
  }
  if (widget.isEnabled() != control.Enabled()) widget.setEnabled(control.Enabled());
  // Unsetting lets the widget show its parent's cursor again, which setting an arrow would not.
  if (control.Cursor() == crDefault) widget.unsetCursor();
  else widget.setCursor(ToQCursor(control.Cursor()));
  if (auto* bar = dynamic_cast<TScrollBarWidget*>(&widget)) bar->SyncFromControl();
  // isHidden is the widget's own state, whatever its parents show.
  if (widget.isHidden() == control.Visible()) widget.setVisible(control.Visible());
}

void TQtHost::WindowChanged(TWinControl& control) {
  if (QWidget* w = Widget(control)) Sync(control, *w);
}

// update() only queues a paint event, and Qt merges several requests into one.
void TQtHost::InvalidateWindow(TWinControl& control, const TRect& rect) {
  if (QWidget* w = Widget(control)) w->update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TQtHost::PresentWindow(TWinControl& control, const TRect& rect) {
  if (QWidget* w = Widget(control)) w->update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TQtHost::ProcessPaints() {
  // Painting may create or destroy windows: walk a copy and look each one
  // up again.
  std::vector<const TWinControl*> controls;
  controls.reserve(windows_.size());
  for (const auto& [control, widget] : windows_) controls.push_back(control);
  // A control in the copy may have been destroyed meanwhile. Widget uses just its address as a
  // key, so the pointer is not followed until the lookup has succeeded.
  for (const TWinControl* c : controls) {
    QWidget* w = Widget(*c);
    if (!w) continue;
    auto* control = const_cast<TWinControl*>(c);
    // Guarded one by one, so an exception in one control does not keep the others from painting.
    if (control->NeedsPaint()) Guard([control] { control->DeliverPaint(); });
    if (QWidget* still = Widget(*c)) still->update();
  }
}

// Qt keeps override cursors on a stack. The flag limits this host to one entry: the first cursor
// pushes, later ones replace it, and crDefault pops it once, however many were set.
void TQtHost::SetScreenCursor(TCursor cursor) {
  if (cursor == crDefault) {
    if (overrideCursor_) QGuiApplication::restoreOverrideCursor();
    overrideCursor_ = false;
    return;
  }
  if (overrideCursor_) {
    QGuiApplication::changeOverrideCursor(ToQCursor(cursor));
  } else {
    QGuiApplication::setOverrideCursor(ToQCursor(cursor));
    overrideCursor_ = true;
  }
}

// Without a primary screen, or with a resolution that rounds to 0, the defaults of TScreenFacts
// stand.
TScreenFacts TQtHost::ScreenFacts() const {
  TScreenFacts facts;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    facts.Width = screen->geometry().width();
    facts.Height = screen->geometry().height();
    const int ppi = Round(screen->logicalDotsPerInchY());
    if (ppi > 0) facts.PixelsPerInch = ppi;
  }
  return facts;
}

TModalResult TQtHost::MessageBox(const TMessageBoxRequest& request) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (request.Type) {
    case mtWarning: icon = QMessageBox::Warning; break;
    case mtError: icon = QMessageBox::Critical; break;
    case mtInformation: icon = QMessageBox::Information; break;
    case mtConfirmation: icon = QMessageBox::Question; break;
    default: break;
  }
  QString caption = QString::fromStdString(request.Caption);
  if (caption.isEmpty()) caption = QString::fromStdString(Application().Title());
  QMessageBox box(icon, caption, QString::fromStdString(request.Text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  // The table order is the order in which buttons are added; a requested button without a row is
  // not shown.
  struct TButton {
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Standard;
    const char* Text;  // for buttons Qt has no standard one for
    TModalResult Result;
  };
  static constexpr TButton kButtons[] = {
      {mbYes, QMessageBox::Yes, nullptr, mrYes},
      {mbNo, QMessageBox::No, nullptr, mrNo},
      {mbOK, QMessageBox::Ok, nullptr, mrOk},
      {mbCancel, QMessageBox::Cancel, nullptr, mrCancel},
      {mbAbort, QMessageBox::Abort, nullptr, mrAbort},
      {mbRetry, QMessageBox::Retry, nullptr, mrRetry},
      {mbIgnore, QMessageBox::Ignore, nullptr, mrIgnore},
      {mbAll, QMessageBox::NoButton, "&All", mrAll},
      {mbNoToAll, QMessageBox::NoToAll, nullptr, mrNoToAll},
      {mbYesToAll, QMessageBox::YesToAll, nullptr, mrYesToAll},
      {mbHelp, QMessageBox::Help, nullptr, mrNone},
  };
  // The box owns the buttons, so these pointers hold for as long as the box does, which covers the
  // comparison after exec.
  std::vector<std::pair<QAbstractButton*, TModalResult>> results;
  const TMsgDlgButtons wanted = request.Buttons.Empty() ? TMsgDlgButtons{mbOK} : request.Buttons;
  for (const TButton& b : kButtons) {
    if (!wanted.Contains(b.Button)) continue;
    QAbstractButton* made = b.Text ? box.addButton(QString::fromUtf8(b.Text), QMessageBox::AcceptRole)
                                   : box.addButton(b.Standard);
    results.emplace_back(made, b.Result);
  }
  box.exec();
  // May be null or match no entry; the result is then mrCancel.
  QAbstractButton* clicked = box.clickedButton();
  for (const auto& [button, result] : results)
    if (button == clicked) return result;
  return mrCancel;
}

// --- Event loop -------------------------------------------------------------------------------

void TQtHost::Run() { QApplication::exec(); }

void TQtHost::Quit() { QCoreApplication::quit(); }

void TQtHost::ProcessEvents() { QCoreApplication::processEvents(); }

// Runs the work on a later turn of the event loop, in the thread of app_, and not at all if app_
// is destroyed first. The lambda does not capture the host, so it does not depend on the host's
// lifetime.
void TQtHost::Post(std::function<void()> work) {
  QTimer::singleShot(0, &app_, [work = std::move(work)] { Guard(work); });
}

std::unique_ptr<TQtHost> InstallQtHost(QApplication& app) { return std::make_unique<TQtHost>(app); }

namespace {

// Owns a host made on demand; a child of the QApplication, so it goes with it.
class THostKeeper : public QObject {
 public:
  explicit THostKeeper(QApplication& app) : QObject(&app), host_(std::make_unique<TQtHost>(app)) {}
  TQtHost& Host() { return *host_; }

 private:
  std::unique_ptr<TQtHost> host_;
};

}  // namespace

// The constructor of TQtHost calls SetHost, so the next call finds the new host in the first line
// and makes no second keeper. An installed host of another type is replaced.
TQtHost& QtHost() {
  if (auto* installed = dynamic_cast<TQtHost*>(&Host())) return *installed;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Also reached with a plain QCoreApplication or QGuiApplication, which cannot carry widgets.
  if (!app) throw EComponentError("The Qt host needs a QApplication");
  return (new THostKeeper(*app))->Host();  // owned by the application
}

}  // namespace zelk::qt
