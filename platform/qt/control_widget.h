// The widgets of the Qt host's windows.
#pragma once

#include <QScrollBar>
#include <QWidget>

#include "platform/model/controls.h"
#include "platform/model/events.h"
#include "platform/model/scrollbar.h"

class QMouseEvent;

namespace zelk::qt {

class TQtHost;

// Shift state of a Qt input event: modifiers and the buttons held.
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// The framework's virtual key code of a Qt key (0 when it has none).
uint16_t VirtualKeyFromQt(int key);

// Shows a windowed control's surface and forwards input to it.
class TControlWidget : public QWidget {
 public:
  TControlWidget(TWinControl& control, QWidget* parent);

  TWinControl* Control() const { return control_; }
  // The control's window is gone: deliver nothing any more.
  void Detach() { control_ = nullptr; capture_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Tooltips: the Hint of the control under the mouse, when its ShowHint
  // is on.
  bool event(QEvent* event) override;

 private:
  // The control that takes a mouse event at (x, y): the captured one while
  // buttons are held, else a control without a window of its own under the
  // point, else this widget's control. x and y become its coordinates.
  TControl* Route(int& x, int& y);
  void Press(QMouseEvent* event, bool doubleClick);
  // Bounds of the control from the widget's geometry (the outer size of a
  // top-level control adds its frame).
  void SyncBounds();
  // A form takes over the window state the user chose.
  void LearnWindowState();

  TWinControl* control_;
  TControl* capture_ = nullptr;
  int captureDx_ = 0, captureDy_ = 0;
  // Shown at a device pixel ratio other than 1 (its text kept as strokes).
  bool sharpText_ = false;
};

// A scroll bar control shown as a native scroll bar.
class TScrollBarWidget : public QScrollBar {
 public:
  TScrollBarWidget(TScrollBar& bar, QWidget* parent);

  TScrollBar* Bar() const { return bar_; }
  void Detach() { bar_ = nullptr; }
  // Shows the control's values (without reporting them back).
  void SyncFromControl();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // One notch moves the platform's number of lines (SmallChange each),
  // whatever the page size; Shift or Ctrl move a page.
  void wheelEvent(QWheelEvent* event) override;
  // A layout placing the bar moves the control with it.
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void SyncBounds();

  TScrollBar* bar_;
  int wheelRemainder_ = 0;
  TScrollCode pending_ = scPosition;
};

}  // namespace zelk::qt
