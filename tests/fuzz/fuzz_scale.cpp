// A stand-alone TScale made in code, driven through its setters in any
// order with any values, painted onto a target canvas and drawn directly,
// with handlers that change the scale while it draws.
//
// Promises checked besides the sanitizers:
//  - setters raise nothing; a size beyond the bitmap limits raises only
//    EInvalidGraphic;
//  - stored values stay in their documented ranges (MinTicks 0 or 2..10,
//    DecPlaces -3..12, finite ends that differ);
//  - Logarithmic set in code is only ever on with both ends >= 1e-100 and no
//    date-time labels (the checks a form gets too), unless a handler
//    changed the scale during the setter's repaint;
//  - the tick list never holds more than 250 positions.
#include <cmath>
#include <memory>
#include <string>

#include "platform/exception.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "scale/scale.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

void CheckInvariants(const TScale& s) {
  if (s.MinTicks() != 0 && (s.MinTicks() < 2 || s.MinTicks() > 10)) Broken("MinTicks out of range");
  if (s.DecPlaces() < -3 || s.DecPlaces() > 12) Broken("DecPlaces out of range");
  if (!std::isfinite(s.RangeLow()) || !std::isfinite(s.RangeHigh()) || s.RangeLow() == s.RangeHigh())
    Broken("a range with equal or non-finite ends");
  if (s.TickList().NumTicks() > TTickList::kCapacity) Broken("tick list beyond its capacity");
}

// Steps run by the tick-label handler so far: a handler runs in the middle
// of a setter's own repaint and may change the range right after the setter
// checked it.
int gHandlerSteps = 0;

void CheckLogarithmic(const TScale& s) {
  if (s.Logarithmic() && !(s.RangeLow() >= 1e-100 && s.RangeHigh() >= 1e-100 && s.LabelType() != ftDateTime))
    Broken("Logarithmic accepted in code without the range check");
}

// One setter or drawing, chosen and fed by the input.
void Step(FuzzedDataProvider& in, TScale& s, TBitmap& paper) {
  switch (in.ConsumeIntegralInRange<int>(0, 29)) {
    case 0: s.SetRangeLow(AnyDouble(in)); break;
    case 1: s.SetRangeHigh(AnyDouble(in)); break;
    case 2: s.SetRange(AnyDouble(in), AnyDouble(in)); break;
    case 3: {
      const bool before = s.Logarithmic();
      const int handlerSteps = gHandlerSteps;
      s.SetLogarithmic(in.ConsumeBool());
      if (s.Logarithmic() && !before && gHandlerSteps == handlerSteps) CheckLogarithmic(s);
      break;
    }
    case 4: s.SetMinTicks(AnyInt(in)); break;
    case 5: s.SetDecPlaces(AnyInt(in)); break;
    case 6: s.SetLabelType(static_cast<TFigType>(in.ConsumeIntegralInRange<int>(0, 4))); break;
    case 7: s.SetScaleType(static_cast<TScaleType>(in.ConsumeIntegralInRange<int>(0, 3))); break;
    case 8: s.SetShortTicks(in.ConsumeBool()); break;
    case 9: s.SetMarginLeft(AnyInt(in)); break;
    case 10: s.SetMarginRight(AnyInt(in)); break;
    case 11: s.SetMarginTop(AnyInt(in)); break;
    case 12: s.SetMarginBottom(AnyInt(in)); break;
    case 13: s.SetCaption(in.ConsumeRandomLengthString(80)); break;
    case 14: s.SetCaptionPosX(AnyInt(in)); s.SetCaptionPosY(AnyInt(in)); break;
    case 15:
      s.SetCaptionAlignment(static_cast<TAlignment>(in.ConsumeIntegralInRange<int>(0, 2)));
      s.SetCaptionAnchor(static_cast<TScaleUnitAnchor>(in.ConsumeIntegralInRange<int>(0, 2)));
      break;
    case 16: s.SetUserTickText(in.ConsumeRandomLengthString(300)); break;
    case 17: s.SetScaleInscript(in.ConsumeRandomLengthString(40)); break;
    case 18: s.SetTransparent(in.ConsumeBool()); s.SetShowBaseLine(in.ConsumeBool()); break;
    case 19: s.Font().SetSize(in.ConsumeIntegralInRange<int32_t>(-200, 400)); break;
    case 20: {
      TDTLabel& f = s.DateFormat();
      f.SetTimeFormat(static_cast<TTimeFormat>(in.ConsumeIntegralInRange<int>(0, 2)));
      f.SetDateOrder(static_cast<TDateOrder>(in.ConsumeIntegralInRange<int>(0, 2)));
      f.SetYearLength(static_cast<TYearLength>(in.ConsumeIntegralInRange<int>(0, 2)));
      f.SetDateForTime(static_cast<TDateForTime>(in.ConsumeIntegralInRange<int>(0, 3)));
      f.SetDateSeparator(in.ConsumeIntegral<char>());
      f.SetTimeSeparator(in.ConsumeIntegral<char>());
      f.SetMonthName(in.ConsumeBool());
      break;
    }
    case 21: {
      const int32_t w = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-5, 2000) : AnyInt(in);
      const int32_t h = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-5, 2000) : AnyInt(in);
      try {
        s.SetBounds(AnyInt(in), AnyInt(in), w, h);
      } catch (const EInvalidGraphic&) {
      }
      break;
    }
    case 22: s.SetTargetCanvas(&paper.Canvas(), AnyInt(in), AnyInt(in)); break;
    case 23: s.SetTargetCanvas(nullptr, 0, 0); break;
    case 24:
      try {
        s.ForceRepaint();
      } catch (const EInvalidGraphic&) {
      }
      break;
    case 25: s.DrawHorizScale(paper.Canvas(), AnyInt(in)); break;
    case 26: s.DrawVertScale(paper.Canvas(), AnyInt(in)); break;
    case 27: s.SetDefaults(); break;
    case 28: s.SetPaintSuspended(in.ConsumeBool()); s.SetEmbedded(in.ConsumeBool()); break;
    default: (void)s.ValueToPixel(AnyDouble(in)); break;
  }
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  FuzzedDataProvider in(data, size);
  TBitmap paper(200, 120);
  auto scale = std::make_unique<TScale>();
  scale->SetBounds(0, 0, 160, 40);
  // Handlers that change the scale in the middle of its own drawing.
  int handlerSteps = in.ConsumeIntegralInRange<int>(0, 3);
  const std::string handlerBytes = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, 32));
  FuzzedDataProvider handlerIn(reinterpret_cast<const uint8_t*>(handlerBytes.data()), handlerBytes.size());
  scale->OnBeforeTickLabel = [&](TObject*, TScaleType, double, std::string& label) {
    if (handlerSteps > 0) {
      --handlerSteps;
      ++gHandlerSteps;
      Step(handlerIn, *scale, paper);
    }
    if (!label.empty() && handlerIn.ConsumeBool()) label += label;
  };
  for (int n = 0; n < 24 && in.remaining_bytes() > 0; ++n) {
    Step(in, *scale, paper);
    CheckInvariants(*scale);
  }
  try {
    scale->ForceRepaint();
  } catch (const EInvalidGraphic&) {
  }
  scale->DrawHorizScale(paper.Canvas(), 60);
  CheckInvariants(*scale);
  return 0;
}
