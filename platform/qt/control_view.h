// A Qt widget that shows a control: put a chart, a scale or any windowed
// control into a Qt layout beside ordinary Qt widgets.
//
//   auto* chart = new zelk::qt::TView<zelk::TIxgraph>(parent);  // owns the chart
//   layout->addWidget(chart);
//   chart->Control().AddMark(1, 2, 3);
//
// The view behaves like any QWidget: it can have a parent, it takes the size
// its layout gives it and hands it on to the control (SetBounds, so the
// control's own layout rules apply), its size hint is the control's size at
// the start and its minimum the control's minimum constraints (or a small
// size), it takes focus by click and by Tab and passes keys, mouse and wheel
// to the control. A Qt host is installed on first use if the program has
// none.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/model/controls.h"

namespace zelk::qt {

class TControlView : public QWidget {
 public:
  // Shows a control that lives elsewhere; it must have no parent control.
  // When the control goes first, the view shows nothing.
  explicit TControlView(TWinControl& control, QWidget* parent = nullptr);
  // Shows a control and owns it.
  explicit TControlView(std::unique_ptr<TWinControl> control, QWidget* parent = nullptr);
  ~TControlView() override;
  TControlView(const TControlView&) = delete;
  TControlView& operator=(const TControlView&) = delete;

  // The control (nullptr once a control that lived elsewhere is gone).
  TWinControl* Control() const { return control_; }
  // The widget that shows the control's surface.
  QWidget* Surface() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class TWatch;
  void Attach();
  void Detach();
  void FollowSize();

  std::unique_ptr<TWinControl> owned_;
  TWinControl* control_;
  std::unique_ptr<TWatch> watch_;
  QSize hint_;
};

// A view that owns a control of type T made for it.
template <class T>
class TView : public TControlView {
 public:
  explicit TView(QWidget* parent = nullptr) : TControlView(std::make_unique<T>(), parent) {}
  T& Control() const { return static_cast<T&>(*TControlView::Control()); }
};

}  // namespace zelk::qt
