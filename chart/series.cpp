// The chart's data series: adding them to a list, finding them, their style.
#include <string>
#include <utility>

#include "chart/ixgraph.h"

namespace zelk {

namespace {

// The slot and list of a series of the chart, whichever list holds it.
struct TSeriesPlaceInLists {
  // Data and Slot go together: a null Data means that no list of the chart holds the series, and
  // Slot is then -1 and must not be used as an index.
  TChartData* Data = nullptr;
  int32_t Slot = -1;
};

[[noreturn]] void NotOfThisChart(const char* operation) {
  throw EZelkIxgraphError(std::string(operation) + ": the series is not one of this chart's");
}

}  // namespace

// The strided overload takes one count for both arrays and could not notice a mismatch, so the
// lengths are compared here, where both are still known: 3 xs with 2 ys throw before anything is
// built.
TDataSeries& TCustomIxgraph::AddSeries(std::span<const double> xs, std::span<const double> ys,
                                       TSeriesDrawing Drawing, uint8_t MarkType, std::string_view Name) {
  if (xs.size() != ys.size())
    throw EZelkIxgraphError("AddSeries: xs has " + std::to_string(xs.size()) + " values but ys has " +
                            std::to_string(ys.size()));
  return AddSeries(TStrided<const double>{xs.data()}, TStrided<const double>{ys.data()}, xs.size(), Drawing,
                   MarkType, Name);
}

// The slot's shared pointer keeps the returned series alive, so the reference holds until
// RemoveSeries empties the slot, unless someone else shares the series.
TDataSeries& TCustomIxgraph::AddSeries(TStrided<const double> xs, TStrided<const double> ys, size_t n,
                                       TSeriesDrawing Drawing, uint8_t MarkType, std::string_view Name) {
  if (Drawing != sdMarks && Drawing != sdLine && Drawing != sdLineAndMarks)
    throw EZelkIxgraphError("AddSeries: Drawing " + std::to_string(static_cast<int>(Drawing)) +
                            " is not a way of drawing a series");
  TChartData& data = TargetData();
  // Everything that can fail before the list changes: the points, the slot
  // and the item's room.
  auto series = std::make_shared<TDataSeries>(Name);
  series->Append(xs, ys, n);
  // With the room reserved, the push_back after AddItem need not allocate, so it cannot fail and
  // leave an item in the list without its slot.
  data.Series.reserve(data.Series.size() + 1);
  TixChartItem item = NewItem(ckSeries);
  item.FillColor = settings_.FillColor;
  TSeriesStyle style = SeriesStyleOf(item);
  style.Glyph = MarkType;
  style.Drawing = Drawing;
  // The zelk:: prefix is needed: inside a member the bare name finds
  // TCustomIxgraph::SetSeriesStyle, not the function that writes to an item.
  zelk::SetSeriesStyle(item, style);
  // The item names its slot by the size before the push: with two slots present ParamA is 2, the
  // place the new slot then takes. Nothing may add a slot in between.
  item.ParamA = static_cast<int32_t>(data.Series.size());
  const int32_t index = AddItem(item);
  data.Series.push_back({series, index});
  return *series;
}

int32_t TCustomIxgraph::SeriesCount() const {
  int32_t n = 0;
  for (const TChartData::TSeriesSlot& slot : sharing_.Data().Series) n += slot.Series != nullptr;
  return n;
}

// Index counts the filled slots only, so it is not the slot number in ParamA: with slots A, empty,
// C, index 1 gives C. Removing a series lowers the index of those behind it. A negative index
// matches nothing and ends in the throw.
TDataSeries& TCustomIxgraph::Series(int32_t Index) {
  int32_t n = 0;
  for (const TChartData::TSeriesSlot& slot : sharing_.Data().Series) {
    if (slot.Series == nullptr) continue;
    if (n++ == Index) return *slot.Series;
  }
  throw EZelkIxgraphError("Series: index " + std::to_string(Index) + " is outside 0.." +
                          std::to_string(SeriesCount() - 1));
}

// Names need not be unique: the first filled slot with the name wins. Series among the annotations
// are not searched.
TDataSeries* TCustomIxgraph::FindSeries(std::string_view Name) {
  for (const TChartData::TSeriesSlot& slot : sharing_.Data().Series)
    if (slot.Series != nullptr && slot.Series->Name() == Name) return slot.Series.get();
  return nullptr;
}

namespace {

TSeriesPlaceInLists Locate(TChartData& data, TChartData& annotations, const TDataSeries& series) {
  for (TChartData* d : {&data, &annotations}) {
    const int32_t slot = d->SlotOf(series);
    if (slot >= 0) return {d, slot};
  }
  return {};
}

}  // namespace

TSeriesStyle TCustomIxgraph::SeriesStyle(const TDataSeries& Series) const {
  auto& self = const_cast<TCustomIxgraph&>(*this);
  const TSeriesPlaceInLists at = Locate(self.sharing_.Data(), self.annotations_, Series);
  if (at.Data == nullptr) NotOfThisChart("SeriesStyle");
  const int32_t item = at.Data->Series[static_cast<size_t>(at.Slot)].Item;
  return SeriesStyleOf(std::as_const(at.Data->Items)[item]);
}

void TCustomIxgraph::SetSeriesStyle(const TDataSeries& Series, const TSeriesStyle& Style) {
  const TSeriesPlaceInLists at = Locate(sharing_.Data(), annotations_, Series);
  if (at.Data == nullptr) NotOfThisChart("SetSeriesStyle");
  if (Style.Drawing != sdMarks && Style.Drawing != sdLine && Style.Drawing != sdLineAndMarks)
    throw EZelkIxgraphError("SetSeriesStyle: Drawing " + std::to_string(static_cast<int>(Style.Drawing)) +
                            " is not a way of drawing a series");
  const int32_t item = at.Data->Series[static_cast<size_t>(at.Slot)].Item;
  zelk::SetSeriesStyle(at.Data->Items[item], Style);
}

// The slot is emptied, not erased, because items refer to slots by number: after slot 1 of three
// goes, the item for slot 2 still finds its own series.
void TCustomIxgraph::RemoveSeries(const TDataSeries& Series) {
  const TSeriesPlaceInLists at = Locate(sharing_.Data(), annotations_, Series);
  if (at.Data == nullptr) NotOfThisChart("RemoveSeries");
  // The item stays (items never move in a list) and finds its slot empty.
  at.Data->Series[static_cast<size_t>(at.Slot)].Series.reset();
}

}  // namespace zelk
