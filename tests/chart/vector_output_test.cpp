// A chart saved as PDF and SVG: the PDF rasterised at 96 dpi is the PNG up
// to anti-aliasing (frame and marks at the same pixels), every tick label
// is real text at its tick, the SVG is well-formed XML holding the labels
// as text, and a page of another size scales the whole picture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "chart/model/scale_settings.h"
#include "platform/exception.h"
#include "platform/raster/printer.h"
#include "tests/platform/vector/vector_test_util.h"

namespace zelk {
namespace {

using namespace testing_vector;

constexpr int kW = 640, kH = 400;
constexpr double kPtPerPx = 72.0 / 96.0;

// A tick with a label, where the scale drew it (control pixels).
struct TLabelledTick {
  TScaleType Type;
  std::string Label;
  int32_t X = 0, Y = 0;
};

// Two axes with labels, a grid, a caption, a line through marks; red
// filled 7 x 7 squares at known places.
struct Chart {
  TIxgraph c;
  std::vector<std::pair<double, double>> redMarks = {{3, 20}, {10, 200}, {17, 2000}, {24, 20000}};
  std::map<double, std::string> labels[4];
  struct TTick {
    TScaleType Type;
    double Pos;
    int32_t X, Y;
  };
  std::vector<TTick> ticks;

  Chart() {
    c.SetBounds(0, 0, kW, kH);
    c.SetMarginLeft(70);
    c.SetCaption("Daily counts");
    c.SetGridStyle(gsDotLines);
    TScalePropsHoriz& x = c.ScalePropsX(1);
    x.SetRangeLow(0);
    x.SetRangeHigh(28);
    x.SetCaption("day");
    TScalePropsVert& y = c.ScalePropsY(1);
    y.SetRangeLow(1);
    y.SetRangeHigh(100000);
    y.SetLogarithmic(true);
    y.SetCaption("count");
    c.SetDataColor(clNavy);
    for (int d = 0; d <= 28; ++d) {
      const double v = 3 * std::exp(0.45 * d) / (1 + std::exp(0.45 * (d - 20)));
      c.AddMark(d, v, 6 + d % 20);
      if (d == 0)
        c.AddMoveTo(d, v);
      else
        c.AddLineTo(d, v);
    }
    c.SetDataColor(clRed);
    for (const auto& [x1, y1] : redMarks) c.AddMark(x1, y1, 9);
    c.OnBeforeTickLabel = [this](TObject*, TScaleType type, double pos, std::string& label) {
      labels[type][pos] = label;
    };
    // A vertical scale announces a label after its tick, a horizontal one
    // before: the two are joined afterwards.
    c.OnScaleTickDrawn = [this](TObject*, TCanvas*, TScaleType type, double pos, int32_t px,
                                int32_t py) {
      ticks.push_back({type, pos, px, py});
    };
  }
  // The labelled ticks of the pictures made since the last call.
  std::vector<TLabelledTick> TakeTicks() {
    std::vector<TLabelledTick> out;
    for (const TTick& t : ticks) {
      const auto it = labels[t.Type].find(t.Pos);
      if (it != labels[t.Type].end() && !it->second.empty())
        out.push_back({t.Type, it->second, t.X, t.Y});
    }
    ticks.clear();
    for (auto& m : labels) m.clear();
    return out;
  }
};

bool Dark(TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }
bool Reddish(TColor c) {
  return (c & 0xFF) > 160 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
}

// The centre of the reddish pixels within 6 pixels of (x, y).
std::pair<double, double> RedCentre(const TPngImage& image, int x, int y) {
  double sx = 0, sy = 0, n = 0;
  for (int j = y - 6; j <= y + 6; ++j)
    for (int i = x - 6; i <= x + 6; ++i)
      if (i >= 0 && j >= 0 && i < image.Width && j < image.Height && Reddish(image.At(i, j))) {
        sx += i;
        sy += j;
        ++n;
      }
  return n > 0 ? std::pair{sx / n, sy / n} : std::pair{-100.0, -100.0};
}

// The centre of the ink (weighted by darkness) in a box of control pixels.
std::pair<double, double> InkCentre(const TPngImage& image, double l, double t, double r,
                                    double b) {
  double sx = 0, sy = 0, n = 0;
  for (int y = static_cast<int>(std::floor(t)); y < static_cast<int>(std::ceil(b)); ++y)
    for (int x = static_cast<int>(std::floor(l)); x < static_cast<int>(std::ceil(r)); ++x) {
      if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) continue;
      const TColor c = image.At(x, y);
      const double ink = 3 * 255 - ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
      sx += ink * x;
      sy += ink * y;
      n += ink;
    }
  return n > 0 ? std::pair{sx / n, sy / n} : std::pair{-100.0, -100.0};
}

// Dark pixels of the image in a box of control pixels.
int DarkPixels(const TPngImage& image, double l, double t, double r, double b) {
  int n = 0;
  for (int y = static_cast<int>(std::floor(t)); y < static_cast<int>(std::ceil(b)); ++y)
    for (int x = static_cast<int>(std::floor(l)); x < static_cast<int>(std::ceil(r)); ++x)
      if (x >= 0 && y >= 0 && x < image.Width && y < image.Height && Dark(image.At(x, y))) ++n;
  return n;
}

class ChartVectorOutput : public ::testing::Test {
 protected:
  ChartVectorOutput() : scratch_("chart_vector") {}
  TScratchFolder scratch_;
  Chart chart_;
};

TEST_F(ChartVectorOutput, ThePdfAtNinetySixDpiIsThePngUpToAntiAliasing) {
  const std::string png = scratch_.Path("chart.png"), pdf = scratch_.Path("chart.pdf");
  chart_.c.SaveToPng(png);
  chart_.c.SaveToPdf(pdf);
  const TPdfInfo info = PdfInfo(pdf);
  EXPECT_EQ(info.Pages, 1) << "pdfinfo (poppler-utils, scripts/deps) must be installed";
  EXPECT_DOUBLE_EQ(info.Width, kW * kPtPerPx);
  EXPECT_DOUBLE_EQ(info.Height, kH * kPtPerPx);
  const TPngImage raster = testing_png::ReadPngFile(png);
  const std::vector<TPngImage> pages = RasterisePdf(pdf, 96, scratch_);
  ASSERT_EQ(pages.size(), 1u);
  const TPngImage& vector = pages[0];
  ASSERT_EQ(vector.Width, kW);
  ASSERT_EQ(vector.Height, kH);

  const TPictureDifference d = Compare(raster, vector);
  EXPECT_TRUE(WithinAntiAliasing(d)) << d.BlurredOutliers << " outliers, worst " << d.MaxBlurred
                                     << " at (" << d.MaxX << ", " << d.MaxY << ")";
  // The same measure tells a picture one pixel off.
  EXPECT_FALSE(WithinAntiAliasing(Compare(raster, Shifted(vector, 1))));

  // The chart area's frame on the same rows and columns: dark along its
  // whole length in both, and the rows beside it are not.
  const TChartGeometry g = chart_.c.Geometry();
  const int l = static_cast<int>(g.AreaLeft()), t = static_cast<int>(g.AreaTop());
  const int r = static_cast<int>(g.AreaRight()), b = static_cast<int>(g.AreaBottom());
  for (const TPngImage* image : {&raster, &vector}) {
    const int length = r - l - 1;
    EXPECT_GE(DarkPixels(*image, l + 1, t, r, t + 1), length * 9 / 10);
    EXPECT_GE(DarkPixels(*image, l + 1, b, r, b + 1), length * 9 / 10);
    EXPECT_GE(DarkPixels(*image, l, t + 1, l + 1, b), (b - t - 1) * 9 / 10);
    EXPECT_GE(DarkPixels(*image, r, t + 1, r + 1, b), (b - t - 1) * 9 / 10);
    EXPECT_LT(DarkPixels(*image, l + 1, t + 1, r, t + 2), length / 4);  // grid dots and marks only
  }
  // The red marks centred on the same pixels.
  for (const auto& [x, y] : chart_.redMarks) {
    int px = 0, py = 0;
    chart_.c.WorldToPixel(1, x, y, px, py);
    const auto [rx, ry] = RedCentre(raster, px, py);
    const auto [vx, vy] = RedCentre(vector, px, py);
    EXPECT_NEAR(rx, px, 0.01) << x;
    EXPECT_NEAR(ry, py, 0.01) << y;
    EXPECT_NEAR(vx, rx, 0.25) << x;
    EXPECT_NEAR(vy, ry, 0.25) << y;
  }
}

TEST_F(ChartVectorOutput, EveryTickLabelIsTextAtItsTick) {
  const std::string png = scratch_.Path("chart.png"), pdf = scratch_.Path("chart.pdf");
  chart_.c.SaveToPng(png);
  chart_.TakeTicks();
  chart_.c.SaveToPdf(pdf);
  const std::vector<TLabelledTick> ticks = chart_.TakeTicks();
  const TPngImage raster = testing_png::ReadPngFile(png);
  const std::vector<TPngImage> pages = RasterisePdf(pdf, 96, scratch_);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<TPdfWord> words = PdfWords(pdf);
  ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils, scripts/deps) must be installed";
  int horizontal = 0, vertical = 0;
  for (const TLabelledTick& tick : ticks) {
    SCOPED_TRACE(tick.Label);
    const bool xAxis = tick.Type == sctXB || tick.Type == sctXT;
    (xAxis ? horizontal : vertical)++;
    // The word of this label next to its tick.
    const TPdfWord* found = nullptr;
    for (const TPdfWord& w : words) {
      const double cx = (w.XMin + w.XMax) / 2 / kPtPerPx, cy = (w.YMin + w.YMax) / 2 / kPtPerPx;
      const bool placed = xAxis ? std::fabs(cx - tick.X) <= 2 && cy > tick.Y && cy < tick.Y + 30
                                : std::fabs(cy - tick.Y) <= 3 && w.XMax / kPtPerPx <= tick.X &&
                                      w.XMax / kPtPerPx > tick.X - 12;
      if (w.Text == tick.Label && placed) found = &w;
    }
    if (found == nullptr) {
      std::string seen;
      for (const TPdfWord& w : words)
        if (w.Text == tick.Label)
          seen += " (" + std::to_string(w.XMin / kPtPerPx) + ", " +
                  std::to_string(w.YMin / kPtPerPx) + ")-(" + std::to_string(w.XMax / kPtPerPx) +
                  ", " + std::to_string(w.YMax / kPtPerPx) + ")";
      ADD_FAILURE() << tick.Label << " of the tick at (" << tick.X << ", " << tick.Y << "), seen at"
                    << seen;
      continue;
    }
    // And the PNG has the label's ink in that box, centred where the PDF's
    // ink is to a fraction of a pixel.
    const double l = found->XMin / kPtPerPx - 2, t = found->YMin / kPtPerPx - 2;
    const double r = found->XMax / kPtPerPx + 2, b = found->YMax / kPtPerPx + 2;
    EXPECT_GE(DarkPixels(raster, l, t, r, b), 5);
    const auto [rx, ry] = InkCentre(raster, l, t, r, b);
    const auto [vx, vy] = InkCentre(pages[0], l, t, r, b);
    EXPECT_NEAR(vx, rx, 0.15);
    EXPECT_NEAR(vy, ry, 0.15);
  }
  EXPECT_GE(horizontal, 5);
  EXPECT_GE(vertical, 5);
}

TEST_F(ChartVectorOutput, TheSvgIsWellFormedAndHoldsTheTickLabelsAsText) {
  const std::string svg = scratch_.Path("chart.svg");
  chart_.c.SaveToSvg(svg);
  const std::vector<TLabelledTick> ticks = chart_.TakeTicks();
  const TToolRun lint = RunTool("xmllint --noout " + Quoted(svg));
  EXPECT_TRUE(lint.Ok) << "xmllint (libxml2-utils, scripts/deps): " << lint.Output;
  const std::string text = ReadFile(svg);
  EXPECT_NE(text.find("width=\"480pt\""), std::string::npos);
  // <text x="first ..." y="baseline" ...>label</text>
  const std::regex element(
      R"re(<text[^>]* x="([-0-9.]+)[^"]*" y="([-0-9.]+)"[^>]*>([^<]*)</text>)re");
  std::multimap<std::string, std::pair<double, double>> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element);
       it != std::sregex_iterator(); ++it)
    found.emplace((*it)[3].str(), std::pair{std::stod((*it)[1].str()), std::stod((*it)[2].str())});
  ASSERT_FALSE(ticks.empty());
  for (const TLabelledTick& tick : ticks) {
    const auto [from, to] = found.equal_range(tick.Label);
    bool near = false;
    for (auto it = from; it != to; ++it) {
      const double x = it->second.first / kPtPerPx, y = it->second.second / kPtPerPx;
      const bool horizontal = tick.Type == sctXB || tick.Type == sctXT;
      near = near ||
             (horizontal ? std::fabs(x - tick.X) < 20 && y > tick.Y : std::fabs(y - tick.Y) < 10);
    }
    std::string seen;
    for (auto it = from; it != to; ++it)
      seen += " (" + std::to_string(it->second.first / kPtPerPx) + ", " +
              std::to_string(it->second.second / kPtPerPx) + ")";
    EXPECT_TRUE(near) << tick.Label << " at (" << tick.X << ", " << tick.Y << "), seen at" << seen;
  }
  EXPECT_EQ(found.count("Daily counts"), 1u);
}

TEST_F(ChartVectorOutput, APageOfAnotherSizeScalesTheWholePicture) {
  const std::string png = scratch_.Path("chart.png"), pdf = scratch_.Path("twice.pdf");
  chart_.c.SaveToPng(png);
  // Twice the natural size: rasterised at half the resolution, the same
  // picture.
  chart_.c.SaveToPdf(pdf, TPageSize::Inches(kW / 48.0, kH / 48.0));
  const TPdfInfo info = PdfInfo(pdf);
  EXPECT_DOUBLE_EQ(info.Width, kW * 1.5);
  EXPECT_DOUBLE_EQ(info.Height, kH * 1.5);
  const std::vector<TPngImage> pages = RasterisePdf(pdf, 48, scratch_);
  ASSERT_EQ(pages.size(), 1u);
  const TPictureDifference d = Compare(testing_png::ReadPngFile(png), pages[0]);
  EXPECT_TRUE(WithinAntiAliasing(d)) << d.BlurredOutliers << " outliers";
  // On a sheet of another shape it fits the width and is centred.
  const std::string a4 = scratch_.Path("a4.pdf");
  chart_.c.SaveToPdf(a4, TPageSize::A4());
  const TPdfInfo sheet = PdfInfo(a4);
  EXPECT_NEAR(sheet.Width, 595.276, 0.01);
  EXPECT_NEAR(sheet.Height, 841.89, 0.01);
  const double scale = sheet.Width / kW, top = (sheet.Height - kH * scale) / 2;
  bool caption = false;
  for (const TPdfWord& w : PdfWords(a4))
    if (w.Text == "Daily") caption = w.YMin > top && w.YMin < top + 20 * scale;
  EXPECT_TRUE(caption);
}

TEST_F(ChartVectorOutput, BadPathsAndPageSizesLeaveTheOldFile) {
  const std::string pdf = scratch_.Path("kept.pdf");
  chart_.c.SaveToPdf(pdf);
  const std::string before = ReadFile(pdf);
  for (const TPageSize& page : {TPageSize::Inches(0, 3), TPageSize::Inches(4, -1),
                                TPageSize::Inches(200.5, 3), TPageSize::Points(NAN, 100)}) {
    EXPECT_THROW(chart_.c.SaveToPdf(pdf, page), ERangeError);
    EXPECT_THROW(chart_.c.SaveToSvg(pdf, page), ERangeError);
  }
  EXPECT_NO_THROW(chart_.c.SaveToSvg(scratch_.Path("largest.svg"), TPageSize::Inches(200, 200)));
  EXPECT_EQ(ReadFile(pdf), before);
  try {
    chart_.c.SaveToPdf(scratch_.Path("no/such/folder.pdf"));
    ADD_FAILURE() << "no EFileError";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write '" + scratch_.Path("no/such/folder.pdf") +
                                         "': No such file or directory");
  }
  EXPECT_EQ(scratch_.Names(), (std::vector<std::string>{"kept.pdf", "largest.svg"}));
}

TEST_F(ChartVectorOutput, TheDataPassOnAPdfPrinterPageIsText) {
  TIxgraph chart;
  chart.SetBounds(0, 0, 300, 200);
  chart.SetLayerRange(1, 0, 0, 100, 100, false, false);
  chart.AddText(20, 50, "Printed", 10);
  chart.AddMark(60, 60, 6);
  const std::string pdf = scratch_.Path("chart.pdf");
  Printer().SetDpi(300);
  Printer().SetOutputPath(pdf);
  Printer().BeginDoc();
  chart.RenderData(Printer().Canvas(), 300, 300, false, 0);
  Printer().EndDoc();
  Printer().SetDpi(TPrinter::kDefaultDpi);
  Printer().SetOutputPath("printout.png");
  bool found = false;
  for (const TPdfWord& w : PdfWords(pdf)) found = found || (w.Text == "Printed" && w.XMin > 72);
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace zelk
