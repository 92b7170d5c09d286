/*
 * Sends made-up events to real Qt widgets and checks that the model's controls and Qt's own state
 * follow each other in both directions. The fixture installs a host for each test and collects
 * handler exceptions in errors_; MakeForm then shows a form with a recorder and a scroll bar and
 * looks up their widgets. The recorder turns each notification into a line of text, so order,
 * shift state and position are compared as one list. Forms have to go before the host does. The
 * last two tests build an application of their own with the host as its event loop, and detach it
 * at the end.
 */
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "demo/mainfrm.h"
#include "platform/model/application.h"
#include "platform/model/forms.h"
#include "platform/qt/cursors.h"
#include "platform/qt/palette.h"
#include "platform/model/scrollbar.h"

namespace zelk {
namespace {

// The cast is unchecked: the test program must have created a QApplication, not a plain
// QCoreApplication, before the first call.
QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// Walks the enum from 0 to ssDouble, so the names come in the enum's order however the set was
// filled. The two-letter prefix is cut off: a set of ssShift and ssLeft gives "Shift+Left", an
// empty set "-".
std::string ShiftText(TShiftState s) {
  std::string out;
  for (int i = 0; i <= ssDouble; ++i)
    if (s.Contains(static_cast<TShiftStateValue>(i))) {
      if (!out.empty()) out += '+';
      out += EnumToName(static_cast<TShiftStateValue>(i)).substr(2);
    }
  return out.empty() ? "-" : out;
}

std::string At(int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); }

// Logs every input notification it receives, in order.
class TRecorder : public TCustomControl {
 public:
  explicit TRecorder(TComponent* owner = nullptr) : TCustomControl(owner) {}
  std::vector<std::string> log;
  // Only the button notifications, for checking their order.
  std::vector<std::string> Buttons() const {
    // Moves, enters, leaves and wheel lines are dropped, since events sent through the window can
    // bring extra ones that a fixed list could not foresee.
    std::vector<std::string> out;
    for (const std::string& s : log)
      if (s.rfind("down", 0) == 0 || s.rfind("up", 0) == 0 || s == "click" || s == "dblclick")
        out.push_back(s);
    return out;
  }

 protected:
  static const char* B(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
  // Logs first and then calls the base class, which runs OnMouseDown; the line is therefore in the
  // log even when that handler throws. The other overrides only log, so their base class code does
  // not run for a recorder.
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    log.push_back(std::string("down ") + B(b) + " " + ShiftText(s) + At(x, y));
    TCustomControl::MouseDown(b, s, x, y);
  }
  void MouseMove(TShiftState s, int x, int y) override {
    log.push_back("move " + ShiftText(s) + At(x, y));
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    log.push_back(std::string("up ") + B(b) + " " + ShiftText(s) + At(x, y));
  }
  void Click() override { log.push_back("click"); }
  void DblClick() override { log.push_back("dblclick"); }
  void MouseEnter() override { log.push_back("enter"); }
  void MouseLeave() override { log.push_back("leave"); }
  bool DoMouseWheel(TShiftState s, int delta, TPoint p) override {
    log.push_back("wheel " + ShiftText(s) + " " + std::to_string(delta) + At(p.X, p.Y));
    return true;
  }
};

class QtHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = qt::InstallQtHost(App());
    // The application object outlives the test while this handler holds a pointer to the fixture,
    // which is why TearDown clears it again.
    Application().OnException = [this](TObject*, const std::exception& e) {
      errors_.push_back(e.what());
    };
  }

  void TearDown() override {
    // The form is destroyed while the host is still installed, the reverse of the order in which
    // they were made.
    form_.reset();
    host_.reset();
    Application().OnException = nullptr;
  }

  // A form with a client area of 300 x 200: a recorder filling it left of
  // a 20-pixel vertical scroll bar.
  void MakeForm() {
    form_ = std::make_unique<TForm>();
    form_->SetCaption("Qt host");
    // The frame takes 8 pixels of the width and 28 of the height, which leaves the client area of
    // 300 x 200.
    form_->SetBounds(50, 60, 308, 228);
    recorder_ = form_->CreateComponent<TRecorder>();
    recorder_->SetColor(clRed);
    recorder_->SetParent(form_.get());
    // The recorder is aligned before the bar exists; once the bar takes its 20 pixels on the
    // right, the recorder shrinks to the remaining 280.
    recorder_->SetAlign(alClient);
    bar_ = form_->CreateComponent<TScrollBar>();
    bar_->SetKind(sbVertical);
    bar_->SetWidth(20);
    bar_->SetMax(200);
    bar_->SetLargeChange(25);
    bar_->SetParent(form_.get());
    bar_->SetAlign(alRight);
    form_->Show();
    formWidget_ = host_->Widget(*form_);
    recorderWidget_ = host_->Widget(*recorder_);
    // The cast gives null for any other kind of widget, so the check below also proves that the
    // bar is shown as a native scroll bar.
    barWidget_ = dynamic_cast<QScrollBar*>(host_->Widget(*bar_));
    ASSERT_NE(formWidget_, nullptr);
    ASSERT_NE(recorderWidget_, nullptr);
    ASSERT_NE(barWidget_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(formWidget_));
  }

  std::unique_ptr<qt::TQtHost> host_;
  std::unique_ptr<TForm> form_;
  TRecorder* recorder_ = nullptr;
  TScrollBar* bar_ = nullptr;
  QWidget* formWidget_ = nullptr;
  QWidget* recorderWidget_ = nullptr;
  QScrollBar* barWidget_ = nullptr;
  std::vector<std::string> errors_;
};

TEST_F(QtHostTest, FormWithControlAndScrollBarShows) {
  MakeForm();
  EXPECT_TRUE(formWidget_->isWindow());
  EXPECT_TRUE(formWidget_->isVisible());
  EXPECT_EQ(formWidget_->windowTitle(), QString("Qt host"));
  EXPECT_EQ(formWidget_->size(), QSize(300, 200));
  EXPECT_EQ(recorderWidget_->parentWidget(), formWidget_);
  EXPECT_EQ(recorderWidget_->geometry(), QRect(0, 0, 280, 200));
  EXPECT_EQ(barWidget_->parentWidget(), formWidget_);
  EXPECT_EQ(barWidget_->geometry(), QRect(280, 0, 20, 200));
  EXPECT_EQ(barWidget_->orientation(), Qt::Vertical);
  EXPECT_EQ(barWidget_->minimum(), 0);
  EXPECT_EQ(barWidget_->maximum(), 200);
  EXPECT_EQ(barWidget_->pageStep(), 25);
  EXPECT_TRUE(barWidget_->isVisible());
  // The control's surface is what the widget shows.
  const QImage shown = recorderWidget_->grab().toImage();
  // Two points near opposite corners: the colour has to reach across the whole surface, not just
  // its start.
  EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shown.pixel(270, 190)), QColor(255, 0, 0));

  // Caption changes reach the title bar; hiding the form hides the window.
  form_->SetCaption("Renamed");
  EXPECT_EQ(formWidget_->windowTitle(), QString("Renamed"));
  form_->Hide();
  EXPECT_TRUE(formWidget_->isHidden());
}

TEST_F(QtHostTest, PressAndMoveReachTheControlAtTheirPositions) {
  MakeForm();
  QTest::mousePress(recorderWidget_, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
  QTest::mouseMove(recorderWidget_, QPoint(30, 40));
  QTest::mouseRelease(recorderWidget_, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 40));
  // The shift state of a press includes the button going down, while that of a release no longer
  // does. The click is reported before the release.
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"down L Shift+Left 10,20", "move Left 30,40",
                                                      "click", "up L Ctrl 30,40"}));
  // A move without buttons through the window system reaches it as well.
  recorder_->log.clear();
  // This position is relative to the form's window. The recorder sits at the form's origin, so it
  // sees the same numbers; only the last line is checked because an enter may come before it.
  QTest::mouseMove(formWidget_->windowHandle(), QPoint(40, 50));
  ASSERT_FALSE(recorder_->log.empty());
  EXPECT_EQ(recorder_->log.back(), "move - 40,50");
  // The right button and a press outside the control's widget.
  recorder_->log.clear();
  // (279, 199) is the last pixel of the 280 x 200 recorder. The right button gives a press and a
  // release but no click.
  QTest::mouseClick(recorderWidget_, Qt::RightButton, Qt::AltModifier, QPoint(279, 199));
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"down R Alt+Right 279,199", "up R Alt 279,199"}));
}

TEST_F(QtHostTest, DoubleClickArrivesInTheFrameworksOrder) {
  MakeForm();
  // The double click is reported before the second press, which carries Double in its shift state,
  // and the second release brings no further click.
  const std::vector<std::string> expected{"down L Left 15,25", "click", "up L - 15,25", "dblclick",
                                          "down L Left+Double 15,25", "up L - 15,25"};
  // As a window system reports it: press, release, press, release in quick
  // succession, which Qt turns into press, release, double click, release.
  QTest::mouseDClick(formWidget_->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
  EXPECT_EQ(recorder_->Buttons(), expected);
  // The same with the events handed to the widget directly.
  recorder_->log.clear();
  QTest::mouseClick(recorderWidget_, Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
  // For a widget this call sends the double click event alone, so the first click and the last
  // release have to be sent separately.
  QTest::mouseDClick(recorderWidget_, Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
  QTest::mouseRelease(recorderWidget_, Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
  EXPECT_EQ(recorder_->Buttons(), expected);
}

TEST_F(QtHostTest, WheelEnterAndLeave) {
  MakeForm();
  // The angle of 120 is one wheel notch and arrives unchanged as the delta; the position arrives
  // relative to the control.
  QWheelEvent wheel(QPointF(12, 34), recorderWidget_->mapToGlobal(QPointF(12, 34)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(recorderWidget_, &wheel);
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), recorderWidget_->mapToGlobal(QPointF(1, 1)));
  QApplication::sendEvent(recorderWidget_, &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(recorderWidget_, &leave);
  EXPECT_EQ(recorder_->log,
            (std::vector<std::string>{"wheel Ctrl 120 12,34", "enter", "leave"}));
}

TEST_F(QtHostTest, MovingTheScrollBarFiresOnChangeWithTheNewPosition) {
  MakeForm();
  std::vector<int32_t> changes;
  std::vector<std::string> scrolls;
  bar_->OnChange = [&](TObject* sender) {
    changes.push_back(static_cast<TScrollBar*>(sender)->Position());
  };
  bar_->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    scrolls.push_back(std::string(EnumToName(code)) + " " + std::to_string(pos));
  };
  // A value set on the widget counts as a move by the user: OnScroll runs with scPosition, then
  // the position changes. The page step adds the large change of 25, so 150 becomes 175.
  barWidget_->setValue(150);
  EXPECT_EQ(bar_->Position(), 150);
  barWidget_->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar_->Position(), 175);
  EXPECT_EQ(changes, (std::vector<int32_t>{150, 175}));
  EXPECT_EQ(scrolls, (std::vector<std::string>{"scPosition 150", "scPageDown 175"}));

  // Setting the position in code moves the widget and reports it once.
  bar_->SetPosition(20);
  EXPECT_EQ(barWidget_->value(), 20);
  // Moving the widget from code must not come back as a second change, so 20 appears once.
  EXPECT_EQ(changes, (std::vector<int32_t>{150, 175, 20}));
  // A handler that holds the bar back puts the widget back as well.
  bar_->OnScroll = [](TObject*, TScrollCode, int& pos) { pos = 42; };
  // The position is passed by reference and the handler has the last word: 180 is asked for, 42 is
  // set, and the widget must not stay at 180.
  barWidget_->setValue(180);
  EXPECT_EQ(bar_->Position(), 42);
  EXPECT_EQ(barWidget_->value(), 42);
}

TEST_F(QtHostTest, ResizingTheWindowResizesTheFormAndItsChildren) {
  MakeForm();
  int resized = 0;
  form_->OnResize = [&](TObject*) { ++resized; };
  // The widget's size is the form's client area, so the frame's 8 and 28 pixels come on top: 408 x
  // 328. The bar keeps its 20 pixels and the recorder takes the growth.
  formWidget_->resize(400, 300);
  QApplication::processEvents();
  EXPECT_EQ(form_->ClientWidth(), 400);
  EXPECT_EQ(form_->ClientHeight(), 300);
  EXPECT_EQ(form_->Width(), 408);
  EXPECT_EQ(form_->Height(), 328);
  // How many resize events arrive is not fixed, so only the lack of one is an error.
  EXPECT_GE(resized, 1);
  EXPECT_EQ(recorderWidget_->geometry(), QRect(0, 0, 380, 300));
  EXPECT_EQ(barWidget_->geometry(), QRect(380, 0, 20, 300));
  // And the other way: the form's size in code resizes the window.
  form_->SetClientWidth(250);
  EXPECT_EQ(formWidget_->width(), 250);
}

TEST_F(QtHostTest, ClosingTheWindowAsksTheForm) {
  MakeForm();
  TCloseAction answer = caNone;
  // The handler reads answer by reference, so changing the variable is enough to give the second
  // close a different reply.
  form_->OnClose = [&](TObject*, TCloseAction& action) { action = answer; };
  formWidget_->close();
  EXPECT_TRUE(form_->Visible());
  EXPECT_FALSE(formWidget_->isHidden());
  answer = caHide;
  formWidget_->close();
  EXPECT_FALSE(form_->Visible());
  EXPECT_TRUE(formWidget_->isHidden());
}

TEST_F(QtHostTest, HandlerExceptionsGoToTheApplication) {
  MakeForm();
  // An exception must not pass through Qt's event delivery. The host has to catch it on the way
  // out and hand it to OnException, which stores its text.
  recorder_->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
    throw Exception("handler failed");
  };
  QTest::mouseClick(recorderWidget_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(errors_, (std::vector<std::string>{"handler failed"}));
  // The control goes on receiving events.
  EXPECT_EQ(recorder_->Buttons().back(), "up L - 5,5");
}

// Answers the next message box with the button of role `button` and
// records what it showed.
struct TBoxAnswer {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  bool answered = false;
};

// Has to be called before the box opens, because MessageDlg returns only once the box is closed.
// The timer fires inside the box's own event loop and looks every 5 ms until a box is visible. It
// writes into seen by reference, so seen must live until then.
void AnswerNextBox(TBoxAnswer& seen, QMessageBox::StandardButton button) {
  auto* timer = new QTimer(&App());
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [&seen, button, timer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      // Everything is read before the click, since the click closes the box.
      seen.text = box->text();
      seen.title = box->windowTitle();
      seen.icon = box->icon();
      seen.buttons = static_cast<int>(box->buttons().size());
      seen.answered = true;
      // Without the wanted button the box is rejected instead, so that the test fails on its
      // result and does not hang.
      if (QAbstractButton* b = box->button(button)) b->click();
      else box->reject();
      // Stopping keeps this timer from answering a later box as well. It is deleted later because
      // its own handler is still running.
      timer->stop();
      timer->deleteLater();
      return;
    }
  });
  timer->start();
}

TEST_F(QtHostTest, MessageBoxIsModalWithIconAndButtons) {
  TBoxAnswer seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  EXPECT_EQ(MessageDlg("Cannot share the data", mtInformation, {mbOK}), mrOk);
  // The fields read below keep their defaults unless the timer found the box, so the test stops
  // here if it did not.
  ASSERT_TRUE(seen.answered);
  EXPECT_EQ(seen.text, QString("Cannot share the data"));
  EXPECT_EQ(seen.title, QString("Information"));
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_EQ(seen.buttons, 1);

  TBoxAnswer second;
  AnswerNextBox(second, QMessageBox::No);
  EXPECT_EQ(MessageDlg("Really?", mtConfirmation, {mbYes, mbNo}), mrNo);
  EXPECT_EQ(second.icon, QMessageBox::Question);
  EXPECT_EQ(second.buttons, 2);
}

TEST_F(QtHostTest, ChartCursorsAreRegisteredWithTheirHotSpots) {
  struct Case {
    TCursor index;
    const char* name;
    int32_t hotX, hotY;
  } cases[] = {{1, "CURHAND", 12, 3}, {2, "CURZOOMW", 7, 9}, {3, "CURZOOMD", 15, 15},
               {4, "CURZOOMP", 7, 8}};
  for (const Case& c : cases) {
    HCURSOR image = Screen().Cursors(c.index);
    ASSERT_NE(image, nullptr) << c.name;
    // Compares handles, not pictures: the number and the name have to lead to the same image.
    EXPECT_EQ(image, LoadCursor(c.name)) << c.name;
    EXPECT_EQ(image->Width, 32);
    EXPECT_EQ(image->Height, 32);
    EXPECT_EQ(image->HotX, c.hotX) << c.name;
    EXPECT_EQ(image->HotY, c.hotY) << c.name;
    // The hot spot lies on the picture, not beside it.
    EXPECT_NE(image->At(c.hotX, c.hotY), cpTransparent) << c.name;
    // Each comparison adds 0 or 1. Both colours need more than 40 pixels, which an empty or
    // one-coloured picture would not have.
    int black = 0, white = 0;
    for (TCursorPixel p : image->Pixels) {
      black += p == cpBlack;
      white += p == cpWhite;
    }
    EXPECT_GT(black, 40) << c.name;
    EXPECT_GT(white, 40) << c.name;
    const QCursor q = qt::ImageToQCursor(*image);
    EXPECT_EQ(q.hotSpot(), QPoint(c.hotX, c.hotY)) << c.name;
    EXPECT_EQ(q.shape(), Qt::BitmapCursor);
  }
  // The crosshair cursors point with the centre of their cross.
  HCURSOR zoom = Screen().Cursors(2);
  // The centre of the cross is the hot spot (7, 9); the other two points lie 5 pixels to its left
  // and 5 above it, on the arms.
  EXPECT_EQ(zoom->At(7, 9), cpBlack);
  EXPECT_EQ(zoom->At(2, 9), cpBlack);
  EXPECT_EQ(zoom->At(7, 4), cpBlack);
}

TEST_F(QtHostTest, ScreenCursorIsTheApplicationOverrideCursor) {
  // Qt keeps override cursors on a stack, so one left over from before would spoil the checks for
  // none.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Screen().SetCursor(crCross);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  Screen().SetCursor(1);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(12, 3));
  // Two cursors were set, yet one reset leaves none: a new screen cursor replaces the last one and
  // does not pile up on the stack.
  Screen().SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // A control's own cursor is its widget's.
  MakeForm();
  recorder_->SetCursor(crHandPoint);
  EXPECT_EQ(recorderWidget_->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(QtHostTest, SystemColoursComeFromThePaletteWhileInstalled) {
  const QPalette palette = QApplication::palette();
  const QColor face = palette.color(QPalette::Active, QPalette::Button);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(face.red(), face.green(), face.blue()));
  // The window text colour is taken from the palette's Text role, the button face from Button.
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  EXPECT_EQ(ColorToRGB(clWindowText), RGB(text.red(), text.green(), text.blue()));
  // Without a host the colours fall back to fixed values. TearDown resets host_ again, which does
  // nothing on an empty pointer.
  host_.reset();
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
}

TEST_F(QtHostTest, RunEndsWhenTheMainFormCloses) {
  TApplication app;
  app.SetEventLoop(host_.get());
  TForm* main = nullptr;
  app.CreateForm(main);
  bool visibleInLoop = false;
  // Queued before Run but carried out only once the loop is turning. What it sees is kept in a
  // flag, and closing the main form is what lets Run return.
  QTimer::singleShot(0, &App(), [&] {
    visibleInLoop = main->Visible() && host_->Widget(*main) && host_->Widget(*main)->isVisible();
    host_->Widget(*main)->close();
  });
  // Never hang the test run, whatever happens.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &App(), &QCoreApplication::quit);
  guard.start(5000);
  app.Run();
  // A single-shot timer is no longer active once it has fired, so this shows that the form's
  // closing ended the loop and not the guard.
  EXPECT_TRUE(guard.isActive());
  EXPECT_TRUE(visibleInLoop);
  EXPECT_TRUE(app.Terminated());
  app.SetEventLoop(nullptr);
}

TEST_F(QtHostTest, LegendDemoRunsInQtWidgets) {
  TApplication app;
  app.SetEventLoop(host_.get());
  TForm1* form = nullptr;
  app.CreateForm(form);
  form->Show();
  QWidget* window = host_->Widget(*form);
  auto* bar = dynamic_cast<QScrollBar*>(host_->Widget(*form->SBarBotRim));
  QWidget* chart = host_->Widget(*form->Ixgraph1);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(window->windowTitle(), QString("Example how to create a legend on an Ixgraph"));
  // The chart's 720 pixels and the bar's 20 make up the width of 740.
  EXPECT_EQ(window->size(), QSize(740, 489));
  EXPECT_EQ(chart->geometry(), QRect(0, 0, 720, 489));
  EXPECT_EQ(bar->geometry(), QRect(720, 0, 20, 489));
  EXPECT_EQ(bar->value(), 120);
  EXPECT_EQ(form->Ixgraph1->DataItems().Count(), 140);

  bar->setValue(200);
  EXPECT_EQ(form->Ixgraph1->MarginBottom(), 200);
  const QImage shown = chart->grab().toImage();
  bool red = false;
  // The plot's lower edge is now at row 489 - 200 = 289. The search covers rows 355 to 363 and
  // columns 26 to 34, which lie in the bottom margin, and one pure red pixel is enough.
  for (int y = 489 - 200 + 66; y <= 489 - 200 + 74; ++y)
    for (int x = 26; x <= 34; ++x) red = red || QColor(shown.pixel(x, y)) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
  // This form belongs to app and not to form_, so TearDown would not destroy it; it goes here,
  // while the host is still installed.
  app.DestroyComponents();
  app.SetEventLoop(nullptr);
}

}  // namespace
}  // namespace zelk
