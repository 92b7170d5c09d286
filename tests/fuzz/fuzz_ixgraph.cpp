// The chart (TIxgraph) made in code and driven through its setters and
// adders in any order with any values; fonts and background pictures given
// as a form description gives them (the picture a BMP file shaped by the
// input); data shared with charts made and destroyed in any order. Then one
// paint, during which item and render handlers add, clear, destroy, share,
// replace themselves and paint again.
//
// The controls are small, nothing paints before the end (a paint costs
// what all the steps of an input cost together), and the charts come from a
// pool that resets them (fuzz_chart_pool.h) instead of being built anew.
//
// Promises checked besides the sanitizers:
//  - a size beyond the bitmap limits raises EInvalidGraphic and changes
//    nothing (Width and Height stay); an adder raises only
//    EZelkIxgraphError, and then adds nothing; no other exception leaves a
//    call, the form reader raises only EReadError, and a paint nothing;
//  - AddMark adds exactly one item to the list the mode selects, ClearItems
//    empties the data list and keeps the annotations;
//  - clamped settings stay in their ranges (ShadowWidth 0..32, layer 1..16).
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "platform/exception.h"
#include "platform/forms/form_reader.h"
#include "tests/fuzz/fuzz_chart_pool.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

TChartPool& Pool() {
  static TChartPool pool;
  return pool;
}

struct TScene {
  std::unique_ptr<TIxgraph> chart = Pool().Take();  // painted at the end
  std::array<std::unique_ptr<TIxgraph>, 2> others;  // sharing partners
  TTempFile picture{".bmp"};

  ~TScene() {
    for (auto& c : others) Pool().Give(std::move(c));
    Pool().Give(std::move(chart));
  }
  TIxgraph* Chart(int i) {
    return i == 0 ? chart.get() : others[static_cast<size_t>(i - 1) % 2].get();
  }
};

int32_t SmallSize(FuzzedDataProvider& in, int32_t most) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-5, most)
                          : in.ConsumeIntegralInRange<int32_t>(0, 40);
}

// A margin: small. A margin widens the control to keep a chart area, and
// the largest make a control 32768 pixels wide whose paint costs a hundred
// small ones; the mouse harness takes margins of any size.
int32_t Margin(FuzzedDataProvider& in) { return SmallSize(in, 100); }

// Runs an adder: only EZelkIxgraphError may leave it, and a refusal adds
// nothing.
template <class Add>
void Adder(TIxgraph& c, Add&& add) {
  const TIxItemContainer& list = c.AnnotationMode() ? c.AnnotationItems() : c.DataItems();
  const int32_t before = list.Count();
  try {
    add();
  } catch (const EZelkIxgraphError&) {
    if (list.Count() != before) Broken("a refused adder changed the list");
  }
}

void AddSomething(FuzzedDataProvider& in, TIxgraph& c) {
  const double a = AnyDouble(in), b = AnyDouble(in);
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: {
      const int32_t data = c.DataItems().Count(), notes = c.AnnotationItems().Count();
      const bool annotation = c.AnnotationMode();
      try {
        c.AddMark(a, b, in.ConsumeIntegral<uint8_t>());
      } catch (const EZelkIxgraphError&) {
        if (c.DataItems().Count() != data || c.AnnotationItems().Count() != notes)
          Broken("a refused AddMark changed a list");
        break;
      }
      if (c.DataItems().Count() != data + (annotation ? 0 : 1) ||
          c.AnnotationItems().Count() != notes + (annotation ? 1 : 0))
        Broken("AddMark did not add exactly one item to its list");
      break;
    }
    case 1: {
      // Font sizes as big as a field holds: measuring and drawing must stay
      // cheap however large the glyphs.
      const std::string text = in.ConsumeRandomLengthString(24);
      // Mostly ordinary sizes; a large one renders glyphs of megabytes.
      const int32_t size = in.ConsumeIntegralInRange<int>(0, 7) != 0
                               ? in.ConsumeIntegralInRange<int32_t>(-60, 200)
                           : in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-400, 4000)
                                              : AnyInt(in);
      Adder(c, [&] { c.AddText(a, b, text, size); });
      break;
    }
    case 2: Adder(c, [&] { c.AddLine(a, b, AnyDouble(in), AnyDouble(in)); }); break;
    case 3:
      Adder(c, [&] { c.AddRect(a, b, AnyDouble(in), AnyDouble(in), in.ConsumeBool()); });
      break;
    case 4: {
      std::vector<double> xs(in.ConsumeIntegralInRange<size_t>(0, 40)), ys(xs.size());
      for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = in.ConsumeBool() ? static_cast<double>(i) : AnyDouble(in);
        ys[i] = in.ConsumeBool() ? std::sin(0.3 * static_cast<double>(i)) * 50 + 50 : AnyDouble(in);
      }
      if (in.ConsumeBool())
        Adder(c, [&] { c.AddPolyline(xs, ys); });
      else
        Adder(c, [&] { c.AddMarks(xs, ys, in.ConsumeIntegral<uint8_t>()); });
      break;
    }
    default: Adder(c, [&] { c.AddVertLine(a, in.ConsumeBool() ? pmWorld : pmPixels); }); break;
  }
}

// A Windows bitmap shaped by the input: any size in its header (also more
// pixels than a chart area holds), any depth, rows present or cut short.
void WritePicture(FuzzedDataProvider& in, const TTempFile& file) {
  static constexpr uint16_t kDepths[] = {1, 4, 8, 24, 32};
  const bool large = in.ConsumeIntegralInRange<int>(0, 7) == 0;
  const int32_t w = large ? in.ConsumeIntegralInRange<int32_t>(1, 32768)
                          : in.ConsumeIntegralInRange<int32_t>(1, 12);
  const int32_t h = large ? in.ConsumeIntegralInRange<int32_t>(1, 32768)
                          : in.ConsumeIntegralInRange<int32_t>(-12, 12);
  const uint16_t depth = kDepths[in.ConsumeIntegralInRange<size_t>(0, std::size(kDepths) - 1)];
  const uint32_t palette = depth <= 8 ? (1u << depth) : 0;
  const uint32_t offset = 54 + palette * 4;
  const uint64_t rowBytes = (static_cast<uint64_t>(w) * depth + 31) / 32 * 4;
  const uint64_t full = rowBytes * static_cast<uint64_t>(h < 0 ? -h : h);
  std::vector<uint8_t> b(offset, 0);
  const auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k)
      b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(10, offset, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, depth, 2);
  put(46, palette, 4);
  for (size_t i = 54; i < offset; ++i) b[i] = in.ConsumeIntegral<uint8_t>();
  // Small pictures get all their rows (whatever the input still has, then
  // zeros); large ones only what the input gives, so most are cut short.
  const std::vector<uint8_t> rows =
      in.ConsumeBytes<uint8_t>(static_cast<size_t>(std::min<uint64_t>(full, 2048)));
  b.insert(b.end(), rows.begin(), rows.end());
  if (!large) b.resize(offset + static_cast<size_t>(full), 0);
  put(2, static_cast<uint32_t>(b.size()), 4);
  file.Write(b.data(), b.size());
}

// Fonts and the background as a form description sets them.
void ReadFragment(FuzzedDataProvider& in, TScene& s) {
  static constexpr const char* kFonts[] = {"Font", "TextFont", "Scale1X.Font", "Scale1Y.Font",
                                           "Scale2X.Font"};
  static constexpr const char* kFills[] = {"bfSimple", "bfStretch", "bfTile"};
  std::string text = "object C: TIxgraph\n";
  for (int n = in.ConsumeIntegralInRange<int>(1, 4); n > 0; --n) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
      case 0:
      case 1: {
        const int32_t v = in.ConsumeIntegralInRange<int>(0, 7) != 0
                              ? in.ConsumeIntegralInRange<int32_t>(-60, 60)
                          : in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-4000, 4000)
                                             : AnyInt(in);
        text += std::string("  ") +
                kFonts[in.ConsumeIntegralInRange<size_t>(0, std::size(kFonts) - 1)] +
                (in.ConsumeBool() ? ".Height = " : ".Size = ") + std::to_string(v) + "\n";
        break;
      }
      case 2: {
        std::string caption;
        for (char ch : in.ConsumeRandomLengthString(30))
          if (ch >= 32 && ch < 127 && ch != '\'') caption += ch;
        text += std::string(in.ConsumeBool() ? "  Caption = '" : "  Scale1X.Caption = '") +
                caption + "'\n";
        text += "  Scale1X.Visible = True\n";
        break;
      }
      case 3:
        text += "  BackGroundImg.IncludePath = True\n  BackGroundImg.Name = '" + s.picture.Path() +
                "'\n";
        text += std::string("  BackGroundImg.FillMode = ") +
                kFills[in.ConsumeIntegralInRange<size_t>(0, std::size(kFills) - 1)] + "\n";
        break;
      default:
        text += "  BackGroundImg.AreaMode = bamRect\n  BackGroundImg.AreaLeft = 2.5\n";
        break;
    }
  }
  text += "end\n";
  try {
    ReadComponent(text, *s.chart);
  } catch (const EReadError&) {
  }
}

void SharingStep(FuzzedDataProvider& in, TScene& s) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {  // make or destroy a partner
      auto& slot = s.others[static_cast<size_t>(in.ConsumeIntegralInRange<int>(0, 1))];
      if (slot) {
        slot.reset();  // destroyed, whatever it shares
      } else {
        slot = Pool().Take();
        slot->SetBounds(0, 0, 60, 40);
      }
      break;
    }
    case 1:
      if (TIxgraph* c = s.Chart(in.ConsumeIntegralInRange<int>(0, 2))) {
        const int target = in.ConsumeIntegralInRange<int>(-1, 2);
        c->SetUseDataOf(target < 0 ? nullptr : s.Chart(target));
      }
      break;
    case 2:
      if (TIxgraph* c = s.Chart(in.ConsumeIntegralInRange<int>(0, 2))) c->ClearItems();
      break;
    default:
      if (TIxgraph* c = s.Chart(in.ConsumeIntegralInRange<int>(1, 2))) AddSomething(in, *c);
      break;
  }
}

// What a handler does while the chart paints: one action per call, as long
// as the handler's own bytes last.
void HandlerAction(FuzzedDataProvider& in, TScene& s, std::function<void()> clearOwnEvent) {
  TIxgraph& c = *s.chart;
  switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: AddSomething(in, c); break;
    case 1: c.ClearItems(); break;
    case 2: c.ClearAnnotations(); break;
    case 3: SharingStep(in, s); break;
    case 4: c.ShowItems(); break;
    case 5: (void)c.PaintToBitmap(); break;
    case 6: clearOwnEvent(); break;  // a one-shot handler
    default:
      if (TIxgraph* other = s.Chart(in.ConsumeIntegralInRange<int>(1, 2))) other->ShowItems();
      break;
  }
}

void InstallHandlers(FuzzedDataProvider& in, TScene& s,
                     std::shared_ptr<FuzzedDataProvider> program) {
  TIxgraph& c = *s.chart;
  // The handlers share one program; each call runs its next action.
  const auto act = [&s, program](std::function<void()> clear) {
    if (program->remaining_bytes() > 0) HandlerAction(*program, s, std::move(clear));
  };
  switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      c.OnBeforeRenderChartItem = [act, &c](TObject*, TixChartItem&, int32_t, bool) {
        act([&c] { c.OnBeforeRenderChartItem = nullptr; });
      };
      break;
    case 1:
      c.OnBeforeRenderData = [act, &c](TObject*, TCanvas*, int32_t, int32_t) {
        act([&c] { c.OnBeforeRenderData = nullptr; });
      };
      break;
    case 2:
      c.OnDataRendered = [act, &c](TObject*, TCanvas*, int32_t, int32_t) {
        act([&c] { c.OnDataRendered = nullptr; });
      };
      break;
    case 3:
      c.OnBeforeRenderText = [act, &c](TObject*, std::string&, int32_t, bool) {
        act([&c] { c.OnBeforeRenderText = nullptr; });
      };
      break;
    default:
      c.OnScalesRendered = [act, &c](TObject*, TCanvas*, int32_t, int32_t) {
        act([&c] { c.OnScalesRendered = nullptr; });
      };
      break;
  }
}

void Step(FuzzedDataProvider& in, TScene& s, const std::shared_ptr<FuzzedDataProvider>& program) {
  TIxgraph& c = *s.chart;
  switch (in.ConsumeIntegralInRange<int>(0, 22)) {
    case 0:
    case 1:
    case 2: AddSomething(in, c); break;
    case 3: {
      const int32_t notes = c.AnnotationItems().Count();
      c.ClearItems();
      if (c.DataItems().Count() != 0 || c.AnnotationItems().Count() != notes)
        Broken("ClearItems did not empty the data list alone");
      break;
    }
    case 4: {
      const int32_t w = c.Width(), h = c.Height();
      try {
        c.SetBounds(AnyInt(in), AnyInt(in), SmallSize(in, 240), SmallSize(in, 180));
      } catch (const EInvalidGraphic&) {
        if (c.Width() != w || c.Height() != h) Broken("a refused size was kept");
      }
      break;
    }
    case 5: c.SetMarginLeft(Margin(in)); break;
    case 6: c.SetMarginRight(Margin(in)); break;
    case 7: c.SetMarginTop(Margin(in)); break;
    case 8: c.SetMarginBottom(Margin(in)); break;
    case 9:
      c.SetShadowWidth(AnyInt(in));
      if (c.ShadowWidth() < 0 || c.ShadowWidth() > 32) Broken("ShadowWidth out of 0..32");
      break;
    case 10:
      c.SetActiveLayer(AnyInt(in));
      if (c.ActiveLayer() < 1 || c.ActiveLayer() > TCustomIxgraph::kLayerCount)
        Broken("layer out of 1..16");
      break;
    case 11: c.SetLayerVisible(AnyInt(in), in.ConsumeBool()); break;
    case 12:
      c.SetDataColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      c.SetPenStyle(static_cast<TPenStyle>(in.ConsumeIntegralInRange<int>(0, 6)));
      c.SetLineWidth(in.ConsumeIntegral<uint8_t>());
      c.SetClassDefault(in.ConsumeIntegral<uint8_t>());
      break;
    case 13:
      c.SetAllocSize(AnyInt(in));
      c.SetMaxItemCount(in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<int32_t>(-1, 50));
      break;
    case 14:
      c.SetAvoidDuplicateMarks(in.ConsumeBool());
      c.SetMinDupMarkDist(AnyInt(in));
      break;
    case 15:
      c.SetAnnotationMode(in.ConsumeBool());
      c.SetShowAnnotations(in.ConsumeBool());
      c.SetDataOnTop(in.ConsumeBool());
      c.SetAnnotTextOnTop(in.ConsumeBool());
      break;
    case 16:
      c.SetShowDataClass(in.ConsumeIntegral<uint8_t>(), in.ConsumeBool());
      c.SetShowAnnotClass(in.ConsumeIntegral<uint8_t>(), in.ConsumeBool());
      break;
    case 17:
      c.SetChartColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      c.SetGridColor(static_cast<TColor>(in.ConsumeIntegral<int32_t>()));
      c.SetGridStyle(static_cast<GridStyleType>(in.ConsumeIntegralInRange<int>(0, 7)));
      break;
    case 18:
      c.SetLayerRange(in.ConsumeIntegralInRange<int32_t>(1, 16), AnyDouble(in), AnyDouble(in),
                      AnyDouble(in), AnyDouble(in), false, in.ConsumeBool());
      break;
    case 19: ReadFragment(in, s); break;
    case 20: WritePicture(in, s.picture); break;
    case 21: SharingStep(in, s); break;
    default: InstallHandlers(in, s, program); break;
  }
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  FuzzedDataProvider in(data, size);
  // The handlers' program comes first, so that the steps cannot eat it.
  const std::string programBytes =
      in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, 48));
  auto program = std::make_shared<FuzzedDataProvider>(
      reinterpret_cast<const uint8_t*>(programBytes.data()), programBytes.size());
  TScene scene;
  scene.chart->SetBounds(0, 0, 120, 90);
  try {
    for (int n = 0; n < 40 && in.remaining_bytes() > 0; ++n) Step(in, scene, program);
    scene.chart->SetPaintSuppressed(false);  // the one paint
  } catch (const std::exception& e) {
    Broken("an exception left the chart", e.what());
  }
  return 0;
}
