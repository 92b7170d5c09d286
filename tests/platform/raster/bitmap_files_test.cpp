/*
 * Builds small bitmap files byte by byte, loads them and compares pixels, then tests PNG saving,
 * resizing and the drawing calls that copy one bitmap to another. BmpHeader and the Put helpers
 * produce the bytes, and TempDir turns them into files that vanish with the test. The damaged
 * files are mostly valid ones with a single field patched at a fixed offset, so header layout and
 * offsets must stay in step. Failed loads start from a bitmap with known content, to show that it
 * is kept.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/exception.h"
#include "tests/platform/raster/canvas_test_util.h"

#include "tests/platform/raster/png_test_util.h"

namespace zelk {
namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as the bitmap format stores numbers. Put32 builds on it: 0x01020304 becomes 04
// 03 02 01.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// File header and a 40-byte info header.
Bytes BmpHeader(int32_t w, int32_t h, uint16_t depth, uint32_t paletteEntries, uint32_t pixelBytes) {
  Bytes b = {'B', 'M'};
  // Where the pixels start: after the 14-byte file header, the 40-byte info header and 4 bytes per
  // palette entry. Three entries give 66.
  const uint32_t offset = 14 + 40 + paletteEntries * 4;
  Put32(b, offset + pixelBytes);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  // The cast keeps the bits of a negative height, so -2 is stored as FE FF FF FF and reads back as
  // -2.
  Put32(b, static_cast<uint32_t>(h));
  // The number of colour planes, which the format fixes at 1.
  Put16(b, 1);
  Put16(b, depth);
  Put32(b, 0);  // uncompressed
  Put32(b, pixelBytes);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, paletteEntries);
  Put32(b, 0);
  return b;
}

// A folder of its own for one test, removed with everything in it when the object goes. The
// process id keeps test programs running at the same time apart. Within one process the name
// repeats, so two of these must not be alive together.
class TempDir {
 public:
  TempDir() : path_(std::filesystem::temp_directory_path() / ("zelk_bmp_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // Writes the bytes and returns the full path. The stream is a temporary, so the file is closed
  // before anyone loads it.
  std::string File(const std::string& name, const Bytes& bytes) const {
    const std::string p = (path_ / name).string();
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  // Only forms the name and creates nothing, for files that should be absent or that the tested
  // code writes.
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A 3 x 2 picture, bottom-up rows padded to 4 bytes, pixels as B, G, R.
Bytes Bmp24() {
  // Three pixels take 9 bytes, padded to 12, and two rows make the 24 bytes of pixels.
  Bytes b = BmpHeader(3, 2, 24, 0, 24);
  const unsigned char rows[] = {
      0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,            // bottom row: red, green, blue
      255, 255, 255, 0, 0, 0, 0x30, 0x20, 0x10, 0, 0, 0,  // top row: white, black, (10,20,30)
  };
  b.insert(b.end(), std::begin(rows), std::end(rows));
  return b;
}

TEST(BitmapFiles, LoadsA24BitBitmap) {
  TempDir dir;
  TBitmap bmp;
  bmp.LoadFromFile(dir.File("rgb.bmp", Bmp24()));
  ASSERT_EQ(bmp.Width(), 3);
  ASSERT_EQ(bmp.Height(), 2);
  EXPECT_EQ(bmp.PixelFormat(), pf24bit);
  // Listed from the top row down, the reverse of the order in the file.
  const TColor expected[2][3] = {{clWhite, clBlack, RGB(0x10, 0x20, 0x30)}, {clRed, clLime, clBlue}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bmp.Canvas().Pixels(x, y), expected[y][x]) << x << "," << y;
}

TEST(BitmapFiles, LoadsAPalettised8BitTopDownBitmap) {
  TempDir dir;
  // Five one-byte pixels are padded to 8, so two rows take 16 bytes.
  Bytes b = BmpHeader(5, -2, 8, 3, 16);  // negative height: rows top-down
  // Each entry is B, G, R and an unused byte: 0, C0, FF is the orange expected below.
  const unsigned char palette[] = {0, 0, 0, 0, 0, 0xC0, 0xFF, 0, 0x99, 0x66, 0x33, 0};
  b.insert(b.end(), std::begin(palette), std::end(palette));
  const unsigned char rows[] = {0, 1, 2, 1, 0, 0, 0, 0, 2, 2, 2, 2, 1, 0, 0, 0};
  b.insert(b.end(), std::begin(rows), std::end(rows));
  TBitmap bmp;
  bmp.LoadFromFile(dir.File("pal.bmp", b));
  ASSERT_EQ(bmp.Width(), 5);
  ASSERT_EQ(bmp.Height(), 2);
  EXPECT_EQ(bmp.PixelFormat(), pf8bit);
  const TColor orange = RGB(0xFF, 0xC0, 0), slate = RGB(0x33, 0x66, 0x99);
  const TColor expected[2][5] = {{clBlack, orange, slate, orange, clBlack}, {slate, slate, slate, slate, orange}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(bmp.Canvas().Pixels(x, y), expected[y][x]) << x << "," << y;
}

TEST(BitmapFiles, LoadsOneBitAndThirtyTwoBitBitmaps) {
  TempDir dir;
  // Ten pixels need 2 bytes, padded to 4.
  Bytes mono = BmpHeader(10, 1, 1, 2, 4);
  const unsigned char monoRest[] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,  // palette: black, white
                                    0b10100000, 0b11000000, 0, 0};   // one row, padded
  mono.insert(mono.end(), std::begin(monoRest), std::end(monoRest));
  TBitmap a;
  a.LoadFromFile(dir.File("mono.bmp", mono));
  EXPECT_EQ(a.PixelFormat(), pf1bit);
  // The highest bit is the leftmost pixel and a 1 picks white, shown as a dot. 10100000 gives
  // .#.##### and the two top bits of the next byte add the last two dots.
  EXPECT_EQ(testing::Picture(a), std::vector<std::string>{".#.#####.."});

  // At 4 bytes a pixel, rows need no padding.
  Bytes deep = BmpHeader(2, 1, 32, 0, 8);
  const unsigned char deepRest[] = {0x30, 0x20, 0x10, 0, 0, 0, 0xFF, 0};  // B, G, R, unused
  deep.insert(deep.end(), std::begin(deepRest), std::end(deepRest));
  TBitmap b;
  b.LoadFromFile(dir.File("deep.bmp", deep));
  EXPECT_EQ(b.PixelFormat(), pf32bit);
  EXPECT_EQ(b.Canvas().Pixels(0, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(b.Canvas().Pixels(1, 0), clRed);
}

TEST(BitmapFiles, RefusesAnythingButASoundBitmap) {
  TempDir dir;
  Bytes truncated = Bmp24();
  // The header still promises 24 bytes of pixels, but only 19 are there.
  truncated.resize(truncated.size() - 5);
  Bytes headerOnly = Bmp24();
  // Ends 6 bytes into the info header.
  headerOnly.resize(20);
  Bytes badInfo = Bmp24();
  badInfo[14] = 7;  // an info header size that exists nowhere
  Bytes badDepth = Bmp24();
  // Byte 28 is the low byte of the bits per pixel: 14 bytes of file header, then 14 of size,
  // width, height and planes.
  badDepth[28] = 7;
  struct Case {
    const char* name;
    Bytes bytes;
    const char* why;
  };
  // The two oversized entries carry no pixels, yet the message must give their dimensions and not
  // call them truncated, so the size has to be judged from the header first. 40000 x 1 is refused
  // for its side alone.
  const Case cases[] = {
      {"photo.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01}, "not a Windows bitmap"},
      {"empty.bmp", {}, "not a Windows bitmap"},
      {"truncated.bmp", truncated, "truncated"},
      {"header.bmp", headerOnly, "truncated"},
      {"huge.bmp", BmpHeader(100000, 100000, 24, 0, 0), "100000 x 100000"},
      {"wide.bmp", BmpHeader(40000, 1, 24, 0, 0), "40000 x 1"},
      {"zero.bmp", BmpHeader(0, 5, 24, 0, 0), "corrupt"},
      {"info.bmp", badInfo, "corrupt"},
      {"depth.bmp", badDepth, "depth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known picture to start from: each refusal must leave its size and its red pixel as they
    // were.
    TBitmap bmp(2, 2);
    bmp.Canvas().SetPixels(1, 1, clRed);
    const std::string path = dir.File(c.name, c.bytes);
    try {
      bmp.LoadFromFile(path);
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      // The message must name the file as well as the reason.
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
    EXPECT_EQ(bmp.Width(), 2);  // unchanged
    EXPECT_EQ(bmp.Canvas().Pixels(1, 1), clRed);
  }
  TBitmap bmp;
  // Loading reports a file it cannot read as EInvalidGraphic too, while saving uses EFileError.
  EXPECT_THROW(bmp.LoadFromFile(dir.Path("missing.bmp")), EInvalidGraphic);
  EXPECT_THROW(bmp.LoadFromFile(dir.Path("")), EInvalidGraphic);  // a directory
}

// The inputs the fuzzer found: a compression field the decoder reads as a
// negative number slipped past every check and decoded missing rows as black.
std::string FuzzRegression(const std::string& name) {
  // The build has to define ZELK_SOURCE_DIR; with it the stored files are found from any working
  // directory.
  return std::string(ZELK_SOURCE_DIR) + "/tests/fuzz/regressions/bmp_png/" + name;
}

TEST(BitmapFiles, RefusesUnsupportedCompressionAndMissingRowsBeforeDecoding) {
  TempDir dir;
  // Makes a small bitmap of the given depth and then overwrites its compression field. Depths
  // other than 24 get a single pixel in a 4-byte row.
  auto withCompression = [](uint32_t compression, uint16_t depth) {
    Bytes b = depth == 24 ? Bmp24() : BmpHeader(1, 1, depth, 0, 4);
    if (depth != 24) b.insert(b.end(), {0, 0, 0, 0});
    b[28] = static_cast<unsigned char>(depth);
    // The field takes bytes 30 to 33, low byte first, so 0x80000000 is written as 00 00 00 80.
    for (int i = 0; i < 4; ++i) b[30 + i] = static_cast<unsigned char>(compression >> (8 * i));
    return b;
  };
  struct Case {
    std::string path;
    const char* why;
  };
  // The last two values are negative when read as signed numbers. The message must show them
  // unsigned, which proves they were not mistaken for small values. Compression 3 is refused here
  // at 24 bits but accepted at 32 further down.
  const Case cases[] = {
      {FuzzRegression("bmp-truncated-no-pixels.bmp"), "compression"},
      {FuzzRegression("bmp-decompression-bomb.bmp"), "compression"},
      {dir.File("rle8.bmp", withCompression(1, 8)), "compression 1"},
      {dir.File("rle4.bmp", withCompression(2, 4)), "compression 2"},
      {dir.File("jpeg.bmp", withCompression(4, 24)), "compression 4"},
      {dir.File("alpha.bmp", withCompression(6, 32)), "compression 6"},
      {dir.File("fields24.bmp", withCompression(3, 24)), "compression 3"},
      {dir.File("sign.bmp", withCompression(0x80000000u, 24)), "compression 2147483648"},
      {dir.File("top.bmp", withCompression(0xFFFFFFFFu, 24)), "compression 4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TBitmap bmp(2, 2);
    bmp.Canvas().SetPixels(1, 1, clRed);
    try {
      bmp.LoadFromFile(c.path);
      ADD_FAILURE() << "loaded as " << bmp.Width() << " x " << bmp.Height();
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
    EXPECT_EQ(bmp.Width(), 2);
    EXPECT_EQ(bmp.Height(), 2);
    EXPECT_EQ(bmp.Canvas().Pixels(1, 1), clRed);
  }
  // Bit fields on 16 and 32 bits stay readable.
  Bytes fields = withCompression(3, 32);
  // Moves the stored pixel offset from 54 to 66, making room for three masks of 4 bytes.
  fields[10] += 12;  // the three masks follow the info header
  // Low byte first, these are 0x00FF0000, 0x0000FF00 and 0x000000FF: red, green and blue.
  const unsigned char masks[] = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
  // Position 54 is the end of both headers, so the pixels shift back to the new offset.
  fields.insert(fields.begin() + 54, std::begin(masks), std::end(masks));
  TBitmap bmp;
  bmp.LoadFromFile(dir.File("fields32.bmp", fields));
  EXPECT_EQ(bmp.Width(), 1);
}

TEST(BitmapFiles, SavesPngThatReadsBackExactly) {
  TempDir dir;
  TBitmap bmp(7, 5);
  // The colours differ from pixel to pixel and by channel, so swapped rows, columns or channels
  // would show. The largest parts, 180, 200 and 255, still fit a byte.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bmp.Canvas().SetPixels(x, y, RGB(x * 30, y * 50, 255 - x * y));
  const std::string path = dir.Path("out.png");
  bmp.SaveToPngFile(path);
  const testing_png::TPngImage png = testing_png::ReadPngFile(path);
  // Stops here if the file could not be read, before At is asked for pixels.
  ASSERT_TRUE(png.Loaded());
  EXPECT_EQ(png.Width, 7);
  EXPECT_EQ(png.Height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(png.At(x, y), bmp.Canvas().Pixels(x, y)) << x << "," << y;

  EXPECT_THROW(bmp.SaveToPngFile(dir.Path("no/such/dir/out.png")), EFileError);
  // A bitmap without pixels cannot become a picture file, so saving it must throw.
  EXPECT_THROW(TBitmap().SaveToPngFile(dir.Path("empty.png")), EFileError);
}

TEST(Bitmap, ResizingKeepsPixelsAndRefusesAbsurdSizes) {
  TBitmap bmp(3, 2);
  bmp.Canvas().SetPixels(2, 1, clRed);
  bmp.SetSize(5, 4);
  EXPECT_EQ(bmp.Canvas().Pixels(2, 1), clRed);
  // The area gained by growing is white, while the old pixels keep their coordinates.
  EXPECT_EQ(bmp.Canvas().Pixels(4, 3), clWhite);
  // A negative width counts as 0 and empties the bitmap instead of throwing.
  bmp.SetWidth(-3);
  EXPECT_EQ(bmp.Width(), 0);
  EXPECT_TRUE(bmp.Empty());
  bmp.SetSize(3, 2);
  EXPECT_THROW(bmp.SetSize(TBitmap::kMaxSide + 1, 1), EInvalidGraphic);
  // 900 million pixels. A refused size must leave the old one in place, which the width check
  // below confirms.
  EXPECT_THROW(bmp.SetSize(30000, 30000), EInvalidGraphic);
  EXPECT_EQ(bmp.Width(), 3);
  // Reading outside the bitmap gives black, not the white of fresh pixels, and does not throw.
  EXPECT_EQ(bmp.PixelColor(-1, 0), clBlack);
}

TEST(Bitmap, DrawAndStretchDrawCopyClippedAndScaled) {
  TBitmap src(2, 2);
  src.Canvas().SetPixels(0, 0, clRed);
  src.Canvas().SetPixels(1, 0, clBlue);
  src.Canvas().SetPixels(0, 1, clBlack);
  src.Canvas().SetPixels(1, 1, clWhite);
  using Rows = std::vector<std::string>;
  // In the expected rows o is red, b blue, # black and a dot white.
  struct Case {
    const char* name;
    std::function<void(TCanvas&)> draw;
    Rows expected;
  };
  // The clipped draw leaves only the source's top right pixel, in the bottom left corner. A
  // rectangle with left and right exchanged mirrors the picture, so blue comes first. In the last
  // case the width, INT32_MAX - INT32_MIN, does not fit 32 bits, and the rectangle ends above the
  // canvas, so nothing may be drawn.
  const Case cases[] = {
      {"draw", [&](TCanvas& c) { c.Draw(1, 1, src); }, {"......", ".ob...", ".#....", "......"}},
      {"draw clipped", [&](TCanvas& c) { c.Draw(-1, 3, src); }, {"......", "......", "......", "b....."}},
      {"stretch", [&](TCanvas& c) { c.StretchDraw(Rect(0, 0, 4, 4), src); },
       {"oobb..", "oobb..", "##....", "##...."}},
      {"stretch mirrored", [&](TCanvas& c) { c.StretchDraw(Rect(3, 0, 0, 2), src); },
       {"boo...", ".##...", "......", "......"}},
      {"stretch partly outside", [&](TCanvas& c) { c.StretchDraw(Rect(-2, -2, 6, 6), src); },
       {"oobbbb", "oobbbb", "##....", "##...."}},
      {"far away", [&](TCanvas& c) { c.StretchDraw(Rect(INT32_MIN, INT32_MIN, INT32_MAX, -1), src); },
       {"......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bmp = testing::WhiteBitmap(6, 4);
    c.draw(bmp->Canvas());
    EXPECT_EQ(testing::Picture(*bmp), c.expected);
  }
  // Copying a bitmap onto itself reads the original pixels.
  TBitmap self(4, 1);
  self.Canvas().SetPixels(0, 0, clRed);
  self.Canvas().SetPixels(1, 0, clBlue);
  // The row starts as "ob..". Copying pixel by pixel in place would read the red just written and
  // give "oooo"; the right result is "oob.".
  self.Canvas().Draw(1, 0, self);
  EXPECT_EQ(testing::Picture(self), Rows{"oob."});
  TBitmap other(4, 2);
  // Two red pixels are stretched to fill 4 x 2.
  other.Canvas().CopyRect(Rect(0, 0, 4, 2), self.Canvas(), Rect(0, 0, 2, 1));
  EXPECT_EQ(testing::Picture(other), (Rows{"oooo", "oooo"}));
}

// TileDraw writes row by row what one StretchDraw per copy at its own size
// writes: the copies from dest's corner, cut at dest's edges, the canvas and
// its clip rectangle.
TEST(Bitmap, TileDrawGivesThePixelsOfOneStretchDrawPerCopy) {
  TBitmap tile(3, 2);
  // Each of the six pixels has its own colour, so a tile that starts one pixel off cannot match by
  // chance.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tile.Canvas().SetPixels(x, y, RGB(40 * x + 1, 100 * y + 2, 7));
  TBitmap dot(1, 1);
  dot.Canvas().SetPixels(0, 0, clRed);
  struct Case {
    const char* name;
    const TBitmap* source;
    TRect dest;
    std::optional<TRect> clip;
  };
  // The second dest is 13 x 11, which leaves one column and one row of the 3 x 2 tile at the far
  // edges. The third starts left of and above the canvas, so tiling must begin inside a copy and
  // still count from dest's corner.
  const Case cases[] = {
      {"whole copies", &tile, Rect(0, 0, 18, 20), std::nullopt},
      {"cut at dest", &tile, Rect(2, 1, 15, 12), std::nullopt},
      {"from outside the canvas", &tile, Rect(-7, -5, 23, 21), std::nullopt},
      {"clipped", &tile, Rect(-1, 0, 20, 20), Rect(4, 3, 17, 13)},
      {"one pixel", &dot, Rect(1, 2, 19, 20), std::nullopt},
      {"empty dest", &tile, Rect(5, 5, 5, 9), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int pw = c.source->Width(), ph = c.source->Height();
    auto reference = testing::WhiteBitmap(20, 20);
    auto tiled = testing::WhiteBitmap(20, 20);
    if (c.clip) {
      // Both bitmaps get the same clip rectangle, so only the way of tiling can make them differ.
      reference->Canvas().SetClipRect(*c.clip);
      tiled->Canvas().SetClipRect(*c.clip);
    }
    // The copies cut at dest: the reference draws them into a bitmap of
    // dest's size first.
    TBitmap cut(c.dest.Width(), c.dest.Height());
    for (int y = 0; y < c.dest.Height(); y += ph)
      for (int x = 0; x < c.dest.Width(); x += pw) cut.Canvas().StretchDraw(Rect(x, y, x + pw, y + ph), *c.source);
    // An empty dest gives an empty cut, and then the reference stays white. TileDraw must likewise
    // draw nothing.
    if (!cut.Empty()) reference->Canvas().Draw(c.dest.Left, c.dest.Top, cut);
    tiled->Canvas().TileDraw(c.dest, *c.source);
    EXPECT_EQ(testing::Pixels(*tiled), testing::Pixels(*reference));
  }
}

// A caller that shows a picture in a small space refuses a larger one from
// its header; the bitmap keeps what it had.
TEST(BitmapFiles, APixelLimitOfTheCallerRefusesLargerPictures) {
  TempDir dir;
  const std::string path = dir.File("rgb.bmp", Bmp24());  // 3 x 2
  TBitmap bmp(1, 1);
  bmp.Canvas().SetPixels(0, 0, clRed);
  try {
    // The picture has 3 x 2 = 6 pixels, one more than the limit.
    bmp.LoadFromFile(path, 5);
    ADD_FAILURE() << "loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(std::string(e.what()).find("3 x 2 pixels, more than the 5 allowed here"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(bmp.Width(), 1);
  EXPECT_EQ(bmp.Canvas().Pixels(0, 0), clRed);
  // A limit equal to the pixel count is enough, and the same bitmap can still load after a
  // refusal.
  bmp.LoadFromFile(path, 6);
  EXPECT_EQ(bmp.Width(), 3);
  EXPECT_EQ(bmp.Canvas().Pixels(2, 0), RGB(0x10, 0x20, 0x30));
}

}  // namespace
}  // namespace zelk
