// TLegend: the settings of a chart's legend and the entries a program adds
// to it. The legend lists every named data series (a sample of its line and
// glyph, then its name), then the program's entries; the chart lays it out
// and draws it after the data, so pictures, prints and vector files show it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/owner_binding.h"
#include "platform/enum_info.h"
#include "platform/model/persistent.h"
#include "platform/raster/graphics.h"

namespace zelk {

// Where the legend lies: in a corner inside the chart area, beside the
// chart area in a margin (top-aligned beside it, left-aligned above or
// below it), or at Left/Top in the control's pixels. Ordinals are stored in
// form descriptions: append, never reorder.
enum TLegendPlacement : uint8_t {
  lpTopRight,
  lpTopLeft,
  lpBottomRight,
  lpBottomLeft,
  lpRightMargin,
  lpLeftMargin,
  lpTopMargin,
  lpBottomMargin,
  lpFree
};
ZELK_ENUM_INFO(TLegendPlacement, "lpTopRight", "lpTopLeft", "lpBottomRight", "lpBottomLeft",
               "lpRightMargin", "lpLeftMargin", "lpTopMargin", "lpBottomMargin", "lpFree")

inline bool InChartArea(TLegendPlacement p) { return p <= lpBottomLeft || p == lpFree; }

// An entry a program adds: a sample drawn in Color (a line when Pen is not
// psClear, a glyph when Glyph is not negative), then Text.
struct TLegendEntry {
  std::string Text;
  TColor Color = clBlack;
  TPenStyle Pen = psSolid;
  int32_t LineWidth = 1;
  int32_t Glyph = -1;
  bool Hollow = false;
  bool operator==(const TLegendEntry&) const = default;
};

class TLegend : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TLegend)
  TLegend();
  ~TLegend() override;
  TLegend(const TLegend&) = delete;
  TLegend& operator=(const TLegend&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  TLegendPlacement Placement() const { return placement_; }
  void SetPlacement(TLegendPlacement v);
  // The legend's distance from the chart area's edges (corners and
  // margins), in pixels.
  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t v);
  // The top left corner in the control's pixels for lpFree; a drag with
  // the mouse sets them and the placement.
  int32_t Left() const { return left_; }
  void SetLeft(int32_t v);
  int32_t Top() const { return top_; }
  void SetTop(int32_t v);
  // Whether the mouse can drag the legend (to a free position).
  bool Draggable() const { return draggable_; }
  void SetDraggable(bool v);
  bool Frame() const { return frame_; }
  void SetFrame(bool v);
  TColor FrameColor() const { return frameColor_; }
  void SetFrameColor(TColor v);
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  // No background: the chart shows through.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // Pixels between two entries.
  int32_t EntrySpacing() const { return entrySpacing_; }
  void SetEntrySpacing(int32_t v);
  // The widest the legend may be, in pixels; longer texts end in "...".
  int32_t MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int32_t v);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& v);

  // The program's entries, after the series'. Not stored in forms.
  const std::vector<TLegendEntry>& Entries() const { return entries_; }
  void AddEntry(const TLegendEntry& Entry);
  void ClearEntries();

  // Not published.
  TNotifyEvent OnChange;
  // A chart binds its own object: it then always reports to it.
  void BindOwner(std::weak_ptr<void> Alive, std::function<void()> Changed) {
    owner_.Bind(std::move(Alive), std::move(Changed));
  }

  // Copies every setting and the entries; an unbound target also takes the
  // source's OnChange handler. Fires nothing.
  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

 private:
  void Changed();

  bool visible_ = false;
  TLegendPlacement placement_ = lpTopRight;
  int32_t spacing_ = 8;
  int32_t left_ = 0, top_ = 0;
  bool draggable_ = true;
  bool frame_ = true;
  TColor frameColor_ = clBlack;
  TColor color_ = clWhite;
  bool transparent_ = false;
  int32_t entrySpacing_ = 2;
  int32_t maxWidth_ = 250;
  TFont font_;
  std::vector<TLegendEntry> entries_;
  TOwnerBinding owner_;
  // The font's change handler reaches the legend through this token.
  std::shared_ptr<TLegend*> aliveToken_;
};

}  // namespace zelk
