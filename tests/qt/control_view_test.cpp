// The Qt widget that shows a control inside ordinary Qt layouts, and the
// sizes child controls of forms report back.
#include "platform/qt/control_view.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/model/application.h"
#include "platform/model/forms.h"
#include "platform/model/scrollbar.h"
#include "platform/qt/qt_host.h"
#include "scale/scale.h"

namespace zelk {
namespace {

QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// A control that fills itself with its colour and logs sizes and keys.
class TPlain : public TCustomControl {
 public:
  explicit TPlain(TComponent* owner = nullptr) : TCustomControl(owner) {
    SetColor(clLime);
    SetBounds(0, 0, 240, 130);
  }
  std::vector<std::string> keys;

 protected:
  void KeyDown(uint16_t& key, TShiftState shift) override {
    keys.push_back("down " + std::to_string(key));
    TCustomControl::KeyDown(key, shift);
  }
};

class ControlViewTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = qt::InstallQtHost(App()); }
  void TearDown() override {
    window_.reset();
    host_.reset();
  }

  // A window with a button above the view, both in a vertical layout.
  qt::TView<TPlain>* MakeWindowWithView() {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    button_ = new QPushButton("Range", window_.get());
    layout->addWidget(button_);
    auto* view = new qt::TView<TPlain>(window_.get());
    layout->addWidget(view);
    window_->resize(300, 200);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return view;
  }

  std::unique_ptr<qt::TQtHost> host_;
  std::unique_ptr<QWidget> window_;
  QPushButton* button_ = nullptr;
};

TEST_F(ControlViewTest, FollowsEverySizeItsLayoutGivesIt) {
  qt::TView<TPlain>* view = MakeWindowWithView();
  TPlain& plain = view->Control();
  EXPECT_EQ(view->parentWidget(), window_.get());
  QWidget* surface = view->Surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->parentWidget(), view);
  EXPECT_FALSE(surface->isWindow());

  for (const QSize size : {QSize(300, 200), QSize(520, 410), QSize(180, 90)}) {
    window_->resize(size);
    QApplication::processEvents();
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    // The layout gives the view what the button leaves; the control takes
    // all of it, and its surface covers the whole widget.
    EXPECT_EQ(view->width(), size.width());
    EXPECT_EQ(view->height(), size.height() - button_->height());
    EXPECT_EQ(plain.Width(), view->width());
    EXPECT_EQ(plain.Height(), view->height());
    EXPECT_EQ(surface->geometry(), QRect(QPoint(0, 0), view->size()));
    const QImage shown = view->grab().toImage();
    ASSERT_EQ(shown.size(), view->size());
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (QColor(shown.pixel(x, y)) != QColor(0, 255, 0)) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels the control did not paint";
  }
}

TEST_F(ControlViewTest, SizeHintsComeFromTheControl) {
  auto plain = std::make_unique<TPlain>();
  plain->Constraints().SetMinWidth(120);
  plain->Constraints().SetMinHeight(5);
  qt::TControlView view(std::move(plain));
  EXPECT_EQ(view.sizeHint(), QSize(240, 130));
  // A minimum below a usable size is raised to one.
  EXPECT_EQ(view.minimumSizeHint(), QSize(120, 16));
  EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  // Without a parent widget the view is a window of its own, the control's
  // window a child of it.
  EXPECT_TRUE(view.isWindow());
  EXPECT_FALSE(view.Surface()->isWindow());
}

TEST_F(ControlViewTest, FocusAndKeysReachTheControl) {
  qt::TView<TPlain>* view = MakeWindowWithView();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
  view->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(view->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
  EXPECT_EQ(view->Control().keys, (std::vector<std::string>{"down 37", "down 70"}));
  // Tab moves focus on to the button and back like any widget.
  button_->setFocus();
  QTest::keyClick(button_, Qt::Key_Tab);
  EXPECT_TRUE(view->hasFocus());
}

TEST_F(ControlViewTest, ShowsAControlThatLivesElsewhereUntilItGoes) {
  auto scale = std::make_unique<TScale>();
  scale->SetBounds(0, 0, 300, 60);
  auto view = std::make_unique<qt::TControlView>(*scale);
  view->resize(350, 70);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  EXPECT_EQ(scale->Width(), 350);
  EXPECT_EQ(scale->Height(), 70);
  EXPECT_TRUE(scale->HandleAllocated());
  scale.reset();
  EXPECT_EQ(view->Control(), nullptr);
  view->resize(200, 50);  // nothing left to size
  QApplication::processEvents();
  view.reset();
}

TEST_F(ControlViewTest, ViewGoingFirstLeavesTheControlWithoutAWindow) {
  auto plain = std::make_unique<TPlain>();
  {
    qt::TControlView view(*plain);
    EXPECT_TRUE(plain->HandleAllocated());
  }
  EXPECT_FALSE(plain->HandleAllocated());
  // Painting without a window still works.
  EXPECT_EQ(plain->PaintToBitmap()->Canvas().Pixels(10, 10), clLime);
}

TEST_F(ControlViewTest, ChildControlsOfFormsTakeTheSizeTheirWidgetGets) {
  TForm form;
  form.SetBounds(0, 0, 408, 328);
  auto* child = form.CreateComponent<TPlain>();
  child->SetParent(&form);
  child->SetBounds(10, 10, 100, 50);
  form.Show();
  QWidget* widget = host_->Widget(*child);
  ASSERT_NE(widget, nullptr);
  // A Qt layout (or anything else) placing the child's widget moves the
  // control with it, as resizing a top-level window resizes its form.
  widget->setGeometry(20, 30, 150, 80);
  QApplication::processEvents();
  EXPECT_EQ(child->BoundsRect(), (TRect{20, 30, 170, 110}));
  EXPECT_EQ(child->Surface().Width(), 150);
  // The same for a scroll bar, shown as a native one.
  auto* bar = form.CreateComponent<TScrollBar>();
  bar->SetParent(&form);
  bar->SetBounds(0, 150, 200, 17);
  QWidget* barWidget = host_->Widget(*bar);
  ASSERT_NE(barWidget, nullptr);
  barWidget->setGeometry(5, 160, 250, 20);
  QApplication::processEvents();
  EXPECT_EQ(bar->BoundsRect(), (TRect{5, 160, 255, 180}));
}

}  // namespace
}  // namespace zelk
