// Input state and the event signatures of controls.
//
// Events are std::function members, fired through Fire (platform/fire.h); a
// handler receives the control that fires it as Sender. Parameters a handler
// may change are references.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/enum_info.h"
#include "platform/fire.h"
#include "platform/geometry.h"
#include "platform/raster/graphics.h"
#include "platform/set.h"

namespace zelk {

// Modifier keys and mouse buttons held while an input event happens;
// ssDouble marks the button-down of a double click.
enum TShiftStateValue : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateValue>;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// The object travelling with a drag; a start-drag handler may supply its own.
class TDragObject : public TObject {
 public:
  const char* ClassName() const override { return "TDragObject"; }
};

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TCanResizeEvent =
    std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// Virtual key codes of the keys controls commonly react to.
inline constexpr uint16_t VK_BACK = 8;
inline constexpr uint16_t VK_TAB = 9;
inline constexpr uint16_t VK_RETURN = 13;
inline constexpr uint16_t VK_SHIFT = 16;
inline constexpr uint16_t VK_CONTROL = 17;
inline constexpr uint16_t VK_MENU = 18;
inline constexpr uint16_t VK_ESCAPE = 27;
inline constexpr uint16_t VK_SPACE = 32;
inline constexpr uint16_t VK_PRIOR = 33;
inline constexpr uint16_t VK_NEXT = 34;
inline constexpr uint16_t VK_END = 35;
inline constexpr uint16_t VK_HOME = 36;
inline constexpr uint16_t VK_LEFT = 37;
inline constexpr uint16_t VK_UP = 38;
inline constexpr uint16_t VK_RIGHT = 39;
inline constexpr uint16_t VK_DOWN = 40;
inline constexpr uint16_t VK_INSERT = 45;
inline constexpr uint16_t VK_DELETE = 46;

// Wheel distance of one notch.
inline constexpr int WHEEL_DELTA = 120;

ZELK_ENUM_INFO(TShiftStateValue, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle",
               "ssDouble")
ZELK_ENUM_INFO(TMouseButton, "mbLeft", "mbRight", "mbMiddle")
ZELK_ENUM_INFO(TDragState, "dsDragEnter", "dsDragLeave", "dsDragMove")

}  // namespace zelk
