// The vector device: canvas operations drawn with cairo as paths, text and
// embedded pictures on a PDF or SVG page.
//
// Geometry follows the raster rules pixel for pixel: a pixel is a unit
// square of the page, a 1-pixel line covers the squares the raster line
// colours, a rectangle's or ellipse's outline is the ring between the same
// two boxes, text cells sit where the raster font's metrics put them, with
// each glyph at its raster pen position. So the page rasterised at 96 dpi
// matches the raster picture up to anti-aliasing, and scaled pages scale
// everything (pen widths, glyphs, text) alike. What pixels cannot be on
// paper is approximated:
//  - pen modes become blend modes where one matches the raster operation
//    on black and white (pmXor and pmNotXor the difference, pmNot the
//    difference with white, pmMerge lighten, pmMask darken, ...); the
//    other combining modes draw the colour they give on white paper;
//  - hatched brushes are 1-pixel lines through the pixels of the raster's
//    8 x 8 pattern, on the canvas's own grid;
//  - Pixels reads nothing back (-1).
// Internal to platform/: programs reach it through TVectorDocument.
#pragma once

#include <cairo.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/raster/canvas.h"
#include "platform/raster/canvas_device.h"
#include "platform/vector/vector_geometry.h"

namespace zelk {

class TVectorDevice final : public TCanvasDevice {
 public:
  // A text run as drawn, in the surface's units: the SVG writer keeps a
  // copy of each as real text.
  struct TTextRun {
    std::string Text;       // UTF-8, one character per entry of X
    std::vector<double> X;  // each character's origin
    double Baseline = 0;
    double Size = 0;  // em size
    std::string Family;
    bool Bold = false, Italic = false;
  };

  // Draws onto `surface` (which the device does not own) with page pixel p
  // at surface point p * scale + (offsetX, offsetY).
  TVectorDevice(cairo_surface_t* surface, double scale, double offsetX, double offsetY,
                bool keepTextRuns);
  ~TVectorDevice() override;
  TVectorDevice(const TVectorDevice&) = delete;
  TVectorDevice& operator=(const TVectorDevice&) = delete;

  // Ends the page; drawing goes on on the next one.
  void ShowPage();
  const std::vector<TTextRun>& TextRuns() const { return textRuns_; }

  void Lines(const TCanvas& c, std::span<const TPoint> points, bool closed) override;
  void Polygon(const TCanvas& c, std::span<const TPoint> points) override;
  void Rectangle(const TCanvas& c, const TRect& r) override;
  void Ellipse(const TCanvas& c, const TRect& r) override;
  void Arc(const TCanvas& c, const TRect& r, TPoint from, TPoint to) override;
  void FillRect(const TCanvas& c, const TRect& r, const TRect* hole) override;
  void Text(const TCanvas& c, TPoint cell, std::string_view text) override;
  void Pixels(const TCanvas& c, std::span<const TPoint> origins, std::span<const TPoint> offsets,
              TColor color) override;
  void Picture(const TCanvas& c, const TRect& to, const TBitmap& picture,
               const TRect& from) override;

 private:
  // The page box the canvas may draw in (its clip rectangle and device
  // area, in page pixels); false when there is none. Sets cairo's clip to
  // it.
  bool Clip(const TCanvas& c, vector::TBoxF& box);
  // Colour and operator of a pen or brush colour in a pen mode; false when
  // the mode draws nothing.
  bool SetInk(TColor color, TPenMode mode);
  // Whether the canvas's brush paints anything in the pen mode.
  bool BrushDraws(const TCanvas& c, TPenMode mode) const;
  // Fills the current path with the brush (solid, or the hatch's lines
  // inside it); drops the path when the brush paints nothing.
  void FillWithBrush(const TCanvas& c, TPenMode mode, cairo_fill_rule_t rule);
  // Strokes a chain (thin or wide) with the canvas's pen.
  void StrokeChain(const TCanvas& c, std::span<const vector::TPointF> centres, bool closed,
                   const vector::TBoxF& box);
  void AddPolylines(const std::vector<vector::TPolylineF>& lines);
  // The ellipse inscribed in a box of page pixels, as a path.
  void AddEllipse(const raster::Box& b, const vector::TBoxF& clip);
  cairo_font_face_t* FontFace(const TFont& font);

  cairo_t* cr_;
  bool clipSet_ = false;
  vector::TBoxF clip_;
  bool keepTextRuns_;
  std::vector<TTextRun> textRuns_;
  std::map<std::tuple<std::string, int, bool, bool>, cairo_font_face_t*> fonts_;
};

}  // namespace zelk
