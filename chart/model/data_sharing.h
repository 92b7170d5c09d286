// Charts that show one data list.
//
// A chart that uses the data of another (its master) shows the master's
// data items with its own layers, scales and annotations. A group is a
// master and up to four sharers; it is one level deep. The group owns its
// data list (items and their long texts) jointly, so a member can be
// destroyed at any time: a dying sharer leaves its group, a dying master
// leaves each sharer the items it showed.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "chart/model/chart_item.h"
#include "chart/model/data_series.h"

namespace zelk {

class TCustomIxgraph;

// A data list with the long texts its text items refer to and the series
// its ckSeries items show: they travel together, or sharers would draw
// another chart's texts and points.
struct TChartData {
  TIxItemContainer Items;
  TLongTextArray LongTexts;
  // By slot (a ckSeries item's ParamA), with the index of the item that
  // shows it; a removed series leaves its slot empty and its item draws
  // nothing. Held shared so that a paint keeps the series it draws alive
  // whatever a handler does meanwhile.
  struct TSeriesSlot {
    std::shared_ptr<TDataSeries> Series;
    int32_t Item = -1;
  };
  std::vector<TSeriesSlot> Series;

  // The series of a slot, or nullptr.
  std::shared_ptr<TDataSeries> SeriesAt(int32_t slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < Series.size() ? Series[static_cast<size_t>(slot)].Series
                                                                    : nullptr;
  }
  // The slot of a series, or -1.
  int32_t SlotOf(const TDataSeries& series) const {
    for (size_t k = 0; k < Series.size(); ++k)
      if (Series[k].Series.get() == &series) return static_cast<int32_t>(k);
    return -1;
  }
  // Items, texts and series all gone.
  void Clear() {
    Items.Clear();
    LongTexts.Clear();
    Series.clear();
  }
};

// A separate list with the same items, texts and series, of the given
// capacity (-1: the source's).
std::shared_ptr<TChartData> CopyChartData(const TChartData& source, int32_t capacity = -1);
// The same into an existing list; if memory cannot be had, std::bad_alloc
// propagates and target is left as it was.
void CopyChartDataInto(TChartData& target, const TChartData& source, int32_t capacity);

class TDataSharing {
 public:
  static constexpr int kMaxSharers = 4;
  // The refusals of UseDataOf, shown in a modal message box.
  static constexpr const char* kMsgSelf = "Ixgraph: Cannot share data with myself";
  static constexpr const char* kMsgHasSharers =
      "Ixgraph: Cannot use foreign data. Other Ixgraphs are using my own data.";
  static constexpr const char* kMsgTooMany = "Ixgraph: Max. number of data shares exceeded";

  // repaint: the owner's repaint-if-AutoRedraw.
  TDataSharing(TCustomIxgraph& owner, std::function<void()> repaint);
  ~TDataSharing();
  TDataSharing(const TDataSharing&) = delete;
  TDataSharing& operator=(const TDataSharing&) = delete;

  TChartData& Data() { return *data_; }
  const TChartData& Data() const { return *data_; }
  // The data shown now, held: a paint walks what it took at its start even
  // when a handler makes the chart leave or join a group, or destroys the
  // group's other charts, meanwhile.
  std::shared_ptr<const TChartData> HeldData() const { return data_; }

  // The chart whose data this one shows, or nullptr.
  TCustomIxgraph* Master() const;
  int SharerCount() const { return sharerCount_; }
  TCustomIxgraph* Sharer(int i) const;  // 0-based, nullptr outside

  // The UseDataOf setter, given the other chart's sharing (nullptr: leave
  // the group). Refusals show their message and change nothing; leaving a
  // group keeps a copy of the items last shown.
  void SetUseDataOf(TDataSharing* target);

  // The copy operation of the chart: the target leaves its group, takes a
  // copy of the source's items and joins the source's master, if it has one,
  // through the setter. Links are never copied as they are, or the copy
  // would claim a master that does not list it. The copied list has room
  // for whole AllocSize blocks (CopiedListCapacity).
  void AssignFrom(const TDataSharing& source, int32_t allocSize);

  // Repaints (if AutoRedraw) every other member of the group once; the
  // calling chart has just drawn its own picture.
  void RepaintOtherMembers();

 private:
  void RemoveSharer(const TDataSharing* sharer);
  // Out of the group, whichever role this chart has; each chart left alone
  // keeps its own copy of the items (this one only if keepItems).
  void LeaveGroup(bool keepItems);

  TCustomIxgraph& owner_;
  std::function<void()> repaint_;
  std::shared_ptr<TChartData> data_;
  TDataSharing* master_ = nullptr;
  std::array<TDataSharing*, kMaxSharers> sharers_{};
  int sharerCount_ = 0;
};

}  // namespace zelk
