// Draws chart items onto a canvas, one at a time, in list order.
//
// Across the items of one pass the renderer keeps a small render state:
// the pen, brush and font attributes it last set on the canvas (so long
// runs of equal attributes change nothing), the current position, a batch
// of connected line points drawn as one polyline, a run of equal marks
// drawn in one canvas call, and the grid of the duplicate-mark test.
//
// Deliberate differences from the classic renderer this one follows:
//  - Line ends are not clamped to +-30000 per axis (which tilted a line
//    towards a far point); points stay 32-bit and the canvas clips exactly.
//    ClampPixel only brings 64-bit sums back into the 32-bit range.
//  - ckLineRel and ckMoveRel count from the last pending point of the line
//    batch, not from the canvas pen (which waits at the batch start), so
//    the picture does not depend on where a batch happens to end.
//  - An item with a NaN in a coordinate it reads draws nothing and leaves
//    the render state alone; a Layer outside 1..16 draws nothing.
//  - The duplicate-mark grid is indexed by chart-area pixel; marks outside
//    it are drawn untested.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/enums.h"
#include "chart/model/chart_item.h"
#include "chart/render/item_coords.h"
#include "platform/raster/canvas.h"

namespace zelk {

// What a pass tells the renderer besides the items.
struct TRenderSettings {
  const TItemSpace* Space = nullptr;
  TChartGeometry Frame;
  TPoint Origin;                 // the chart area's top-left on the canvas; set by each RenderItem
  bool AvoidDuplicateMarks = false;
  int32_t MinDupMarkDist = 1;    // 1..3
  const TFont* TextFont = nullptr;  // name and style of text items
  TObject* Sender = nullptr;
  TBeforeRenderTextEvent OnBeforeRenderText;
  // Consecutive marks may be collected and drawn in one canvas call. The
  // pass turns this off while a per-item handler could draw in between.
  bool BatchMarks = true;
};

class TItemRenderer {
 public:
  static constexpr int kBatchSize = 200;

  // Sets up a pass: settings, pen width, pen/brush/font colour, pen style
  // psSolid (all set on the canvas and recorded), current position (X0, Y0)
  // with the pen moved there, and a cleared duplicate-mark grid when the
  // test is on.
  void BeginPass(TCanvas& canvas, const TRenderSettings& settings, int32_t penWidth, TColor color);

  void RenderItem(TCanvas& canvas, const TixChartItem& item, int32_t index, bool isAnnotation,
                  const TLongTextArray& texts, bool blackWhite, int32_t X0, int32_t Y0);

  // Draws whatever is pending: the mark run, then the line batch.
  void Flush(TCanvas& canvas);
  // Draws the pending line points as one polyline and moves the pen to the
  // last one, which becomes the current position.
  void FlushLineBatch(TCanvas& canvas);
  void AddLinePoint(int32_t x, int32_t y, TCanvas& canvas);
  // Limits 64-bit coordinates to the 32-bit range; true if any changed.
  static bool ClampPixel(int64_t& x, int64_t& y);
  // Splits at line feeds; returns the number of lines.
  static int32_t MeasureText(std::string_view text, TCanvas& canvas, int32_t& lineHeight, int32_t& totalHeight,
                             int32_t& widest);

  // The rest of a run of marks after its first item (see TItemRunCache):
  // the pen as the run's items set it, then the centres in one call.
  void ContinueMarkRun(TCanvas& canvas, int32_t glyph, TColor pen, TPenStyle style,
                       std::span<const TPoint> centres);
  // The rest of a chain of ckLineTo items after its first item: the pending
  // line up to that item, then the chain from its point on as one polyline,
  // whose last point becomes the current position.
  void ContinueChain(TCanvas& canvas, std::span<const TPoint> points);

  TPoint CurrentPosition() const { return current_; }

 private:
  friend struct TShapeDrawer;

  // Attribute application: set on the canvas only when it differs from the
  // recorded value.
  void ApplyPenColor(TCanvas& c, TColor v);
  void ApplyPenStyle(TCanvas& c, TPenStyle v);
  void ApplyBrushColor(TCanvas& c, TColor v);
  void ApplyFontColor(TCanvas& c, TColor v);
  void SetPenColor(TCanvas& c, TColor v);
  void SetPenStyle(TCanvas& c, TPenStyle v);
  void SetBrushColor(TCanvas& c, TColor v);

  // The last point a line continues from.
  TPoint LastPoint(TCanvas& c) const;
  void FlushMarks(TCanvas& c);
  // True when the mark may be drawn (and records it in the grid).
  bool PassDuplicateTest(TPoint canvasPos, int32_t markNum);

  TRenderSettings settings_;
  TColor penColor_ = 0, brushColor_ = 0, fontColor_ = 0;
  bool fontColorKnown_ = false;
  TPenStyle penStyle_ = psSolid;
  int32_t penWidth_ = 1;
  TPoint current_;
  std::array<TPoint, kBatchSize> batch_{};
  int32_t count_ = 0;
  // The pending run of equal marks.
  std::vector<TPoint> markRun_;
  int32_t markRunNum_ = 0;
  // Duplicate-mark grid over chart-area pixels -d .. size + d - 1.
  std::vector<int32_t> dupGrid_;
  int32_t dupW_ = 0, dupH_ = 0, dupD_ = 1;
};

}  // namespace zelk
