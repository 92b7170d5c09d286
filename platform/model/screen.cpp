/*
 * Translates cursor numbers to names and back, keeps pictures by name, and backs the one screen
 * object. A picture passes from RegisterCursorResource through LoadCursor to SetCursors, which
 * files it under a number; LoadCursor alone leaves the screen's table untouched. The current
 * cursor is remembered here and passed to Host(), which also answers the size queries.
 */
#include "platform/model/screen.h"

#include <array>
#include <utility>

#include "platform/model/host.h"

namespace zelk {

namespace {

struct CursorName {
  TCursor Value;
  std::string_view Name;
};

// The order matters for the last two entries, which share one value: CursorToIdent stops at the
// first match and gives "crSizeAll", while IdentToCursor still accepts "crSize".
constexpr std::array<CursorName, 23> kCursorNames{{
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},     {crSizeAll, "crSize"},
}};

// Built on first call, so registering from another static initializer works; std::less<> permits
// lookup by string_view without building a string.
std::map<std::string, HCURSOR, std::less<>>& CursorResources() {
  static std::map<std::string, HCURSOR, std::less<>> resources;
  return resources;
}

}  // namespace

std::optional<std::string_view> CursorToIdent(TCursor cursor) {
  for (const CursorName& c : kCursorNames)
    if (c.Value == cursor) return c.Name;
  return std::nullopt;
}

std::optional<TCursor> IdentToCursor(std::string_view name) {
  for (const CursorName& c : kCursorNames)
    if (c.Name == name) return c.Value;
  return std::nullopt;
}

// A repeated name replaces the entry, but holders of the earlier HCURSOR keep their picture alive.
void RegisterCursorResource(const std::string& name, TCursorImage image) {
  CursorResources()[name] = std::make_shared<const TCursorImage>(std::move(image));
}

HCURSOR LoadCursor(std::string_view name) {
  auto& resources = CursorResources();
  auto it = resources.find(name);
  return it == resources.end() ? nullptr : it->second;
}

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Host().SetScreenCursor(cursor);
}

HCURSOR TScreen::Cursors(TCursor index) const {
  auto it = cursors_.find(index);
  return it == cursors_.end() ? nullptr : it->second;
}

// A null cursor removes the entry.
void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
  if (cursor) cursors_[index] = std::move(cursor); else cursors_.erase(index);
}

int32_t TScreen::Width() const { return Host().ScreenFacts().Width; }
int32_t TScreen::Height() const { return Host().ScreenFacts().Height; }
int32_t TScreen::PixelsPerInch() const { return Host().ScreenFacts().PixelsPerInch; }

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

}  // namespace zelk
