// The printer's PDF target: the printer's own canvas draws through a vector
// device while a document is open (drawing code recognises the printer by
// that canvas's address), each page an A4 sheet in one PDF file.
#include <algorithm>
#include <cctype>

#include "platform/raster/printer.h"
#include "platform/vector/vector_document.h"

namespace zelk {

bool TPrinter::PdfOutput() const {
  std::string ext =
      outputPath_.size() >= 4 ? outputPath_.substr(outputPath_.size() - 4) : std::string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".pdf";
}

void TPrinter::BeginPdfDoc() {
  // The page bitmap stays empty: the device has the page.
  page_->SetSize(0, 0);
  pdf_ = std::make_unique<TVectorDocument>(vfPdf, outputPath_, PageWidth(), PageHeight(),
                                           TPageSize::A4());
  TCanvas& c = page_->Canvas();
  c.SetDevice(&pdf_->Device(), TRect{0, 0, PageWidth(), PageHeight()});
  c.SetPixelsPerInch(dpi_);
  c.MoveTo(0, 0);
  printing_ = true;
  pageNumber_ = 1;
}

void TPrinter::NewPdfPage() {
  pdf_->NewPage();
  page_->Canvas().MoveTo(0, 0);
  ++pageNumber_;
}

void TPrinter::EndPdfDoc() {
  const std::unique_ptr<TVectorDocument> pdf = std::move(pdf_);
  page_->Canvas().SetDevice(nullptr);
  printing_ = false;
  pdf->Close();
}

// Nothing of the document is kept (an existing file stays as it was).
void TPrinter::AbortPdfDoc() {
  page_->Canvas().SetDevice(nullptr);
  pdf_.reset();
  printing_ = false;
}

}  // namespace zelk
