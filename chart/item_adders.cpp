// Typed adders: one public operation per item kind, so callers never fill a
// raw record and never store a field the renderer does not read for that
// kind. Each adder checks everything first and appends last, so an error
// leaves the lists exactly as they were.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "chart/ixgraph.h"
#include "platform/numeric.h"

namespace zelk {

namespace {

// Kinds that read FillColor (the brush, or the text background).
bool UsesFillColor(TChartItemKind kind) {
  // NewItem asks this. Kinds that fall to the default, such as ckMark and ckArc, keep the zero
  // FillColor of a fresh record, so a new kind that paints with a brush has to be listed here.
  switch (kind) {
    case ckLine: case ckLineTo: case ckRect: case ckFramedRect: case ck3DBar: case ckText:
    case ckEllipse: case ckLineRel: case ckArrow: case ckDoubleArrow: case ckTextOffset:
    case ckPixelBox: case ckErrorBar: case ckShiftedLine: case ckPixelLine: case ckVertLine:
    case ckHorizLine: case ckCross:
      return true;
    default:
      return false;
  }
}

// Whether the renderer gives `mode` a meaning for `kind`. World coordinates
// are always understood; mixed modes only by the kinds that document them.
bool ReadsPosMode(TChartItemKind kind, TItemPosMode mode) {
  // Kinds in neither of these two lists, such as ckEllipse or ckErrorBar, take pmWorld only, which
  // is why their adders have no Mode argument.
  const bool pixelModes = kind == ckMark || kind == ckLine || kind == ckLineTo ||
                          kind == ckRect || kind == ckFramedRect || kind == ckText ||
                          kind == ckMoveTo || kind == ckArrow || kind == ckDoubleArrow ||
                          kind == ckVertLine || kind == ckHorizLine || kind == ckCross;
  // These kinds may mix a pixel on one axis with a world value on the other. All of them are in
  // pixelModes too, but not the reverse: ckRect takes pmPixels and refuses pmPixelXWorldY.
  const bool axisModes = kind == ckLineTo || kind == ckMoveTo || kind == ckText ||
                         kind == ckArrow || kind == ckDoubleArrow || kind == ckMark;
  switch (mode) {
    case pmWorld: return true;
    case pmPixels:
    case pmWorldThenPixel: return pixelModes;
    // ckCross accepts the two modes above but not this one, so it needs its own exception.
    case pmPixelThenWorld: return pixelModes && kind != ckCross;
    case pmPixelXWorldY:
    case pmWorldXPixelY: return axisModes;
  }
  return false;  // a value outside the enumeration
}

// Adders call this before they build a record or store a text, so a refused mode changes nothing.
// The message gives the mode as a number because a value cast from outside the enumeration ends up
// here too.
void CheckPosMode(const char* operation, TChartItemKind kind, TItemPosMode mode) {
  if (ReadsPosMode(kind, mode)) return;
  throw EZelkIxgraphError(std::string(operation) + ": Mode " +
                          std::to_string(static_cast<int>(mode)) +
                          " is not a coordinate mode of this item kind");
}

// Packs an angle into an integer parameter of the record by scaling it with 1e8, so 1.5 radians is
// stored as 150000000. The limit follows from the field: 2147483647 / 1e8 is about 21.47.
int32_t AngleParam(const char* operation, const char* argument, double radians) {
  // 1e-8 radian steps in a 32-bit field: about +-21.47 radians fit.
  const Extended units = RoundX(static_cast<Extended>(radians) * 1e8L);
  // The range has to be tested before the cast below, since converting a floating value that does
  // not fit int32_t is undefined. NaN needs its own test: it compares false with both limits and
  // would pass them.
  if (!std::isfinite(radians) || units > std::numeric_limits<int32_t>::max() ||
      units < std::numeric_limits<int32_t>::min())
    throw EZelkIxgraphError(std::string(operation) + ": " + argument +
                            " must be a finite angle within +-21.47 radians");
  return static_cast<int32_t>(units);
}

}  // namespace

// Which list this is depends on AnnotationMode at the moment of the call, so don't keep the
// reference across a change of that setting.
TIxItemContainer& TCustomIxgraph::TargetList() { return TargetData().Items; }

// The one place that chooses between annotations and data. Items and long texts are both reached
// through it, so the slot number in a text item refers to the texts stored beside that item.
TChartData& TCustomIxgraph::TargetData() { return settings_.AnnotationMode ? annotations_ : sharing_.Data(); }

// A list that may not grow refuses at once, with a reason, instead of
// filling the machine's memory first; and a bulk add takes all its memory
// before the first item goes in, so running out adds nothing at all.
TIxItemContainer& TCustomIxgraph::ListForAdding(size_t adding) {
  TIxItemContainer& list = TargetList();
  // A MaxItemCount of 0 means no limit was set; the count must still fit the int32_t index that
  // the adders return.
  const int64_t limit = settings_.MaxItemCount > 0 ? settings_.MaxItemCount : std::numeric_limits<int32_t>::max();
  // MaxItemCount can be lowered below the present count. Without the floor of 0 the negative room
  // would become a huge number in the unsigned comparison below. With a limit of 1000 and 990
  // items the room is 10: adding 10 passes, adding 11 throws.
  const int64_t room = std::max<int64_t>(limit - list.Count(), 0);
  if (adding > static_cast<uint64_t>(room))
    throw EZelkIxgraphError("Cannot add " + std::to_string(adding) + " items: the list holds " +
                            std::to_string(list.Count()) + " of at most " + std::to_string(limit) +
                            (settings_.MaxItemCount > 0 ? " (MaxItemCount)" : ""));
  list.Reserve(static_cast<int64_t>(adding), settings_.AllocSize);
  return list;
}

TLongTextArray& TCustomIxgraph::TargetLongTexts() {
  return TargetData().LongTexts;
}

// Starts a record with the current drawing settings, so a later change of colour, layer or width
// does not touch items already added. The adders then fill in only what their kind reads.
TixChartItem TCustomIxgraph::NewItem(TChartItemKind kind) const {
  // The braces zero every field, so whatever an adder leaves out, such as PosY of a vertical line,
  // has a defined value.
  TixChartItem item{};
  item.Kind = kind;
  item.Layer = settings_.ActiveLayer;
  item.ItemClass = settings_.ClassDefault;
  item.Color = settings_.DataColor;
  item.PenStyle = static_cast<uint8_t>(settings_.PenStyle);
  item.LineWidth = settings_.LineWidth;
  if (UsesFillColor(kind)) item.FillColor = settings_.FillColor;
  // Adders with a Mode argument overwrite this; for the others world coordinates are final.
  item.PosMode = pmWorld;
  return item;
}

// Short texts go into the record. A long one reuses the slot that already
// holds the same text, else takes the first empty slot; when none is empty,
// slots that no item of the list refers to any more are emptied first, so a
// chart that is cleared and refilled does not run out of slots.
int32_t TCustomIxgraph::StoreText(TixChartItem& item, std::string_view text,
                                  const char* operation) {
  // A return of 0 means the text is inside the record itself. Real slots are numbered from 1, so
  // the two cases can't be confused.
  if (item.ShortText.Assign(text)) return 0;
  TLongTextArray& texts = TargetLongTexts();
  for (int i = 1; i <= TLongTextArray::kCount; ++i)
    if (texts.Get(i) == text) return i;
  // The first pass looks for an empty slot and, finding none, frees the unused ones; the second
  // pass looks again. If all 50 are full and no item refers to slot 7, slot 7 is emptied and the
  // second pass returns 7. If every slot is in use, the second pass fails as well and the throw is
  // reached.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 1; i <= TLongTextArray::kCount; ++i) {
      if (texts.Get(i).empty()) {
        texts.Set(i, std::string(text));
        return i;
      }
    }
    if (pass == 0) {
      // Indexed by slot number, so element 0 is not used.
      bool used[TLongTextArray::kCount + 1] = {};
      const TIxItemContainer& list = TargetList();
      for (int32_t k = 0; k < list.Count(); ++k) {
        const TixChartItem& it = list[k];
        // Text items keep their slot number in LineWidth, with 0 for a short text. Other kinds
        // keep a real pen width there, so without the test on Kind a line of width 3 would hold on
        // to slot 3. A new kind that stores its text through StoreText has to be added here, or
        // its slot can be emptied while still in use.
        if ((it.Kind == ckText || it.Kind == ckTextOffset) && it.LineWidth >= 1 &&
            it.LineWidth <= TLongTextArray::kCount)
          used[it.LineWidth] = true;
      }
      for (int i = 1; i <= TLongTextArray::kCount; ++i)
        if (!used[i]) texts.Set(i, std::string());
    }
  }
  throw EZelkIxgraphError(std::string(operation) +
                          ": Text needs a LongTexts slot, and all 50 hold texts in use");
}

// The pattern for the adders below: check the mode, build the record, then let AddItem test the
// room, append and return the zero-based index of the new item.
int32_t TCustomIxgraph::AddMark(double x, double y, uint8_t MarkType, TItemPosMode Mode) {
  CheckPosMode("AddMark", ckMark, Mode);
  TixChartItem item = NewItem(ckMark);
  item.PosX = x;
  item.PosY = y;
  item.MarkNum = MarkType;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddLine(double x1, double y1, double x2, double y2, TItemPosMode Mode) {
  CheckPosMode("AddLine", ckLine, Mode);
  TixChartItem item = NewItem(ckLine);
  item.PosX = x1;
  item.PosY = y1;
  item.Pos2X = x2;
  item.Pos2Y = y2;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddLineTo(double x, double y, TItemPosMode Mode) {
  CheckPosMode("AddLineTo", ckLineTo, Mode);
  TixChartItem item = NewItem(ckLineTo);
  item.PosX = x;
  item.PosY = y;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddRect(double x1, double y1, double x2, double y2, bool Hollow,
                                TItemPosMode Mode) {
  CheckPosMode("AddRect", ckRect, Mode);
  TixChartItem item = NewItem(ckRect);
  item.PosX = x1;
  item.PosY = y1;
  item.Pos2X = x2;
  item.Pos2Y = y2;
  // Set apart from FillColor, which NewItem stores for a hollow rectangle as well.
  item.Hollow = Hollow;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddFramedRect(double x1, double y1, double x2, double y2,
                                      TFrameStyle Style, TColor DarkColor, TColor LightColor,
                                      TItemPosMode Mode) {
  CheckPosMode("AddFramedRect", ckFramedRect, Mode);
  TixChartItem item = NewItem(ckFramedRect);
  item.PosX = x1;
  item.PosY = y1;
  item.Pos2X = x2;
  item.Pos2Y = y2;
  item.FrameStyle = Style;
  item.FrameColorDark = DarkColor;
  item.FrameColorLight = LightColor;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::Add3DBar(double x1, double y1, double x2, double y2, int32_t AngleDeg,
                                 int32_t Depth) {
  TixChartItem item = NewItem(ck3DBar);
  item.PosX = x1;
  item.PosY = y1;
  item.Pos2X = x2;
  item.Pos2Y = y2;
  item.ParamA = AngleDeg;
  item.ParamB = Depth;
  return AddItem(item);
}

// A text item reuses fields that mean something else in other kinds: ParamA is the font size,
// ParamB is 1 when the text background is painted, MarkNum is the alignment and LineWidth is the
// long text slot.
int32_t TCustomIxgraph::AddText(double x, double y, std::string_view Text, int32_t FontSize,
                                TItemPosMode Mode) {
  CheckPosMode("AddText", ckText, Mode);
  TixChartItem item = NewItem(ckText);
  item.PosX = x;
  item.PosY = y;
  item.ParamA = FontSize;
  item.ParamB = settings_.TextBkStyle == tbClear ? 0 : 1;
  item.MarkNum = settings_.TextAlignment;
  item.PosMode = Mode;
  // This replaces the pen width set by NewItem. It comes after the mode check because it may fill
  // or empty slots, which a refused call must not do.
  item.LineWidth = StoreText(item, Text, "AddText");
  return AddItem(item);
}

int32_t TCustomIxgraph::AddMoveTo(double x, double y, TItemPosMode Mode) {
  CheckPosMode("AddMoveTo", ckMoveTo, Mode);
  TixChartItem item = NewItem(ckMoveTo);
  item.PosX = x;
  item.PosY = y;
  item.PosMode = Mode;
  return AddItem(item);
}

// Pos2X and Pos2Y hold half sizes here, not a second corner as they do for a rectangle.
int32_t TCustomIxgraph::AddEllipse(double cx, double cy, double HalfX, double HalfY,
                                   bool Hollow) {
  TixChartItem item = NewItem(ckEllipse);
  item.PosX = cx;
  item.PosY = cy;
  item.Pos2X = HalfX;
  item.Pos2Y = HalfY;
  item.Hollow = Hollow;
  return AddItem(item);
}

// PosX and PosY hold a distance instead of a position, though PosMode stays pmWorld.
int32_t TCustomIxgraph::AddMoveRel(double dx, double dy) {
  TixChartItem item = NewItem(ckMoveRel);
  item.PosX = dx;
  item.PosY = dy;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddLineRel(double dx, double dy) {
  TixChartItem item = NewItem(ckLineRel);
  item.PosX = dx;
  item.PosY = dy;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddArrow(double x1, double y1, double x2, double y2, int32_t HeadLength,
                                 bool Hollow, TItemPosMode Mode) {
  CheckPosMode("AddArrow", ckArrow, Mode);
  TixChartItem item = NewItem(ckArrow);
  item.PosX = x1;
  item.PosY = y1;
  item.Pos2X = x2;
  item.Pos2Y = y2;
  item.ParamA = HeadLength;
  item.Hollow = Hollow;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddDoubleArrow(double x1, double y1, double x2, double y2,
                                       int32_t HeadLength, bool Hollow, TItemPosMode Mode) {
  CheckPosMode("AddDoubleArrow", ckDoubleArrow, Mode);
  TixChartItem item = NewItem(ckDoubleArrow);
  item.PosX = x1;
  item.PosY = y1;
  item.Pos2X = x2;
  item.Pos2Y = y2;
  item.ParamA = HeadLength;
  item.Hollow = Hollow;
  item.PosMode = Mode;
  return AddItem(item);
}

// Uses the same fields as AddText, which is why StoreText counts both kinds as users of a slot.
// Pos2X and Pos2Y hold the offset.
int32_t TCustomIxgraph::AddTextOffset(double x, double y, double dx, double dy,
                                      std::string_view Text, int32_t FontSize) {
  TixChartItem item = NewItem(ckTextOffset);
  item.PosX = x;
  item.PosY = y;
  item.Pos2X = dx;
  item.Pos2Y = dy;
  item.ParamA = FontSize;
  item.ParamB = settings_.TextBkStyle == tbClear ? 0 : 1;
  item.MarkNum = settings_.TextAlignment;
  item.LineWidth = StoreText(item, Text, "AddTextOffset");
  return AddItem(item);
}

// The half sizes are integers in ParamA and ParamB; only the centre is a world position.
int32_t TCustomIxgraph::AddPixelBox(double x, double y, int32_t HalfWidth, int32_t HalfHeight,
                                    bool Hollow) {
  TixChartItem item = NewItem(ckPixelBox);
  item.PosX = x;
  item.PosY = y;
  item.ParamA = HalfWidth;
  item.ParamB = HalfHeight;
  item.Hollow = Hollow;
  return AddItem(item);
}

// Below goes to Pos2X and Above to Pos2Y whichever way the bar runs; only ParamA tells the
// direction. For a horizontal bar Pos2Y is therefore not a vertical distance.
int32_t TCustomIxgraph::AddErrorBar(double x, double y, double Below, double Above,
                                    bool Horizontal, uint8_t MarkType) {
  TixChartItem item = NewItem(ckErrorBar);
  item.PosX = x;
  item.PosY = y;
  item.Pos2X = Below;
  item.Pos2Y = Above;
  item.ParamA = Horizontal ? 1 : 0;
  item.MarkNum = MarkType;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddShiftedLine(double x1, double y1, double x2, double y2, int32_t dx,
                                       int32_t dy) {
  TixChartItem item = NewItem(ckShiftedLine);
  item.PosX = x1;
  item.PosY = y1;
  item.Pos2X = x2;
  item.Pos2Y = y2;
  item.ParamA = dx;
  item.ParamB = dy;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddArc(double cx, double cy, double HalfX, double HalfY,
                               double StartAngle, double EndAngle) {
  TixChartItem item = NewItem(ckArc);
  item.PosX = cx;
  item.PosY = cy;
  item.Pos2X = HalfX;
  item.Pos2Y = HalfY;
  // Either angle can throw, which is harmless at this point because the record is still local.
  item.ParamA = AngleParam("AddArc", "StartAngle", StartAngle);
  item.ParamB = AngleParam("AddArc", "EndAngle", EndAngle);
  return AddItem(item);
}

int32_t TCustomIxgraph::AddPixelLine(double x, double y, double dx, double dy) {
  TixChartItem item = NewItem(ckPixelLine);
  item.PosX = x;
  item.PosY = y;
  item.Pos2X = dx;
  item.Pos2Y = dy;
  return AddItem(item);
}

// PosY stays 0 from NewItem, as a vertical line has only an x; AddHorizLine does the same with
// PosX.
int32_t TCustomIxgraph::AddVertLine(double x, TItemPosMode Mode) {
  CheckPosMode("AddVertLine", ckVertLine, Mode);
  TixChartItem item = NewItem(ckVertLine);
  item.PosX = x;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddHorizLine(double y, TItemPosMode Mode) {
  CheckPosMode("AddHorizLine", ckHorizLine, Mode);
  TixChartItem item = NewItem(ckHorizLine);
  item.PosY = y;
  item.PosMode = Mode;
  return AddItem(item);
}

int32_t TCustomIxgraph::AddCross(double x, double y, double HalfX, double HalfY,
                                 TItemPosMode Mode) {
  CheckPosMode("AddCross", ckCross, Mode);
  TixChartItem item = NewItem(ckCross);
  item.PosX = x;
  item.PosY = y;
  item.Pos2X = HalfX;
  item.Pos2Y = HalfY;
  item.PosMode = Mode;
  return AddItem(item);
}

namespace {
// Equal lengths are what allows the bulk adders to index ys with a counter that runs over xs.
void CheckSpans(const char* operation, std::span<const double> xs, std::span<const double> ys) {
  if (xs.size() == ys.size()) return;
  throw EZelkIxgraphError(std::string(operation) + ": xs has " + std::to_string(xs.size()) +
                          " values but ys has " + std::to_string(ys.size()));
}
}  // namespace

// Returns the index of the first mark, with the rest following it in order, or -1 when the spans
// are empty.
int32_t TCustomIxgraph::AddMarks(std::span<const double> xs, std::span<const double> ys,
                                 uint8_t MarkType, TItemPosMode Mode) {
  CheckSpans("AddMarks", xs, ys);
  CheckPosMode("AddMarks", ckMark, Mode);
  // Called for its check and its reservation, not for the list it returns. AddMark tests the room
  // again for each item, but the whole count has already been accepted here, so the limit can't
  // stop the loop halfway.
  ListForAdding(xs.size());
  int32_t first = -1;
  for (size_t i = 0; i < xs.size(); ++i) {
    const int32_t index = AddMark(xs[i], ys[i], MarkType, Mode);
    if (i == 0) first = index;
  }
  return first;
}

// Stores n points as one ckMoveTo and n - 1 ckLineTo items, n items in all, which is the number
// reserved below. A single point gives only the move, and the returned index is that of the move.
int32_t TCustomIxgraph::AddPolyline(std::span<const double> xs, std::span<const double> ys,
                                    TItemPosMode Mode) {
  CheckSpans("AddPolyline", xs, ys);
  // One check serves both kinds, because ReadsPosMode accepts the same modes for ckMoveTo and
  // ckLineTo. If those lists ever differ, AddMoveTo needs its own check here.
  CheckPosMode("AddPolyline", ckLineTo, Mode);
  if (xs.empty()) return -1;
  ListForAdding(xs.size());
  const int32_t first = AddMoveTo(xs[0], ys[0], Mode);
  for (size_t i = 1; i < xs.size(); ++i) AddLineTo(xs[i], ys[i], Mode);
  return first;
}

// Clears the annotations whatever AnnotationMode says, and asks for no repaint.
void TCustomIxgraph::ClearAnnotations() {
  annotations_.Clear();
}

}  // namespace zelk
