#include "platform/qt/control_view.h"

#include <QResizeEvent>
#include <algorithm>

#include "platform/model/component.h"
#include "platform/model/host.h"
#include "platform/qt/qt_host.h"

namespace zelk::qt {

namespace {

// Smallest size a control without constraints asks for: room for a mouse
// to hit it, and no zero-sized surface.
constexpr int kMinimumSide = 16;

// The installed Qt host, without installing one (for the way out).
TQtHost* InstalledHost() { return dynamic_cast<TQtHost*>(&Host()); }

}  // namespace

// Learns when a control that lives elsewhere is freed.
class TControlView::TWatch : public TComponent {
 public:
  explicit TWatch(TControlView& view) : view_(view) {}
  ~TWatch() override { Destroying(); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == view_.control_) view_.Detach();
  }

 private:
  TControlView& view_;
};

TControlView::TControlView(TWinControl& control, QWidget* parent)
    : QWidget(parent), control_(&control), watch_(std::make_unique<TWatch>(*this)) {
  control.FreeNotification(watch_.get());
  Attach();
}

TControlView::TControlView(std::unique_ptr<TWinControl> control, QWidget* parent)
    : QWidget(parent), owned_(std::move(control)), control_(owned_.get()) {
  Attach();
}

TControlView::~TControlView() {
  if (!control_) return;
  TWinControl* c = control_;
  if (watch_) c->RemoveFreeNotification(watch_.get());
  // The control's window is a child of this widget and goes with it; the
  // control learns that first, so it does not use a deleted widget.
  if (TQtHost* host = InstalledHost()) host->Embed(*c, nullptr);
  c->DestroyHandle();
  owned_.reset();
}

void TControlView::Attach() {
  if (control_->Parent())
    throw EComponentError("A control shown in a view must not have a parent control");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  hint_ = QSize(std::max(control_->Width(), kMinimumSide), std::max(control_->Height(), kMinimumSide));
  resize(hint_);
  TQtHost& host = QtHost();
  host.Embed(*control_, this);
  control_->SetBounds(0, 0, width(), height());
  control_->HandleNeeded();
  if (QWidget* surface = host.Widget(*control_)) {
    // Focus comes by click and by Tab, and the view passes it on.
    surface->setFocusPolicy(Qt::StrongFocus);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(surface);
  }
}

void TControlView::Detach() {
  if (!control_) return;
  if (TQtHost* host = InstalledHost()) host->Embed(*control_, nullptr);
  control_ = nullptr;
  setFocusProxy(nullptr);
  update();
}

QWidget* TControlView::Surface() const {
  TQtHost* host = InstalledHost();
  return control_ && host ? host->Widget(*control_) : nullptr;
}

QSize TControlView::sizeHint() const { return hint_; }

QSize TControlView::minimumSizeHint() const {
  if (!control_) return QSize(kMinimumSide, kMinimumSide);
  const TSizeConstraints& c = control_->Constraints();
  return QSize(std::max(c.MinWidth(), kMinimumSide), std::max(c.MinHeight(), kMinimumSide));
}

void TControlView::FollowSize() {
  if (!control_) return;
  TWinControl* c = control_;
  const QSize s = size();
  TQtHost::Guard([&] { c->SetBounds(0, 0, s.width(), s.height()); });
}

void TControlView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FollowSize();
}

void TControlView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FollowSize();
}

}  // namespace zelk::qt
