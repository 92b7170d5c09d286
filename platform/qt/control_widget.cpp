#include "platform/qt/control_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/model/forms.h"
#include "platform/numeric.h"
#include "platform/raster/text_strokes.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/surface_painter.h"

namespace zelk::qt {

TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s;
  if (modifiers & Qt::ShiftModifier) s.Include(ssShift);
  if (modifiers & Qt::AltModifier) s.Include(ssAlt);
  if (modifiers & Qt::ControlModifier) s.Include(ssCtrl);
  if (buttons & Qt::LeftButton) s.Include(ssLeft);
  if (buttons & Qt::RightButton) s.Include(ssRight);
  if (buttons & Qt::MiddleButton) s.Include(ssMiddle);
  return s;
}

uint16_t VirtualKeyFromQt(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<uint16_t>(key);  // the same codes as the virtual keys
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(0x70 + key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: return VK_RETURN;
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

namespace {

bool ButtonFromQt(Qt::MouseButton b, TMouseButton& out) {
  switch (b) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
  }
}

// Pixel coordinates of a (possibly fractional) event position.
void PixelOf(const QPointF& p, int& x, int& y) {
  x = SaturateToInt32(std::floor(p.x()));
  y = SaturateToInt32(std::floor(p.y()));
}

}  // namespace

// --- TControlWidget ---------------------------------------------------------------------

TControlWidget::TControlWidget(TWinControl& control, QWidget* parent)
    : QWidget(parent), control_(&control) {
  // The surface covers the whole widget: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

void TControlWidget::paintEvent(QPaintEvent* event) {
  if (!control_) return;
  TWinControl* c = control_;
  QPainter painter(this);
  if (std::abs(qt::PainterRatio(painter) - 1.0) > 1e-6 && !sharpText_) {
    // From now on text is kept for drawing again at this resolution; the
    // picture painted before has none, so it is painted again.
    sharpText_ = true;
    TTextStrokes::SetKeeping(true);
    c->Invalidate();
  }
  if (c->NeedsPaint()) TQtHost::Guard([c] { c->DeliverPaint(); });
  if (!control_) return;
  TBitmap& s = control_->Surface();
  // Whatever the surface does not cover (a size the control refused, a
  // surface clipped to the bitmap limits) shows the window colour rather
  // than stale pixels.
  const QRegion rest = QRegion(event->rect()) - QRegion(0, 0, s.Width(), s.Height());
  for (const QRect& r : rest) painter.fillRect(r, palette().window());
  if (!s.Empty()) DrawSurface(painter, s, event->rect());
}

void TControlWidget::LearnWindowState() {
  auto* form = dynamic_cast<TForm*>(control_);
  if (!form || !isWindow()) return;
  // The user (title-bar buttons, the window manager) chose this state; the
  // form takes it over, so that the next sync does not undo it.
  const Qt::WindowStates qs = windowState();
  TWindowState state = wsNormal;
  if (qs & Qt::WindowMinimized) state = wsMinimized;
  else if (qs & Qt::WindowMaximized) state = wsMaximized;
  if (form->WindowState() != state) TQtHost::Guard([&] { form->SetWindowState(state); });
}

void TControlWidget::SyncBounds() {
  if (!control_) return;
  TWinControl* c = control_;
  LearnWindowState();
  if (!control_) return;
  // A top-level control's outer size adds its frame to the client area the
  // widget shows; a child's bounds are its widget's geometry (a Qt layout
  // may have placed it).
  const int frameW = isWindow() ? c->Width() - c->ClientWidth() : 0;
  const int frameH = isWindow() ? c->Height() - c->ClientHeight() : 0;
  const QPoint p = pos();
  const QSize s = size();
  TQtHost::Guard([&] { c->SetBounds(p.x(), p.y(), s.width() + frameW, s.height() + frameH); });
  // A size the control refused (constraints) goes back to the window.
  if (control_ && (control_->ClientWidth() != width() || control_->ClientHeight() != height()))
    if (THost* host = control_->WindowHost()) host->WindowChanged(*control_);
}

void TControlWidget::resizeEvent(QResizeEvent*) { SyncBounds(); }
void TControlWidget::moveEvent(QMoveEvent*) { SyncBounds(); }

void TControlWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) LearnWindowState();
}

bool TControlWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const TControl* shown = nullptr;
  if (control_) {
    int x = help->pos().x(), y = help->pos().y();
    // A control without a window under the mouse shows its own hint; one
    // that has none leaves it to its parents.
    for (const TControl* c = Route(x, y); c && !shown; c = c == control_ ? nullptr : c->Parent())
      if (c->ShowHint() && !c->Hint().empty()) shown = c;
  }
  if (shown) QToolTip::showText(help->globalPos(), QString::fromStdString(shown->Hint()), this);
  else QToolTip::hideText();
  return true;
}

TControl* TControlWidget::Route(int& x, int& y) {
  if (capture_) {
    if (capture_ == control_ || control_->ContainsControl(capture_)) {
      x += captureDx_;
      y += captureDy_;
      return capture_;
    }
    capture_ = nullptr;
  }
  // Windowed children have widgets of their own and get their events there.
  TControl* child = control_->ControlAtPos(TPoint{x, y});
  if (child && !dynamic_cast<TWinControl*>(child)) {
    x -= child->Left();
    y -= child->Top();
    return child;
  }
  return control_;
}

void TControlWidget::Press(QMouseEvent* event, bool doubleClick) {
  TMouseButton button;
  if (!control_ || !ButtonFromQt(event->button(), button)) return;
  int x, y;
  PixelOf(event->position(), x, y);
  const int x0 = x, y0 = y;
  TControl* target = Route(x, y);
  capture_ = target;
  captureDx_ = x - x0;
  captureDy_ = y - y0;
  const TShiftState shift = ShiftFromQt(event->modifiers(), event->buttons());
  TQtHost::Guard([&] {
    // A double click comes as press, release, double click, release; the
    // third event is the second button-down, which the framework reports
    // as the double-click notification followed by a down with ssDouble.
    if (doubleClick) target->DeliverDblClick(button, shift, x, y);
    else target->DeliverMouseDown(button, shift, x, y);
  });
  event->accept();
}

void TControlWidget::mousePressEvent(QMouseEvent* event) { Press(event, false); }
void TControlWidget::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void TControlWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!control_) return;
  int x, y;
  PixelOf(event->position(), x, y);
  TControl* target = Route(x, y);
  const TShiftState shift = ShiftFromQt(event->modifiers(), event->buttons());
  TQtHost::Guard([&] { target->DeliverMouseMove(shift, x, y); });
  event->accept();
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!control_ || !ButtonFromQt(event->button(), button)) return;
  int x, y;
  PixelOf(event->position(), x, y);
  TControl* target = Route(x, y);
  if (event->buttons() == Qt::NoButton) capture_ = nullptr;
  const TShiftState shift = ShiftFromQt(event->modifiers(), event->buttons());
  TQtHost::Guard([&] { target->DeliverMouseUp(button, shift, x, y); });
  event->accept();
}

void TControlWidget::wheelEvent(QWheelEvent* event) {
  if (!control_) return;
  const QPoint angle = event->angleDelta();
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  int x, y;
  PixelOf(event->position(), x, y);
  TControl* target = Route(x, y);
  const TShiftState shift = ShiftFromQt(event->modifiers(), event->buttons());
  // Unhandled turns already travel up the framework's parents; Qt must not
  // hand the same turn to the parent widget a second time.
  TQtHost::Guard([&] { target->DeliverMouseWheel(shift, delta, TPoint{x, y}); });
  event->accept();
}

void TControlWidget::enterEvent(QEnterEvent*) {
  if (TWinControl* c = control_) TQtHost::Guard([c] { c->DeliverMouseEnter(); });
}

void TControlWidget::leaveEvent(QEvent*) {
  if (TWinControl* c = control_) TQtHost::Guard([c] { c->DeliverMouseLeave(); });
}

void TControlWidget::keyPressEvent(QKeyEvent* event) {
  if (!control_) return;
  TWinControl* c = control_;
  uint16_t key = VirtualKeyFromQt(event->key());
  const TShiftState shift = ShiftFromQt(event->modifiers(), QGuiApplication::mouseButtons());
  TQtHost::Guard([&] {
    if (key != 0) c->DeliverKeyDown(key, shift);
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() > 0 && text.at(0).unicode() < 128) {
      char ch = static_cast<char>(text.at(0).unicode());
      if (control_) c->DeliverKeyPress(ch);
    }
  });
  event->accept();
}

void TControlWidget::keyReleaseEvent(QKeyEvent* event) {
  if (!control_) return;
  TWinControl* c = control_;
  uint16_t key = VirtualKeyFromQt(event->key());
  const TShiftState shift = ShiftFromQt(event->modifiers(), QGuiApplication::mouseButtons());
  if (key != 0) TQtHost::Guard([&] { c->DeliverKeyUp(key, shift); });
  event->accept();
}

void TControlWidget::closeEvent(QCloseEvent* event) {
  // The framework decides: the form's Close hides it (and so the window),
  // ends the application or leaves it open.
  event->ignore();
  if (!control_) return;
  TWinControl* c = control_;
  TQtHost::Guard([c] {
    if (auto* form = dynamic_cast<TForm*>(c)) form->Close();
    else c->Hide();
  });
}

// --- TScrollBarWidget -------------------------------------------------------------------

namespace {

TScrollCode CodeOfAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return scLineDown;
    case QAbstractSlider::SliderSingleStepSub: return scLineUp;
    case QAbstractSlider::SliderPageStepAdd: return scPageDown;
    case QAbstractSlider::SliderPageStepSub: return scPageUp;
    case QAbstractSlider::SliderToMinimum: return scTop;
    case QAbstractSlider::SliderToMaximum: return scBottom;
    case QAbstractSlider::SliderMove: return scTrack;
    default: return scPosition;
  }
}

}  // namespace

TScrollBarWidget::TScrollBarWidget(TScrollBar& bar, QWidget* parent)
    : QScrollBar(parent), bar_(&bar) {
  // The action comes first and tells what kind of scrolling the value
  // change that follows is.
  connect(this, &QAbstractSlider::actionTriggered, this,
          [this](int action) { pending_ = CodeOfAction(action); });
  connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
    const TScrollCode code = pending_;
    pending_ = scPosition;
    TScrollBar* b = bar_;
    if (!b) return;
    TQtHost::Guard([&] { b->ScrollTo(code, value); });
    // A handler may have moved the position elsewhere.
    if (bar_ && bar_->Position() != this->value()) SyncFromControl();
  });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] {
    TScrollBar* b = bar_;
    if (!b) return;
    const int value = this->value();
    TQtHost::Guard([&] { b->ScrollTo(scEndScroll, value); });
  });
  SyncFromControl();
}

void TScrollBarWidget::SyncFromControl() {
  if (!bar_) return;
  const QSignalBlocker block(this);
  // Qt's scroll bars take no focus by default; the framework's take it by
  // click, and by Tab while TabStop is on, and then answer the arrow keys,
  // Page Up/Down and Home/End.
  setFocusPolicy(bar_->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
  setOrientation(bar_->Kind() == sbVertical ? Qt::Vertical : Qt::Horizontal);
  setRange(bar_->Min(), bar_->MaxPosition());
  setSingleStep(bar_->SmallChange());
  setPageStep(bar_->PageSize() > 0 ? bar_->PageSize() : bar_->LargeChange());
  setValue(bar_->Position());
}

void TScrollBarWidget::wheelEvent(QWheelEvent* event) {
  TScrollBar* b = bar_;
  if (!b || !isEnabled()) {
    event->ignore();
    return;
  }
  // Qt limits a notch to one page, which on a bar with a page of 1 makes
  // the wheel crawl; the framework's step is the platform's lines per notch.
  const QPoint angle = event->angleDelta();
  int delta = angle.y() != 0 ? angle.y() : angle.x();
  if (event->inverted()) delta = -delta;
  wheelRemainder_ += delta;
  const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
  event->accept();
  if (notches == 0) return;
  const bool page = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  const int64_t step = page ? int64_t{pageStep()}
                            : int64_t{QApplication::wheelScrollLines()} * b->SmallChange();
  // Turning the wheel away from the user (positive) scrolls towards Min.
  const int64_t target = std::clamp<int64_t>(int64_t{b->Position()} - notches * step, b->Min(),
                                             b->MaxPosition());
  const TScrollCode code = notches > 0 ? (page ? scPageUp : scLineUp)
                                       : (page ? scPageDown : scLineDown);
  TQtHost::Guard([&] { b->ScrollTo(code, static_cast<int32_t>(target)); });
  SyncFromControl();
}

void TScrollBarWidget::SyncBounds() {
  TScrollBar* b = bar_;
  if (!b || isWindow()) return;
  const QRect g = geometry();
  TQtHost::Guard([&] { b->SetBounds(g.x(), g.y(), g.width(), g.height()); });
}

void TScrollBarWidget::resizeEvent(QResizeEvent* event) {
  QScrollBar::resizeEvent(event);
  SyncBounds();
}

void TScrollBarWidget::moveEvent(QMoveEvent* event) {
  QScrollBar::moveEvent(event);
  SyncBounds();
}

void TScrollBarWidget::enterEvent(QEnterEvent* event) {
  QScrollBar::enterEvent(event);
  if (TScrollBar* b = bar_) TQtHost::Guard([b] { b->DeliverMouseEnter(); });
}

void TScrollBarWidget::leaveEvent(QEvent* event) {
  QScrollBar::leaveEvent(event);
  if (TScrollBar* b = bar_) TQtHost::Guard([b] { b->DeliverMouseLeave(); });
}

}  // namespace zelk::qt
