// Bad inputs that users hand the library and that it already handles well:
// kept together in one table so that each stays that way. Every row names
// the outcome it must have: a clear error of the documented type, or a read
// or load that succeeds with a sane result.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/exception.h"
#include "platform/forms/form_reader.h"
#include "platform/raster/bitmap.h"
#include "scale/scale.h"

namespace zelk {
namespace {

// Only the two documented error types have a value here. An exception of another type is caught by
// neither Read nor Load, so it leaves the row's function and ends the test at that row.
enum TOutcome { kAccepted, kReadError, kInvalidGraphic };

const char* Name(TOutcome o) {
  switch (o) {
    case kAccepted: return "accepted";
    case kReadError: return "EReadError";
    default: return "EInvalidGraphic";
  }
}

// Reads a description; an accepted one must be a sane component.
TOutcome Read(const std::string& text) {
  try {
    std::unique_ptr<TComponent> root = ReadComponentFromText(text);
    // A null root counts as a read error, so a row that expects acceptance fails on it.
    if (!root) return kReadError;
    return kAccepted;
  } catch (const EReadError&) {
    return kReadError;
  }
}

// The body goes in unchanged between header and end, so an unclosed quote in it stays unclosed.
// The "unterminated object" row writes its text by hand because this helper would add the missing
// end.
std::string Scale(const std::string& body) { return "object S: TScale\n" + body + "\nend\n"; }

// Writes all the openings first and then as many ends: a depth of 2 gives two object lines
// followed by two end lines.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object TScale\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

using Bytes = std::vector<unsigned char>;
// Appends the low n bytes of v, lowest byte first, as BMP fields are stored: 2835 (0x0B13) in 4
// bytes becomes 13 0B 00 00. n must not exceed 4, as a 32-bit value cannot be shifted by 32.
void Put(Bytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// An 8-bit 2 x 2 bitmap with the given height field and palette count.
Bytes Bmp8(int32_t heightField, uint32_t paletteCount, uint32_t paletteEntriesInFile) {
  Bytes b = {'B', 'M'};
  // Pixels follow the 14-byte and 40-byte headers and the entries really written: with 2 entries,
  // 54 + 8 = 62. The claimed paletteCount plays no part, so a row can claim 2^31 entries in a
  // 70-byte file.
  const uint32_t offset = 14 + 40 + paletteEntriesInFile * 4;
  Put(b, offset + 8, 4);
  Put(b, 0, 4);
  Put(b, offset, 4);
  Put(b, 40, 4);
  Put(b, 2, 4);
  // The cast keeps the two's complement bits, so -2 is written as FE FF FF FF.
  Put(b, static_cast<uint32_t>(heightField), 4);
  Put(b, 1, 2);
  Put(b, 8, 2);
  Put(b, 0, 4);
  Put(b, 8, 4);
  Put(b, 2835, 4);
  Put(b, 2835, 4);
  Put(b, paletteCount, 4);
  Put(b, 0, 4);
  for (uint32_t i = 0; i < paletteEntriesInFile; ++i) Put(b, 0x00102030u * (i + 1), 4);
  // Rows of 8-bit pixels are padded to 4 bytes, so 2 rows take 8 bytes. The indices are 0 and 1,
  // both within the two entries the rows supply.
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(i % 2));
  return b;
}

TOutcome Load(const Bytes& bytes) {
  const std::string path = "/tmp/zelk_bad_input_" + std::to_string(::getpid()) + ".bmp";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFromFile opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  TBitmap bmp(1, 1);
  TOutcome outcome = kAccepted;
  try {
    bmp.LoadFromFile(path);
  } catch (const EInvalidGraphic&) {
    outcome = kInvalidGraphic;
  }
  std::remove(path.c_str());
  return outcome;
}

TEST(BadInputs, AreRefusedClearlyOrReadSanely) {
  const std::string blob(10 * 1024 * 1024, 'x');
  struct Case {
    const char* name;
    std::function<TOutcome()> run;
    TOutcome expected;
  };
  // The rows hold functions, so nothing is read until the loop below runs them. Several values sit
  // just past a limit: 4294967296 is 2^32, $1FFFFFFFF needs 33 bits, and the two nesting rows
  // differ by one level.
  const Case cases[] = {
      {"string for a float", [] { return Read(Scale("  RangeLow = 'ten'")); }, kReadError},
      {"float for an enumeration", [] { return Read(Scale("  ScaleType = 1.5")); }, kReadError},
      {"set for a boolean", [] { return Read(Scale("  Logarithmic = [fsBold]")); }, kReadError},
      {"unknown property", [] { return Read(Scale("  Colour = clRed")); }, kReadError},
      {"unknown enumeration name", [] { return Read(Scale("  LabelType = ftRoman")); }, kReadError},
      {"unknown class", [] { return Read("object X: TNoSuchClass\nend\n"); }, kReadError},
      {"unknown sub-property", [] { return Read(Scale("  Font.Shade = 3")); }, kReadError},
      {"unterminated string", [] { return Read(Scale("  Caption = 'open")); }, kReadError},
      {"unterminated object", [] { return Read("object S: TScale\n  MinTicks = 4\n"); }, kReadError},
      {"10 MB caption", [&] { return Read(Scale("  Caption = '" + blob + "'")); }, kAccepted},
      {"10 MB of garbage", [&] { return Read(blob); }, kReadError},
      {"nesting at the limit", [] { return Read(Nested(kMaxObjectNesting)); }, kAccepted},
      {"nesting beyond the limit", [] { return Read(Nested(kMaxObjectNesting + 1)); }, kReadError},
      {"nesting 100000 deep", [] { return Read(Nested(100000)); }, kReadError},
      {"1e400", [] { return Read(Scale("  RangeHigh = 1e400")); }, kReadError},
      {"-1e400", [] { return Read(Scale("  RangeLow = -1e400")); }, kReadError},
      {"integer beyond 64 bits", [] { return Read(Scale("  MinTicks = 99999999999999999999999")); }, kReadError},
      {"integer beyond 32 bits", [] { return Read(Scale("  MarginLeft = 4294967296")); }, kReadError},
      {"hex beyond 32 bits", [] { return Read(Scale("  Tag = $1FFFFFFFF")); }, kReadError},
      {"negative BMP height (top-down)", [] { return Load(Bmp8(-2, 2, 2)); }, kAccepted},
      {"BMP height -2^31", [] { return Load(Bmp8(INT32_MIN, 2, 2)); }, kInvalidGraphic},
      {"BMP palette of 2^31 entries", [] { return Load(Bmp8(2, 0x80000000u, 2)); }, kAccepted},
      {"BMP palette of 2^32 - 1 entries", [] { return Load(Bmp8(2, 0xFFFFFFFFu, 2)); }, kAccepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing names rather than enum values makes a failure print the outcome in words, and
    // EXPECT lets the remaining rows run.
    EXPECT_STREQ(Name(c.run()), Name(c.expected));
  }
}

}  // namespace
}  // namespace zelk
