// Cursors and the screen object.
//
// A cursor is a small integer: negative values are the standard shapes the
// host draws itself, 0 (crDefault) means "whatever the control or window
// shows", positive values index cursors an application registers in the
// screen's cursor table (usually images loaded by name with LoadCursor).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

using TCursor = int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = crSizeAll;

// Cursor names as stored in form descriptions ("crCross"); nullopt for
// values without a name.
std::optional<std::string_view> CursorToIdent(TCursor cursor);
std::optional<TCursor> IdentToCursor(std::string_view name);

// A monochrome cursor picture: Pixels holds Width * Height entries, row by
// row; the hot spot is the pixel that points.
enum TCursorPixel : uint8_t { cpTransparent, cpBlack, cpWhite, cpInvert };
struct TCursorImage {
  int32_t Width = 32;
  int32_t Height = 32;
  int32_t HotX = 0;
  int32_t HotY = 0;
  std::vector<TCursorPixel> Pixels;
  TCursorPixel At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return cpTransparent;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x);
    return i < Pixels.size() ? Pixels[i] : cpTransparent;
  }
};
using HCURSOR = std::shared_ptr<const TCursorImage>;

// Named cursor pictures an application or library provides ("CURHAND").
void RegisterCursorResource(const std::string& name, TCursorImage image);
// The registered picture of that name, or nullptr.
HCURSOR LoadCursor(std::string_view name);

class TScreen {
 public:
  // The cursor shown over every window of the application; crDefault lets
  // each control show its own Cursor.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // The cursor table: pictures registered for positive cursor values.
  HCURSOR Cursors(TCursor index) const;
  void SetCursors(TCursor index, HCURSOR cursor);

  // Screen facts as the host reports them.
  int32_t Width() const;
  int32_t Height() const;
  int32_t PixelsPerInch() const;

 private:
  TCursor cursor_ = crDefault;
  std::map<TCursor, HCURSOR> cursors_;
};

// The application's one screen object.
TScreen& Screen();

}  // namespace zelk
