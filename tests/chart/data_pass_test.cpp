// The data pass on a chart: events, order, filters, frame, and the fast
// paths against the plain ones on whole random item lists.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Pixels;

// 400 x 300 with margins 50, 10, 16, 32: a 340 x 252 chart area, x and y
// 0..10 on every layer.
struct Chart {
  TIxgraph c;
  Chart() {
    c.SetBounds(0, 0, 400, 300);
    c.SetMarginLeft(50);
    c.SetMarginRight(10);
    c.SetMarginTop(16);
    c.SetMarginBottom(32);
    for (int l = 1; l <= 16; ++l) c.SetLayerRange(l, 0, 0, 10, 10, false, false);
  }
  std::unique_ptr<TBitmap> Render(int32_t x0 = 0, int32_t y0 = 0, bool fast = true, int w = 341, int h = 253) {
    auto b = testing::WhiteBitmap(w, h);
    b->Canvas().SetFastPaths(fast);
    c.RenderDataToBitmap(*b, x0, y0, false, 0);
    return b;
  }
};

TEST(DataPass, EventsGetTheChartAreaOffsetAndFireInOrder) {
  Chart ch;
  std::vector<std::string> log;
  ch.c.OnBeforeRenderData = [&](TObject*, TCanvas*, int32_t top, int32_t left) {
    log.push_back("before " + std::to_string(top) + " " + std::to_string(left));
  };
  ch.c.OnBeforeRenderChartItem = [&](TObject*, TixChartItem& it, int32_t i, bool annot) {
    log.push_back(std::string(annot ? "annot " : "data ") + std::to_string(i) + " layer " + std::to_string(it.Layer));
  };
  ch.c.OnDataRendered = [&](TObject*, TCanvas*, int32_t top, int32_t left) {
    log.push_back("after " + std::to_string(top) + " " + std::to_string(left));
  };
  ch.c.SetActiveLayer(2);
  ch.c.AddMark(1, 1, 6);
  ch.c.SetActiveLayer(1);
  ch.c.AddMark(2, 2, 6);
  ch.c.SetAnnotationMode(true);
  ch.c.AddText(5, 5, "over", 10);
  ch.c.AddRect(4, 4, 6, 6);
  ch.c.SetAnnotationMode(false);
  ch.Render();
  const std::vector<std::string> want = {"before 16 50", "data 0 layer 2", "data 1 layer 1", "annot 1 layer 1",
                                         "annot 0 layer 1", "after 16 50"};
  EXPECT_EQ(log, want);  // annotation texts after the other annotations
  log.clear();
  ch.Render(100, 50, true, 500, 400);
  EXPECT_EQ(log.front(), "before -34 -50");
  EXPECT_EQ(log.back(), "after -34 -50");

  // Hidden classes and layers draw nothing and fire nothing; DataOnTop puts
  // the data after the annotations.
  log.clear();
  ch.c.SetLayerVisible(2, false);
  ch.c.SetShowAnnotClass(0, false);
  ch.c.SetDataOnTop(true);
  auto b = ch.Render();
  EXPECT_EQ(log, (std::vector<std::string>{"before 16 50", "data 1 layer 1", "after 16 50"}));
  EXPECT_EQ(b->Canvas().Pixels(34, 252 - 25), clWhite);  // the mark on layer 2 at (1, 1)
}

TEST(DataPass, FrameIsTheBitmapsOutermostRing) {
  Chart ch;
  ch.c.SetGridStyle(gsLines);
  ch.c.SetGridDx(2.5);
  ch.c.SetGridDy(2.5);
  auto b = testing::WhiteBitmap(341, 253);
  ch.c.RenderDataToBitmap(*b, 0, 0, false, 1);  // NoGrid: frame only
  for (int x = 0; x <= 340; ++x) {
    ASSERT_EQ(b->Canvas().Pixels(x, 0), clBlack) << x;
    ASSERT_EQ(b->Canvas().Pixels(x, 252), clBlack) << x;
  }
  for (int y = 0; y <= 252; ++y) {
    ASSERT_EQ(b->Canvas().Pixels(0, y), clBlack) << y;
    ASSERT_EQ(b->Canvas().Pixels(340, y), clBlack) << y;
  }
  EXPECT_EQ(testing::Inked(*b).size(), size_t{2 * 341 + 2 * 251});
  // With the grid: lines at x 2.5, 5, 7.5 (columns 85, 170, 255).
  auto g = ch.Render();
  EXPECT_EQ(g->Canvas().Pixels(85, 100), clBlack);
  EXPECT_EQ(g->Canvas().Pixels(170, 100), clBlack);
  EXPECT_EQ(g->Canvas().Pixels(84, 100), clWhite);
}

TEST(DataPass, HandlersThatChangeTheListsOrRenderAgainDoNotNest) {
  Chart ch;
  for (int i = 0; i < 50; ++i) ch.c.AddMark(i * 0.2, 5, 6);
  int calls = 0;
  ch.c.OnBeforeRenderChartItem = [&](TObject*, TixChartItem&, int32_t i, bool) {
    ++calls;
    if (i == 3) {
      for (int k = 0; k < 3000; ++k) ch.c.AddMark(1, 1, 6);  // grows (and moves) the list
      auto inner = testing::WhiteBitmap(341, 253);
      ch.c.RenderDataToBitmap(*inner, 0, 0, false, 0);      // a nested pass draws nothing
      EXPECT_TRUE(testing::Inked(*inner).empty());
    }
    if (i == 10) ch.c.ClearItems();
  };
  ch.Render();
  EXPECT_EQ(calls, 11);  // stops at the cleared list's end
}

// Random lists as a chart draws them: marks of several glyphs, colours and
// layers, dense and random line chains with far and NaN points, and other
// kinds between.
std::vector<TixChartItem> RandomItems(std::mt19937& rng, int n) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<TixChartItem> items;
  const TColor colours[] = {clRed, clBlue, clBlack, clGreen};
  const uint8_t glyphs[] = {0, 1, 3, 6, 6, 6, 18, 9, 17};
  double x = 0;
  for (int k = 0; k < n; ++k) {
    TixChartItem it{};
    it.Layer = 1 + static_cast<int32_t>(rng() % 3);
    it.LineWidth = rng() % 20 == 0 ? 2 : 1;
    it.Color = colours[rng() % 4];
    it.FillColor = clYellow;
    const uint32_t r = rng() % 100;
    if (r < 50) {
      it.Kind = ckMark;
      it.MarkNum = glyphs[rng() % std::size(glyphs)];
      it.PosX = (rng() % 1200) / 100.0 - 1;
      it.PosY = (rng() % 1200) / 100.0 - 1;
      if (rng() % 4) it.Color = colours[0];  // long runs of one colour
    } else if (r < 90) {
      it.Kind = rng() % 30 == 0 ? ckMoveTo : ckLineTo;
      x += 0.001 * (rng() % 20);
      it.PosX = x;
      it.PosY = 5 + std::sin(x * 50) * 4;
      if (rng() % 200 == 0) it.PosY = 1e12;
      if (rng() % 300 == 0) it.PosX = nan;
      if (rng() % 10) it.Color = colours[1];
      if (x > 10) x = 0;
    } else {
      const uint8_t kinds[] = {ckRect, ckLine, ckText, ckEllipse, ckArrow, ckLineRel};
      it.Kind = kinds[rng() % std::size(kinds)];
      it.PosX = (rng() % 1000) / 100.0;
      it.PosY = (rng() % 1000) / 100.0;
      it.Pos2X = it.PosX + 1;
      it.Pos2Y = it.PosY + 0.5;
      if (it.Kind == ckText) {
        it.LineWidth = 0;
        it.ShortText.Assign("t");
        it.ParamA = 8;
      }
      if (it.Kind == ckArrow) it.ParamA = 6;
      if (it.Kind == ckLineRel) {
        it.PosX = 3;
        it.PosY = -2;
      }
    }
    items.push_back(it);
  }
  return items;
}

// Segments of each kind in the chart's cached runs of the data list.
std::array<int, 4> RunCounts(const TIxgraph& c) {
  std::array<int, 4> n{};
  for (const auto& s : TChartInternals::Of(c).ItemRuns[0].Segments()) ++n[static_cast<size_t>(s.Type)];
  return n;
}

// Layer 16, the last, wherever layers are counted: its marks take the fast
// runs and look as drawn plainly, and hiding it (after a picture was cached)
// hides them.
TEST(DataPass, TheLastLayerDrawsAndHidesLikeTheOthers) {
  Chart empty, ch;
  ch.c.SetActiveLayer(16);
  for (int i = 0; i < 200; ++i) ch.c.AddMark((i % 20) * 0.5, (i / 20) * 1.0, 6);
  const auto fast = Pixels(*ch.Render(0, 0, true));
  EXPECT_EQ(fast, Pixels(*ch.Render(0, 0, false)));
  EXPECT_NE(fast, Pixels(*empty.Render(0, 0, true)));
  ch.c.SetLayerVisible(16, false);
  EXPECT_EQ(Pixels(*ch.Render(0, 0, true)), Pixels(*empty.Render(0, 0, true)));
  EXPECT_EQ(Pixels(*ch.Render(0, 0, false)), Pixels(*empty.Render(0, 0, false)));
}

TEST(DataPass, FastPathsDrawExactlyThePlainPicture) {
  // Line chains are reduced by the cache itself (counted as Chain runs
  // below), not by the canvas.
  uint64_t stamps = 0;
  std::array<int, 4> runs{};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    std::mt19937 rng(seed);
    const std::vector<TixChartItem> items = RandomItems(rng, 3000 + static_cast<int>(rng() % 3000));
    const auto picture = [&](size_t n, bool fast, TCanvas::TFastPathCounts* counts) {
      Chart ch;
      for (size_t k = 0; k < n; ++k) ch.c.AddItem(items[k]);
      auto b = ch.Render(0, 0, fast);
      if (counts != nullptr) {
        *counts = b->Canvas().FastPathCounts();
        const auto n = RunCounts(ch.c);
        for (size_t k = 0; k < n.size(); ++k) runs[k] += n[k];
      }
      return Pixels(*b);
    };
    TCanvas::TFastPathCounts counts;
    if (picture(items.size(), true, &counts) != picture(items.size(), false, nullptr)) {
      size_t lo = 1, hi = items.size();  // shortest failing prefix, by bisection
      while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (picture(mid, true, nullptr) != picture(mid, false, nullptr)) hi = mid;
        else lo = mid + 1;
      }
      ADD_FAILURE() << "seed " << seed << ": shortest failing prefix " << lo << " of " << items.size()
                    << " (last kind " << int(items[lo - 1].Kind) << ")";
    }
    stamps += counts.stamps;
  }
  EXPECT_GT(stamps, 0u) << "marks were never stamped in runs";
  using T = TItemRunCache::TSegmentType;
  EXPECT_GT(runs[static_cast<size_t>(T::PatternMarks)], 0) << "no run of pattern marks came from the cache";
  EXPECT_GT(runs[static_cast<size_t>(T::Marks)], 0) << "no run of other marks came from the cache";
  EXPECT_GT(runs[static_cast<size_t>(T::Chain)], 0) << "no line chain came from the cache";
}

// A dense chain (many points per pixel column) and long single-colour and
// four-colour runs of marks, as data sets are: the cached runs reduce the
// chain and resolve the marks per pixel, and still draw the plain picture.
TEST(DataPass, DenseCachedRunsDrawExactlyThePlainPicture) {
  for (uint32_t seed = 11; seed <= 13; ++seed) {
    std::mt19937 rng(seed);
    Chart ch;
    const TColor colours[] = {clRed, clBlue, clGreen, clBlack};
    ch.c.AddMoveTo(0, 5);
    for (int i = 1; i < 20000; ++i) {
      const double v = 5 + 4 * std::sin(i * 0.003) + (rng() % 100) / 100.0;
      ch.c.AddLineTo(i * 0.0005, rng() % 500 == 0 ? std::numeric_limits<double>::quiet_NaN() : v);
    }
    for (int i = 0; i < 20000; ++i) {
      if (i >= 10000) ch.c.SetDataColor(colours[rng() % 4]);
      ch.c.AddMark((rng() % 10500) / 1000.0 - 0.2, 5 + 3 * std::cos(i * 0.01) + (rng() % 100) / 50.0,
                   i % 3000 == 0 && i >= 10000 ? 3 : 6);
    }
    const auto fast = Pixels(*ch.Render(0, 0, true));
    EXPECT_EQ(fast, Pixels(*ch.Render(0, 0, false))) << "seed " << seed;
    EXPECT_GT(RunCounts(ch.c)[static_cast<size_t>(TItemRunCache::TSegmentType::Chain)], 0);
  }
}

// The cache is kept while nothing changes and follows every change of the
// items, ranges, size, visibility and shared data: after each, a repaint
// draws what the plain path draws.
TEST(DataPass, CachedRunsFollowEveryChange) {
  std::mt19937 rng(7);
  const std::vector<TixChartItem> items = RandomItems(rng, 4000);
  struct Case {
    const char* name;
    std::function<void(Chart&)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Chart&) {}},
      {"items added", [&](Chart& ch) { for (size_t k = 0; k < 500; ++k) ch.c.AddItem(items[k]); }},
      {"mark added", [](Chart& ch) { ch.c.AddMark(5, 5, 6); }},
      {"range", [](Chart& ch) { ch.c.SetLayerRange(1, -1, 2, 7, 9, false, false); }},
      {"other layer range", [](Chart& ch) { ch.c.SetLayerRange(3, 1, 1, 12, 8, false, false); }},
      {"resized", [](Chart& ch) { ch.c.SetBounds(0, 0, 300, 260); }},
      {"margin", [](Chart& ch) { ch.c.SetMarginLeft(70); }},
      {"cleared", [](Chart& ch) { ch.c.ClearItems(); ch.c.AddMark(2, 2, 6); }},
      {"class hidden", [](Chart& ch) { ch.c.SetShowDataClass(0, false); }},
      {"layer hidden", [](Chart& ch) { ch.c.SetLayerVisible(2, false); }},
  };
  for (const Case& k : cases) {
    Chart ch;
    for (const TixChartItem& it : items) ch.c.AddItem(it);
    (void)ch.Render();
    const uint64_t structures = TChartInternals::Of(ch.c).ItemRuns[0].StructureBuilds();
    const uint64_t positions = TChartInternals::Of(ch.c).ItemRuns[0].PositionBuilds();
    k.change(ch);
    const auto again = Pixels(*ch.Render());
    EXPECT_EQ(again, Pixels(*ch.Render(0, 0, false))) << k.name;
    const bool same = std::string(k.name) == "nothing";
    EXPECT_EQ(TChartInternals::Of(ch.c).ItemRuns[0].PositionBuilds() == positions, same) << k.name;
    if (same) {
      EXPECT_EQ(TChartInternals::Of(ch.c).ItemRuns[0].StructureBuilds(), structures);
    }
  }
  // Another place on the canvas moves the cached positions with it.
  Chart ch;
  for (const TixChartItem& it : items) ch.c.AddItem(it);
  (void)ch.Render();
  EXPECT_EQ(Pixels(*ch.Render(9, -4, true, 360, 250)), Pixels(*ch.Render(9, -4, false, 360, 250)));
}

// Items appended after a paint join the runs as they come: the next paint
// finds no runs to rebuild, only positions, and draws what a chart given all
// the items at once draws. A list shared with another chart is appended to
// by one of them: the other's runs notice and rebuild.
TEST(DataPass, RunsGrowAsItemsAreAppended) {
  std::mt19937 rng(23);
  const std::vector<TixChartItem> items = RandomItems(rng, 6000);
  Chart ch, sharer, whole;
  sharer.c.SetUseDataOf(&ch.c);
  for (size_t k = 0; k < 3000; ++k) ch.c.AddItem(items[k]);
  (void)ch.Render();
  (void)sharer.Render();
  const uint64_t structures = TChartInternals::Of(ch.c).ItemRuns[0].StructureBuilds();
  const uint64_t sharerStructures = TChartInternals::Of(sharer.c).ItemRuns[0].StructureBuilds();
  for (size_t k = 3000; k < items.size(); ++k) {
    ch.c.AddItem(items[k]);
    if (k % 1000 == 0) ch.c.AddMark(5, 5, 6);
  }
  for (size_t k = 0; k < items.size(); ++k) {
    whole.c.AddItem(items[k]);
    if (k >= 3000 && k % 1000 == 0) whole.c.AddMark(5, 5, 6);
  }
  const auto picture = Pixels(*ch.Render());
  EXPECT_EQ(TChartInternals::Of(ch.c).ItemRuns[0].StructureBuilds(), structures);
  EXPECT_EQ(picture, Pixels(*whole.Render()));
  EXPECT_EQ(picture, Pixels(*ch.Render(0, 0, false)));
  EXPECT_EQ(Pixels(*sharer.Render()), picture);
  EXPECT_GT(TChartInternals::Of(sharer.c).ItemRuns[0].StructureBuilds(), sharerStructures);
  // A list filled before its first paint grew its runs from the first item.
  EXPECT_EQ(TChartInternals::Of(whole.c).ItemRuns[0].StructureBuilds(), 0u);
  // After ClearItems they start over with the next item.
  whole.c.ClearItems();
  for (size_t k = 0; k < 2000; ++k) whole.c.AddItem(items[k]);
  EXPECT_EQ(Pixels(*whole.Render()), Pixels(*whole.Render(0, 0, false)));
  EXPECT_EQ(TChartInternals::Of(whole.c).ItemRuns[0].StructureBuilds(), 0u);
}

// Runs of one glyph and colour are resolved to their distinct centres. The
// uniformity is judged on the items that draw: hidden ones of another look
// (another layer's colour, a hidden class, NaN) keep a run uniform, marks of
// another look outside the range do not; either way the picture is the
// plain one, also for marks whose centres lie off the canvas.
TEST(DataPass, UniformMarkRunsDrawThePlainPicture) {
  struct Case {
    const char* name;
    std::function<void(TIxgraph&, int)> between;  // adds an item after mark i
    bool uniform;
  };
  const std::vector<Case> cases = {
      {"plain", [](TIxgraph&, int) {}, true},
      {"hidden class of another colour",
       [](TIxgraph& c, int i) {
         if (i % 50 != 7) return;
         TixChartItem it = c.DataItems()[c.DataItems().Count() - 1];
         it.ItemClass = 1;
         it.Color = clBlue;
         it.MarkNum = 9;
         c.AddItem(it);
       },
       true},
      {"NaN of another glyph", [](TIxgraph& c, int i) { if (i % 40 == 3) c.AddMark(std::nan(""), 5, 3); }, true},
      {"outside the range in another colour",
       [](TIxgraph& c, int i) {
         if (i % 30 != 5) return;
         c.SetDataColor(clBlue);
         c.AddMark(11, 5, 6);
         c.SetDataColor(clRed);
       },
       false},
  };
  for (const Case& k : cases) {
    Chart ch;
    ch.c.SetShowDataClass(1, false);
    ch.c.SetDataColor(clRed);
    std::mt19937 rng(5);
    for (int i = 0; i < 3000; ++i) {
      // Some centres off the canvas whose glyphs still reach it.
      ch.c.AddMark((rng() % 10200) / 1000.0 - 0.1, (rng() % 10200) / 1000.0 - 0.1, 6);
      k.between(ch.c, i);
    }
    const auto fast = Pixels(*ch.Render(-2, -3, true, 343, 254));
    EXPECT_EQ(fast, Pixels(*ch.Render(-2, -3, false, 343, 254))) << k.name;
    // Found either straight away or after the range test: the marks that
    // draw share one look.
    bool uniform = false, centres = false;
    for (const auto& s : TChartInternals::Of(ch.c).ItemRuns[0].Segments()) {
      uniform = uniform || s.Uniform;
      centres = centres || s.Centres;
    }
    EXPECT_EQ(uniform, k.uniform) << k.name;
    EXPECT_TRUE(centres) << k.name;
  }
}

TEST(DataPass, CachedRunsOfSharedDataFollowTheMastersChanges) {
  Chart master, sharer;
  for (int i = 0; i < 300; ++i) master.c.AddMark(i * 0.03, 5 + std::sin(i * 0.1), 6);
  sharer.c.SetUseDataOf(&master.c);
  (void)sharer.Render();
  for (int i = 0; i < 300; ++i) master.c.AddMark(i * 0.03, 2 + std::cos(i * 0.1), 5);
  const auto shown = Pixels(*sharer.Render());
  EXPECT_EQ(shown, Pixels(*sharer.Render(0, 0, false)));
  EXPECT_EQ(shown, Pixels(*master.Render(0, 0, false)));
}

}  // namespace
}  // namespace zelk
