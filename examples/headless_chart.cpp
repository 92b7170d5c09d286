// A chart drawn without any window and written to a PNG file: daily counts
// over four weeks on a date-time x axis and a logarithmic y axis, as marks
// joined by a line, on a page with a title.
//
//   headless_chart [FILE.png]      (default: chart.png)
#include <cmath>
#include <cstdio>
#include <exception>

#include <zelk/chart/ixgraph.h>
#include <zelk/chart/model/scale_settings.h>
#include <zelk/platform/datetime.h>
#include <zelk/platform/raster/bitmap.h>

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "chart.png";
  try {
    zelk::TIxgraph chart;
    chart.SetBounds(0, 0, 640, 400);
    chart.SetMarginLeft(70);

    // Axes of layer 1: dates along x, a logarithmic y.
    const zelk::TDateTime start = zelk::EncodeDate(2026, 3, 1);
    zelk::TScalePropsHoriz& x = chart.ScalePropsX(1);
    x.SetLabelType(zelk::ftDateTime);
    x.SetRangeLow(start);
    x.SetRangeHigh(start + 28);
    x.SetCaption("date");
    zelk::TScalePropsVert& y = chart.ScalePropsY(1);
    y.SetRangeLow(1);  // a logarithmic axis needs positive ends first
    y.SetRangeHigh(100000);
    y.SetLogarithmic(true);
    y.SetCaption("cases");

    // The data: marks, and a line through them.
    double peakDay = start, peak = 0;
    chart.SetDataColor(zelk::clNavy);
    for (int day = 0; day <= 28; ++day) {
      const double t = start + day;
      const double count = 3 * std::exp(0.45 * day) / (1 + std::exp(0.45 * (day - 20)));
      chart.AddMark(t, count, 6);
      if (day == 0) chart.AddMoveTo(t, count);
      else chart.AddLineTo(t, count);
      if (count > peak) {
        peak = count;
        peakDay = t;
      }
    }

    // A page with a title above the chart; WorldToPixel tells where the
    // peak lies, to point at it.
    zelk::TBitmap page(640, 440);
    zelk::TCanvas& c = page.Canvas();
    c.Brush().SetColor(zelk::clWhite);
    c.FillRect(zelk::TRect{0, 0, 640, 440});
    c.Font().SetHeight(-18);
    c.TextOut(70, 10, "Daily cases, March 2026");
    chart.PaintTo(c, 0, 40);
    int px = 0, py = 0;
    chart.WorldToPixel(1, peakDay, peak, px, py);
    c.Font().SetHeight(-12);
    c.Font().SetColor(zelk::clRed);
    c.Brush().SetStyle(zelk::bsClear);
    c.TextOut(px - 20, 40 + py - 22, "peak");
    page.SaveToPngFile(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "headless_chart: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", path);
  return 0;
}
