// The one printer: a raster page at a settable resolution, written to PNG
// files page by page, or vector pages in one PDF file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace zelk {

class TVectorDocument;

class TPrinter {
 public:
  static constexpr int32_t kDefaultDpi = 600;

  TPrinter();
  ~TPrinter();

  // Resolution in pixels per inch; the page keeps the paper size (A4 by
  // default, 210 x 297 mm) so its pixel size follows the resolution.
  int32_t Dpi() const { return dpi_; }
  void SetDpi(int32_t dpi);
  int32_t PageWidth() const;
  int32_t PageHeight() const;

  // Pages are written as <OutputPath without .png>-<n>.png, n from 1, or to
  // OutputPath itself for a one-page document. An OutputPath ending in .pdf
  // (in any case) gets all pages in that one PDF file instead: the canvas
  // then draws paths and real text (a vector device), each page scaled to
  // the A4 sheet, one printer pixel 1/Dpi inch; BeginDoc raises EFileError
  // when the file cannot be written, and the file appears only at EndDoc.
  const std::string& OutputPath() const { return outputPath_; }
  void SetOutputPath(const std::string& path) { outputPath_ = path; }

  void BeginDoc();
  void NewPage();
  void EndDoc();
  void Abort();
  bool Printing() const { return printing_; }
  int32_t PageNumber() const { return pageNumber_; }

  TCanvas& Canvas() { return page_->Canvas(); }
  HDC Handle() { return Canvas().Handle(); }

 private:
  void WritePage();
  bool PdfOutput() const;
  // The PDF target (platform/vector/printer_pdf.cpp).
  void BeginPdfDoc();
  void NewPdfPage();
  void EndPdfDoc();
  void AbortPdfDoc();
  int32_t dpi_ = kDefaultDpi;
  std::string outputPath_ = "printout.png";
  bool printing_ = false;
  int32_t pageNumber_ = 0;
  std::unique_ptr<TBitmap> page_;
  // Pages written so far are held until EndDoc decides on their names.
  std::vector<std::string> writtenPages_;
  std::unique_ptr<TVectorDocument> pdf_;  // while a PDF document is open
};

TPrinter& Printer();

}  // namespace zelk
