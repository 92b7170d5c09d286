// A chart and a stand-alone scale in a Qt window, laid out beside ordinary
// Qt widgets; the button changes the scale's range.
//
//   qt_chart                       opens the window
//   qt_chart --screenshot FILE     shows it, writes the window as PNG, exits
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <zelk/chart/ixgraph.h>
#include <zelk/chart/model/scale_settings.h>
#include <zelk/platform/qt/control_view.h>
#include <zelk/scale/scale.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0 ? argv[2] : nullptr;

  QWidget window;
  window.setWindowTitle("zelk in a Qt layout");
  auto* layout = new QVBoxLayout(&window);

  // The chart: a view that owns it and hands it every size the layout gives.
  auto* chartView = new zelk::qt::TView<zelk::TIxgraph>(&window);
  zelk::TIxgraph& chart = chartView->Control();
  chart.ScalePropsX(1).SetRangeHigh(100);
  chart.ScalePropsY(1).SetRangeHigh(100);
  chart.SetDataColor(zelk::clBlue);
  for (int i = 0; i <= 100; ++i) chart.AddMark(i, 50 + 40 * std::sin(i / 8.0), 3);
  layout->addWidget(chartView, 1);

  // A stand-alone scale below it.
  auto* scaleView = new zelk::qt::TView<zelk::TScale>(&window);
  zelk::TScale& scale = scaleView->Control();
  scale.SetScaleType(zelk::sctXB);
  scale.SetCaption("metres");
  scale.SetRange(0, 100);
  scaleView->setMinimumHeight(60);
  scaleView->setMaximumHeight(60);
  layout->addWidget(scaleView);

  // Ordinary Qt widgets beside them.
  auto* row = new QHBoxLayout;
  auto* label = new QLabel("Range 0 .. 100", &window);
  auto* button = new QPushButton("Zoom in", &window);
  row->addWidget(label, 1);
  row->addWidget(button);
  layout->addLayout(row);
  QObject::connect(button, &QPushButton::clicked, [&] {
    const bool wide = scale.RangeHigh() - scale.RangeLow() > 50;
    scale.SetRange(wide ? 20 : 0, wide ? 45 : 100);
    chart.ScalePropsX(1).SetRangeLow(scale.RangeLow());
    chart.ScalePropsX(1).SetRangeHigh(scale.RangeHigh());
    label->setText(wide ? "Range 20 .. 45" : "Range 0 .. 100");
    button->setText(wide ? "Zoom out" : "Zoom in");
  });

  window.resize(640, 480);
  window.show();
  if (screenshot) {
    QTimer::singleShot(300, [&] {
      const bool saved = window.grab().save(QString::fromLocal8Bit(screenshot), "PNG");
      if (!saved) std::fprintf(stderr, "qt_chart: cannot write %s\n", screenshot);
      app.exit(saved ? 0 : 2);
    });
  }
  return app.exec();
}
