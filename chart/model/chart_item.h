// One entry of a chart's display list, and the lists that hold them.
//
// Items are plain records that can be copied byte for byte: the rendering
// pass hands a copy of each to the application's handler, and charts that
// share a data list read the same array.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/color.h"
#include "platform/raster/graphics.h"

namespace zelk {

// Item classes (TixChartItem::ItemClass) a chart shows or hides one by one.
inline constexpr int kClassCount = 256;

// Item kind codes stored in TixChartItem::Kind. 10 and 11 are unassigned;
// a kind outside the table draws nothing.
enum TChartItemKind : uint8_t {
  ckNone = 0,
  ckMark = 1,
  ckLine = 2,
  ckLineTo = 3,
  ckRect = 4,
  ckFramedRect = 5,
  ck3DBar = 6,
  ckText = 7,
  ckMoveTo = 8,
  ckEllipse = 9,
  ckMoveRel = 12,
  ckLineRel = 13,
  ckArrow = 14,
  ckDoubleArrow = 15,
  ckTextOffset = 16,
  ckPixelBox = 17,
  ckErrorBar = 18,
  ckShiftedLine = 19,
  ckArc = 20,
  ckPixelLine = 21,
  ckVertLine = 22,
  ckHorizLine = 23,
  ckCross = 24,
  // A data series of the list (chart/model/data_series.h), drawn in the
  // record's style: ParamA is its slot in the list's series, ParamB a
  // TSeriesDrawing, MarkNum its glyph, FillColor the gaps of a styled line.
  ckSeries = 25,
};

// What a ckSeries item draws of its points.
enum TSeriesDrawing : uint8_t {
  sdMarks = 1,         // a mark at each point
  sdLine = 2,          // a line through the points, in order
  sdLineAndMarks = 3,  // the line, then the marks over it
};

// Coordinate modes of TixChartItem::PosMode.
enum TItemPosMode : uint8_t {
  pmWorld = 0,          // all points in world coordinates
  pmPixels = 1,         // all points in chart-area pixels
  pmWorldThenPixel = 2, // first point world, second point pixels
  pmPixelThenWorld = 3, // first point pixels, second point world
  pmPixelXWorldY = 4,   // x values in pixels, y values in world coordinates
  pmWorldXPixelY = 5,   // x values in world coordinates, y values in pixels
};

// A length byte and up to 17 characters (bytes of UTF-8 text).
struct TShortText17 {
  static constexpr size_t kCapacity = 17;
  uint8_t Length = 0;
  char Chars[kCapacity] = {};

  std::string_view View() const { return {Chars, Length < kCapacity ? Length : kCapacity}; }
  // Stores the text if it fits; returns false (and stores nothing) otherwise.
  bool Assign(std::string_view text) {
    if (text.size() > kCapacity) return false;
    Length = static_cast<uint8_t>(text.size());
    std::memcpy(Chars, text.data(), text.size());
    std::memset(Chars + text.size(), 0, kCapacity - text.size());
    return true;
  }
};

struct TixChartItem {
  double PosX;
  double PosY;
  double Pos2X;
  double Pos2Y;
  TColor Color;
  TColor FillColor;
  TColor FrameColorDark;
  TColor FrameColorLight;
  uint8_t PenStyle;   // a TPenStyle
  int32_t LineWidth;  // text kinds: index into LongTexts (1..50), 0 = ShortText
  uint8_t ItemClass;
  uint8_t Kind;       // a TChartItemKind
  int32_t Layer;
  uint8_t Hollow;
  uint8_t FrameStyle; // a TFrameStyle
  TShortText17 ShortText;
  int32_t ParamA;
  int32_t ParamB;
  int32_t MarkNum;
  uint8_t PosMode;    // a TItemPosMode
};
static_assert(std::is_trivially_copyable_v<TixChartItem>);
static_assert(std::is_standard_layout_v<TixChartItem>);

class TObject;

// The chart's events before it draws an item, or an item's text: the
// handler may change the copy that is drawn.
using TBeforeRenderChartItemEvent =
    std::function<void(TObject* Sender, TixChartItem& ChartItem, int32_t Index, bool IsAnnotation)>;
using TBeforeRenderTextEvent =
    std::function<void(TObject* Sender, std::string& Text, int32_t Index, bool IsAnnotation)>;

// The style a ckSeries item draws its series in.
struct TSeriesStyle {
  int32_t Layer = 1;
  uint8_t ItemClass = 0;
  TColor Color = clBlack;
  // The gaps of a styled (dashed, dotted) line.
  TColor FillColor = clSilver;
  TPenStyle PenStyle = psSolid;
  uint8_t LineWidth = 1;
  uint8_t Glyph = 3;
  // Filled glyphs drawn as outlines only.
  bool Hollow = false;
  TSeriesDrawing Drawing = sdLine;

  bool operator==(const TSeriesStyle&) const = default;
};

// The style a ckSeries record carries, and the record's fields set from one.
TSeriesStyle SeriesStyleOf(const TixChartItem& item);
void SetSeriesStyle(TixChartItem& item, const TSeriesStyle& style);

// Texts of text items too long for ShortText; indices 1..50.
class TLongTextArray {
 public:
  static constexpr int kCount = 50;
  // Index outside 1..50 reads as an empty text and writes nothing.
  const std::string& Get(int index) const;
  void Set(int index, std::string text);
  void Clear();

 private:
  std::array<std::string, kCount> texts_;
};

// A growable array of items. The capacity it reports grows in caller-chosen
// steps (the chart's AllocSize) and new slots read as zero. The block
// underneath holds the items there are, growing geometrically (never past
// the capacity) and through realloc, which for the large blocks of big lists
// remaps pages instead of copying them: appending millions of items with a
// small step stays linear, every page of the list is touched only once, and
// one item in a list of a million-item step takes one slot, not 104 MB.
// The capacity a copied list gets: the next whole number of AllocSize
// blocks above its count, so a copy has room to grow like its source (1500
// items at AllocSize 1000 take 2000 slots, and exactly 1000 items take
// 2000 too). Saturates at the largest 32-bit count.
int32_t CopiedListCapacity(int32_t count, int32_t allocSize);

class TIxItemContainer {
 public:
  // The allocation seam: realloc semantics (nullptr on failure, the old
  // block intact), blocks freed with free. Tests pass one that fails;
  // without one, large lists are mapped memory grown in place
  // (platform/huge_pages.h).
  using TReallocFn = void* (*)(void* block, size_t bytes);

  explicit TIxItemContainer(TReallocFn reallocate = nullptr);
  ~TIxItemContainer();
  TIxItemContainer(const TIxItemContainer&) = delete;
  TIxItemContainer& operator=(const TIxItemContainer&) = delete;

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  bool Empty() const { return count_ == 0; }

  const TixChartItem& operator[](int32_t i) const { return items_[i]; }
  // Writable access counts as a change (see Version).
  TixChartItem& operator[](int32_t i) {
    ++version_;
    return items_[i];
  }
  const TixChartItem* Data() const { return items_; }

  // Returns the slot at index Count (grown by `step` slots if the list is
  // full) and counts it as used. If the list cannot grow, std::bad_alloc
  // propagates and the list keeps its contents, count and capacity.
  TixChartItem& Append(int32_t step) {
    // Inline while there is room: a million AddMark calls come through here.
    if (count_ < capacity_ && static_cast<size_t>(count_) < reserved_) [[likely]] {
      TixChartItem* slot = items_ + count_;
      std::memset(static_cast<void*>(slot), 0, sizeof(TixChartItem));
      ++version_;
      ++count_;
      return *slot;
    }
    return AppendGrowing(step);
  }
  // Makes room for `more` Appends with the same step in one allocation, the
  // capacity growing in whole steps as those Appends would grow it. If the
  // memory cannot be had, std::bad_alloc propagates and the list is
  // unchanged: a bulk add that reserves first adds everything or nothing.
  void Reserve(int64_t more, int32_t step) {
    if (more >= 0 && more <= int64_t{capacity_} - count_ &&
        static_cast<size_t>(count_ + more) <= reserved_)
      return;
    ReserveGrowing(more, step);
  }
  // Count, capacity and memory go back to zero.
  void Clear();
  // Replaces the contents with a copy of source's items in a list of the
  // given capacity (at least source's count). If the memory cannot be had,
  // std::bad_alloc propagates and this list is left as it was.
  void CopyFrom(const TIxItemContainer& source, int32_t capacity);

  // Identifies the list and its contents: it changes with every change of
  // the items, and no two containers of a process ever share one, so a
  // cache built from a list can tell that it still shows the same items.
  struct TVersion {
    uint64_t List = 0, Changes = 0;
    bool operator==(const TVersion&) const = default;
  };
  TVersion Version() const { return {id_, version_}; }

 private:
  // Makes the block hold at least `slots` items, with headroom up to
  // `capacity`; std::bad_alloc (nothing changed) when it cannot.
  void Provide(size_t slots, int32_t capacity);
  TixChartItem& AppendGrowing(int32_t step);
  void ReserveGrowing(int64_t more, int32_t step);
  // A block of the given number of slots holding the items (realloc
  // semantics).
  void* Grow(size_t slots);
  void Release();

  TReallocFn reallocate_;
  TixChartItem* items_ = nullptr;
  size_t reserved_ = 0;  // slots allocated underneath, >= count_
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  uint64_t id_;
  uint64_t version_ = 0;
};

}  // namespace zelk
