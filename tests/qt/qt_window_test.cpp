// Window state the user chose, the scroll bar's keyboard and wheel, and the
// surface on screens of any device pixel ratio.
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/model/forms.h"
#include "platform/model/scrollbar.h"
#include "platform/qt/control_view.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/surface_painter.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/text_strokes.h"

namespace zelk {
namespace {

QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

class QtWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = qt::InstallQtHost(App()); }
  void TearDown() override {
    form_.reset();
    host_.reset();
  }
  // A shown form of 300 x 200 client pixels.
  QWidget* ShowForm() {
    form_ = std::make_unique<TForm>();
    form_->SetBounds(40, 40, 308, 228);
    form_->Show();
    QWidget* w = host_->Widget(*form_);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return w;
  }
  // Lets the resizes and state changes a window system sends come in.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(20);
    }
  }

  std::unique_ptr<qt::TQtHost> host_;
  std::unique_ptr<TForm> form_;
};

TEST_F(QtWindowTest, TheUsersWindowStateSticks) {
  QWidget* w = ShowForm();
  // As the title-bar button does: the window manager changes the state and
  // then resizes the window.
  w->setWindowState(Qt::WindowMaximized);
  Settle();
  EXPECT_EQ(form_->WindowState(), wsMaximized);
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized) << "the maximised window was restored";
  // The form's size follows the maximised window; that must not undo it.
  EXPECT_EQ(form_->ClientWidth(), w->width());
  w->resize(w->size());
  Settle();
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);

  w->setWindowState(Qt::WindowNoState);
  Settle();
  EXPECT_EQ(form_->WindowState(), wsNormal);
  EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);

  w->setWindowState(Qt::WindowMinimized);
  Settle();
  EXPECT_EQ(form_->WindowState(), wsMinimized);
  EXPECT_TRUE(w->windowState() & Qt::WindowMinimized);

  // The program can still choose a state as well.
  form_->SetWindowState(wsMaximized);
  Settle();
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(w->windowState() & Qt::WindowMinimized);
}

class QtScrollBarTest : public QtWindowTest {
 protected:
  // A vertical bar 0..200 with the demo's steps (1 and 1, no page size).
  QScrollBar* ShowBar(int32_t smallChange, int32_t largeChange) {
    ShowForm();
    bar_ = form_->CreateComponent<TScrollBar>();
    bar_->SetKind(sbVertical);
    bar_->SetBounds(280, 0, 20, 200);
    bar_->SetMax(200);
    bar_->SetPosition(100);
    bar_->SetSmallChange(smallChange);
    bar_->SetLargeChange(largeChange);
    bar_->SetParent(form_.get());
    auto* widget = dynamic_cast<QScrollBar*>(host_->Widget(*bar_));
    EXPECT_NE(widget, nullptr);
    return widget;
  }
  TScrollBar* bar_ = nullptr;
};

TEST_F(QtScrollBarTest, KeyboardStepsLikeAnyQtScrollBar) {
  QScrollBar* widget = ShowBar(2, 25);
  EXPECT_EQ(widget->focusPolicy(), Qt::StrongFocus);
  host_->Widget(*form_)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host_->Widget(*form_)));
  // A click gives it the focus, as Tab would.
  widget->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(widget->hasFocus());
  struct TStep {
    Qt::Key Key;
    int32_t Expected;
  };
  const TStep steps[] = {
      {Qt::Key_Down, 102}, {Qt::Key_Down, 104}, {Qt::Key_Up, 102},  {Qt::Key_PageDown, 127},
      {Qt::Key_PageUp, 102}, {Qt::Key_End, 200}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0},
  };
  for (const TStep& s : steps) {
    QTest::keyClick(widget, s.Key);
    EXPECT_EQ(bar_->Position(), s.Expected) << "after key " << s.Key;
  }
  // Without TabStop a click still focuses it, Tab passes it by.
  bar_->SetTabStop(false);
  host_->WindowChanged(*bar_);
  EXPECT_EQ(widget->focusPolicy(), Qt::ClickFocus);
}

TEST_F(QtScrollBarTest, OneWheelNotchMovesThePlatformsLines) {
  QScrollBar* widget = ShowBar(1, 1);
  App().setWheelScrollLines(3);
  auto wheel = [&](int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF at(10, 100);
    QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &e);
  };
  wheel(-120);  // towards the user: down
  EXPECT_EQ(bar_->Position(), 103);
  wheel(240);
  EXPECT_EQ(bar_->Position(), 97);
  // A high-resolution wheel sends parts of a notch; they add up.
  wheel(-60);
  EXPECT_EQ(bar_->Position(), 97);
  wheel(-60);
  EXPECT_EQ(bar_->Position(), 100);
  // Shift turns pages.
  bar_->SetLargeChange(10);
  host_->WindowChanged(*bar_);
  wheel(-120, Qt::ShiftModifier);
  EXPECT_EQ(bar_->Position(), 110);
  wheel(120 * 50);
  EXPECT_EQ(bar_->Position(), 0);
}

// A 20 x 20 surface whose pixels all differ from their neighbours.
std::unique_ptr<TBitmap> Pattern() {
  auto b = std::make_unique<TBitmap>(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      b->Canvas().SetPixels(x, y, RGB(x * 12, y * 12, (x + y) % 2 ? 255 : 0));
  return b;
}

TEST(SurfacePainter, WholeRatiosShowEachPixelAsAnExactBlock) {
  const auto surface = Pattern();
  const QImage source = qt::SurfaceImage(*surface);
  for (int ratio : {1, 2, 3}) {
    QImage device(20 * ratio, 20 * ratio, QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::black);
    {
      QPainter p(&device);
      qt::DrawSurface(p, source, QRect(0, 0, 20, 20));
    }
    int wrong = 0;
    for (int y = 0; y < device.height(); ++y)
      for (int x = 0; x < device.width(); ++x)
        if (device.pixel(x, y) != source.pixel(x / ratio, y / ratio)) ++wrong;
    EXPECT_EQ(wrong, 0) << "ratio " << ratio;
  }
}

TEST(SurfacePainter, FractionalRatiosKeepEveryLineOneWidth) {
  // A 1-pixel black line down a white surface at every x: each row of the
  // device picture shows the line the same, with about 1.5 pixels of ink.
  for (int lineX = 3; lineX < 9; ++lineX) {
    TBitmap surface(20, 20);
    surface.Canvas().Brush().SetColor(clWhite);
    surface.Canvas().FillRect(TRect{0, 0, 20, 20});
    for (int y = 0; y < 20; ++y) surface.Canvas().SetPixels(lineX, y, clBlack);
    QImage device(30, 30, QImage::Format_RGB32);
    device.setDevicePixelRatio(1.5);
    device.fill(Qt::red);
    {
      QPainter p(&device);
      qt::DrawSurface(p, qt::SurfaceImage(surface), QRect(0, 0, 20, 20));
    }
    double ink = 0;
    for (int x = 0; x < 30; ++x) {
      const QRgb top = device.pixel(x, 3);
      for (int y = 0; y < 30; ++y) ASSERT_EQ(device.pixel(x, y), top) << "x " << x << " y " << y;
      EXPECT_EQ(qRed(top), qGreen(top)) << "unpainted device pixel at x " << x;
      ink += (255 - qGray(top)) / 255.0;
    }
    EXPECT_NEAR(ink, 1.5, 0.25) << "line at " << lineX;
  }
}

TEST_F(QtWindowTest, WidgetAtRatioTwoShowsTwoByTwoBlocks) {
  auto surfaceBitmap = Pattern();
  // A control that paints the pattern.
  class TPatterned : public TCustomControl {
   public:
    explicit TPatterned(const TBitmap& b) : pattern_(b) { SetBounds(0, 0, 20, 20); }

   protected:
    void Paint() override { Canvas().Draw(0, 0, pattern_); }

   private:
    const TBitmap& pattern_;
  };
  qt::TControlView view(std::make_unique<TPatterned>(*surfaceBitmap));
  view.resize(20, 20);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QImage device(40, 40, QImage::Format_RGB32);
  device.setDevicePixelRatio(2);
  device.fill(Qt::black);
  view.render(&device);
  const QImage source = qt::SurfaceImage(*surfaceBitmap);
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (device.pixel(x, y) != source.pixel(x / 2, y / 2)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST_F(QtWindowTest, TextAtRatioTwoIsDrawnAtDeviceResolution) {
  class TLabelled : public TCustomControl {
   public:
    TLabelled() { SetBounds(0, 0, 60, 24); }

   protected:
    void Paint() override {
      Canvas().Brush().SetColor(clWhite);
      Canvas().FillRect(Rect(0, 0, 60, 24));
      Canvas().Pen().SetColor(clBlack);
      Canvas().MoveTo(0, 22);
      Canvas().LineTo(60, 22);
      Canvas().Brush().SetStyle(bsClear);
      Canvas().Font().SetName("DejaVu Sans");
      Canvas().Font().SetHeight(-12);
      Canvas().TextOut(4, 3, "Hg 42");
    }
  };
  auto owned = std::make_unique<TLabelled>();
  TLabelled* control = owned.get();
  qt::TControlView view(std::move(owned));
  view.resize(60, 24);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QImage device(120, 48, QImage::Format_RGB32);
  device.setDevicePixelRatio(2);
  device.fill(Qt::red);
  view.render(&device);
  const QImage source = qt::SurfaceImage(control->Surface());
  // The text's edges have shades of their own, not 2 x 2 blocks ...
  int mixed = 0;
  for (int y = 0; y < 20; y += 2)
    for (int x = 0; x < 120; x += 2) {
      const QRgb p = device.pixel(x, y);
      if (device.pixel(x + 1, y) != p || device.pixel(x, y + 1) != p || device.pixel(x + 1, y + 1) != p) ++mixed;
    }
  EXPECT_GT(mixed, 20);
  // ... while the line below stays an exact block of each pixel.
  for (int y = 44; y < 46; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(device.pixel(x, y), source.pixel(x / 2, y / 2)) << x << "," << y;
  // At ratio 1 the window shows the surface as it is.
  QImage plain(60, 24, QImage::Format_RGB32);
  plain.fill(Qt::red);
  view.render(&plain);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(plain.pixel(x, y), source.pixel(x, y)) << x << "," << y;
  TTextStrokes::SetKeeping(false);
}

}  // namespace
}  // namespace zelk
