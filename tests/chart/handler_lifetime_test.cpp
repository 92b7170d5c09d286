// Handlers that clear or replace the very event they run from (a one-shot
// handler, SetDefaults, Assign of a settings object): the closure that runs
// must live until the handler returns, at every place an event fires.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/crosshair.h"
#include "chart/ixgraph.h"
#include "platform/raster/bitmap.h"
#include "scale/scale.h"

namespace zelk {
namespace {

// What the running handler's closure owns: it expires with the closure.
// Globals, so that the handler reads them, not its (possibly freed) captures.
std::weak_ptr<int> gOwned;
int gCalls = 0;
bool gAliveAfterClear = false;

// A handler that first runs `clear` (which drops the event it is running
// from) and then looks whether its own closure still lives.
template <class Clear>
auto SelfClearing(Clear clear) {
  auto owned = std::make_shared<int>(0);
  gOwned = owned;
  gCalls = 0;
  gAliveAfterClear = false;
  return [owned, clear](auto&&...) {
    ++gCalls;
    clear();
    gAliveAfterClear = !gOwned.expired();
  };
}

struct TScene {
  TIxgraph chart;
  TScale scale;
  TCrossHair hair;
  TScene() {
    chart.SetBounds(0, 0, 200, 150);
    chart.AddMark(20, 50, 6);
    chart.AddText(30, 40, "t", 10);
    scale.SetBounds(0, 0, 160, 40);
  }
  void PaintChart() {
    chart.SetPaintSuppressed(false);
    (void)chart.PaintToBitmap();
  }
};

TEST(HandlerLifetime, AHandlerThatDropsItsOwnEventRunsToItsEnd) {
  struct Case {
    const char* name;
    std::function<void(TScene&)> installAndFire;
  };
  const std::vector<Case> cases = {
      {"chart OnDataRendered, cleared",
       [](TScene& s) {
         s.chart.OnDataRendered = SelfClearing([&s] { s.chart.OnDataRendered = nullptr; });
         s.PaintChart();
       }},
      {"chart OnBeforeRenderData, replaced",
       [](TScene& s) {
         s.chart.OnBeforeRenderData =
             SelfClearing([&s] { s.chart.OnBeforeRenderData = [](auto&&...) {}; });
         s.PaintChart();
       }},
      {"chart OnBeforeRenderChartItem, cleared",
       [](TScene& s) {
         s.chart.OnBeforeRenderChartItem =
             SelfClearing([&s] { s.chart.OnBeforeRenderChartItem = nullptr; });
         s.PaintChart();
       }},
      {"chart OnBeforeRenderText, cleared",
       [](TScene& s) {
         s.chart.OnBeforeRenderText = SelfClearing([&s] { s.chart.OnBeforeRenderText = nullptr; });
         s.PaintChart();
       }},
      {"chart OnScalesRendered, cleared",
       [](TScene& s) {
         s.chart.OnScalesRendered = SelfClearing([&s] { s.chart.OnScalesRendered = nullptr; });
         s.PaintChart();
       }},
      {"chart OnBeforeTickLabel, cleared",
       [](TScene& s) {
         s.chart.OnBeforeTickLabel = SelfClearing([&s] { s.chart.OnBeforeTickLabel = nullptr; });
         s.PaintChart();
       }},
      {"chart OnScaleTickDrawn, cleared",
       [](TScene& s) {
         s.chart.OnScaleTickDrawn = SelfClearing([&s] { s.chart.OnScaleTickDrawn = nullptr; });
         s.PaintChart();
       }},
      {"chart OnResize, cleared",
       [](TScene& s) {
         s.chart.OnResize = SelfClearing([&s] { s.chart.OnResize = nullptr; });
         s.chart.SetBounds(0, 0, 210, 150);
       }},
      {"scale OnBeforeTickLabel, SetDefaults",
       [](TScene& s) {
         s.scale.OnBeforeTickLabel = SelfClearing([&s] { s.scale.SetDefaults(); });
         TBitmap paper(200, 120);
         s.scale.DrawHorizScale(paper.Canvas(), 60);
       }},
      {"scale OnScaleTickDrawn, SetDefaults",
       [](TScene& s) {
         s.scale.OnScaleTickDrawn = SelfClearing([&s] { s.scale.SetDefaults(); });
         TBitmap paper(200, 120);
         s.scale.DrawHorizScale(paper.Canvas(), 60);
       }},
      {"crosshair OnChange, Assign",
       [](TScene& s) {
         s.hair.OnChange = SelfClearing([&s] { s.hair.Assign(TCrossHair()); });
         s.hair.SetPosX(3);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TScene scene;
    k.installAndFire(scene);
    EXPECT_EQ(gCalls, 1);
    EXPECT_TRUE(gAliveAfterClear) << "the handler's closure was destroyed while it ran";
  }
}

// The replacement takes effect from the next firing on.
TEST(HandlerLifetime, AReplacedHandlerRunsFromTheNextEventOn) {
  TIxgraph chart;
  chart.SetBounds(0, 0, 200, 150);
  chart.SetPaintSuppressed(false);
  std::vector<std::string> log;
  chart.OnDataRendered = [&](TObject*, TCanvas*, int32_t, int32_t) {
    log.push_back("first");
    chart.OnDataRendered = [&log](TObject*, TCanvas*, int32_t, int32_t) {
      log.push_back("second");
    };
  };
  chart.ShowItems();
  chart.ShowItems();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace zelk
