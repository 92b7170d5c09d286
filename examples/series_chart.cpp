// A million measured points as data series, fitted to the chart and written
// to a PNG: a noisy signal as a line, its peaks as marks, with a legend.
//
//   series_chart [FILE.png]      (default: series.png)
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

#include <zelk/chart/ixgraph.h>
#include <zelk/platform/raster/bitmap.h>

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "series.png";
  try {
    // The measurement: one value per millisecond for 1000 s.
    const size_t n = 1'000'000;
    std::vector<double> t(n), v(n);
    std::vector<double> peakT, peakV;
    for (size_t i = 0; i < n; ++i) {
      t[i] = static_cast<double>(i) * 1e-3;
      v[i] = std::sin(t[i] * 0.05) * std::exp(-t[i] / 800) + 0.05 * std::sin(static_cast<double>(i) * 1.7);
      if (i % 20000 == 10000) {
        peakT.push_back(t[i]);
        peakV.push_back(v[i]);
      }
    }

    zelk::TIxgraph chart;
    chart.SetBounds(0, 0, 800, 480);
    chart.SetMarginLeft(60);

    // A series copies the points into two columns (16 bytes a point) and
    // draws in the drawing state in force when it is added.
    chart.SetDataColor(zelk::clNavy);
    zelk::TDataSeries& signal = chart.AddSeries(t, v, zelk::sdLine, 0, "signal");
    chart.SetDataColor(zelk::clRed);
    chart.AddSeries(peakT, peakV, zelk::sdMarks, 15, "samples");

    // A legend lists the named series, then an entry of the program's own.
    chart.Legend().SetVisible(true);
    chart.Legend().AddEntry({"envelope exp(-t/800)", zelk::clGray, zelk::psDash});

    // The axes follow the data, with 3% room on each side.
    chart.FitToData(1, 0.03);
    std::printf("%zu points, x %g .. %g, y %g .. %g\n", signal.Count(), signal.Bounds().XMin,
                signal.Bounds().XMax, signal.Bounds().YMin, signal.Bounds().YMax);

    zelk::TBitmap picture(800, 480);
    chart.PaintTo(picture.Canvas(), 0, 0);
    picture.SaveToPngFile(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "series_chart: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", path);
  return 0;
}
