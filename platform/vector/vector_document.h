// PDF and SVG files drawn through a canvas.
//
//   TVectorDocument pdf(vfPdf, "chart.pdf", 640, 480);   // 1 px = 1/96 inch
//   chart.PaintTo(pdf.Canvas());
//   pdf.Close();
//
// The canvas covers a picture of the given pixel size, which the page shows
// at 96 pixels per inch or scaled to fit a page size; everything drawn
// (pen widths, glyphs, text) scales with it. A PDF may have many pages (the
// printer's PDF target uses that); an SVG file has one. Text is real text:
// a PDF viewer finds and copies it, and an SVG file keeps every text run as
// an invisible <text> element over the glyphs (which are drawn as shapes,
// exactly as on the page), so it can be searched and selected too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/raster/canvas.h"
#include "platform/vector/page_size.h"

namespace zelk {

class TCanvasDevice;

enum TVectorFormat : uint8_t { vfPdf, vfSvg };

class TVectorDocument {
 public:
  // Opens `path` for pictures of width x height canvas pixels. A page size
  // out of range raises ERangeError, and so does a picture whose natural
  // size (1 px = 1/96 inch) is, when no page size is given; both before the
  // file is touched. A file that cannot be written raises EFileError with
  // the system's reason (output_file.h says how the file is replaced).
  TVectorDocument(TVectorFormat format, const std::string& path, int32_t width, int32_t height,
                  std::optional<TPageSize> page = std::nullopt);
  // A document not closed leaves no file behind (an existing one as it was).
  ~TVectorDocument();
  TVectorDocument(const TVectorDocument&) = delete;
  TVectorDocument& operator=(const TVectorDocument&) = delete;

  // Draws on the current page, in picture pixels at PixelsPerInch 96.
  TCanvas& Canvas();
  // The device behind Canvas, for a canvas of one's own (the printer's).
  TCanvasDevice& Device();
  const TPageSize& Page() const;
  // Ends the page and starts the next one (PDF only; an SVG file has one).
  void NewPage();
  int32_t PageCount() const;
  // Finishes the file and puts it in place; raises EFileError when it
  // cannot be written. The document is then closed.
  void Close();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zelk
