// Every canvas operation on a PDF page, rasterised at 96 dpi, gives the
// raster canvas's picture up to anti-aliasing: the vector device follows the
// raster geometry (lines, dashes, shapes, text cells, pixels, pictures,
// fills, clipping, far coordinates).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/vector/vector_document.h"
#include "tests/platform/raster/canvas_test_util.h"
#include "tests/platform/vector/vector_test_util.h"

namespace zelk {
namespace {

using namespace testing_vector;

// Size of both the PDF page and the comparison bitmap. A new document canvas reports 96 dpi and
// the file is rasterised at 96, so page and bitmap pixels correspond one to one.
constexpr int kW = 64, kH = 48;

// A small picture of distinct colours, for the copies.
const TBitmap& Picture() {
  // Built on first use and shared by the cases. Adding 2 * y shifts the colours from row to row,
  // so a flipped or displaced copy shows: pixel (5, 3) takes colour 11 % 8 = 3, yellow.
  static const std::unique_ptr<TBitmap> picture = [] {
    auto b = std::make_unique<TBitmap>(6, 4);
    const TColor colors[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua, clBlack, clNavy};
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) b->Canvas().SetPixels(x, y, colors[(x + 2 * y) % 8]);
    return b;
  }();
  return *picture;
}

// Draw runs once on a bitmap and once on a PDF page, so it must depend on nothing but the canvas
// it gets. Name labels failures and is also the key by which the shift test finds its cases.
struct DrawCase {
  const char* Name;
  std::function<void(TCanvas&)> Draw;
};

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// The order here is the page order of the PDF: page i is compared with case i.
const std::vector<DrawCase>& Cases() {
  static const std::vector<DrawCase> cases = {
      {"thin lines",
       [](TCanvas& c) {
         Line(c, 2, 2, 60, 2);
         Line(c, 60, 5, 2, 5);
         Line(c, 3, 8, 3, 45);
         Line(c, 6, 8, 40, 42);
         Line(c, 60, 8, 20, 45);
         Line(c, 8, 45, 62, 30);
         const TPoint chain[] = {{10, 12}, {50, 12}, {50, 30}, {30, 20}};
         c.Pen().SetColor(clRed);
         c.Polyline(chain);
       }},
      {"dashes with opaque gaps",
       [](TCanvas& c) {
         c.Brush().SetColor(clYellow);
         // The four styles take rows 3, 7, 11 and 15, and columns 7, 11, 15 and 19 below them, so
         // each pattern is seen in both directions.
         int y = 3;
         for (TPenStyle s : {psDash, psDot, psDashDot, psDashDotDot}) {
           c.Pen().SetStyle(s);
           Line(c, 2, y, 62, y);
           Line(c, 4 + y, 20, 4 + y, 46);
           y += 4;
         }
         c.Pen().SetStyle(psDash);
         const TPoint chain[] = {{30, 20}, {60, 20}, {60, 46}, {36, 46}};
         c.Polyline(chain);
       }},
      {"dashes over a clear brush",
       [](TCanvas& c) {
         c.Brush().SetStyle(bsClear);
         c.Pen().SetStyle(psDashDot);
         Line(c, 2, 10, 62, 10);
         c.Pen().SetStyle(psDot);
         Line(c, 2, 12, 46, 46);
         c.Pen().SetStyle(psDash);
         c.Rectangle(20, 20, 60, 40);
       }},
      {"wide pens",
       [](TCanvas& c) {
         c.Pen().SetWidth(3);
         Line(c, 5, 5, 55, 5);
         c.Pen().SetWidth(6);
         c.Pen().SetColor(clNavy);
         const TPoint chain[] = {{8, 15}, {50, 15}, {50, 40}, {10, 40}};
         c.Polyline(chain);
         c.Pen().SetWidth(4);
         c.Pen().SetColor(clGreen);
         Line(c, 20, 24, 40, 32);
       }},
      {"rectangles",
       [](TCanvas& c) {
         c.Brush().SetColor(clRed);
         c.Rectangle(2, 2, 20, 14);
         c.Pen().SetWidth(4);
         c.Pen().SetColor(clBlue);
         c.Rectangle(28, 4, 58, 20);
         c.Pen().SetStyle(psInsideFrame);
         c.Pen().SetWidth(3);
         c.Rectangle(4, 24, 24, 44);
         c.Pen().SetStyle(psClear);
         c.Brush().SetColor(clGreen);
         c.Rectangle(30, 26, 40, 34);
         c.Pen().SetStyle(psDot);
         c.Pen().SetWidth(1);
         c.Pen().SetColor(clBlack);
         c.Brush().SetColor(clWhite);
         c.Rectangle(44, 26, 62, 46);
         c.Rectangle(30, 40, 42, 41);  // one row: all outline
       }},
      {"ellipses",
       [](TCanvas& c) {
         c.Brush().SetColor(clAqua);
         c.Ellipse(2, 2, 30, 22);
         c.Pen().SetWidth(5);
         c.Pen().SetColor(clMaroon);
         c.Brush().SetStyle(bsClear);
         c.Ellipse(34, 4, 60, 40);
         c.Pen().SetStyle(psClear);
         c.Brush().SetStyle(bsSolid);
         c.Brush().SetColor(clOlive);
         c.Ellipse(4, 26, 28, 44);
       }},
      {"polygons",
       [](TCanvas& c) {
         // A star crossing itself: the alternate rule leaves its middle.
         const TPoint star[] = {{16, 2}, {26, 38}, {2, 14}, {30, 14}, {6, 38}};
         c.Brush().SetColor(clLime);
         c.Polygon(star);
         const TPoint box[] = {{36, 6}, {60, 10}, {56, 40}, {40, 30}};
         c.Pen().SetWidth(3);
         c.Brush().SetColor(clPurple);
         c.Polygon(box);
       }},
      {"arcs",
       [](TCanvas& c) {
         c.Arc(2, 2, 40, 40, 40, 2, 2, 2);
         c.Pen().SetWidth(5);
         c.Pen().SetColor(clBlue);
         // The last two points give rays from the centre that bound the arc. The centre is (43,
         // 27) and the points (62, 27) and (24, 27) lie level with it, so half of the ellipse is
         // drawn.
         c.Arc(24, 8, 62, 46, 62, 27, 24, 27);
         c.Pen().SetWidth(1);
         c.Pen().SetColor(clRed);
         c.Arc(6, 20, 22, 44, 0, 0, 0, 0);  // rays alike: the whole ellipse
       }},
      {"text",
       [](TCanvas& c) {
         c.Font().SetName("DejaVu Sans");
         c.Font().SetHeight(-13);
         c.Font().SetColor(clBlack);
         c.Brush().SetColor(clYellow);
         c.TextOut(2, 2, "Ag 12");
         c.Brush().SetStyle(bsClear);
         c.Font().SetStyle(TFontStyles{fsBold, fsUnderline});
         c.Font().SetColor(clBlue);
         c.TextOut(2, 20, "Wx");
         c.Font().SetStyle(TFontStyles{});
         // From here the point given to TextOut is the right end of the baseline, so the text
         // extends left from x = 62 and its digits stand on y = 44.
         c.SetTextAlign(TA_RIGHT | TA_BASELINE);
         c.TextOut(62, 44, "5.0");
       }},
      {"pixels",
       [](TCanvas& c) {
         c.SetPixels(1, 1, clRed);
         const TPoint plus[] = {{0, -2}, {0, -1}, {-2, 0}, {-1, 0}, {0, 0},
                                {1, 0},  {2, 0},  {0, 1},  {0, 2}};
         c.SetPixels(TPoint{10, 10}, plus, clBlue);
         // The last origin is the bottom right pixel of the 64 x 48 surface: four of the nine
         // pixels of its plus fall outside and have to be dropped without wrapping round.
         const TPoint origins[] = {{20, 20}, {30, 24}, {40, 30}, {50, 12}, {63, 47}};
         c.StampPixels(origins, plus, clBlack);
       }},
      {"pictures",
       [](TCanvas& c) {
         c.Draw(3, 3, Picture());
         c.StretchDraw(Rect(14, 3, 38, 19), Picture());
         c.StretchDraw(Rect(60, 24, 42, 44), Picture());  // mirrored
         // This bitmap is destroyed when the case returns, while the document is still open, so
         // the page cannot depend on it later.
         TBitmap source(6, 4);
         source.Canvas().Draw(0, 0, Picture());
         // Takes 4 x 3 source pixels to 24 x 16, a factor of 6 across but 5 1/3 down, so the
         // source rows cannot all become equally high.
         c.CopyRect(Rect(4, 26, 28, 42), source.Canvas(), Rect(1, 1, 5, 4));
       }},
      {"fills",
       [](TCanvas& c) {
         c.Brush().SetColor(clNavy);
         c.Brush().SetStyle(bsDiagCross);
         c.FillRect(Rect(2, 2, 30, 30));
         c.Brush().SetStyle(bsHorizontal);
         c.Brush().SetColor(clRed);
         c.Rectangle(34, 2, 62, 30);
         c.Brush().SetStyle(bsSolid);
         c.Brush().SetColor(clTeal);
         c.FillRectAround(Rect(4, 32, 60, 46), Rect(10, 36, 30, 42));
       }},
      {"clip rectangle",
       [](TCanvas& c) {
         // The clip holds for the lifetime of this named object, here to the end of the case. The
         // picture drawn last covers rows 4 to 7, above the clip's first row 8, so none of it may
         // appear.
         TClipScope clip(c, Rect(10, 8, 50, 36));
         c.Brush().SetColor(clRed);
         c.Ellipse(0, 0, 40, 30);
         c.Pen().SetWidth(3);
         Line(c, 0, 40, 64, 0);
         c.Font().SetHeight(-16);
         c.TextOut(36, 26, "Clip");
         c.Draw(46, 4, Picture());
       }},
      {"pen modes on black and white",
       [](TCanvas& c) {
         c.Brush().SetColor(clBlack);
         // Blackens the lower half so that each vertical line below crosses both grounds. Red
         // under pmXor turns white into aqua and black into red; pmNot swaps the two.
         c.FillRect(Rect(0, 24, kW, kH));
         c.Pen().SetMode(pmXor);
         c.Pen().SetColor(clRed);
         Line(c, 4, 4, 4, 44);
         c.Pen().SetMode(pmNot);
         Line(c, 10, 4, 10, 44);
         c.Pen().SetMode(pmNotXor);
         c.Pen().SetColor(clBlue);
         Line(c, 16, 4, 16, 44);
         c.Pen().SetMode(pmXor);
         c.Pen().SetWidth(4);
         c.Brush().SetStyle(bsClear);
         // Under pmXor a pixel painted twice returns to its old colour, so the wide outline has to
         // cover its corners once only.
         c.Rectangle(24, 8, 56, 40);
       }},
      {"far coordinates",
       [](TCanvas& c) {
         // The ends are 4000000000 apart, more than a 32-bit int holds. The surface lies at the
         // middle of the line, where it runs practically level at y = 25.
         Line(c, -2000000000, 10, 2000000000, 40);
         c.Pen().SetStyle(psDash);
         // The dash pattern starts two billion pixels above the surface, so its phase at row 0 has
         // to be worked out across that distance.
         Line(c, 5, -2000000000, 5, 2000000000);
         c.Pen().SetStyle(psSolid);
         c.Brush().SetColor(clSilver);
         const TPoint far[] = {{20, 20}, {1000000000, -1000000000}, {60, 44}};
         c.Polygon(far);
         c.Brush().SetStyle(bsClear);
         c.Pen().SetColor(clRed);
         // Only the top of this ellipse reaches the surface, so flat there that it looks like a
         // straight line along row 20. The rectangle after it likewise shows just its top edge, at
         // row 36.
         c.Ellipse(-2000000000, 20, 2000000000, 2000000020);
         c.Rectangle(-2000000000, 36, 2000000000, 2000000000);
       }},
  };
  return cases;
}

// The expected image: the case drawn afresh on a white bitmap of the page's size.
TPngImage RasterPicture(const DrawCase& k) {
  auto b = testing::WhiteBitmap(kW, kH);
  k.Draw(b->Canvas());
  return ImageOf(*b);
}

TEST(VectorCanvas, EveryOperationOnAPdfPageMatchesTheRasterPicture) {
  TScratchFolder scratch("vector_canvas");
  const std::string pdf = scratch.Path("cases.pdf");
  {
    TVectorDocument doc(vfPdf, pdf, kW, kH);
    bool first = true;
    for (const DrawCase& k : Cases()) {
      // The document already has its first page, so a NewPage before the first case would put
      // every later page one place off its case.
      if (!first) doc.NewPage();
      first = false;
      // Each case on a canvas of its own, as fresh as a new bitmap's.
      TCanvas page(doc.Canvas(), Rect(0, 0, kW, kH));
      // The bitmap side starts out white, so the page is painted white too. The pen modes need
      // this ground, since they combine with what is already there.
      page.Brush().SetColor(clWhite);
      page.FillRect(Rect(0, 0, kW, kH));
      page.Brush().SetColor(clWhite);
      k.Draw(page);
    }
    // The external renderer reads the file from disk, so the document has to be finished before
    // RasterisePdf runs.
    doc.Close();
  }
  // pdftoppm smooths pictures even at their own size; poppler's cairo
  // renderer shows what the file holds.
  const std::vector<TPngImage> pages = RasterisePdf(pdf, 96, scratch, "pdftocairo");
  // Stops the test here if the counts differ: the loop runs over the pages, so with no renderer
  // and no pages it would compare nothing and pass.
  ASSERT_EQ(pages.size(), Cases().size())
      << "pdftocairo (poppler-utils, scripts/deps) must be installed";
  for (size_t i = 0; i < pages.size(); ++i) {
    const DrawCase& k = Cases()[i];
    const TPictureDifference d = Compare(RasterPicture(k), pages[i]);
    EXPECT_TRUE(WithinAntiAliasing(d))
        << k.Name << ": " << d.BlurredOutliers << " outliers of " << d.Pixels << ", worst "
        << d.MaxBlurred << " at (" << d.MaxX << ", " << d.MaxY << ")";
  }
}

// Guards the tolerance used above: if it were loose enough to accept a picture moved by one pixel,
// the comparison with the PDF would prove little.
TEST(VectorCanvas, TheComparisonSeesAOnePixelShift) {
  for (const char* name : {"thin lines", "text", "pixels"}) {
    // Wrapping name in std::string compares the characters rather than two pointers. A renamed
    // case is then caught by the assertion, before the iterator is dereferenced.
    const auto it = std::find_if(Cases().begin(), Cases().end(),
                                 [&](const DrawCase& k) { return k.Name == std::string(name); });
    ASSERT_NE(it, Cases().end());
    const TPngImage picture = RasterPicture(*it);
    // The unshifted picture has to pass first, so that the failure expected next can only come
    // from the shift.
    EXPECT_TRUE(WithinAntiAliasing(Compare(picture, picture)));
    EXPECT_FALSE(WithinAntiAliasing(Compare(picture, Shifted(picture, 1)))) << name;
  }
}

TEST(VectorCanvas, ADeviceCanvasAnswersForItsPage) {
  TScratchFolder scratch("vector_caps");
  // Declared after the folder, so it is destroyed first, while the folder that holds its file
  // still exists.
  TVectorDocument doc(vfPdf, scratch.Path("caps.pdf"), 300, 200);
  TCanvas& c = doc.Canvas();
  EXPECT_EQ(c.Target(), nullptr);
  EXPECT_NE(c.Device(), nullptr);
  EXPECT_EQ(GetDeviceCaps(c.Handle(), HORZRES), 300);
  EXPECT_EQ(GetDeviceCaps(c.Handle(), VERTRES), 200);
  EXPECT_EQ(GetDeviceCaps(c.Handle(), LOGPIXELSY), 96);
  EXPECT_EQ(c.ClipRect(), Rect(0, 0, 300, 200));
  EXPECT_EQ(c.Pixels(5, 5), -1);  // a page has no pixels to read
  // Text is measured with the raster font, so layouts agree.
  auto b = testing::WhiteBitmap(10, 10);
  EXPECT_EQ(c.TextExtent("Label 12"), b->Canvas().TextExtent("Label 12"));
  // A part of the page: its own origin, the part's size, the page's clip.
  c.SetClipRect(Rect(0, 0, 120, 200));
  const TCanvas part(c, Rect(100, 50, 180, 90));
  EXPECT_EQ(part.DeviceArea(), Rect(100, 50, 180, 90));
  // The page's clip (0, 0, 120, 200) moved by the part's origin (100, 50): 0 - 100 = -100, 0 - 50
  // = -50, 120 - 100 = 20, 200 - 50 = 150. It is not cut down to the part's own 80 x 40 area.
  EXPECT_EQ(part.ClipRect(), Rect(-100, -50, 20, 150));
  // A part of a raster canvas draws nothing and reads nothing.
  const TCanvas none(b->Canvas(), Rect(0, 0, 5, 5));
  EXPECT_EQ(none.Device(), nullptr);
  EXPECT_EQ(none.Target(), nullptr);
}

}  // namespace
}  // namespace zelk
