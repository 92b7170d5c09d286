// The chart (TIxgraph) made in code, driven through its setters, AddMark,
// ClearItems, ShowItems and paints in any order with any values.
//
// Promises checked besides the sanitizers:
//  - a size beyond the bitmap limits raises EInvalidGraphic and changes
//    nothing (Width and Height stay); no other exception leaves a call;
//  - AddMark adds exactly one item to the list the mode selects, ClearItems
//    empties the data list and keeps the annotations;
//  - clamped settings stay in their ranges (ShadowWidth 0..32, layer 1..16).
#include <memory>

#include "chart/ixgraph.h"
#include "platform/exception.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

void Step(FuzzedDataProvider& in, TIxgraph& c) {
  switch (in.ConsumeIntegralInRange<int>(0, 21)) {
    case 0: case 1: case 2: {
      const int32_t data = c.DataItems().Count(), notes = c.AnnotationItems().Count();
      c.AddMark(AnyDouble(in), AnyDouble(in), in.ConsumeIntegral<uint8_t>());
      const bool annotation = c.AnnotationMode();
      if (c.DataItems().Count() != data + (annotation ? 0 : 1) ||
          c.AnnotationItems().Count() != notes + (annotation ? 1 : 0))
        Broken("AddMark did not add exactly one item to its list");
      break;
    }
    case 3: {
      const int32_t notes = c.AnnotationItems().Count();
      c.ClearItems();
      if (c.DataItems().Count() != 0 || c.AnnotationItems().Count() != notes)
        Broken("ClearItems did not empty the data list alone");
      break;
    }
    case 4: c.ShowItems(); break;
    case 5: c.SetPaintSuppressed(in.ConsumeBool()); break;
    case 6: {
      const int32_t w = c.Width(), h = c.Height();
      try {
        c.SetBounds(AnyInt(in), AnyInt(in),
                    in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-5, 1200) : AnyInt(in),
                    in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-5, 900) : AnyInt(in));
      } catch (const EInvalidGraphic&) {
        if (c.Width() != w || c.Height() != h) Broken("a refused size was kept");
      }
      break;
    }
    case 7: c.SetMarginLeft(AnyInt(in)); break;
    case 8: c.SetMarginRight(AnyInt(in)); break;
    case 9: c.SetMarginTop(AnyInt(in)); break;
    case 10: c.SetMarginBottom(AnyInt(in)); break;
    case 11:
      c.SetShadowWidth(AnyInt(in));
      if (c.ShadowWidth() < 0 || c.ShadowWidth() > 32) Broken("ShadowWidth out of 0..32");
      break;
    case 12:
      c.SetActiveLayer(AnyInt(in));
      if (c.ActiveLayer() < 1 || c.ActiveLayer() > TCustomIxgraph::kLayerCount) Broken("layer out of 1..16");
      break;
    case 13: c.SetLayerVisible(AnyInt(in), in.ConsumeBool()); break;
    case 14:
      c.SetDataColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      c.SetPenStyle(static_cast<TPenStyle>(in.ConsumeIntegralInRange<int>(0, 6)));
      c.SetLineWidth(in.ConsumeIntegral<uint8_t>());
      c.SetClassDefault(in.ConsumeIntegral<uint8_t>());
      break;
    case 15: c.SetAllocSize(AnyInt(in)); break;
    case 16:
      c.SetAvoidDuplicateMarks(in.ConsumeBool());
      c.SetMinDupMarkDist(AnyInt(in));
      break;
    case 17:
      c.SetAnnotationMode(in.ConsumeBool());
      c.SetShowAnnotations(in.ConsumeBool());
      c.SetDataOnTop(in.ConsumeBool());
      c.SetAnnotTextOnTop(in.ConsumeBool());
      break;
    case 18:
      c.SetShowDataClass(in.ConsumeIntegral<uint8_t>(), in.ConsumeBool());
      c.SetShowAnnotClass(in.ConsumeIntegral<uint8_t>(), in.ConsumeBool());
      break;
    case 19:
      c.SetChartColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      c.SetGridColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      c.SetWindColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      break;
    case 20: c.SetTextAlignment(static_cast<TAlignment>(in.ConsumeIntegralInRange<int>(0, 2))); break;
    default: c.Repaint(); break;
  }
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  FuzzedDataProvider in(data, size);
  auto chart = std::make_unique<TIxgraph>();
  chart->SetBounds(0, 0, 200, 150);
  for (int n = 0; n < 40 && in.remaining_bytes() > 0; ++n) Step(in, *chart);
  chart->SetPaintSuppressed(false);
  chart->ShowItems();
  return 0;
}
