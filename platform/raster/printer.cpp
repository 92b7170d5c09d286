// The printer: a raster page written to PNG files.
#include "platform/raster/printer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/exception.h"
#include "platform/vector/vector_document.h"

namespace zelk {

namespace {
// A4 in tenths of a millimetre.
constexpr int32_t kPaperWidth = 2100;
constexpr int32_t kPaperHeight = 2970;
// Up to this resolution an A4 page fits the bitmap limits.
constexpr int32_t kMaxDpi = 1200;

std::string PagePath(const std::string& outputPath, int32_t page) {
  std::string base = outputPath;
  if (base.size() >= 4) {
    std::string ext = base.substr(base.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png") base.resize(base.size() - 4);
  }
  return base + "-" + std::to_string(page) + ".png";
}
}  // namespace

// The page bitmap is empty until a document begins: a 600 dpi A4 page has
// 35 million pixels, which nobody should pay for without printing. The
// canvas object itself exists from the start, because drawing code
// recognises the printer by the canvas's address.
TPrinter::TPrinter() : page_(std::make_unique<TBitmap>()) { page_->Canvas().SetPixelsPerInch(dpi_); }

TPrinter::~TPrinter() = default;

void TPrinter::SetDpi(int32_t dpi) {
  if (printing_) throw Exception("Printing in progress: the resolution cannot change");
  dpi_ = std::clamp(dpi, 1, kMaxDpi);
  page_->Canvas().SetPixelsPerInch(dpi_);
}

int32_t TPrinter::PageWidth() const { return MulDiv(kPaperWidth, dpi_, 254); }
int32_t TPrinter::PageHeight() const { return MulDiv(kPaperHeight, dpi_, 254); }

void TPrinter::BeginDoc() {
  if (printing_) throw Exception("Printing in progress");
  if (PdfOutput()) return BeginPdfDoc();
  writtenPages_.clear();
  page_->SetSize(0, 0);  // a clean white page
  page_->SetSize(PageWidth(), PageHeight());
  TCanvas& c = page_->Canvas();
  c.SetPixelsPerInch(dpi_);
  c.MoveTo(0, 0);
  printing_ = true;
  pageNumber_ = 1;
}

void TPrinter::WritePage() {
  const std::string path = PagePath(outputPath_, pageNumber_);
  page_->SaveToPngFile(path);
  writtenPages_.push_back(path);
}

void TPrinter::NewPage() {
  if (!printing_) throw Exception("Printer is not currently printing");
  if (pdf_) return NewPdfPage();
  WritePage();
  std::fill_n(page_->Bits(), static_cast<size_t>(page_->Width()) * page_->Height(), 0xFFFFFFFFu);
  page_->Canvas().MoveTo(0, 0);
  ++pageNumber_;
}

void TPrinter::EndDoc() {
  if (!printing_) throw Exception("Printer is not currently printing");
  if (pdf_) return EndPdfDoc();
  try {
    // A one-page document goes to the output path itself, written as any
    // picture file is: through a link to where it points, into a device,
    // and over a regular file only once the page is complete.
    if (pageNumber_ == 1) {
      page_->SaveToPngFile(outputPath_);
      writtenPages_.push_back(outputPath_);
    } else {
      WritePage();
    }
  } catch (...) {
    printing_ = false;
    page_->SetSize(0, 0);
    throw;
  }
  printing_ = false;
  page_->SetSize(0, 0);
}

// Abandons the document: the pages it already wrote are removed.
void TPrinter::Abort() {
  if (!printing_) return;
  if (pdf_) return AbortPdfDoc();
  for (const std::string& path : writtenPages_) std::remove(path.c_str());
  writtenPages_.clear();
  printing_ = false;
  page_->SetSize(0, 0);
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

}  // namespace zelk
