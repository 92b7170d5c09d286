// Drawing of a horizontal scale: ticks up from a base line at the bottom
// (sctXB) or down from one at the top (sctXT), labels beyond the ticks, kept
// inside the control's width, and the caption.
#include <string>

#include "platform/raster/canvas.h"
#include "scale/scale.h"
#include "scale/scale_draw_internal.h"

namespace zelk {

namespace {

using scaledraw::Px;

constexpr int kShortTick = 4;
constexpr int kLongTick = 7;
constexpr int kLabelGap = 7;    // base line to the label's near edge
constexpr int kEdgeMargin = 2;  // labels stay this far inside the control

class THorizDrawer final : public TTickConsumer {
 public:
  THorizDrawer(TScale& scale, TCanvas& canvas, int32_t baseY)
      : scale_(scale),
        canvas_(canvas),
        type_(scale.ScaleType()),
        down_(type_ == sctXT),
        baseY_(baseY) {}

  void Begin(TTickSource source, TDateTimeResolution) override { source_ = source; }

  void Tick(const TTickMark& m) override {
    if (m.Recorded) scale_.TickList().Append(m.Pos);
    const int64_t x = scale_.ValueToPixel(m.Pos);
    if (m.DrawLine)
      scaledraw::TickLine(canvas_, x, baseY_, 0, Toward(m.Long ? kLongTick : kShortTick));
    switch (source_) {
      case tsLogarithmic:
        // Raised for every accepted candidate, also for short multiples that
        // got no line, and before the label.
        TickDrawn(m.Pos, x);
        if (m.HasLabel) PlaceLabel(m.Pos, m.Label, x, baseY_);
        break;
      case tsDateTime:
        if (m.HasLabel) PlaceLabel(m.Pos, m.Label, x, baseY_);
        if (m.HasDateLine) {
          // One text line further out than the time label.
          const int64_t h = canvas_.TextHeight(m.DateLine);
          PlaceLabel(m.Pos, m.DateLine, x, baseY_ + Toward(h));
        }
        TickDrawn(m.Pos, x);
        break;
      default:  // linear and time-of-day: short ticks carry no label
        if (m.HasLabel) PlaceLabel(m.Pos, m.Label, x, baseY_);
        TickDrawn(m.Pos, x);
        break;
    }
  }

  // Centred on the middle of the range, below the base line for both types.
  void Message(TTickMessage message, double pos) override {
    const std::string_view text = TickMessageText(message);
    const int64_t x = scale_.ValueToPixel(pos);
    canvas_.TextOut(Px(x - canvas_.TextWidth(text) / 2), Px(int64_t{baseY_} + kLabelGap), text);
  }

 private:
  // A distance from the base line in the direction ticks and labels go.
  int64_t Toward(int64_t d) const { return down_ ? d : -d; }

  void TickDrawn(double pos, int64_t x) {
    scaledraw::RaiseTickDrawn(scale_, canvas_, type_, pos, x, baseY_);
  }

  // Centred on the tick, but never closer than 2 pixels to the control's
  // left edge; a label that would reach the right edge ends 2 pixels before
  // it instead (which may push a very wide label past the left edge).
  void PlaceLabel(double pos, std::string_view raw, int64_t x, int64_t baseY) {
    const std::string text = scaledraw::LabelText(scale_, type_, pos, raw);
    const int64_t half = canvas_.TextWidth(text) / 2;
    const int64_t h = canvas_.TextHeight(text);
    const int64_t width = scale_.Width();
    int64_t left;
    if (x + half < width - kEdgeMargin)
      left = half > x - kEdgeMargin ? kEdgeMargin : x - half;
    else
      left = width - 2 * half - kEdgeMargin;
    const int64_t top = down_ ? baseY + kLabelGap : baseY - kLabelGap - h;
    canvas_.TextOut(Px(left), Px(top), text);
  }

  TScale& scale_;
  TCanvas& canvas_;
  const TScaleType type_;
  const bool down_;
  const int32_t baseY_;
  TTickSource source_ = tsNone;
};

}  // namespace

void TScale::DrawHorizScale(TCanvas& Canvas, int32_t BaseY) {
  scaledraw::PrepareCanvas(*this, Canvas);
  THorizDrawer drawer(*this, Canvas, BaseY);
  tickMemo_.Run(scaledraw::DrawingParams(*this, false), drawer);

  if (!Caption().empty()) {
    const int64_t w = Width(), ml = MarginLeft(), mr = MarginRight();
    int64_t anchor = ml;
    if (CaptionAnchor() == uaSclCenter)
      anchor = ml + (w - ml - mr) / 2;
    else if (CaptionAnchor() == uaSclBotRgt)
      anchor = w - mr;
    const int64_t x = CaptionPosX() + anchor;
    const int64_t y = int64_t{CaptionPosY()} + BaseY;
    Canvas.TextOut(Px(scaledraw::CaptionLeft(Canvas, *this, x)), Px(y), Caption());
  }
}

}  // namespace zelk
