/*
 * Keeps drawn text as replayable records and decides from pixels alone whether each record is
 * still valid. No drawing call reports to the list; StrokeShows compares a box with its Over copy,
 * and both CopyInto and Current depend on that test. pixels_ must equal the summed box areas of
 * strokes_, so Add and Current change the two together. StrokeAtScale works from one stroke and
 * replays it through TCanvas::TextOut on a new, larger bitmap.
 */
#include "platform/raster/text_strokes.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace zelk {

namespace {

std::atomic<bool> keeping{false};

int64_t PixelsOf(const TRect& r) { return int64_t{r.Width()} * r.Height(); }

int32_t Saturate32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Relaxed order is enough because the flag publishes no other data.
void TTextStrokes::SetKeeping(bool on) { keeping.store(on, std::memory_order_relaxed); }
bool TTextStrokes::Keeping() { return keeping.load(std::memory_order_relaxed); }

void TTextStrokes::Add(TTextStroke stroke) {
  const int64_t size = PixelsOf(stroke.Box);
  // A stroke at the limit of 65,536 pixels is a sixteenth of the 1,048,576 budget, so the loop
  // below can make room for it even if it has to drop everything.
  if (size <= 0 || size > kMaxStrokePixels) return;
  // The oldest strokes go first: a picture repainted again and again keeps
  // only its latest text.
  size_t drop = 0;
  while (drop < strokes_.size() && pixels_ + size > kMaxPixels) pixels_ -= PixelsOf(strokes_[drop++].Box);
  strokes_.erase(strokes_.begin(), strokes_.begin() + static_cast<std::ptrdiff_t>(drop));
  pixels_ += size;
  strokes_.push_back(std::move(stroke));
}

void TTextStrokes::CopyInto(const TBitmap& source, TBitmap& target, int32_t dx, int32_t dy,
                            const TRect& within) const {
  for (const TTextStroke& s : strokes_) {
    if (!StrokeShows(s, source)) continue;
    TTextStroke moved = s;
    moved.Box = TRect{Saturate32(int64_t{s.Box.Left} + dx), Saturate32(int64_t{s.Box.Top} + dy),
                      Saturate32(int64_t{s.Box.Right} + dx), Saturate32(int64_t{s.Box.Bottom} + dy)};
    // Saturate32 can squeeze a box at the edge of the int32_t range. Its size would then no longer
    // match the rows in Under and Over, so such a stroke is left out.
    if (moved.Box.Left < within.Left || moved.Box.Top < within.Top || moved.Box.Right > within.Right ||
        moved.Box.Bottom > within.Bottom || moved.Box.Width() != s.Box.Width() ||
        moved.Box.Height() != s.Box.Height())
      continue;
    // The reference point moves with the box, which keeps RefX - Box.Left, the offset
    // StrokeAtScale uses, unchanged.
    moved.RefX += dx;
    moved.RefY += dy;
    target.KeepTextStroke(std::move(moved));
  }
}

const std::vector<TTextStroke>& TTextStrokes::Current(const TBitmap& pixels) {
  std::erase_if(strokes_, [&](const TTextStroke& s) {
    if (StrokeShows(s, pixels)) return false;
    pixels_ -= PixelsOf(s.Box);
    return true;
  });
  return strokes_;
}

bool StrokeShows(const TTextStroke& stroke, const TBitmap& pixels) {
  const TRect& b = stroke.Box;
  // These tests come before the first ScanLine call, since the bitmap may now be smaller than when
  // the text was drawn.
  if (b.Left < 0 || b.Top < 0 || b.Right > pixels.Width() || b.Bottom > pixels.Height() ||
      stroke.Over.size() != static_cast<size_t>(PixelsOf(b)))
    return false;
  const size_t w = static_cast<size_t>(b.Width());
  for (int32_t y = b.Top; y < b.Bottom; ++y)
    if (!std::equal(pixels.ScanLine(y) + b.Left, pixels.ScanLine(y) + b.Right,
                    stroke.Over.begin() + static_cast<std::ptrdiff_t>(w * static_cast<size_t>(y - b.Top))))
      return false;
  return true;
}

std::unique_ptr<TBitmap> StrokeAtScale(const TTextStroke& stroke, int32_t scale) {
  scale = std::clamp(scale, 1, 8);
  const TRect& b = stroke.Box;
  const int32_t w = b.Width(), h = b.Height();
  auto out = std::make_unique<TBitmap>(w * scale, h * scale);
  if (stroke.Under.size() != static_cast<size_t>(PixelsOf(b))) return out;
  for (int32_t y = 0; y < h * scale; ++y) {
    const uint32_t* from = stroke.Under.data() + static_cast<size_t>(y / scale) * static_cast<size_t>(w);
    uint32_t* row = out->ScanLine(y);
    for (int32_t x = 0; x < w * scale; ++x) row[x] = from[x / scale];
  }
  TCanvas& c = out->Canvas();
  c.SetFont(stroke.Font);
  // Scaling keeps the sign of the height: -12 at scale 2 becomes -24.
  c.Font().SetHeight(Saturate32(int64_t{stroke.Font.Height()} * scale));
  c.Brush().Assign(stroke.Brush);
  c.SetTextAlign(stroke.Align);
  // With RefX 14, Box.Left 10 and scale 3 the text is placed at x = 12.
  c.TextOut(Saturate32((stroke.RefX - b.Left) * scale), Saturate32((stroke.RefY - b.Top) * scale),
            stroke.Text);
  return out;
}

}  // namespace zelk
