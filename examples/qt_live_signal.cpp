// A live signal in a Qt window: 1000 points a second arrive in blocks of
// 50, the series keeps the newest 10 seconds (the oldest points drop), and
// the x axis follows the newest point.
//
//   qt_live_signal                       opens the window
//   qt_live_signal --screenshot FILE     runs 3 s, writes the window as PNG, exits
#include <QApplication>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <zelk/chart/ixgraph.h>
#include <zelk/platform/qt/control_view.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0 ? argv[2] : nullptr;

  zelk::qt::TView<zelk::TIxgraph> view;
  view.setWindowTitle("A live signal");
  zelk::TIxgraph& chart = view.Control();
  chart.SetLayerRange(1, 0, -1.5, 10, 1.5, false, false);
  chart.SetDataColor(zelk::clGreen);
  zelk::TDataSeries& signal = chart.AddSeries(std::vector<double>{}, std::vector<double>{}, zelk::sdLine);
  constexpr double kRate = 1000;  // points a second
  signal.SetMaxCount(static_cast<size_t>(10 * kRate));

  // Every 50 ms the next 50 samples.
  long next = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    std::vector<double> t, v;
    for (int k = 0; k < 50; ++k, ++next) {
      const double s = static_cast<double>(next) / kRate;
      t.push_back(s);
      v.push_back(std::sin(2 * 3.14159265 * 0.5 * s) + 0.2 * std::sin(2 * 3.14159265 * 13 * s));
    }
    signal.Append(t, v);
    // The x axis shows the newest 10 s; SetJointRange repaints axes and data.
    const double now = t.back();
    chart.SetJointRange(1, std::max(0.0, now - 10), -1.5, std::max(10.0, now), 1.5, false, false);
  });
  timer.start(50);

  view.resize(800, 400);
  view.show();
  if (screenshot) {
    QTimer::singleShot(3000, [&] {
      const bool saved = view.grab().save(QString::fromLocal8Bit(screenshot), "PNG");
      if (!saved) std::fprintf(stderr, "qt_live_signal: cannot write %s\n", screenshot);
      app.exit(saved ? 0 : 2);
    });
  }
  return app.exec();
}
