// Painting of the scale control: either a whole picture with background and
// frame, or transparently straight onto the target canvas.
//
// The whole picture is drawn off-screen and shown in one go, without
// flicker. On the control's own surface it is drawn in place: the surface is
// an off-screen bitmap already, which the host shows only once the drawing
// is done, so a second bitmap and a copy of it would buy nothing (they cost
// more than drawing the scale). On a foreign target canvas, which may be on
// show, a bitmap of the control's size is drawn and then copied to the
// target's offset.
#include <algorithm>
#include <cstdint>

#include "base/frames.h"
#include "platform/raster/bitmap.h"
#include "scale/scale.h"
#include "scale/scale_draw_internal.h"

namespace zelk {

namespace {

using scaledraw::Px;

// The off-screen bitmap never exceeds what a bitmap accepts; what lies
// beyond that is off any screen anyway.
constexpr int64_t kMaxOffscreenPixels = int64_t{1} << 24;

void OffscreenSize(int32_t width, int32_t height, int32_t& w, int32_t& h) {
  w = std::clamp(width, 0, TBitmap::kMaxSide);
  h = std::clamp(height, 0, TBitmap::kMaxSide);
  if (w > 0 && int64_t{w} * h > kMaxOffscreenPixels)
    h = static_cast<int32_t>(kMaxOffscreenPixels / w);
}

}  // namespace

void TScale::Paint() {
  if (!PaintAllowed()) return;

  TCanvas& target = targetCanvas_ ? *targetCanvas_ : Canvas();
  const int64_t ox = targetCanvas_ ? targetOffsetX_ : 0;
  const int64_t oy = targetCanvas_ ? targetOffsetY_ : 0;
  target.SetFont(Font());
  Fire(OnBeforeScaleRendered, this, &target);

  if (Transparent()) {
    target.Pen().SetColor(ColorScale());
    DrawScaleOn(target, ox, oy);
    Fire(OnAfterScaleRendered, this, &target);
    return;
  }
  if (!targetCanvas_) {
    PaintPicture(target);
    return;
  }
  int32_t bw, bh;
  OffscreenSize(Width(), Height(), bw, bh);
  offscreen_.SetSize(bw, bh);
  offscreen_.ClearToWhite();
  PaintPicture(offscreen_.Canvas());
  target.Draw(Px(ox), Px(oy), offscreen_);
}

void TScale::PaintWindow() {
  if (PaintAllowed() && !Transparent() && !targetCanvas_)
    Paint();
  else
    TCustomControl::PaintWindow();
}

void TScale::PaintPicture(TCanvas& c) {
  // The drawing tools as a new bitmap has them, whatever the canvas was
  // last used for.
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(1);
  c.Pen().SetMode(pmCopy);
  c.Brush().SetStyle(bsSolid);
  c.SetTextAlign(TA_LEFT | TA_TOP);
  c.SetFont(Font());
  // Background: the pixels of a rectangle over the whole control outlined
  // and filled in the background colour.
  c.Pen().SetColor(ColorBackGnd());
  c.Brush().SetColor(ColorBackGnd());
  c.FillRect(TRect{0, 0, Width(), Height()});
  c.Pen().SetColor(ColorScale());
  DrawScaleOn(c, 0, 0);
  Fire(OnAfterScaleRendered, this, &c);
  Draw3DFrame(c, FrameStyle(), 0, 0, Width() - 1, Height() - 1, frameHighlightColor_, clSilver,
              frameShadowColor_, frameDarkColor_, frameDarkColor_);
}

// Ticks, labels and caption, then the base line. A target offset moves the
// scale only across its axis: along the axis the target's pixels are the
// scale's own.
void TScale::DrawScaleOn(TCanvas& canvas, int64_t ox, int64_t oy) {
  // Handlers raised while drawing may change the scale; the base line goes
  // where the ticks went.
  const TScaleType type = ScaleType();
  const int64_t w = Width(), h = Height();
  const int64_t ml = MarginLeft(), mr = MarginRight(), mt = MarginTop(), mb = MarginBottom();
  int64_t base = 0;
  switch (type) {
    case sctXB: base = oy + h - mb - 1; DrawHorizScale(canvas, Px(base)); break;
    case sctXT: base = oy + mt; DrawHorizScale(canvas, Px(base)); break;
    case sctYL: base = ox + ml; DrawVertScale(canvas, Px(base)); break;
    case sctYR: base = ox + w - mr - 1; DrawVertScale(canvas, Px(base)); break;
  }
  if (!ShowBaseLine()) return;
  if (type == sctYL || type == sctYR) {
    canvas.MoveTo(Px(base), Px(mt));
    canvas.LineTo(Px(base), Px(h - mb - 1));
  } else {
    canvas.MoveTo(Px(ml), Px(base));
    canvas.LineTo(Px(w - mr - 1), Px(base));
  }
}

}  // namespace zelk
