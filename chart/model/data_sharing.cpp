/*
 * Keeps a chart's link to the data list it shows, which a group of charts can hold in common. Each
 * member holds the same TChartData through a shared pointer, while plain pointers link the members
 * both ways, a sharer to its master and the master to its sharers, so both ends must change
 * together. SetUseDataOf makes and breaks these links. AssignFrom copies the list, leaves the
 * group and then joins through that same setter.
 */
#include "chart/model/data_sharing.h"

#include <array>
#include <string>

#include "platform/model/host.h"

namespace zelk {

void CopyChartDataInto(TChartData& target, const TChartData& source, int32_t capacity) {
  // The series first: they are what can fail after the items are replaced.
  std::vector<TChartData::TSeriesSlot> series;
  series.reserve(source.Series.size());
  // An empty slot is copied as an empty slot, because items refer to their series by slot number
  // and closing the gap would shift the later ones.
  for (const TChartData::TSeriesSlot& slot : source.Series)
    series.push_back({slot.Series ? std::make_shared<TDataSeries>(*slot.Series) : nullptr, slot.Item});
  std::array<std::string, TLongTextArray::kCount> texts;
  for (int i = 1; i <= TLongTextArray::kCount; ++i) texts[static_cast<size_t>(i - 1)] = source.LongTexts.Get(i);
  target.Items.CopyFrom(source.Items, capacity < 0 ? source.Items.Capacity() : capacity);
  target.Series = std::move(series);
  for (int i = 1; i <= TLongTextArray::kCount; ++i) target.LongTexts.Set(i, std::move(texts[static_cast<size_t>(i - 1)]));
}

std::shared_ptr<TChartData> CopyChartData(const TChartData& source, int32_t capacity) {
  auto copy = std::make_shared<TChartData>();
  CopyChartDataInto(*copy, source, capacity);
  return copy;
}

// Starts with an empty list of its own, so data_ is never null: later assignments put in a full
// copy or a master's list.
TDataSharing::TDataSharing(TCustomIxgraph& owner, std::function<void()> repaint)
    : owner_(owner), repaint_(std::move(repaint)), data_(std::make_shared<TChartData>()) {}

TDataSharing::~TDataSharing() {
  // A dying chart needs no copy of its own; it only has to leave.
  LeaveGroup(/*keepItems=*/false);
}


TCustomIxgraph* TDataSharing::Master() const { return master_ ? &master_->owner_ : nullptr; }

TCustomIxgraph* TDataSharing::Sharer(int i) const {
  if (i < 0 || i >= sharerCount_) return nullptr;
  return &sharers_[static_cast<size_t>(i)]->owner_;
}

// Closes the gap, so the first sharerCount_ entries stay non-null, which the loops over them rely
// on. Removing A from {A, B, C} leaves {B, C, null} and a count of 2.
void TDataSharing::RemoveSharer(const TDataSharing* sharer) {
  for (int k = 0; k < sharerCount_; ++k) {
    if (sharers_[static_cast<size_t>(k)] != sharer) continue;
    for (int j = k; j + 1 < sharerCount_; ++j)
      sharers_[static_cast<size_t>(j)] = sharers_[static_cast<size_t>(j + 1)];
    sharers_[static_cast<size_t>(sharerCount_ - 1)] = nullptr;
    --sharerCount_;
    return;
  }
}

void TDataSharing::LeaveGroup(bool keepItems) {
  if (master_) {
    master_->RemoveSharer(this);
    master_ = nullptr;
    if (keepItems) data_ = CopyChartData(*data_);
  }
  // Sharers of this chart keep what they show; every one but the last gets a
  // list of its own, the last keeps the original.
  for (int k = 0; k < sharerCount_; ++k) {
    TDataSharing* s = sharers_[static_cast<size_t>(k)];
    s->master_ = nullptr;
    if (k + 1 < sharerCount_) s->data_ = CopyChartData(*s->data_);
    sharers_[static_cast<size_t>(k)] = nullptr;
  }
  if (sharerCount_ > 0 && keepItems) data_ = CopyChartData(*data_);
  sharerCount_ = 0;
}

void TDataSharing::SetUseDataOf(TDataSharing* target) {
  if (target == this) {
    MessageDlg(kMsgSelf, mtInformation, {mbOK});
    return;
  }
  if (sharerCount_ > 0) {
    MessageDlg(kMsgHasSharers, mtInformation, {mbOK});
    return;
  }
  // Also ends the call when a chart without a master is told to leave, both being null.
  if (target == master_) return;
  if (!target) {
    LeaveGroup(/*keepItems=*/true);
    if (repaint_) repaint_();
    return;
  }
  // Joining a sharer joins its master's group.
  TDataSharing* master = target->master_ ? target->master_ : target;
  if (master == master_) return;  // already in that group
  // Tested before the old link is cut, so a refused chart stays in its present group.
  if (master->sharerCount_ >= kMaxSharers) {
    MessageDlg(kMsgTooMany, mtInformation, {mbOK});
    return;
  }
  if (master_) master_->RemoveSharer(this);
  master_ = master;
  data_ = master->data_;
  master->sharers_[static_cast<size_t>(master->sharerCount_++)] = this;
  if (repaint_) repaint_();
}

void TDataSharing::AssignFrom(const TDataSharing& source, int32_t allocSize) {
  if (&source == this) return;
  // Copied while all links still stand: if memory runs out here, neither the group nor this
  // chart's list has changed.
  std::shared_ptr<TChartData> items =
      CopyChartData(*source.data_, CopiedListCapacity(source.data_->Items.Count(), allocSize));
  TDataSharing* sourceMaster = source.master_;
  LeaveGroup(/*keepItems=*/false);
  data_ = std::move(items);
  // When the source was a sharer of this chart, LeaveGroup has just released it and the copy
  // stands alone.
  if (sourceMaster && sourceMaster != this) SetUseDataOf(sourceMaster);
}

void TDataSharing::RepaintOtherMembers() {
  TDataSharing* head = master_ ? master_ : this;
  if (head != this && head->repaint_) head->repaint_();
  for (int k = 0; k < head->sharerCount_; ++k) {
    TDataSharing* s = head->sharers_[static_cast<size_t>(k)];
    if (s != this && s->repaint_) s->repaint_();
  }
}

}  // namespace zelk
