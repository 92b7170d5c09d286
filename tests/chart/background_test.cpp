// The chart-area background: pictures from 24-bit BMP files the test
// writes, failed loads, and the coloured areas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "chart/render/background.h"
#include "chart/ixgraph.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

// A w x h 24-bit BMP whose pixel (x, y) is colour(x, y); `cut` bytes are
// left off the end (a truncated file).
std::string WriteBmp(const std::string& name, int w, int h, const std::function<TColor(int, int)>& colour,
                     size_t cut = 0) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zelk_bg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + static_cast<size_t>(stride) * h, 0);
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TColor c = colour(x, y);
      uint8_t* p = &b[54 + static_cast<size_t>(h - 1 - y) * stride + static_cast<size_t>(x) * 3];
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
    }
  b.resize(b.size() - cut);
  const std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return path;
}

TEST(Background, PicturesAreStretchedPlacedOrTiled) {
  const std::string tile = WriteBmp("tile.bmp", 30, 20, [](int x, int y) { return x == 0 && y == 0 ? clRed : clBlue; });
  TBackgroundPainter painter;
  TBackgroundInput in;
  in.Name = tile;
  in.ChartColor = clWhite;
  in.FillMode = bfTile;
  auto b = testing::WhiteBitmap(100, 50);
  ASSERT_TRUE(painter.Draw(b->Canvas(), 0, 0, 100, 50, in));
  // 4 columns of 3 tiles: a red corner at every tile origin.
  int reds = 0;
  for (auto [x, y] : testing::Inked(*b)) reds += b->Canvas().Pixels(x, y) == clRed ? 1 : 0;
  EXPECT_EQ(reds, 4 * 3);
  EXPECT_EQ(b->Canvas().Pixels(90, 40), clRed);

  in.FillMode = bfSimple;
  auto s = testing::WhiteBitmap(100, 50);
  s->Canvas().Brush().SetColor(clYellow);
  s->Canvas().FillRect(Rect(0, 0, 100, 50));
  in.ChartColor = clLime;
  ASSERT_TRUE(painter.Draw(s->Canvas(), 0, 0, 100, 50, in));
  EXPECT_EQ(s->Canvas().Pixels(0, 0), clRed);
  EXPECT_EQ(s->Canvas().Pixels(29, 19), clBlue);
  EXPECT_EQ(s->Canvas().Pixels(50, 30), clLime);  // chart colour around the picture
  EXPECT_EQ(s->Canvas().Pixels(99, 49), clBlack);  // with its frame

  in.FillMode = bfStretch;
  ASSERT_TRUE(painter.Draw(s->Canvas(), 0, 0, 100, 50, in));
  EXPECT_EQ(s->Canvas().Pixels(99, 49), clBlue);  // no frame line
  // The picture is read once while its file stays the same.
  EXPECT_EQ(painter.Loads(), 1);
}

TEST(Background, MissingAndBrokenPicturesLeaveTheChartColourAndClearTheName) {
  const std::string truncated =
      WriteBmp("cut.bmp", 30, 20, [](int, int) { return clBlue; }, 200);
  const std::string empty = WriteBmp("empty.bmp", 0, 0, [](int, int) { return clBlue; });
  for (const std::string& name : {std::string("/nonexistent/pic.bmp"), truncated, empty}) {
    TIxgraph chart;
    chart.SetBounds(0, 0, 200, 150);
    chart.SetChartColor(clLime);
    chart.BackGroundImg().SetIncludePath(true);
    chart.BackGroundImg().SetName(name);
    int notifications = 0;
    chart.BackGroundImg().OnChange = [&](TObject*) { ++notifications; };
    auto b = testing::WhiteBitmap(50, 40);
    chart.DrawBackground(b->Canvas(), Rect(0, 0, 50, 40));
    EXPECT_EQ(b->Canvas().Pixels(20, 20), clLime) << name;
    EXPECT_EQ(chart.BackGroundImg().Name(), "") << name;
    EXPECT_LE(notifications, 1) << name;
  }
}

// A one-bit w x h BMP of alternating columns: a small file for many pixels.
std::string WriteBmp1(const std::string& name, int w, int h) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zelk_bg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const size_t stride = (static_cast<size_t>(w) + 31) / 32 * 4, offset = 62;
  std::vector<uint8_t> b(offset + stride * static_cast<size_t>(h), 0x55);
  std::fill(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(offset), 0);
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(6, 0);
  put32(10, offset);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 1;
  put32(30, 0);
  put32(46, 2);
  const uint8_t palette[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  std::copy(std::begin(palette), std::end(palette), b.begin() + 54);
  const std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return path;
}

// A chart area has at most kMaxChartBitmapPixels; a picture with more could
// only be shown shrunk and would cost its full size to read (a 32 MB file of
// 2^28 pixels took a gigabyte per copy). It is dropped like one that cannot
// be read, from its header; a picture within the limit shows.
TEST(Background, PicturesLargerThanAnyChartAreaAreDropped) {
  const std::string big = WriteBmp1("big.bmp", 4097, 4097);  // just over 2^24 pixels
  const std::string small = WriteBmp1("small.bmp", 64, 64);
  for (const auto& [name, shown] : {std::pair{big, false}, std::pair{small, true}}) {
    TIxgraph chart;
    chart.SetBounds(0, 0, 200, 150);
    chart.SetChartColor(clLime);
    chart.BackGroundImg().SetIncludePath(true);
    chart.BackGroundImg().SetName(name);
    auto b = testing::WhiteBitmap(50, 40);
    chart.DrawBackground(b->Canvas(), Rect(0, 0, 50, 40));
    EXPECT_EQ(b->Canvas().Pixels(20, 20) != clLime, shown) << name;
    EXPECT_EQ(chart.BackGroundImg().Name().empty(), !shown) << name;
  }
  std::filesystem::remove(big);
  std::filesystem::remove(small);
}

TEST(Background, AreasColourTheirPartOfTheChartArea) {
  // Corners (-1, 1) and (1, -1) of a -2..2 range on a 101 x 101 area: the
  // middle half, pixels 25..74 (right and bottom exclusive at 75).
  struct Case {
    TBGAreaMode mode;
    std::vector<std::pair<TPoint, bool>> probes;  // point, coloured
  };
  const Case cases[] = {
      {bamRect, {{{50, 50}, true}, {{10, 10}, false}, {{25, 25}, true}, {{75, 75}, false}}},
      {bamRectInv, {{{50, 50}, false}, {{10, 10}, true}, {{90, 50}, true}, {{50, 90}, true}}},
      {bamLeft, {{{10, 50}, true}, {{30, 50}, false}}},
      {bamRight, {{{90, 50}, true}, {{70, 50}, false}}},
      {bamVStripe, {{{50, 5}, true}, {{10, 5}, false}}},
      {bamHStripeInv, {{{50, 5}, true}, {{50, 50}, false}}},
  };
  for (const Case& c : cases) {
    TBackgroundPainter painter;
    TBackgroundInput in;
    in.AreaMode = c.mode;
    in.AreaColor = clAqua;
    in.Corner1 = {25, 25};
    in.Corner2 = {75, 75};
    auto b = testing::WhiteBitmap(101, 101);
    ASSERT_TRUE(painter.Draw(b->Canvas(), 0, 0, 101, 101, in));
    for (const auto& [p, coloured] : c.probes)
      EXPECT_EQ(b->Canvas().Pixels(p.X, p.Y) == clAqua, coloured) << int(c.mode) << " at " << p.X << "," << p.Y;
  }
}

}  // namespace
}  // namespace zelk
