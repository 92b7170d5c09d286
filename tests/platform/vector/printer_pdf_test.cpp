// The printer's PDF target: one PDF file of A4 pages, drawn through the
// printer's own canvas (so drawing code still recognises the printer),
// scaled to the sheet, and nothing left behind when printing fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/exception.h"
#include "platform/raster/printer.h"
#include "tests/platform/vector/vector_test_util.h"

namespace zelk {
namespace {

using namespace testing_vector;

class PrinterPdf : public ::testing::Test {
 protected:
  PrinterPdf() : scratch_("printer_pdf") {}
  ~PrinterPdf() override {
    Printer().Abort();
    Printer().SetDpi(TPrinter::kDefaultDpi);
    Printer().SetOutputPath("printout.png");
  }
  TScratchFolder scratch_;
};

TEST_F(PrinterPdf, PagesGoIntoOneA4PdfFileOnTheSameCanvas) {
  TPrinter& p = Printer();
  TCanvas* canvas = &p.Canvas();
  p.SetDpi(100);
  const std::string pdf = scratch_.Path("report.PDF");
  p.SetOutputPath(pdf);
  p.BeginDoc();
  ASSERT_TRUE(p.Printing());
  EXPECT_EQ(&p.Canvas(), canvas);
  EXPECT_NE(p.Canvas().Device(), nullptr);
  EXPECT_EQ(GetDeviceCaps(p.Handle(), HORZRES), p.PageWidth());
  EXPECT_EQ(GetDeviceCaps(p.Handle(), VERTRES), p.PageHeight());
  EXPECT_EQ(GetDeviceCaps(p.Handle(), LOGPIXELSY), 100);
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) p.NewPage();
    EXPECT_EQ(p.PageNumber(), page);
    TCanvas& c = p.Canvas();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(clBlack);
    c.FillRect(Rect(100 * page, 200, 100 * page + 50, 250));  // one inch per 100 pixels
    c.Brush().SetStyle(bsClear);
    c.TextOut(100, 100, "Sheet" + std::to_string(page));
  }
  p.EndDoc();
  EXPECT_FALSE(p.Printing());
  EXPECT_EQ(p.Canvas().Device(), nullptr);

  const TPdfInfo info = PdfInfo(pdf);
  EXPECT_EQ(info.Pages, 3) << "pdfinfo (poppler-utils, scripts/deps) must be installed";
  EXPECT_NEAR(info.Width, 595.276, 0.01);
  EXPECT_NEAR(info.Height, 841.89, 0.01);
  int sheets = 0;
  for (const TPdfWord& w : PdfWords(pdf)) {
    if (w.Text != "Sheet" + std::to_string(w.Page)) continue;
    ++sheets;
    EXPECT_NEAR(w.XMin, 72, 1.5);  // 100 printer pixels: an inch
  }
  EXPECT_EQ(sheets, 3);
  // At the printer's resolution the page's pixels are the printer's.
  const std::vector<TPngImage> pages = RasterisePdf(pdf, 100, scratch_);
  ASSERT_EQ(pages.size(), 3u);
  for (int page = 1; page <= 3; ++page) {
    const TPngImage& image = pages[static_cast<size_t>(page - 1)];
    EXPECT_EQ(image.At(100 * page + 25, 225), clBlack) << page;
    EXPECT_EQ(image.At(100 * page - 5, 225), clWhite) << page;
    EXPECT_EQ(image.At(100 * page + 55, 225), clWhite) << page;
  }
}

TEST_F(PrinterPdf, AFileThatCannotBeWrittenIsRefusedAtTheStartAndAbortKeepsNothing) {
  TPrinter& p = Printer();
  p.SetOutputPath(scratch_.Path("missing/out.pdf"));
  EXPECT_THROW(p.BeginDoc(), EFileError);
  EXPECT_FALSE(p.Printing());
  EXPECT_EQ(p.Canvas().Device(), nullptr);

  p.SetOutputPath(scratch_.Path("out.pdf"));
  p.BeginDoc();
  p.Canvas().TextOut(10, 10, "abandoned");
  p.Abort();
  EXPECT_FALSE(p.Printing());
  EXPECT_EQ(p.Canvas().Device(), nullptr);
  EXPECT_TRUE(scratch_.Names().empty());
  // The PNG target works as before afterwards.
  p.SetDpi(50);
  p.SetOutputPath(scratch_.Path("page.png"));
  p.BeginDoc();
  p.EndDoc();
  EXPECT_EQ(scratch_.Names(), std::vector<std::string>{"page.png"});
}

}  // namespace
}  // namespace zelk
