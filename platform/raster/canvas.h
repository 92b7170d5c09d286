// The drawing surface every chart, scale and glyph draws through.
//
// A canvas draws into a TBitmap's pixels following the rules callers of the
// classic desktop canvas rely on:
//  - a line from A to B colours A up to but not including B (Bresenham);
//    1-pixel dash styles use the classic patterns, with gaps filled in the
//    brush colour unless the brush is bsClear;
//  - Rectangle/Ellipse with corners (x1, y1), (x2, y2) cover columns x1..x2-1
//    and rows y1..y2-1: outline with the pen, interior with the brush;
//  - Polygon closes and fills (alternate rule); Polyline joins segments; Arc
//    runs counter-clockwise from the first ray to the second;
//  - pen modes apply to every pixel the pen writes (pmXor twice restores);
//  - pen width > 1 gives thick lines with round ends;
//  - TextOut puts the text cell's top-left at (x, y) (or as SetTextAlign
//    says) and fills the cell with the brush unless it is bsClear;
//  - everything is clipped to the bitmap, and to the clip rectangle when one
//    is set; far-away coordinates are clipped arithmetically, never walked
//    pixel by pixel. A clipped figure is exactly the pixels of the unclipped
//    one that lie inside the rectangle (lines keep their pixels and dashes).
// Details callers may meet:
//  - dash patterns in pixels: psDash 18 on 6 off; psDot 3 on 3 off;
//    psDashDot 9 on 6 off 3 on 6 off; psDashDotDot 9 on 3 off 3 on 3 off
//    3 on 3 off. The pattern runs on along one Polyline, Polygon or
//    Rectangle and restarts with every LineTo; wide pens draw solid;
//  - a zero-length line (MoveTo p, LineTo p) draws nothing;
//  - the pen mode also combines shape interiors and dash gaps, and each
//    figure writes each pixel once; FillRect, text and copies ignore it;
//  - only a bsSolid brush makes dash gaps and text cells opaque; hatched
//    brushes draw their lines over the background;
//  - a psClear pen lets Rectangle and Ellipse fill their whole box;
//  - TextOut leaves the pen position after the text.
// A canvas may draw through a device instead (canvas_device.h): a vector
// page gets the same operations with the same state and geometry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/fire.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TBitmap;
class TCanvas;
class TCanvasDevice;
namespace raster {
struct Surface;
}

// The device handle of the classic API is the canvas itself.
using HDC = TCanvas*;

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  constexpr bool operator==(const TSize&) const = default;
};

// Text alignment flags of SetTextAlign.
inline constexpr uint32_t TA_NOUPDATECP = 0;
inline constexpr uint32_t TA_UPDATECP = 1;
inline constexpr uint32_t TA_LEFT = 0;
inline constexpr uint32_t TA_RIGHT = 2;
inline constexpr uint32_t TA_CENTER = 6;
inline constexpr uint32_t TA_TOP = 0;
inline constexpr uint32_t TA_BOTTOM = 8;
inline constexpr uint32_t TA_BASELINE = 24;

// GetDeviceCaps indices.
inline constexpr int HORZSIZE = 4;  // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int ASPECTX = 40;
inline constexpr int ASPECTY = 42;
inline constexpr int ASPECTXY = 44;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;

class TCanvas {
 public:
  explicit TCanvas(TBitmap* target, int32_t pixelsPerInch = TFont::kScreenPixelsPerInch);
  // A canvas that draws through a device onto `area` of its page: its own
  // (0, 0) is the area's top-left corner, and its drawing stays inside area.
  TCanvas(TCanvasDevice& device, const TRect& area,
          int32_t pixelsPerInch = TFont::kScreenPixelsPerInch);
  // A canvas on page's device for the rectangle `part` of page (in page's
  // coordinates), inside page's clip rectangle, at page's resolution: a
  // child control or the chart area drawn in its place. Without a device on
  // page it draws nothing.
  TCanvas(const TCanvas& page, const TRect& part);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  const TFont& Font() const { return font_; }
  // Assigns a whole font (name, height, colour, style); the canvas font keeps
  // the resolution it has.
  void SetFont(const TFont& font) { font_.Assign(font); }

  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint p) { penPos_ = p; }
  void MoveTo(int32_t x, int32_t y) { penPos_ = TPoint{x, y}; }
  void LineTo(int32_t x, int32_t y);
  void Polyline(std::span<const TPoint> points);
  void Polygon(std::span<const TPoint> points);
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // Fills with the brush only (no outline), right/bottom exclusive.
  void FillRect(const TRect& r);
  // FillRect(r) without the pixels inside `hole` (a frame round a picture
  // drawn there anyway), in one pass.
  void FillRectAround(const TRect& r, const TRect& hole);
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
           int32_t y4);

  // Text is UTF-8.
  void TextOut(int32_t x, int32_t y, std::string_view text);
  TSize TextExtent(std::string_view text);
  int32_t TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int32_t TextHeight(std::string_view text) { return TextExtent(text).cy; }
  uint32_t TextAlign() const { return textAlign_; }
  void SetTextAlign(uint32_t flags) { textAlign_ = flags; }

  // One pixel as an RGB colour; outside the bitmap reads as -1 (CLR_INVALID).
  TColor Pixels(int32_t x, int32_t y) const;
  // Writes one pixel in the given colour (pen mode does not apply).
  void SetPixels(int32_t x, int32_t y, TColor color);
  // Writes origin + offset for every offset in one colour (pen mode does not
  // apply), with one change notification: small fixed shapes such as mark
  // glyphs, where per-pixel calls would cost more than the pixels.
  void SetPixels(TPoint origin, std::span<const TPoint> offsets, TColor color);

  // The pixels of SetPixels(origin, offsets, color) for every origin, in one
  // call: the colour and the surface are resolved once, so drawing a data
  // set's marks costs little more than the pixels written.
  void StampPixels(std::span<const TPoint> origins, std::span<const TPoint> offsets, TColor color);

  // Fast paths (batched stamps, polylines with many points per pixel
  // column) give exactly the pixels of the plain paths; switching them off
  // gives the plain paths, which serve as the reference in tests.
  struct TFastPathCounts {
    uint64_t stamps = 0;       // StampPixels calls served by a fast path
    uint64_t maskedStamps = 0; // ... of them through the occupancy mask
    uint64_t reducedPolylines = 0;
  };
  bool FastPaths() const { return fastPaths_; }
  void SetFastPaths(bool on) { fastPaths_ = on; }
  const TFastPathCounts& FastPathCounts() const { return fastCounts_; }

  void Draw(int32_t x, int32_t y, const TBitmap& source);
  // Draw(0, 0, source) for a finished picture that is not needed any more:
  // when source and target have the same size, their own pixels and no clip
  // rectangle is set, the two exchange their pixels instead of copying them
  // (the source then holds the target's old picture). Returns whether they
  // did; otherwise the pixels were copied.
  bool DrawMoving(TBitmap& source);
  void StretchDraw(const TRect& dest, const TBitmap& source);
  // Fills dest with copies of source side by side, the first at dest's
  // top-left corner; the copies at the right and bottom are cut by dest.
  // The pixels of a StretchDraw of every copy at its own size, written
  // row by row: a 1 x 1 picture over a large area is one fill, not millions
  // of copies.
  void TileDraw(const TRect& dest, const TBitmap& source);
  // Copies a rectangle of another canvas's bitmap, scaled to dest.
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

  // Drawing of every kind (pixels, lines, shapes, text, picture copies)
  // stays inside the clip rectangle; right and bottom are exclusive. Reading
  // pixels is not clipped.
  void SetClipRect(const TRect& r) { clip_ = r; }
  void ClearClipRect() { clip_.reset(); }
  bool HasClipRect() const { return clip_.has_value(); }
  // The clip rectangle, or the whole bitmap (the device area) when none is
  // set.
  TRect ClipRect() const;

  HDC Handle() { return this; }
  // The bitmap drawn into; nullptr while the canvas draws through a device.
  TBitmap* Target() const { return device_ != nullptr ? nullptr : target_; }

  // The device the canvas draws through, or nullptr when it writes its
  // bitmap's pixels. Pixels reads nothing (-1) from a device.
  TCanvasDevice* Device() const { return device_; }
  // The part of the device's page the canvas covers.
  const TRect& DeviceArea() const { return deviceArea_; }
  // Sends the drawing to `area` of a device instead of the bitmap, or back
  // to the bitmap with nullptr. The printer's canvas does so for a PDF
  // document: drawing code tells the printer by the canvas's address.
  void SetDevice(TCanvasDevice* device, const TRect& area = {}) {
    device_ = device;
    deviceArea_ = device != nullptr ? area : TRect{};
  }
  int32_t PixelsPerInch() const { return ppi_; }
  // The canvas font follows, so point sizes set afterwards mean this device.
  void SetPixelsPerInch(int32_t ppi) {
    if (ppi > 0) { ppi_ = ppi; font_.SetPixelsPerInch(ppi); }
  }

  // Raised after anything was drawn, so a host can present the change of a
  // control's surface. Unset on off-screen bitmaps.
  std::function<void()> OnChange;

 private:
  friend class TRasterizer;
  void Changed() { Fire(OnChange); }
  // The pixels drawing may touch: the bitmap cut to the clip rectangle.
  raster::Surface DrawSurface() const;

  TBitmap* target_;
  TCanvasDevice* device_ = nullptr;
  TRect deviceArea_;
  int32_t ppi_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
  std::optional<TRect> clip_;
  uint32_t textAlign_ = TA_LEFT | TA_TOP;
  bool fastPaths_ = true;
  TFastPathCounts fastCounts_;
  std::vector<TPoint> scratch_;  // reduced polyline points, kept between calls
};

// Narrows a canvas's clip rectangle to `r` (within the one already set) for
// a scope, and gives the previous one back when the scope ends.
class TClipScope {
 public:
  TClipScope(TCanvas& canvas, const TRect& r);
  ~TClipScope();
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  TCanvas& canvas_;
  std::optional<TRect> previous_;
};

// The classic device functions, answering for a canvas.
int GetDeviceCaps(HDC dc, int index);
uint32_t SetTextAlign(HDC dc, uint32_t flags);  // returns the previous flags

// The screen's device context (96 pixels per inch, square pixels).
HDC ScreenDC();

}  // namespace zelk
