/*
 * Keeps a scroll bar's range, page size and position consistent, and paints and operates the bar
 * itself. Outside loading, the range and page setters go through Normalize, which repairs the
 * values and then uses Changed to refresh the control and raise OnChange if the position moved.
 * Clicks take a longer path: MouseDown picks a code, Scroll turns it into a position, ScrollTo
 * offers that to OnScroll, and SetPosition stores the result. Painting and hit testing both rely
 * on Geometry, so what is drawn and what reacts to a click agree.
 */
#include "platform/model/scrollbar.h"

#include <algorithm>
#include <limits>

#include "platform/raster/canvas.h"
#include "platform/model/properties.h"

namespace zelk {

namespace {

constexpr int32_t kMaxChange = 32767;

// The bounds must be ordered and fit in 32 bits, or the cast would lose part of the result.
int32_t Clamp64(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

}  // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 121, 17);
}

// This body runs before OnChange, OnScroll and the base class are torn down, so Destroying still
// finds them intact.
TScrollBar::~TScrollBar() { Destroying(); }

void TScrollBar::SetKind(TScrollBarKind k) {
  if (k == kind_) return;
  kind_ = k;
  // Turning the initial 121 by 17 bar gives 17 by 121. While loading, the bounds stay as they are,
  // so a size already read is not swapped.
  if (!Loading()) SetBounds(Left(), Top(), Height(), Width());
  ControlChanged();
  Invalidate();
}

int32_t TScrollBar::MaxPosition() const {
  // With Max 100 and PageSize 20 the last position is 81, where the page covers 81 to 100. Page
  // sizes 0 and 1 both give Max. The subtraction is done in 64 bits so that it cannot overflow
  // near the lowest int32_t.
  const int64_t top = int64_t{max_} - std::max(pageSize_ - 1, 0);
  return Clamp64(top, min_, max_);
}

// The order counts: the page limit needs a valid range, and MaxPosition needs the limited page.
// For Min 0, Max 10, PageSize 50 and Position 10, the range is 11, PageSize becomes 11,
// MaxPosition is 0 and Position drops to 0.
void TScrollBar::Normalize(bool notify) {
  const int32_t old = position_;
  if (max_ < min_) max_ = min_;
  const int64_t range = int64_t{max_} - min_ + 1;
  // The range can reach 2^32 values, more than pageSize_ can hold, hence the second limit.
  pageSize_ = Clamp64(pageSize_, 0, std::min<int64_t>(range, std::numeric_limits<int32_t>::max()));
  position_ = std::clamp(position_, min_, MaxPosition());
  Changed(old, notify);
}

// The control is refreshed even if the position stayed put, since the range or page may have
// changed. Change comes last, so a handler reads the settled values.
void TScrollBar::Changed(int32_t oldPosition, bool notify) {
  ControlChanged();
  Invalidate();
  if (notify && position_ != oldPosition && EventsAllowed()) Change();
}

void TScrollBar::SetMin(int32_t v) {
  min_ = v;
  if (Loading()) return;
  if (max_ < min_) max_ = min_;
  Normalize(true);
}

void TScrollBar::SetMax(int32_t v) {
  max_ = v;
  if (Loading()) return;
  // Min has to give way before Normalize runs, because Normalize would settle the conflict the
  // other way and raise Max back to Min.
  if (min_ > max_) min_ = max_;
  Normalize(true);
}

void TScrollBar::SetPageSize(int32_t v) {
  pageSize_ = v;
  if (Loading()) return;
  Normalize(true);
}

void TScrollBar::SetPosition(int32_t v) {
  if (Loading()) {
    // Stored unclamped, because Max may still be unread: a Position of 150 read before a Max of
    // 200 would otherwise be cut to 100.
    position_ = v;
    return;
  }
  const int32_t old = position_;
  position_ = std::clamp(v, min_, MaxPosition());
  if (position_ != old) Changed(old, true);
}

void TScrollBar::SetParams(int32_t APosition, int32_t AMin, int32_t AMax) {
  min_ = AMin;
  max_ = std::max(AMax, AMin);
  if (Loading()) {
    position_ = APosition;
    return;
  }
  const int32_t old = position_;
  position_ = APosition;
  // Normalize would compare against APosition, which is already stored, and miss a move from 10 to
  // 50. It is therefore kept silent, and the comparison with the real old position follows here.
  Normalize(false);
  if (position_ != old && EventsAllowed()) Change();
}

// Zero and negative steps become 1, so a step never stands still or reverses direction. The limits
// are constants, so this needs no delay while loading.
void TScrollBar::SetSmallChange(int32_t v) {
  smallChange_ = std::clamp(v, 1, kMaxChange);
  ControlChanged();
}

void TScrollBar::SetLargeChange(int32_t v) {
  largeChange_ = std::clamp(v, 1, kMaxChange);
  ControlChanged();
}

void TScrollBar::Loaded() {
  TWinControl::Loaded();
  // The description has been read in whatever order; settle the values now
  // without telling anyone, as they are the starting values.
  Normalize(false);
}

void TScrollBar::Change() {
  Fire(OnChange, this);
}

// OnScroll comes before the position is stored, and also when the position will not change, such
// as an arrow click at the end of the range. SetPosition clamps again because the handler may have
// put any number in pos.
void TScrollBar::ScrollTo(TScrollCode code, int32_t position) {
  int pos = std::clamp(position, min_, MaxPosition());
  if (EventsAllowed()) Fire(OnScroll, this, code, pos);
  SetPosition(pos);
}

void TScrollBar::Scroll(TScrollCode code) {
  // 64 bits keep a step near the int32_t limits from overflowing before it is clamped. From 95
  // with LargeChange 10 and a MaxPosition of 100, a page down computes 105 and lands on 100.
  int64_t p = position_;
  switch (code) {
    case scLineUp: p -= smallChange_; break;
    case scLineDown: p += smallChange_; break;
    case scPageUp: p -= largeChange_; break;
    case scPageDown: p += largeChange_; break;
    case scTop: p = min_; break;
    case scBottom: p = MaxPosition(); break;
    // The remaining codes carry no step of their own, so the current position goes to ScrollTo
    // unchanged.
    default: break;
  }
  ScrollTo(code, Clamp64(p, min_, MaxPosition()));
}

// --- Drawing and mouse without a native scroll bar ------------------------------------

TScrollBar::TBarGeometry TScrollBar::Geometry() const {
  TBarGeometry g;
  const bool vertical = kind_ == sbVertical;
  g.Length = vertical ? ClientHeight() : ClientWidth();
  g.Thickness = vertical ? ClientWidth() : ClientHeight();
  // Half the length at most, so the buttons cannot overlap on a short bar and the track is not
  // negative.
  g.Button = std::min(g.Thickness, g.Length / 2);
  const int64_t track = g.Length - 2 * g.Button;
  const int64_t range = int64_t{max_} - min_ + 1;
  // For Length 121, Thickness 17 and the range 0 to 100, the track is 87 and there are 101 values.
  // PageSize 20 gives 87 * 20 / 101 = 17; without a page the thumb is as long as the bar is thick,
  // also 17.
  int64_t thumb = pageSize_ > 0 ? track * pageSize_ / range : g.Thickness;
  thumb = std::max<int64_t>(thumb, std::min<int64_t>(8, track));
  if (thumb > track) thumb = 0;  // no room: the classic bar shows no thumb
  // The span is zero when the page fills the range, so the division below is guarded. In the
  // example without a page, Position 50 gives (87 - 17) * 50 / 100 = 35, and the thumb starts at
  // 17 + 35 = 52.
  const int64_t span = int64_t{MaxPosition()} - min_;
  const int64_t offset = span > 0 ? (track - thumb) * (int64_t{position_} - min_) / span : 0;
  g.ThumbLength = static_cast<int32_t>(thumb);
  g.ThumbStart = g.Button + static_cast<int32_t>(thumb > 0 ? offset : 0);
  return g;
}

namespace {

// A raised button face in rectangle r of the canvas.
void RaisedBox(TCanvas& c, const TRect& r) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBtnFace);
  c.FillRect(r);
  c.Pen().SetMode(pmCopy);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(clBtnHighlight);
  c.MoveTo(r.Left, r.Bottom - 1);
  c.LineTo(r.Left, r.Top);
  c.LineTo(r.Right - 1, r.Top);
  c.Pen().SetColor(cl3DDkShadow);
  c.LineTo(r.Right - 1, r.Bottom - 1);
  c.LineTo(r.Left - 1, r.Bottom - 1);
  c.Pen().SetColor(clBtnShadow);
  c.MoveTo(r.Left + 1, r.Bottom - 2);
  c.LineTo(r.Right - 2, r.Bottom - 2);
  c.LineTo(r.Right - 2, r.Top);
}

// A small black arrow head in the middle of r pointing in direction (dx, dy).
void ArrowHead(TCanvas& c, const TRect& r, int dx, int dy) {
  const int32_t cx = r.Left + r.Width() / 2;
  const int32_t cy = r.Top + r.Height() / 2;
  const int32_t size = std::max(1, std::min(r.Width(), r.Height()) / 4);
  for (int32_t i = 0; i < size; ++i) {
    // Row i of the head counted from its tip.
    const int32_t along = (size / 2) - i;
    if (dx != 0) {
      const int32_t x = cx + dx * along;
      c.MoveTo(x, cy - i);
      c.LineTo(x, cy + i + 1);
    } else {
      const int32_t y = cy + dy * along;
      c.MoveTo(cx - i, y);
      c.LineTo(cx + i + 1, y);
    }
  }
}

}  // namespace

void TScrollBar::PaintWindow() {
  TBitmap& s = Surface();
  TCanvas& c = s.Canvas();
  const TBarGeometry g = Geometry();
  const bool vertical = kind_ == sbVertical;
  auto along = [&](int32_t from, int32_t to) {
    return vertical ? TRect{0, from, g.Thickness, to} : TRect{from, 0, to, g.Thickness};
  };
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clScrollBar);
  c.FillRect(TRect{0, 0, s.Width(), s.Height()});
  // The classic track: every other pixel lit, in a checkerboard.
  const uint32_t lit = TBitmap::ToPixel(clBtnHighlight);
  for (int32_t y = 0; y < s.Height(); ++y) {
    uint32_t* row = s.ScanLine(y);
    // Even rows light x = 0, 2, 4 and odd rows 1, 3, 5. This must follow the fill, which would
    // erase it, and precede the buttons and thumb, which cover it.
    for (int32_t x = y & 1; x < s.Width(); x += 2) row[x] = lit;
  }
  const TRect first = along(0, g.Button);
  const TRect second = along(g.Length - g.Button, g.Length);
  RaisedBox(c, first);
  RaisedBox(c, second);
  // Set after both boxes, because RaisedBox leaves its own shadow colour in the pen.
  c.Pen().SetColor(Enabled() ? clBtnText : clGrayText);
  ArrowHead(c, first, vertical ? 0 : -1, vertical ? -1 : 0);
  ArrowHead(c, second, vertical ? 0 : 1, vertical ? 1 : 0);
  if (g.ThumbLength > 0 && Enabled())
    RaisedBox(c, along(g.ThumbStart, g.ThumbStart + g.ThumbLength));
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    const TBarGeometry g = Geometry();
    const int32_t p = kind_ == sbVertical ? Y : X;
    // The buttons are tested first, so the later cases concern only the track. With the thumb at
    // 52 to 68 on a bar of length 121, 40 pages up, 69 pages down, 104 is the lower arrow, and a
    // click on the thumb does nothing.
    if (p < g.Button) Scroll(scLineUp);
    else if (p >= g.Length - g.Button) Scroll(scLineDown);
    else if (g.ThumbLength > 0 && p < g.ThumbStart) Scroll(scPageUp);
    else if (g.ThumbLength > 0 && p >= g.ThumbStart + g.ThumbLength) Scroll(scPageDown);
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

// --- Published properties -------------------------------------------------------------

const TClassInfo& TScrollBar::StaticClassInfo() {
  using C = TScrollBar;
  static const TClassInfo info =
      TClassBuilder<C, TWinControl>("TScrollBar")
          .Publish({"Align", "Anchors", "Constraints", "DragCursor", "DragKind", "DragMode",
                    "Enabled", "ParentShowHint", "PopupMenu", "ShowHint", "Visible",
                    "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnKeyDown",
                    "OnKeyPress", "OnKeyUp", "OnStartDrag"})
          .Enum("Kind", &C::Kind, &C::SetKind, sbHorizontal)
          .Integer("LargeChange", &C::LargeChange, &C::SetLargeChange, 1)
          .Integer("Max", &C::Max, &C::SetMax, 100)
          .Integer("Min", &C::Min, &C::SetMin, 0)
          .Integer("PageSize", &C::PageSize, &C::SetPageSize, 0)
          .Integer("Position", &C::Position, &C::SetPosition, 0)
          .Integer("SmallChange", &C::SmallChange, &C::SetSmallChange, 1)
          .Integer("TabOrder", &C::TabOrder, &C::SetTabOrder, -1)
          .Boolean("TabStop", &C::TabStop, &C::SetTabStop, true)
          .Event("OnChange", &C::OnChange)
          .Event("OnScroll", &C::OnScroll)
          .Build();
  return info;
}

}  // namespace zelk
