// Drawing of a vertical scale: ticks to the right of a base line at the left
// (sctYL) or to the left of one at the right (sctYR), labels beside the
// ticks, centred on their rows, and the caption.
#include <span>
#include <string>
#include <string_view>

#include "platform/raster/canvas.h"
#include "scale/scale.h"
#include "scale/scale_draw_internal.h"

namespace zelk {

namespace {

using scaledraw::Px;

constexpr int kShortTick = 4;
constexpr int kLongTick = 6;
constexpr int kLabelGap = 8;    // base line to the label's near edge
constexpr int kMessageGap = 2;  // base line to the message lines

class TVertDrawer final : public TTickConsumer {
 public:
  TVertDrawer(TScale& scale, TCanvas& canvas, int32_t baseX)
      : scale_(scale),
        canvas_(canvas),
        type_(scale.ScaleType()),
        left_(type_ == sctYR),
        baseX_(baseX),
        // Numbers and times all have the height of a digit; measured once.
        digitHalf_(canvas.TextHeight("0") / 2) {}

  void Begin(TTickSource source, TDateTimeResolution) override { source_ = source; }

  void Tick(const TTickMark& m) override {
    if (m.Recorded) scale_.TickList().Append(m.Pos);
    const int64_t y = scale_.ValueToPixel(m.Pos);
    // Every decade candidate is drawn at full length: short multiples
    // between the decades would be lost among the long ticks otherwise.
    const int len = m.Long || source_ == tsLogarithmic ? kLongTick : kShortTick;
    if (m.DrawLine) scaledraw::TickLine(canvas_, baseX_, y, Toward(len), 0);
    switch (source_) {
      case tsDateTime:
        if (m.HasLabel) {
          // Date-time texts are centred by their own height.
          const std::string text = scaledraw::LabelText(scale_, type_, m.Pos, m.Label);
          const int64_t h2 = canvas_.TextHeight(text) / 2;
          PutText(text, y - h2);
        }
        if (m.HasDateLine) {
          // One text line above the time label.
          const std::string text = scaledraw::LabelText(scale_, type_, m.Pos, m.DateLine);
          const int64_t h2 = canvas_.TextHeight(text) / 2;
          PutText(text, y - 3 * h2);
        }
        TickDrawn(m.Pos, y);
        break;
      case tsTimeOfDay:
        if (m.HasLabel) PlaceNumber(m.Pos, m.Label, y);
        TickDrawn(m.Pos, y);
        break;
      default:  // linear and logarithmic: the event comes before the label
        TickDrawn(m.Pos, y);
        if (m.HasLabel) PlaceNumber(m.Pos, m.Label, y);
        break;
    }
  }

  // Word groups in lines of the height of "T" around the middle of the
  // range, beside the base line.
  void Message(TTickMessage message, double pos) override {
    static constexpr std::string_view kInvalid[] = {"invalid", "DateTime", "scale"};
    static constexpr std::string_view kBelow[] = {"DateTime", "range is", "below 1", "second"};
    const std::span<const std::string_view> lines =
        message == tmInvalidDateTime ? std::span<const std::string_view>(kInvalid)
                                     : std::span<const std::string_view>(kBelow);
    const int64_t y = scale_.ValueToPixel(pos);
    const int64_t h = canvas_.TextHeight("T");
    int64_t top = y - h;
    for (std::string_view line : lines) {
      const int64_t x =
          left_ ? int64_t{baseX_} - kMessageGap - canvas_.TextWidth(line) : int64_t{baseX_} + kMessageGap;
      canvas_.TextOut(Px(x), Px(top), line);
      top += h;
    }
  }

 private:
  int64_t Toward(int64_t d) const { return left_ ? -d : d; }

  void TickDrawn(double pos, int64_t y) {
    scaledraw::RaiseTickDrawn(scale_, canvas_, type_, pos, baseX_, y);
  }

  void PlaceNumber(double pos, std::string_view raw, int64_t y) {
    PutText(scaledraw::LabelText(scale_, type_, pos, raw), y - digitHalf_);
  }

  // Beside the ticks: starting 8 pixels right of the base line (sctYL) or
  // ending 8 pixels left of it (sctYR). Not kept inside the control.
  void PutText(const std::string& text, int64_t top) {
    const int64_t x = left_ ? int64_t{baseX_} - kLabelGap - canvas_.TextWidth(text)
                            : int64_t{baseX_} + kLabelGap;
    canvas_.TextOut(Px(x), Px(top), text);
  }

  TScale& scale_;
  TCanvas& canvas_;
  const TScaleType type_;
  const bool left_;
  const int32_t baseX_;
  const int64_t digitHalf_;
  TTickSource source_ = tsNone;
};

}  // namespace

void TScale::DrawVertScale(TCanvas& Canvas, int32_t BaseX) {
  scaledraw::PrepareCanvas(*this, Canvas);
  TVertDrawer drawer(*this, Canvas, BaseX);
  tickMemo_.Run(scaledraw::DrawingParams(*this, true), drawer);

  if (!Caption().empty()) {
    const int64_t h = Height(), mt = MarginTop(), mb = MarginBottom();
    int64_t anchor = mt;
    if (CaptionAnchor() == uaSclCenter)
      anchor = mt + (h - mt - mb) / 2;
    else if (CaptionAnchor() == uaSclBotRgt)
      anchor = h - mb;
    const int64_t x = int64_t{CaptionPosX()} + BaseX;
    const int64_t y = CaptionPosY() + anchor;
    Canvas.TextOut(Px(scaledraw::CaptionLeft(Canvas, *this, x)), Px(y), Caption());
  }
}

}  // namespace zelk
