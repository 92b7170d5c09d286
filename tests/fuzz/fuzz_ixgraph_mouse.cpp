// The chart's interactive entry points: mouse sequences under every mouse
// action (presses, moves, releases, double clicks, wheel steps and leaving
// at any coordinates), scale drags, crosshair and label drags, box picks,
// the mouse trace, zoom undo and redo, every typed adder and raw item
// records, and data sharing between charts created and destroyed in any
// order, with paints in between. The charts come from a pool that resets
// them (fuzz_chart_pool.h).
//
// Promises checked besides the sanitizers:
//  - no exception leaves a mouse event, a paint or a sharing change; the
//    adders raise only EZelkIxgraphError, and then add nothing;
//  - a successful adder returns the index of the item it appended;
//  - every layer's ranges stay finite and non-empty whatever the mouse did
//    (zero-sized areas, far-away points, huge wheel deltas);
//  - a sharer's master lists it, and both see one data list;
//  - the mouse trace holds at most 5000 points.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "platform/model/forms.h"
#include "platform/model/headless_host.h"
#include "tests/fuzz/fuzz_chart_pool.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

TChartPool& Pool() {
  static TChartPool pool;
  return pool;
}

// A host and a form of the input's own; the charts come from the pool
// (building one costs as much as a dozen small paints). The shown chart is
// small: every move of a pan paints it.
struct TScene {
  THeadlessHost host;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TIxgraph> chart = Pool().Take();
  TIxgraph* shown = chart.get();  // the windowed chart the mouse talks to
  std::array<std::unique_ptr<TIxgraph>, 2> loose;  // windowless sharing partners

  TScene() {
    SetHost(&host);
    form = std::make_unique<TForm>();
    shown->SetParent(form.get());
    form->SetBounds(0, 0, 170, 130);
    shown->SetBounds(0, 0, 160, 120);
    // Painting allowed before the window shows: the first paint is the
    // one the first event that needs a picture asks for.
    shown->SetPaintSuppressed(false);
    form->Show();
  }
  ~TScene() {
    for (auto& c : loose) Pool().Give(std::move(c));
    shown->SetParent(nullptr);
    Pool().Give(std::move(chart));
    form.reset();
    SetHost(nullptr);
  }
  TIxgraph* Chart(int i) {
    if (i == 0) return shown;
    return loose[static_cast<size_t>(i - 1)].get();
  }
  // Settings, adders and sharing changes run with painting suppressed, as
  // a program changing many things at once would: each of them would
  // otherwise repaint the chart, and a label's six setters six times. The
  // mouse acts on an up-to-date picture: painting comes back (one paint)
  // before the first mouse step after such a change.
  void Quiet() { shown->SetPaintSuppressed(true); }
  void Live() {
    if (shown->PaintSuppressed()) shown->SetPaintSuppressed(false);
  }
};

int Coord(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-20, 420) : AnyInt(in);
}

TShiftState AnyShift(FuzzedDataProvider& in) {
  TShiftState s;
  if (in.ConsumeBool()) s.Include(ssShift);
  if (in.ConsumeBool()) s.Include(ssCtrl);
  return s;
}

TMouseButton AnyButton(FuzzedDataProvider& in) {
  static constexpr TMouseButton kButtons[] = {mbLeft, mbRight, mbMiddle};
  return kButtons[in.ConsumeIntegralInRange<size_t>(0, 2)];
}

void CheckRanges(const TIxgraph& c) {
  for (int32_t i = 1; i <= TCustomIxgraph::kLayerCount; ++i) {
    for (const TScaleProps* p : {static_cast<const TScaleProps*>(&c.ScalePropsX(i)),
                                 static_cast<const TScaleProps*>(&c.ScalePropsY(i))}) {
      const double lo = p->RangeLow(), hi = p->RangeHigh();
      if (!std::isfinite(lo) || !std::isfinite(hi) || lo == hi)
        Broken("a layer's range became empty or non-finite",
               "layer " + std::to_string(i) + ": " + std::to_string(lo) + " .. " + std::to_string(hi));
    }
  }
}

void CheckSharing(TScene& s) {
  for (int i = 0; i < 3; ++i) {
    TIxgraph* c = s.Chart(i);
    if (!c) continue;
    TCustomIxgraph* master = c->UseDataOf();
    if (!master) continue;
    bool listed = false;
    for (int k = 0; k < master->DataSharing().SharerCount(); ++k)
      listed = listed || master->DataSharing().Sharer(k) == c;
    if (!listed) Broken("a sharer's master does not list it");
    if (&master->DataItems() != &c->DataItems()) Broken("a sharer and its master see different lists");
  }
}

// Runs an adder: only EZelkIxgraphError may leave it, and a refusal adds
// nothing; a success returns the index of the appended item.
template <class Add>
void Adder(TIxgraph& c, Add&& add) {
  const TIxItemContainer& list = c.AnnotationMode() ? c.AnnotationItems() : c.DataItems();
  const int32_t before = list.Count();
  int32_t index = -1;
  try {
    index = add();
  } catch (const EZelkIxgraphError&) {
    if (list.Count() != before) Broken("a refused adder changed the list");
    return;
  }
  if (index >= 0 && (index < before || index >= list.Count())) Broken("an adder returned a wrong index");
}

TItemPosMode AnyMode(FuzzedDataProvider& in) {
  return static_cast<TItemPosMode>(in.ConsumeIntegralInRange<int>(0, 6));
}

void AddSomething(FuzzedDataProvider& in, TIxgraph& c) {
  const double a = AnyDouble(in), b = AnyDouble(in), d = AnyDouble(in), e = AnyDouble(in);
  switch (in.ConsumeIntegralInRange<int>(0, 13)) {
    case 0: Adder(c, [&] { return c.AddMark(a, b, in.ConsumeIntegral<uint8_t>(), AnyMode(in)); }); break;
    case 1: Adder(c, [&] { return c.AddLine(a, b, d, e, AnyMode(in)); }); break;
    case 2: Adder(c, [&] { return c.AddLineTo(a, b, AnyMode(in)); }); break;
    case 3: Adder(c, [&] { return c.AddRect(a, b, d, e, in.ConsumeBool(), AnyMode(in)); }); break;
    case 4: Adder(c, [&] { return c.Add3DBar(a, b, d, e, AnyInt(in), AnyInt(in)); }); break;
    case 5: {
      const std::string text = in.ConsumeRandomLengthString(40);
      Adder(c, [&] { return c.AddText(a, b, text, AnyInt(in), AnyMode(in)); });
      break;
    }
    case 6: Adder(c, [&] { return c.AddArrow(a, b, d, e, AnyInt(in), in.ConsumeBool(), AnyMode(in)); }); break;
    case 7: Adder(c, [&] { return c.AddArc(a, b, d, e, AnyDouble(in), AnyDouble(in)); }); break;
    case 8: Adder(c, [&] { return c.AddErrorBar(a, b, d, e, in.ConsumeBool(), in.ConsumeIntegral<uint8_t>()); }); break;
    case 9: Adder(c, [&] { return c.AddPixelBox(a, b, AnyInt(in), AnyInt(in), in.ConsumeBool()); }); break;
    case 10: Adder(c, [&] { return c.AddCross(a, b, d, e, AnyMode(in)); }); break;
    case 11: {
      std::vector<double> xs(in.ConsumeIntegralInRange<size_t>(0, 40)), ys(xs.size());
      for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = in.ConsumeBool() ? static_cast<double>(i) : AnyDouble(in);
        ys[i] = in.ConsumeBool() ? std::sin(0.3 * static_cast<double>(i)) * 50 + 50 : AnyDouble(in);
      }
      if (in.ConsumeBool() && !ys.empty()) ys.pop_back();  // unequal spans are refused
      if (in.ConsumeBool())
        Adder(c, [&] { return c.AddPolyline(xs, ys, AnyMode(in)); });
      else
        Adder(c, [&] { return c.AddMarks(xs, ys, in.ConsumeIntegral<uint8_t>(), AnyMode(in)); });
      break;
    }
    case 12: {
      // A raw record: any kind, any bytes.
      TixChartItem item;
      const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(sizeof item);
      std::vector<uint8_t> padded(sizeof item, 0);
      std::copy(bytes.begin(), bytes.end(), padded.begin());
      __builtin_memcpy(&item, padded.data(), sizeof item);
      Adder(c, [&] { return c.AddItem(item); });
      break;
    }
    default: c.ClearAnnotations(); break;
  }
}

void MouseStep(FuzzedDataProvider& in, TScene& s) {
  TIxgraph& c = *s.shown;
  s.Live();
  switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: s.host.SendPress(c, Coord(in), Coord(in), AnyButton(in), AnyShift(in)); break;
    case 1: case 2: s.host.SendMove(c, Coord(in), Coord(in), AnyShift(in)); break;
    case 3: s.host.SendRelease(c, Coord(in), Coord(in), AnyButton(in), AnyShift(in)); break;
    case 4: s.host.SendDoubleClick(c, Coord(in), Coord(in), AnyButton(in), AnyShift(in)); break;
    case 5: s.host.SendWheel(c, Coord(in), Coord(in), in.ConsumeBool() ? 120 * in.ConsumeIntegralInRange<int>(-3, 3) : AnyInt(in), AnyShift(in)); break;
    case 6: s.host.SendLeave(c); break;
    default: {
      // A whole drag, the way a hand makes one.
      const TMouseButton b = AnyButton(in);
      int x = Coord(in), y = Coord(in);
      s.host.SendPress(c, x, y, b);
      const auto step = [&in](int v) {
        return static_cast<int>(std::clamp<int64_t>(int64_t{v} + in.ConsumeIntegralInRange<int>(-80, 80),
                                                    INT32_MIN, INT32_MAX));
      };
      for (int n = in.ConsumeIntegralInRange<int>(1, 6); n > 0; --n) {
        x = step(x);
        y = step(y);
        s.host.SendMove(c, x, y);
      }
      s.host.SendRelease(c, x, y, b);
      break;
    }
  }
}

void SettingStep(FuzzedDataProvider& in, TScene& s) {
  TIxgraph& c = *s.shown;
  const int32_t layer = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(1, 16) : AnyInt(in);
  switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    case 0: c.SetMouseAction(static_cast<TMouseActMode>(in.ConsumeIntegralInRange<int>(0, 18))); break;
    case 1:
      if (layer >= 1 && layer <= 16)
        (in.ConsumeBool() ? static_cast<TScaleProps&>(c.ScalePropsX(layer)) : c.ScalePropsY(layer))
            .SetMouseAction(static_cast<TMouseActMode>(in.ConsumeIntegralInRange<int>(0, 18)));
      break;
    case 2: c.SetJointRange(layer, AnyDouble(in), AnyDouble(in), AnyDouble(in), AnyDouble(in), in.ConsumeBool(), in.ConsumeBool()); break;
    case 3: {
      TCrossHair& h = c.CrossHair(in.ConsumeIntegralInRange<int32_t>(1, 4));
      h.SetMode(static_cast<TCrossHMode>(in.ConsumeIntegralInRange<int>(0, 5)));
      h.SetPosX(AnyDouble(in));
      h.SetPosY(AnyDouble(in));
      h.SetLayer(layer);
      break;
    }
    case 4: {
      TTextLabel& l = c.TextLabel(in.ConsumeIntegralInRange<int32_t>(1, 50));
      l.SetMode(static_cast<TTxtLblMode>(in.ConsumeIntegralInRange<int>(0, 4)));
      l.SetAttachToData(static_cast<TTxtLblAttachMode>(in.ConsumeIntegralInRange<int>(0, 3)));
      l.SetPosX(AnyDouble(in));
      l.SetPosY(AnyDouble(in));
      l.SetCaption(in.ConsumeRandomLengthString(20));
      break;
    }
    case 5: in.ConsumeBool() ? c.StartBoxPick() : c.CancelBoxPick(); break;
    case 6: c.SetLayerMouseActive(layer, in.ConsumeBool()); break;
    case 7: c.SetWheelZoom(in.ConsumeBool()); c.SetWheelZoomStep(AnyDouble(in)); break;
    case 8: c.SetIsometric(in.ConsumeBool()); break;
    case 9: in.ConsumeBool() ? (void)c.UndoZoom() : (void)c.RedoZoom(); break;
    case 10:
      c.SetMarginLeft(AnyInt(in));
      c.SetMarginBottom(AnyInt(in));
      break;
    case 11: c.SetGridStyle(static_cast<GridStyleType>(in.ConsumeIntegralInRange<int>(0, 7))); c.SetGridDx(AnyDouble(in)); break;
    case 12: c.SetPanGridDx(AnyDouble(in)); c.SetPanGridOffsX(AnyDouble(in)); break;
    case 13: c.SetMouseTraceInvert(in.ConsumeBool()); if (in.ConsumeBool()) c.ClearMouseTrace(); break;
    case 14: c.ScalePropsX(in.ConsumeIntegralInRange<int32_t>(1, 16)).SetLogarithmic(in.ConsumeBool()); break;
    default: c.SetActiveLayer(layer); break;
  }
}

void SharingStep(FuzzedDataProvider& in, TScene& s) {
  const int who = in.ConsumeIntegralInRange<int>(0, 2);
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {  // make or (now and then: a new one costs a dozen paints) destroy a windowless chart
      auto& slot = s.loose[static_cast<size_t>(in.ConsumeIntegralInRange<int>(0, 1))];
      if (!slot) slot = Pool().Take();
      else if (in.ConsumeIntegralInRange<int>(0, 3) == 0) slot.reset();  // whatever it shares
      break;
    }
    case 1: {
      TIxgraph* c = s.Chart(who);
      const int target = in.ConsumeIntegralInRange<int>(-1, 2);
      if (c) c->SetUseDataOf(target < 0 ? nullptr : s.Chart(target));
      break;
    }
    case 2:
      if (TIxgraph* c = s.Chart(who)) {
        c->ClearItems();
        c->ShowItems();
      }
      break;
    default:
      if (TIxgraph* c = s.Chart(who)) AddSomething(in, *c);
      break;
  }
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  FuzzedDataProvider in(data, size);
  TScene scene;
  // Something to look at: a few marks over layer 1's default range.
  for (int i = 0; i < 20; ++i) scene.shown->AddMark(i * 5.0, 50 + 40 * std::sin(i * 0.4), 6);
  try {
    for (int n = 0; n < 20 && in.remaining_bytes() > 0; ++n) {
      switch (in.ConsumeIntegralInRange<int>(0, 9)) {
        case 0: case 1: case 2: case 3: MouseStep(in, scene); break;
        case 4: case 5: scene.Quiet(); SettingStep(in, scene); break;
        case 6: case 7: scene.Quiet(); SharingStep(in, scene); break;
        case 8: scene.Quiet(); AddSomething(in, *scene.shown); break;
        default: scene.Live(); (void)scene.host.Pixels(*scene.shown); break;
      }
      CheckRanges(*scene.shown);
      CheckSharing(scene);
      if (scene.shown->MouseTraceCount() > 5000) Broken("the mouse trace holds more than 5000 points");
    }
    scene.Live();
    (void)scene.host.Pixels(*scene.shown);
  } catch (const std::exception& e) {
    Broken("an exception left the chart", e.what());
  }
  return 0;
}
