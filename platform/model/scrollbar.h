// The scroll bar control.
//
// Position runs from Min to Max - (PageSize - 1) when a page size is set
// (the thumb then stands for PageSize units of the range Min..Max), and from
// Min to Max otherwise. The setters keep the values consistent instead of
// refusing them: a Min above Max moves Max up, a Max below Min moves Min
// down, PageSize is limited to the range and Position to its bounds. While a
// form description is being read the values are only stored and made
// consistent once loading is complete, so the order of the properties in the
// description does not matter.
//
// Every change of Position outside loading raises OnChange. A host with its
// own scroll bar widget shows the values (it is told through WindowChanged)
// and reports the user's scrolling with Scroll/ScrollTo; without one the
// control paints a classic scroll bar on its surface and reacts to clicks on
// its arrows and track.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/model/controls.h"
#include "platform/enum_info.h"

namespace zelk {

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
enum TScrollCode : uint8_t {
  scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};

using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TWinControl {
 public:
  ZELK_DECLARE_CLASS(TScrollBar)
  explicit TScrollBar(TComponent* AOwner = nullptr);
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return kind_; }
  // Turning the bar swaps width and height (except while loading).
  void SetKind(TScrollBarKind k);
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Position() const { return position_; }
  int32_t PageSize() const { return pageSize_; }
  void SetMin(int32_t v);
  void SetMax(int32_t v);
  void SetPosition(int32_t v);
  void SetPageSize(int32_t v);
  // Sets all three at once, raising OnChange at most once.
  void SetParams(int32_t APosition, int32_t AMin, int32_t AMax);
  // The largest position the thumb can reach.
  int32_t MaxPosition() const;
  // Steps of the arrows and of the track (1..32767).
  int32_t SmallChange() const { return smallChange_; }
  void SetSmallChange(int32_t v);
  int32_t LargeChange() const { return largeChange_; }
  void SetLargeChange(int32_t v);
  int32_t TabOrder() const { return tabOrder_; }
  void SetTabOrder(int32_t v) { tabOrder_ = v < -1 ? -1 : v; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }

  // The user scrolled: OnScroll may adjust the new position, which is then
  // set. ScrollTo takes the position the user dragged or jumped to; Scroll
  // computes it from the code (line and page steps, top, bottom).
  void ScrollTo(TScrollCode code, int32_t position);
  void Scroll(TScrollCode code);

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

  // Geometry of the painted bar along its length (pixels from the start):
  // the two arrow buttons are Button long, the thumb starts at ThumbStart
  // and is ThumbLength long.
  struct TBarGeometry {
    int32_t Length = 0;
    int32_t Thickness = 0;
    int32_t Button = 0;
    int32_t ThumbStart = 0;
    int32_t ThumbLength = 0;
  };
  TBarGeometry Geometry() const;

 protected:
  virtual void Change();
  void Loaded() override;
  void PaintWindow() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  bool Loading() const { return ComponentState().Contains(csLoading); }
  // Makes the values consistent; raises OnChange when Position moved.
  void Normalize(bool notify);
  void Changed(int32_t oldPosition, bool notify);

  TScrollBarKind kind_ = sbHorizontal;
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t position_ = 0;
  int32_t pageSize_ = 0;
  int32_t smallChange_ = 1;
  int32_t largeChange_ = 1;
  int32_t tabOrder_ = -1;
  bool tabStop_ = true;
};

ZELK_ENUM_INFO(TScrollBarKind, "sbHorizontal", "sbVertical")
ZELK_ENUM_INFO(TScrollCode, "scLineUp", "scLineDown", "scPageUp", "scPageDown", "scPosition",
               "scTrack", "scTop", "scBottom", "scEndScroll")

}  // namespace zelk
