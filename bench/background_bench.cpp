// The chart-area background from a picture file, drawn straight onto a
// bitmap of the area's size (no chart, no data):
//  - BM_BackgroundTile: a 1 x 1 picture tiled over a side x side area (the
//    picture is read once, before timing; each iteration is one drawing);
//  - BM_BackgroundLoadLarge: a one-bit picture of side x side pixels read
//    and stretched over an 800 x 600 area, the file read on every iteration
//    (its modification time is moved on); over 2^24 pixels it is refused
//    from its header and the area shows the chart colour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "chart/render/background.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace {

namespace fs = std::filesystem;

// A one-bit BMP (alternating columns) or a 24-bit 1 x 1 one.
std::string WritePicture(const std::string& name, int32_t side, int bits) {
  const fs::path path =
      fs::temp_directory_path() / ("zelk_bench_" + std::to_string(::getpid()) + name);
  const uint32_t row = (static_cast<uint32_t>(side) * bits + 31) / 32 * 4;
  const uint32_t palette = bits == 1 ? 8 : 0, offset = 54 + palette;
  std::vector<uint8_t> f(offset + static_cast<size_t>(row) * static_cast<size_t>(side), 0x55);
  const auto put = [&](size_t at, uint32_t v, int n) {
    for (int k = 0; k < n; ++k) f[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
  };
  f[0] = 'B';
  f[1] = 'M';
  put(2, static_cast<uint32_t>(f.size()), 4);
  put(6, 0, 4);
  put(10, offset, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(side), 4);
  put(22, static_cast<uint32_t>(side), 4);
  put(26, 1, 2);
  put(28, static_cast<uint32_t>(bits), 2);
  put(30, 0, 4);
  put(34, 0, 4);
  put(46, bits == 1 ? 2 : 0, 4);
  put(50, 0, 4);
  if (bits == 1) {
    const uint8_t colours[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    std::copy(std::begin(colours), std::end(colours), f.begin() + 54);
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
  return path.string();
}

void BM_BackgroundTile(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const std::string path = WritePicture("tile.bmp", 1, 24);
  zelk::TBackgroundPainter painter;
  zelk::TBackgroundInput in;
  in.Name = path;
  in.FillMode = zelk::bfTile;
  zelk::TBitmap area(side, side);
  painter.Draw(area.Canvas(), 0, 0, side, side, in);
  for (auto _ : state) {
    painter.Draw(area.Canvas(), 0, 0, side, side, in);
    benchmark::DoNotOptimize(area.ScanLine(side - 1)[side - 1]);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_BackgroundTile)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_BackgroundLoadLarge(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const std::string path = WritePicture("large.bmp", side, 1);
  zelk::TBackgroundPainter painter;
  zelk::TBackgroundInput in;
  in.Name = path;
  zelk::TBitmap area(800, 600);
  auto stamp = fs::last_write_time(path);
  for (auto _ : state) {
    stamp += std::chrono::seconds(1);  // a changed file: read again
    fs::last_write_time(path, stamp);
    benchmark::DoNotOptimize(painter.Draw(area.Canvas(), 0, 0, 800, 600, in));
  }
  state.counters["loads"] = painter.Loads();
  std::remove(path.c_str());
}
BENCHMARK(BM_BackgroundLoadLarge)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

}  // namespace
