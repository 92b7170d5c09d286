// Runs of marks and of connected lines, drawn from cached canvas positions.
//
// A data set of a million marks or line points is mostly long runs of items
// that differ only in their position. The cache finds those runs once (while
// the list and the visibility settings stay the same) and keeps their canvas
// positions (while the transforms, ranges and the frame stay the same), so a
// repaint reads a few run records instead of every 104-byte item and
// transforms nothing. Every other item is still drawn one at a time.
//
// A run starts with an item drawn the ordinary way (it sets the pen, the
// brush and the current position exactly as the item renderer does); the
// rest of the run only adds pixels:
//  - marks of pixel-pattern glyphs of one pen style, width and layer placed
//    by world coordinates, in any colours: the pattern is stamped without a
//    pen mode, so each pixel ends in the colour of the last mark covering
//    it. The cache resolves that once and keeps, per colour, the pixels of
//    the canvas it ends with: a repaint writes each pixel once;
//  - marks of another glyph of one colour, pen style, width and layer,
//    placed by world coordinates: in one canvas call;
//  - ckLineTo items of one colour, brush and layer with a solid 1-px pen: one
//    polyline whose runs of points in one pixel column are reduced to the
//    four points that decide its pixels, valid for pen modes where writing a
//    pixel twice equals writing it once.
// Items that draw nothing and change nothing (hidden, out of the walk, a NaN
// coordinate, a layer outside 1..16; marks outside the layer's range) do not
// break a run.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "chart/model/chart_item.h"
#include "chart/model/layer_ranges.h"
#include "chart/render/mark_centres.h"
#include "platform/big_array.h"
#include "platform/geometry.h"

namespace zelk {

class TItemRunCache {
 public:
  enum class TSegmentType : uint8_t { Items, PatternMarks, Marks, Chain };

  // Items [Begin, End) of the list. Items segments are walked one by one;
  // a run's first item is drawn the ordinary way and its other items come
  // from Positions.
  struct TSegment {
    TSegmentType Type = TSegmentType::Items;
    int32_t Begin = 0, End = 0;
    // Runs: what the items share, and the canvas positions of the items
    // after the first (pattern marks: canvas pixels grouped by colour; other
    // marks: the centres inside the layer's range; chains: the reduced
    // polyline from the first item's point on).
    int32_t Layer = 1;
    int32_t Glyph = 0;
    int32_t Width = 1;
    TColor Pen = 0, Brush = 0;
    uint8_t PenStyle = 0;
    std::vector<uint64_t> Absent;  // one bit per item of [Begin, End); empty when none
    // The world coordinates of the items [Begin, End) (and for pattern marks
    // their colours and glyphs), compact: a position build (every pan frame)
    // reads these instead of the 104-byte items. Big arrays: they grow with
    // every item appended, and must not cost a copy at each doubling.
    TBigArray<double> X, Y;
    TBigArray<TColor> ItemColours;
    TBigArray<uint8_t> ItemGlyphs;
    std::vector<TPoint> Positions;
    struct TColourRange {
      TColor Colour;
      size_t Begin, End;  // Positions[Begin, End)
    };
    std::vector<TColourRange> Colours;
    // Pattern marks: whether a mark after the first was in range, and the
    // pen colour of the last such mark (the pen the run leaves behind).
    bool AnyAfterFirst = false;
    // Pattern marks of one glyph and colour: Positions are the distinct
    // centres, stamped with the glyph (order does not matter then).
    bool Centres = false;
    // Pattern marks whose items after the first (hidden ones aside) all have
    // one glyph and one colour: their positions are found as distinct
    // centres straight away.
    bool Uniform = false;
    bool UniformSet = false;  // a mark after the first was taken in
    TColor UniformColour = 0;
    uint8_t UniformGlyph = 0;
    TColor LastPen = 0;
  };

  // Everything the choice of runs depends on besides the items.
  struct TStructureKey {
    TIxItemContainer::TVersion List;
    int32_t Count = 0;
    int Walk = 0;
    bool BlackWhite = false;
    std::vector<bool> Shown;  // by item class, then by layer 1..16
    bool operator==(const TStructureKey&) const = default;
  };
  // Everything the positions depend on besides the items: the transforms and
  // ranges of the layers and where the chart area lies on the canvas.
  struct TPositionKey {
    std::vector<uint64_t> Words;
    int32_t CanvasWidth = 0, CanvasHeight = 0;
    bool operator==(const TPositionKey&) const = default;
  };

  // Which items the walk shows (class, layer, walk filter).
  using TShownFn = std::function<bool(const TixChartItem&)>;
  // Canvas positions of n points of a layer given as world values.
  using TMapFn = std::function<void(int32_t layer, const double* x, const double* y, size_t n, int32_t* px,
                                    int32_t* py)>;
  // A layer's x and y range ends, as the mark range test reads them.
  using TRangesFn = std::function<TLayerRanges(int32_t layer)>;

  // Makes the segments fit the list: rebuilds the runs if the structure key
  // changed, the positions if either key changed.
  void Prepare(const TIxItemContainer& list, const TStructureKey& structure, const TPositionKey& positions,
               const TShownFn& shown, const TMapFn& map, const TRangesFn& ranges);
  const std::vector<TSegment>& Segments() const { return segments_; }
  // Forgets everything (the next Prepare rebuilds).
  void Clear();
  // The list just got one item at its end. Runs built for the list as it was
  // before take it in while it is at hand (a paint then has only positions
  // to find); other runs are dropped. `shown`: whether the walk shows it.
  // Returns whether the runs grew.
  bool Appended(const TIxItemContainer& list, bool shown);
  // Runs of an empty list with the given key (its count 0): appends to the
  // list grow them from the first item on.
  void StartEmpty(const TStructureKey& structure);

  // How often the runs were rebuilt and their positions recomputed (tests
  // check that a change is noticed and that an unchanged chart reuses them).
  uint64_t StructureBuilds() const { return structureBuilds_; }
  uint64_t PositionBuilds() const { return positionBuilds_; }

 private:
  void BuildStructure(const TIxItemContainer& list, const TShownFn& shown);
  // Takes item i (the next one) into the runs.
  void AddToStructure(const TixChartItem& it, int32_t i, bool shown);
  void BuildPositions(const TMapFn& map, const TRangesFn& ranges);
  // Calls fn(k, px, py) for every item k of the segment that draws after
  // the first: present and, for marks, inside the layer's range.
  template <class Fn>
  void ForEachDrawn(const TSegment& s, const TMapFn& map, const TLayerRanges& range, Fn&& fn);
  // Uniform pattern marks: the distinct centres in one pass.
  void BuildCentres(TSegment& s, const TMapFn& map, const TLayerRanges& range);
  // The segment's positions as the distinct centres of one stamp.
  void SetCentres(TSegment& s, uint8_t glyph, TColor colour);
  // Resolves the pixels of pattern marks (centres and colours in item
  // order) into Positions and Colours of the segment.
  void ResolvePatternPixels(TSegment& s, std::span<const TPoint> centres, std::span<const TColor> colours,
                            std::span<const uint8_t> glyphs);

  bool valid_ = false;
  bool positionsValid_ = false;
  // The last item the runs took in as drawn into a run: an append equal to
  // it but for its position joins the same run with the same look, found
  // without working the run out again (the path of a million AddMark calls).
  TixChartItem lastTaken_{};
  bool lastTakenValid_ = false;
  TStructureKey structure_;
  TPositionKey positions_;
  std::vector<TSegment> segments_;
  // Scratch of the position builds, kept so that a pan does not allocate
  // (and fault in) megabytes per frame.
  std::vector<TPoint> points_;
  std::vector<int32_t> px_, py_;
  std::vector<TColor> colours_;
  std::vector<uint8_t> glyphs_;
  std::vector<uint64_t> taken_, seen_;
  TMarkCentres centres_;
  std::vector<TColor> owner_;
  std::vector<uint32_t> pixels_;
  uint64_t structureBuilds_ = 0, positionBuilds_ = 0;
};

}  // namespace zelk
