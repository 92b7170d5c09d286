// The chart's mouse handling through real Qt events (offscreen).
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

#include "chart/ixgraph.h"
#include "platform/model/forms.h"
#include "platform/qt/qt_host.h"

namespace zelk {
namespace {

QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// The margins leave a plot area of 400 x 200 pixels, from (50, 20) to (450, 220), and both axes
// run from 0 to 100. Four pixels across are therefore one unit of x, and the ranges expected in
// the tests follow from that.
class ChartMouseQt : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = qt::InstallQtHost(App());
    form_ = std::make_unique<TForm>();
    form_->SetBounds(10, 10, 520, 320);
    chart_ = form_->CreateComponent<TIxgraph>();
    chart_->SetParent(form_.get());
    chart_->SetBounds(0, 0, 500, 300);
    chart_->SetMarginLeft(50);
    chart_->SetMarginRight(50);
    chart_->SetMarginTop(20);
    chart_->SetMarginBottom(80);
    chart_->SetJointRange(1, 0, 0, 100, 100, false, false);
    form_->Show();
    widget_ = host_->Widget(*chart_);
    ASSERT_NE(widget_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_->Widget(*form_)));
  }
  void TearDown() override {
    // The form goes while its host is still installed; chart_ and widget_ must not be used after
    // this.
    form_.reset();
    host_.reset();
  }
  double XLow() const { return chart_->ScalePropsX(1).RangeLow(); }
  double XHigh() const { return chart_->ScalePropsX(1).RangeHigh(); }

  std::unique_ptr<qt::TQtHost> host_;
  std::unique_ptr<TForm> form_;
  TIxgraph* chart_ = nullptr;
  QWidget* widget_ = nullptr;
};

TEST_F(ChartMouseQt, APanDragMovesTheRanges) {
  chart_->SetMouseAction(maPan);
  QTest::mousePress(widget_, Qt::LeftButton, Qt::NoModifier, QPoint(250, 120));
  QTest::mouseMove(widget_, QPoint(250, 120));
  // The move before this one stays on the press point, so the whole drag is these 100 pixels, or
  // 25 units. The plot follows the mouse to the right, which takes the range from 0..100 down to
  // -25..75.
  QTest::mouseMove(widget_, QPoint(350, 120));
  QTest::mouseRelease(widget_, Qt::LeftButton, Qt::NoModifier, QPoint(350, 120));
  EXPECT_NEAR(XLow(), -25, 1e-9);
  EXPECT_NEAR(XHigh(), 75, 1e-9);
}

TEST_F(ChartMouseQt, AWheelEventZoomsAboutTheCursor) {
  chart_->SetWheelZoom(true);
  chart_->SetWheelZoomStep(2);
  // One wheel notch (120) at pixel 150, which is the value (150 - 50) / 4 = 25. Step 2 halves the
  // span to 50 and 25 stays a quarter of the way along it: 25 - 12.5 and 25 + 37.5.
  QWheelEvent wheel(QPointF(150, 70), widget_->mapToGlobal(QPointF(150, 70)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget_, &wheel);
  EXPECT_NEAR(XLow(), 12.5, 1e-9);
  EXPECT_NEAR(XHigh(), 62.5, 1e-9);
}

TEST_F(ChartMouseQt, ADoubleClickOnAScaleTogglesItsAction) {
  chart_->ScalePropsY(1).SetMouseAction(maPan);
  chart_->ScalePropsY(1).SetVisible(true);
  // x = 20 lies left of the 50-pixel margin and y = 120 within the plot's height, so the pointer
  // is over the Y scale and not the plot.
  QTest::mouseMove(widget_, QPoint(20, 120));
  QTest::mouseDClick(widget_, Qt::LeftButton, Qt::NoModifier, QPoint(20, 120));
  EXPECT_EQ(chart_->ScalePropsY(1).MouseAction(), maZoom);
}

TEST_F(ChartMouseQt, TheHandShowsWhilePanningAndGoesOnLeave) {
  chart_->SetMouseAction(maPan);
  chart_->SetMouseCursorFixed(false);
  QTest::mouseMove(widget_, QPoint(200, 100));
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
  // An override cursor holds for the whole application, so a hand left behind here would show over
  // other widgets too.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget_, &leave);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ChartMouseQt, TheWheelZoomsWithoutBeingSwitchedOn) {
  QWheelEvent wheel(QPointF(250, 120), widget_->mapToGlobal(QPointF(250, 120)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget_, &wheel);
  EXPECT_NEAR(XLow(), 10, 1e-9);  // the default step, 1.25
  EXPECT_NEAR(XHigh(), 90, 1e-9);
}

TEST_F(ChartMouseQt, AClickFocusesTheChartAndItsKeysPanZoomFitAndUndo) {
  QWidget* window = host_->Widget(*form_);
  window->activateWindow();
  // A widget has focus only in an active window, so the check after the click depends on this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::mouseClick(widget_, Qt::LeftButton, Qt::NoModifier, QPoint(250, 120));
  ASSERT_TRUE(widget_->hasFocus());
  // The arrow key pans by a tenth of the span. The plus key then zooms about the middle, 60, by
  // the wheel's step: 60 - 25 and 60 + 25.
  QTest::keyClick(widget_, Qt::Key_Right);
  EXPECT_NEAR(XLow(), 10, 1e-9);
  EXPECT_NEAR(XHigh(), 110, 1e-9);
  chart_->SetWheelZoomStep(2);
  QTest::keyClick(widget_, Qt::Key_Plus);
  EXPECT_NEAR(XLow(), 35, 1e-9);
  EXPECT_NEAR(XHigh(), 85, 1e-9);
  QTest::keyClick(widget_, Qt::Key_Minus);
  EXPECT_NEAR(XLow(), 10, 1e-9);
  EXPECT_NEAR(XHigh(), 110, 1e-9);
  // Three changes are taken back one by one: Backspace undoes the minus key (35..85), the first
  // Ctrl+Z the plus key (10..110) and the second the pan (0..100).
  QTest::keyClick(widget_, Qt::Key_Backspace);
  QTest::keyClick(widget_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NEAR(XLow(), 10, 1e-9);
  QTest::keyClick(widget_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NEAR(XLow(), 0, 1e-9);
  EXPECT_NEAR(XHigh(), 100, 1e-9);
  chart_->AddMark(20, 30, 1);
  chart_->AddMark(60, 50, 1);
  // The marks span 20 to 60 in x; the fit adds a twentieth of those 40 units, 2, at each end.
  QTest::keyClick(widget_, Qt::Key_Home);
  EXPECT_NEAR(XLow(), 18, 1e-9);
  EXPECT_NEAR(XHigh(), 62, 1e-9);
}

TEST_F(ChartMouseQt, TheHintShowsAsATooltipWhileShowHintIsOn) {
  chart_->SetHint("Counts per second");
  const auto askForTooltip = [this] {
    // A tooltip goes a moment after it is told to: the last one is let go
    // first, so that only what this event shows counts.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    QHelpEvent help(QEvent::ToolTip, QPoint(250, 120), widget_->mapToGlobal(QPoint(250, 120)));
    // The event is handled before sendEvent returns, so the tooltip can be read at once; an empty
    // result means that none is showing.
    QApplication::sendEvent(widget_, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(askForTooltip(), QString());
  chart_->SetShowHint(true);
  EXPECT_EQ(askForTooltip(), QString("Counts per second"));
  chart_->SetHint("");
  EXPECT_EQ(askForTooltip(), QString());
  // The form's ShowHint reaches a chart that follows its parent's.
  chart_->SetHint("Counts per second");
  chart_->SetParentShowHint(true);
  form_->SetShowHint(false);
  EXPECT_EQ(askForTooltip(), QString());
  form_->SetShowHint(true);
  EXPECT_EQ(askForTooltip(), QString("Counts per second"));
}

}  // namespace
}  // namespace zelk
