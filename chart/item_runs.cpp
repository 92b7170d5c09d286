/*
 * Splits an item list into consecutive segments, so that long runs of similar marks or line-to
 * items can be drawn from ready pixel positions instead of one by one. Prepare compares two keys
 * with those of the last build: a new structure key rebuilds everything, while a new position key
 * alone keeps the segments and maps their points again. BuildStructure decides where segments
 * begin and end, and BuildPositions fills each run's pixels, passing marks with a glyph pattern on
 * to ResolvePatternPixels. Items that fit no run stay in segments of type Items, which get no
 * positions.
 */
#include "chart/item_runs.h"

#include <algorithm>
#include <cmath>

#include "base/marks.h"
#include "platform/raster/graphics.h"
#include "platform/raster/raster.h"

namespace zelk {

namespace {

// The pen style an item draws with, as the item renderer reads it.
uint8_t StyleOf(const TixChartItem& it) { return it.PenStyle <= psInsideFrame ? it.PenStyle : uint8_t{psSolid}; }

// Any mode other than these four counts as world, pmWorldThenPixel included.
bool WorldPoint(uint8_t posMode) {
  return posMode != pmPixels && posMode != pmPixelThenWorld && posMode != pmPixelXWorldY &&
         posMode != pmWorldXPixelY;
}

// The run an item can belong to, with what the run's items share.
struct TRunOf {
  // Items means the item can't join a run; the other fields then stay 0.
  TItemRunCache::TSegmentType Type = TItemRunCache::TSegmentType::Items;
  int32_t Layer = 0, Glyph = 0, Width = 0;
  TColor Pen = 0, Brush = 0;
  uint8_t PenStyle = 0;

  // Fields that RunOf leaves at 0 can't split a run. Pattern marks leave Glyph and Pen unset, so
  // marks of different colours stay together, but a change of LineWidth still starts a new
  // segment.
  bool Same(const TItemRunCache::TSegment& s) const {
    return s.Type == Type && s.Layer == Layer && s.Glyph == Glyph && s.Width == Width && s.Pen == Pen &&
           s.Brush == Brush && s.PenStyle == PenStyle;
  }
};

TRunOf RunOf(const TixChartItem& it, bool blackWhite) {
  TRunOf r;
  // In black and white all pens are equal, so a red mark followed by a blue one gives one run
  // instead of two.
  const TColor pen = blackWhite ? clBlack : it.Color;
  if (it.Kind == ckMark && it.PosMode == pmWorld && !GlyphPattern(it.MarkNum).empty()) {
    // Glyph and colour may change along the run.
    r.Type = TItemRunCache::TSegmentType::PatternMarks;
    r.Width = it.LineWidth;
    r.PenStyle = StyleOf(it);
  } else if (it.Kind == ckMark && it.PosMode == pmWorld && (it.MarkNum & 0xFF) <= 51) {
    r.Type = TItemRunCache::TSegmentType::Marks;
    r.Glyph = it.MarkNum & 0xFF;
    r.Width = it.LineWidth;
    r.Pen = pen;
    r.PenStyle = StyleOf(it);
  } else if (it.Kind == ckLineTo && WorldPoint(it.PosMode) && it.LineWidth == 1 && StyleOf(it) == psSolid) {
    r.Type = TItemRunCache::TSegmentType::Chain;
    r.Width = 1;
    r.Pen = pen;
    r.Brush = it.FillColor;
    r.PenStyle = psSolid;
  } else {
    return r;
  }
  r.Layer = it.Layer;
  return r;
}

// Both ends count, and they may come in either order, as on a reversed axis: 5 lies within 10 and
// 0.
bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// The bits are stored only as far as the last absent item, so a position past the end of the
// vector is present.
bool IsAbsent(const std::vector<uint64_t>& bits, size_t k) {
  return k / 64 < bits.size() && ((bits[k / 64] >> (k % 64)) & 1) != 0;
}

}  // namespace

// Dropping valid_ is what makes the next Prepare rebuild; the old keys remain but are not trusted
// without it.
void TItemRunCache::Clear() {
  valid_ = false;
  segments_.clear();
  segments_.shrink_to_fit();
}

void TItemRunCache::Prepare(const TIxItemContainer& list, const TStructureKey& structure,
                            const TPositionKey& positions, const TShownFn& shown, const TMapFn& map,
                            const TRangesFn& ranges) {
  const bool sameStructure = valid_ && structure == structure_;
  if (sameStructure && positions == positions_) return;
  // Stays false until both builds are done. If one of them throws, the next call starts from the
  // beginning instead of using half-built segments.
  valid_ = false;
  // The builds read the settings in the keys.
  structure_ = structure;
  positions_ = positions;
  if (!sameStructure) BuildStructure(list, shown);
  BuildPositions(list, map, ranges);
  valid_ = true;
}

// The segments cover the whole list in order without gaps. A run starts with an item that is not
// absent, so position 0 of a run is a drawn item, or a mark that may lie outside the range.
void TItemRunCache::BuildStructure(const TIxItemContainer& list, const TShownFn& shown) {
  ++structureBuilds_;
  segments_.clear();
  const bool blackWhite = structure_.BlackWhite;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TixChartItem& it = list[i];
    const TRunOf run = RunOf(it, blackWhite);
    TSegment* last = segments_.empty() ? nullptr : &segments_.back();
    if (run.Type != TSegmentType::Items) {
      // Drawn by the renderer as nothing at all: such an item leaves any
      // segment as it is.
      const bool absent = it.Layer < 1 || it.Layer > 16 || std::isnan(it.PosX) || std::isnan(it.PosY) || !shown(it);
      if (absent && last != nullptr) {
        if (last->Type != TSegmentType::Items) {
          // The bit is counted from the start of the segment. In a run that begins at item 100,
          // item 170 has k = 70, which is bit 6 of word 1.
          const size_t k = static_cast<size_t>(i - last->Begin);
          if (last->Absent.size() <= k / 64) last->Absent.resize(k / 64 + 1, 0);
          last->Absent[k / 64] |= uint64_t{1} << (k % 64);
        }
        last->End = i + 1;
        continue;
      }
      if (!absent) {
        if (last != nullptr && run.Same(*last)) {
          last->End = i + 1;
          continue;
        }
        TSegment s;
        s.Type = run.Type;
        s.Begin = i;
        s.End = i + 1;
        s.Layer = run.Layer;
        s.Glyph = run.Glyph;
        s.Width = run.Width;
        s.Pen = run.Pen;
        s.Brush = run.Brush;
        s.PenStyle = run.PenStyle;
        segments_.push_back(std::move(s));
        continue;
      }
    }
    // Reached by items that fit no run, and by an absent item at the very start of the list, where
    // there is no segment to extend.
    if (last != nullptr && last->Type == TSegmentType::Items) {
      last->End = i + 1;
    } else {
      TSegment s;
      s.Begin = i;
      s.End = i + 1;
      segments_.push_back(std::move(s));
    }
  }
}

void TItemRunCache::BuildPositions(const TIxItemContainer& list, const TMapFn& map, const TRangesFn& ranges) {
  ++positionBuilds_;
  constexpr size_t kChunk = 4096;
  const bool blackWhite = structure_.BlackWhite;
  std::vector<TPoint> mapped(kChunk), points;
  std::vector<TColor> colours;
  std::vector<uint8_t> glyphs;
  for (TSegment& s : segments_) {
    s.Positions.clear();
    s.Colours.clear();
    s.AnyAfterFirst = false;
    if (s.Type == TSegmentType::Items) continue;
    const bool marks = s.Type != TSegmentType::Chain, pattern = s.Type == TSegmentType::PatternMarks;
    const TRanges r = ranges(s.Layer);
    points.clear();
    colours.clear();
    glyphs.clear();
    // Maps in chunks so the scratch buffer stays small: 10000 items take 4096, 4096 and 1808. The
    // stride of one record lets map read the coordinates in place.
    for (int32_t from = s.Begin; from < s.End; from += static_cast<int32_t>(kChunk)) {
      const size_t n = std::min<size_t>(kChunk, static_cast<size_t>(s.End - from));
      const TixChartItem* items = list.Data() + from;
      map(s.Layer, &items->PosX, &items->PosY, sizeof(TixChartItem), n, mapped.data());
      for (size_t k = 0; k < n; ++k) {
        const size_t at = static_cast<size_t>(from - s.Begin) + k;
        if (IsAbsent(s.Absent, at)) continue;
        if (marks) {
          // The first mark is drawn the ordinary way; marks outside the
          // layer's range draw nothing.
          if (at == 0 || !Within(items[k].PosX, r.xLow, r.xHigh) || !Within(items[k].PosY, r.yLow, r.yHigh))
            continue;
          if (pattern) {
            colours.push_back(blackWhite ? clBlack : items[k].Color);
            glyphs.push_back(static_cast<uint8_t>(items[k].MarkNum & 0xFF));
          }
        }
        // Chain points are kept even outside the range, because a line between two outside points
        // can still cross the chart.
        points.push_back(mapped[k]);
      }
    }
    if (pattern) {
      // Noted before the pixels are resolved, so LastPen is set even when no pixel lands on the
      // canvas.
      s.AnyAfterFirst = !points.empty();
      if (s.AnyAfterFirst) s.LastPen = colours.back();
      ResolvePatternPixels(s, points, colours, glyphs);
    } else if (marks) {
      s.Positions.assign(points.begin(), points.end());
    } else {
      raster::ReduceColumnRuns(points, s.Positions);
    }
    s.Positions.shrink_to_fit();
  }
}

// Expects Positions and Colours of the segment to be empty, as BuildPositions leaves them, and the
// three spans to run in step.
void TItemRunCache::ResolvePatternPixels(TSegment& s, std::span<const TPoint> centres,
                                         std::span<const TColor> colours, std::span<const uint8_t> glyphs) const {
  const int64_t w = std::max(positions_.CanvasWidth, 0), h = std::max(positions_.CanvasHeight, 0);
  if (centres.empty() || w == 0 || h == 0) return;
  // Walking the marks from the last to the first, a pixel not yet taken
  // takes the mark's colour: that is the colour it ends with.
  std::vector<uint64_t> taken(static_cast<size_t>((w * h + 63) / 64), 0);
  std::vector<TColor> owner;
  std::vector<uint32_t> pixels;  // y * w + x, in the order taken
  for (size_t m = centres.size(); m-- > 0;) {
    const TPoint c = centres[m];
    for (const TPoint& o : GlyphPattern(glyphs[m])) {
      // Added in 64 bits, so a centre near the int32_t limit can't wrap round onto the canvas.
      const int64_t x = int64_t{c.X} + o.X, y = int64_t{c.Y} + o.Y;
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      // On a canvas 800 wide, x = 5 and y = 2 give 1605, which is bit 5 of word 25. The remainder
      // and quotient by w give 5 and 2 back further down.
      const uint64_t b = static_cast<uint64_t>(y * w + x);
      const uint64_t bit = uint64_t{1} << (b % 64);
      if ((taken[b / 64] & bit) != 0) continue;
      taken[b / 64] |= bit;
      pixels.push_back(static_cast<uint32_t>(b));
      owner.push_back(colours[m]);
    }
  }
  // Grouped by colour (the groups own disjoint pixels, so their order does
  // not matter); a run mostly has a handful of colours.
  std::vector<TColor> distinct;
  // Stops at the 65th colour, as that already decides for sorting; the other way walks all pixels
  // once per colour.
  for (const TColor c : owner)
    if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) {
      distinct.push_back(c);
      if (distinct.size() > 64) break;
    }
  if (distinct.size() > 64) {
    std::vector<size_t> order(pixels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return owner[a] < owner[b]; });
    for (size_t i : order) {
      // Sorting has put equal colours side by side, so a change of colour opens a new range, whose
      // End then moves with each pixel.
      if (s.Colours.empty() || s.Colours.back().Colour != owner[i])
        s.Colours.push_back({owner[i], s.Positions.size(), s.Positions.size()});
      s.Positions.push_back({static_cast<int32_t>(pixels[i] % w), static_cast<int32_t>(pixels[i] / w)});
      s.Colours.back().End = s.Positions.size();
    }
    return;
  }
  s.Positions.reserve(pixels.size());
  for (const TColor c : distinct) {
    TSegment::TColourRange range{c, s.Positions.size(), 0};
    for (size_t i = 0; i < pixels.size(); ++i)
      if (owner[i] == c)
        s.Positions.push_back({static_cast<int32_t>(pixels[i] % w), static_cast<int32_t>(pixels[i] / w)});
    range.End = s.Positions.size();
    s.Colours.push_back(range);
  }
}

}  // namespace zelk
