// PDF and SVG documents: a cairo surface streaming into an output file,
// the vector device on it, and a canvas on the device.
#include "platform/vector/vector_document.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <charconv>
#include <cmath>

#include "platform/exception.h"
#include "platform/output_file.h"
#include "platform/vector/vector_device.h"

namespace zelk {

// Turns canvas drawing into a PDF or SVG file. Calls pass from the canvas through the vector
// device to a cairo surface, whose output returns through a write callback: PDF bytes go straight
// to the output file, while SVG bytes collect in memory until closing adds an invisible text
// layer. One heap-allocated implementation object owns that chain and takes it apart from the
// canvas end. The page size is checked before the file is opened, and the result is put in place
// only when closing reaches the commit.
void TPageSize::Check() const {
  const double limit = kMaxInches * kPointsPerInch;
  // Written so that NaN fails too.
  if (!(Width > 0 && Width <= limit && Height > 0 && Height <= limit)) {
    const auto inches = [](double points) {
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, points / kPointsPerInch,
                                     std::chars_format::general, 6);
      return std::string(text, end.ptr);
    };
    throw ERangeError("Page size " + inches(Width) + " x " + inches(Height) +
                      " inches is out of range: each side must be above 0 and at most 200 inches");
  }
}

namespace {

// Fixed notation with three decimals, so 12.5 becomes 12.500; to_chars ignores the locale, so the
// separator stays a point.
void AppendNumber(std::string& out, double v) {
  char text[48];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 3);
  out.append(text, end.ptr);
}

// Text for XML: markup characters escaped, characters XML does not allow
// replaced (one for one, so each still has its position).
void AppendXmlText(std::string& out, const std::string& utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Unsigned, because bytes above 0x7F could be negative as plain char and would then pass the
    // test for control characters.
    const unsigned char ch = static_cast<unsigned char>(utf8[i]);
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (ch < 0x20) {
          // The UTF-8 bytes of U+FFFD. Tabs and line breaks are replaced too, so one character
          // still matches one x position.
          out += "\xEF\xBF\xBD";
        } else if (ch == 0xEF && i + 2 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE) {
          out += "\xEF\xBF\xBD";  // U+FFFE, U+FFFF
          i += 2;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
}

// The text runs as invisible <text> elements: searchable and selectable
// over the glyphs cairo drew as shapes.
std::string SvgTextLayer(const std::vector<TVectorDevice::TTextRun>& runs) {
  std::string out = "<g fill-opacity=\"0\" stroke=\"none\">\n";
  for (const TVectorDevice::TTextRun& run : runs) {
    out += "<text xml:space=\"preserve\" x=\"";
    // One x value per character pins each to its drawn origin, whatever font the viewer
    // substitutes.
    for (size_t i = 0; i < run.X.size(); ++i) {
      if (i > 0) out += ' ';
      AppendNumber(out, run.X[i]);
    }
    out += "\" y=\"";
    AppendNumber(out, run.Baseline);
    out += "\" font-size=\"";
    AppendNumber(out, run.Size);
    out += "\" font-family=\"";
    // Escaped like the text, since a quote in the family name would end the attribute.
    AppendXmlText(out, run.Family);
    out += '"';
    if (run.Bold) out += " font-weight=\"bold\"";
    if (run.Italic) out += " font-style=\"italic\"";
    out += '>';
    AppendXmlText(out, run.Text);
    out += "</text>\n";
  }
  out += "</g>\n";
  return out;
}

}  // namespace

struct TVectorDocument::TImpl {
  TVectorFormat Format;
  TPageSize Page;
  TOutputFile File;
  std::string Svg;  // an SVG file is written once its text layer is known
  cairo_surface_t* Surface = nullptr;
  std::unique_ptr<TVectorDevice> Device;
  std::unique_ptr<TCanvas> Canvas;
  int32_t Pages = 1;
  bool Closed = false;

  TImpl(TVectorFormat format, const TPageSize& page, const std::string& path)
      : Format(format), Page(page), File(path) {}
  ~TImpl() {
    // The canvas refers to the device and the device draws on the surface, so they go in that
    // order. File and Svg are members and outlive this body, so the surface's last writes still
    // find them.
    Canvas.reset();
    Device.reset();
    // Destroying the surface finishes it into the file, which keeps none of
    // it without Commit.
    if (Surface != nullptr) cairo_surface_destroy(Surface);
  }

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<TImpl*>(closure);
    if (self->Format == vfSvg) {
      // Cairo's C code calls this, so no exception may pass through it; a failed append becomes a
      // status that the surface keeps.
      try {
        self->Svg.append(reinterpret_cast<const char*>(data), length);
      } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
      }
      return CAIRO_STATUS_SUCCESS;
    }
    return self->File.Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }
};

TVectorDocument::TVectorDocument(TVectorFormat format, const std::string& path, int32_t width,
                                 int32_t height, std::optional<TPageSize> page) {
  // Tested first, since the scale below divides by both sides.
  if (width <= 0 || height <= 0)
    throw EFileError("Cannot write '" + path + "': the picture has no pixels");
  const double ppi = TFont::kScreenPixelsPerInch;
  // Without a page size, 640 x 480 pixels at 96 per inch give a page of about 6.67 x 5 inches.
  const TPageSize size = page ? *page : TPageSize::Inches(width / ppi, height / ppi);
  size.Check();
  // Cairo keeps the address of this object as its write closure, so it must stay put on the heap.
  // If a later step throws, impl_ is already a complete member and releases the surface and the
  // file.
  impl_ = std::make_unique<TImpl>(format, size, path);
  TImpl& d = *impl_;
  if (format == vfPdf) {
    d.Surface = cairo_pdf_surface_create_for_stream(&TImpl::Write, &d, size.Width, size.Height);
    cairo_pdf_surface_set_metadata(d.Surface, CAIRO_PDF_METADATA_CREATOR, "zelk");
  } else {
    d.Surface = cairo_svg_surface_create_for_stream(&TImpl::Write, &d, size.Width, size.Height);
    // Makes one SVG unit a point, the unit in which the size is passed.
    cairo_svg_surface_set_document_unit(d.Surface, CAIRO_SVG_UNIT_PT);
  }
  // Cairo reports a failed creation through the surface's status, not through a null pointer.
  if (cairo_surface_status(d.Surface) != CAIRO_STATUS_SUCCESS)
    throw EFileError("Cannot write '" + path +
                     "': " + cairo_status_to_string(cairo_surface_status(d.Surface)));
  // Scaled to fit, in proportion, and centred.
  const double scale = std::min(size.Width / width, size.Height / height);
  // For 640 x 480 pixels on a 600 x 600 point page the scale is min(0.9375, 1.25) = 0.9375; the
  // picture takes 600 x 450 points, with offsets 0 and 75. Text runs are kept for SVG alone.
  d.Device = std::make_unique<TVectorDevice>(d.Surface, scale, (size.Width - width * scale) / 2,
                                             (size.Height - height * scale) / 2, format == vfSvg);
  d.Canvas = std::make_unique<TCanvas>(*d.Device, TRect{0, 0, width, height});
}

TVectorDocument::~TVectorDocument() = default;

TCanvas& TVectorDocument::Canvas() { return *impl_->Canvas; }

TCanvasDevice& TVectorDocument::Device() {
  if (impl_->Closed) throw Exception("The document '" + impl_->File.Path() + "' is closed");
  return *impl_->Device;
}

const TPageSize& TVectorDocument::Page() const { return impl_->Page; }

int32_t TVectorDocument::PageCount() const { return impl_->Pages; }

void TVectorDocument::NewPage() {
  TImpl& d = *impl_;
  // Must come before the device is used, since Close has destroyed it.
  if (d.Closed) throw Exception("The document '" + d.File.Path() + "' is closed");
  if (d.Format != vfPdf) throw Exception("An SVG file has one page: '" + d.File.Path() + "'");
  d.Device->ShowPage();
  ++d.Pages;
}

void TVectorDocument::Close() {
  TImpl& d = *impl_;
  if (d.Closed) throw Exception("The document '" + d.File.Path() + "' is closed");
  // Set before anything can fail, so a Close that throws still leaves the document closed and
  // cannot be repeated.
  d.Closed = true;
  // The canvas stays, drawing nothing from now on.
  d.Canvas->SetDevice(nullptr);
  // A copy, because the runs belong to the device destroyed on the next line.
  const std::vector<TVectorDevice::TTextRun> runs = d.Device->TextRuns();
  d.Device.reset();
  cairo_surface_finish(d.Surface);
  const cairo_status_t status = cairo_surface_status(d.Surface);
  // A failed write is the file's to report, with the system's reason.
  if (status != CAIRO_STATUS_SUCCESS && status != CAIRO_STATUS_WRITE_ERROR)
    throw EFileError("Cannot write '" + d.File.Path() + "': " + cairo_status_to_string(status));
  if (d.Format == vfSvg) {
    // The layer has to sit inside the root element, hence the last closing tag; placed at the end
    // of the drawing, it lies over the glyphs.
    const size_t end = d.Svg.rfind("</svg>");
    d.Svg.insert(end == std::string::npos ? d.Svg.size() : end, SvgTextLayer(runs));
    d.File.Write(d.Svg.data(), d.Svg.size());
  }
  // Every throw above skips this, so the target path keeps what it had.
  d.File.Commit();
}

}  // namespace zelk
