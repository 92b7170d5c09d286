#include "chart/render/item_runs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "base/marks.h"
#include "chart/render/item_rules.h"
#include "platform/raster/graphics.h"
#include "platform/raster/raster.h"

namespace zelk {

namespace {

bool WorldPoint(uint8_t posMode) {
  return posMode != pmPixels && posMode != pmPixelThenWorld && posMode != pmPixelXWorldY &&
         posMode != pmWorldXPixelY;
}

// The run an item can belong to, with what the run's items share.
struct TRunOf {
  TItemRunCache::TSegmentType Type = TItemRunCache::TSegmentType::Items;
  int32_t Layer = 0, Glyph = 0, Width = 0;
  TColor Pen = 0, Brush = 0;
  uint8_t PenStyle = 0;

  bool Same(const TItemRunCache::TSegment& s) const {
    return s.Type == Type && s.Layer == Layer && s.Glyph == Glyph && s.Width == Width && s.Pen == Pen &&
           s.Brush == Brush && s.PenStyle == PenStyle;
  }
};

TRunOf RunOf(const TixChartItem& it, bool blackWhite) {
  TRunOf r;
  const TColor pen = ItemPenColor(it, blackWhite);
  if (it.Kind == ckMark && it.PosMode == pmWorld && !GlyphPattern(it.MarkNum).empty()) {
    // Glyph and colour may change along the run.
    r.Type = TItemRunCache::TSegmentType::PatternMarks;
    r.Width = it.LineWidth;
    r.PenStyle = ItemPenStyle(it.PenStyle);
  } else if (it.Kind == ckMark && it.PosMode == pmWorld && !CharacterGlyph(it.MarkNum)) {
    r.Type = TItemRunCache::TSegmentType::Marks;
    r.Glyph = it.MarkNum & 0xFF;
    r.Width = it.LineWidth;
    r.Pen = pen;
    r.PenStyle = ItemPenStyle(it.PenStyle);
  } else if (it.Kind == ckLineTo && WorldPoint(it.PosMode) && it.LineWidth == 1 &&
             ItemPenStyle(it.PenStyle) == psSolid) {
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

// Items per transform call of a position build: small enough to keep their
// pixels in the cache.
constexpr size_t kPositionChunk = 4096;

TMarkBox BoxOf(const TLayerRanges& r) { return TMarkBox::Of(r.XLow, r.XHigh, r.YLow, r.YHigh); }

bool IsAbsent(const std::vector<uint64_t>& bits, size_t k) {
  return k / 64 < bits.size() && ((bits[k / 64] >> (k % 64)) & 1) != 0;
}

void AddItem(TItemRunCache::TSegment& s, const TixChartItem& it, bool blackWhite) {
  s.X.PushBack(it.PosX);
  s.Y.PushBack(it.PosY);
  if (s.Type == TItemRunCache::TSegmentType::PatternMarks) {
    s.ItemColours.PushBack(ItemPenColor(it, blackWhite));
    s.ItemGlyphs.PushBack(static_cast<uint8_t>(it.MarkNum & 0xFF));
  }
}

}  // namespace

void TItemRunCache::Clear() {
  valid_ = false;
  segments_.clear();
  segments_.shrink_to_fit();
  lastTakenValid_ = false;
}

void TItemRunCache::Prepare(const TIxItemContainer& list, const TStructureKey& structure,
                            const TPositionKey& positions, const TShownFn& shown, const TMapFn& map,
                            const TRangesFn& ranges) {
  const bool sameStructure = valid_ && structure == structure_;
  if (sameStructure && positionsValid_ && positions == positions_) return;
  valid_ = false;
  // The builds read the settings in the keys.
  structure_ = structure;
  positions_ = positions;
  if (!sameStructure) BuildStructure(list, shown);
  BuildPositions(map, ranges);
  valid_ = true;
  positionsValid_ = true;
}

void TItemRunCache::BuildStructure(const TIxItemContainer& list, const TShownFn& shown) {
  ++structureBuilds_;
  segments_.clear();
  lastTakenValid_ = false;
  for (int32_t i = 0; i < list.Count(); ++i) AddToStructure(list[i], i, shown(list[i]));
}

bool TItemRunCache::Appended(const TIxItemContainer& list, bool shown) {
  const TIxItemContainer::TVersion now = list.Version();
  // Only runs of this very list as it was one append ago can grow.
  if (!valid_ || structure_.List.List != now.List || structure_.List.Changes + 1 != now.Changes ||
      structure_.Count + 1 != list.Count()) {
    valid_ = false;
    return false;
  }
  const int32_t i = list.Count() - 1;
  AddToStructure(list[i], i, shown);
  structure_.List = now;
  structure_.Count = list.Count();
  // The new item has no position yet.
  positionsValid_ = false;
  return true;
}

void TItemRunCache::StartEmpty(const TStructureKey& structure) {
  structure_ = structure;
  segments_.clear();
  lastTakenValid_ = false;
  valid_ = true;
  positionsValid_ = false;
}

namespace {

// Everything of an item but its position: the run an item belongs to and
// its colour and glyph in it follow from these bytes.
bool SameButPosition(const TixChartItem& a, const TixChartItem& b) {
  static_assert(offsetof(TixChartItem, PosX) == 0 &&
                offsetof(TixChartItem, PosY) == sizeof(double));
  constexpr size_t kFrom = 2 * sizeof(double);
  return std::memcmp(reinterpret_cast<const char*>(&a) + kFrom,
                     reinterpret_cast<const char*>(&b) + kFrom, sizeof(TixChartItem) - kFrom) == 0;
}

}  // namespace

void TItemRunCache::AddToStructure(const TixChartItem& it, int32_t i, bool shown) {
  const bool blackWhite = structure_.BlackWhite;
  TSegment* last = segments_.empty() ? nullptr : &segments_.back();
  if (lastTakenValid_ && shown && last != nullptr &&
      last->UniformSet == (last->Type == TSegmentType::PatternMarks) &&
      DrawablePoint(it.PosX, it.PosY) && SameButPosition(it, lastTaken_)) {
    // The run of the item before, with its colour and glyph: the run's
    // look, and whether its marks share one, stay as they are.
    last->End = i + 1;
    last->X.PushBack(it.PosX);
    last->Y.PushBack(it.PosY);
    if (last->Type == TSegmentType::PatternMarks) {
      last->ItemColours.PushBack(last->ItemColours.Back());
      last->ItemGlyphs.PushBack(last->ItemGlyphs.Back());
    }
    return;
  }
  const TRunOf run = RunOf(it, blackWhite);
  lastTakenValid_ = false;
  if (run.Type != TSegmentType::Items) {
    // Drawn by the renderer as nothing at all: such an item leaves any
    // segment as it is.
    const bool absent = !DrawableLayer(it.Layer) || !DrawablePoint(it.PosX, it.PosY) || !shown;
    if (absent && last != nullptr) {
      if (last->Type != TSegmentType::Items) {
        const size_t k = static_cast<size_t>(i - last->Begin);
        if (last->Absent.size() <= k / 64) last->Absent.resize(k / 64 + 1, 0);
        last->Absent[k / 64] |= uint64_t{1} << (k % 64);
      }
      last->End = i + 1;
      if (last->Type != TSegmentType::Items) AddItem(*last, it, blackWhite);
      return;
    }
    if (!absent) {
      lastTaken_ = it;
      lastTakenValid_ = true;
      if (last != nullptr && run.Same(*last)) {
        last->End = i + 1;
        AddItem(*last, it, blackWhite);
        if (last->Type == TSegmentType::PatternMarks) {
          // Whether the marks after the first share one glyph and colour.
          const TColor colour = last->ItemColours.Back();
          const uint8_t glyph = last->ItemGlyphs.Back();
          if (!last->UniformSet) {
            last->UniformSet = true;
            last->UniformColour = colour;
            last->UniformGlyph = glyph;
          } else {
            last->Uniform = last->Uniform && colour == last->UniformColour && glyph == last->UniformGlyph;
          }
        }
        return;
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
      s.Uniform = s.Type == TSegmentType::PatternMarks;
      AddItem(s, it, blackWhite);
      segments_.push_back(std::move(s));
      return;
    }
  }
  if (last != nullptr && last->Type == TSegmentType::Items) {
    last->End = i + 1;
  } else {
    TSegment s;
    s.Begin = i;
    s.End = i + 1;
    segments_.push_back(std::move(s));
  }
}

template <class Fn>
void TItemRunCache::ForEachDrawn(const TSegment& s, const TMapFn& map, const TLayerRanges& r, Fn&& fn) {
  px_.resize(kPositionChunk);
  py_.resize(kPositionChunk);
  const bool marks = s.Type != TSegmentType::Chain, anyAbsent = !s.Absent.empty();
  const TMarkBox box = BoxOf(r);
  const size_t count = s.X.Size();
  for (size_t from = 0; from < count; from += kPositionChunk) {
    const size_t n = std::min(kPositionChunk, count - from);
    map(s.Layer, s.X.Data() + from, s.Y.Data() + from, n, px_.data(), py_.data());
    for (size_t k = 0; k < n; ++k) {
      const size_t at = from + k;
      if (anyAbsent && IsAbsent(s.Absent, at)) continue;
      // The first mark is drawn the ordinary way; marks outside the layer's
      // range draw nothing.
      if (marks && (at == 0 || !box.Holds(s.X[at], s.Y[at]))) continue;
      fn(at, px_[k], py_[k]);
    }
  }
}

void TItemRunCache::BuildPositions(const TMapFn& map, const TRangesFn& ranges) {
  ++positionBuilds_;
  std::vector<TPoint>& points = points_;
  std::vector<TColor>& colours = colours_;
  std::vector<uint8_t>& glyphs = glyphs_;
  for (TSegment& s : segments_) {
    // Positions keep their capacity: a pan rebuilds them every frame.
    s.Positions.clear();
    s.Colours.clear();
    s.AnyAfterFirst = false;
    s.Centres = false;
    if (s.Type == TSegmentType::Items) continue;
    const TLayerRanges r = ranges(s.Layer);
    const bool marks = s.Type != TSegmentType::Chain, pattern = s.Type == TSegmentType::PatternMarks;
    if (pattern && s.Uniform) {
      BuildCentres(s, map, r);
      continue;
    }
    points.clear();
    colours.clear();
    glyphs.clear();
    ForEachDrawn(s, map, r, [&](size_t at, int32_t x, int32_t y) {
      if (pattern) {
        colours.push_back(s.ItemColours[at]);
        glyphs.push_back(s.ItemGlyphs[at]);
      }
      points.push_back({x, y});
    });
    if (pattern) {
      s.AnyAfterFirst = !points.empty();
      if (s.AnyAfterFirst) s.LastPen = colours.back();
      ResolvePatternPixels(s, points, colours, glyphs);
    } else if (marks) {
      s.Positions.assign(points.begin(), points.end());
    } else {
      raster::ReduceColumnRuns(points, s.Positions);
    }
  }
}

void TItemRunCache::SetCentres(TSegment& s, uint8_t glyph, TColor colour) {
  centres_.AppendTo(s.Positions);
  s.Glyph = glyph;
  s.Centres = true;
  s.Colours.push_back({colour, 0, s.Positions.size()});
}

void TItemRunCache::BuildCentres(TSegment& s, const TMapFn& map, const TLayerRanges& r) {
  centres_.Reset(positions_.CanvasWidth, positions_.CanvasHeight);
  bool any = false;
  if (!centres_.HasCanvas() || !s.Absent.empty()) {
    ForEachDrawn(s, map, r, [&](size_t, int32_t x, int32_t y) {
      any = true;
      centres_.Take({x, y}, s.Positions);
    });
  } else {
    // This runs for every mark on every pan frame.
    px_.resize(kPositionChunk);
    py_.resize(kPositionChunk);
    const TMarkBox box = BoxOf(r);
    const size_t count = s.X.Size();
    for (size_t from = 0; from < count; from += kPositionChunk) {
      const size_t n = std::min(kPositionChunk, count - from);
      map(s.Layer, s.X.Data() + from, s.Y.Data() + from, n, px_.data(), py_.data());
      // The first mark is drawn the ordinary way.
      const size_t skip = from == 0 ? 1 : 0;
      if (centres_.TakeInBox(s.X.Data() + from + skip, s.Y.Data() + from + skip, px_.data() + skip,
                             py_.data() + skip, n - skip, box, s.Positions))
        any = true;
    }
  }
  s.AnyAfterFirst = any;
  if (!any) return;
  s.LastPen = s.UniformColour;
  if (centres_.HasCanvas()) SetCentres(s, s.UniformGlyph, s.UniformColour);
}

void TItemRunCache::ResolvePatternPixels(TSegment& s, std::span<const TPoint> centres,
                                         std::span<const TColor> colours, std::span<const uint8_t> glyphs) {
  const int64_t w = std::max(positions_.CanvasWidth, 0), h = std::max(positions_.CanvasHeight, 0);
  if (centres.empty() || w == 0 || h == 0) return;
  const size_t words = static_cast<size_t>((w * h + 63) / 64);
  const bool oneGlyph = std::all_of(glyphs.begin(), glyphs.end(), [&](uint8_t g) { return g == glyphs[0]; });
  const bool oneColour = std::all_of(colours.begin(), colours.end(), [&](TColor c) { return c == colours[0]; });
  if (oneGlyph && oneColour) {
    // The marks that draw share one look after all: distinct centres, as
    // for a uniform run.
    centres_.Reset(positions_.CanvasWidth, positions_.CanvasHeight);
    for (const TPoint& c : centres) centres_.Take(c, s.Positions);
    SetCentres(s, glyphs[0], colours[0]);
    return;
  }
  // Walking the marks from the last to the first, a pixel not yet taken
  // takes the mark's colour: that is the colour it ends with. A mark of the
  // same glyph on the same centre as a later one is wholly covered by it.
  std::vector<uint64_t>& taken = taken_;
  taken.assign(words, 0);
  std::array<int8_t, 256> glyphSlot;
  glyphSlot.fill(-1);
  int8_t slots = 0;
  for (const uint8_t g : glyphs)
    if (glyphSlot[g] < 0) glyphSlot[g] = slots++;
  std::vector<uint64_t>& seen = seen_;
  seen.assign(words * static_cast<size_t>(slots), 0);
  std::vector<TColor>& owner = owner_;
  std::vector<uint32_t>& pixels = pixels_;  // y * w + x, in the order taken
  owner.clear();
  pixels.clear();
  for (size_t m = centres.size(); m-- > 0;) {
    const TPoint c = centres[m];
    if (c.X >= 0 && c.Y >= 0 && c.X < w && c.Y < h) {
      const uint64_t b = static_cast<uint64_t>(int64_t{c.Y} * w + c.X) + words * 64 * static_cast<uint64_t>(glyphSlot[glyphs[m]]);
      const uint64_t bit = uint64_t{1} << (b % 64);
      if ((seen[b / 64] & bit) != 0) continue;
      seen[b / 64] |= bit;
    }
    for (const TPoint& o : GlyphPattern(glyphs[m])) {
      const int64_t x = int64_t{c.X} + o.X, y = int64_t{c.Y} + o.Y;
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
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
