// Which walk draws a list: the runs (bulk paths that give the same pixels)
// or item by item, and why. The one place that decides it.
#pragma once

#include <string_view>

namespace zelk {

// What the choice depends on.
struct TWalkConditions {
  bool ItemHandler = false;          // a handler may draw or change things between items
  bool AvoidDuplicateMarks = false;  // the duplicate test decides mark by mark
  bool CanvasFastPaths = true;       // off: the canvas is the plain reference
  bool OnlyTexts = false;            // the walk of texts over annotations
  bool Printer = false;              // the printer's canvas draws some glyphs otherwise
  bool Bitmap = true;                // the canvas draws into pixels (not vectors)
  bool IdempotentPen = true;         // a pixel written twice equals one written once
};

struct TWalkChoice {
  bool Runs = false;
  // Why the walk goes item by item ("" for the runs).
  std::string_view Why;
};

inline TWalkChoice ChooseWalk(const TWalkConditions& c) {
  if (c.ItemHandler) return {false, "a handler runs before each item"};
  if (c.AvoidDuplicateMarks) return {false, "duplicate marks are tested one by one"};
  if (!c.CanvasFastPaths) return {false, "the canvas draws the plain way"};
  if (c.OnlyTexts) return {false, "only texts are drawn"};
  if (c.Printer) return {false, "the printer draws glyphs with lines"};
  if (!c.Bitmap) return {false, "the canvas has no bitmap"};
  if (!c.IdempotentPen) return {false, "the pen mode does not write idempotently"};
  return {true, {}};
}

}  // namespace zelk
