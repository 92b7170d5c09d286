// The library's shared enumerations. Their ordinals are what published
// properties store, so the order of the values is part of the stored format:
// append, never reorder.
#pragma once

#include <cstdint>

#include "platform/enum_info.h"

namespace zelk {

enum TBkgFill : uint8_t { bfSimple, bfStretch, bfTile };
ZELK_ENUM_INFO(TBkgFill, "bfSimple", "bfStretch", "bfTile")

enum TColorScheme : uint8_t { csBWG, csSystem };
ZELK_ENUM_INFO(TColorScheme, "csBWG", "csSystem")

enum TFigType : uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
ZELK_ENUM_INFO(TFigType, "ftNoFigs", "ftNum", "ftTime", "ftDateTime", "ftUserText")

// Orientation of a scale and the side of its area that holds the base line.
enum TScaleType : uint8_t { sctXB, sctXT, sctYL, sctYR };
ZELK_ENUM_INFO(TScaleType, "sctXB", "sctXT", "sctYL", "sctYR")

enum TVerticalAlignment : uint8_t { vaTop, vaCenter, vaBottom };
ZELK_ENUM_INFO(TVerticalAlignment, "vaTop", "vaCenter", "vaBottom")

enum TYearLength : uint8_t { ylNone, ylYY, ylYYYY };
ZELK_ENUM_INFO(TYearLength, "ylNone", "ylYY", "ylYYYY")

enum TDateOrder : uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
ZELK_ENUM_INFO(TDateOrder, "doMMDDYY", "doDDMMYY", "doYYMMDD")

enum TDateForTime : uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
ZELK_ENUM_INFO(TDateForTime, "dtNone", "dtOnePerChart", "dtOnePerDay", "dtAllTicks")

enum TShadowStyle : uint8_t { ssFlying, ssBox };
ZELK_ENUM_INFO(TShadowStyle, "ssFlying", "ssBox")

enum TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
ZELK_ENUM_INFO(TFrameStyle, "fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed",
               "fsEngraved")

enum TTimeFormat : uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
ZELK_ENUM_INFO(TTimeFormat, "tfHHMMSS", "tfHHhMM", "tfAMPM")

enum TCrossHMode : uint8_t { chOff, chHoriz, chVert, chBoth, chCrossBox, chBox };
ZELK_ENUM_INFO(TCrossHMode, "chOff", "chHoriz", "chVert", "chBoth", "chCrossBox", "chBox")

enum TTxtLblAttachMode : uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
ZELK_ENUM_INFO(TTxtLblAttachMode, "tlamNone", "tlamXOnly", "tlamYOnly", "tlamBoth")

// tlsimple keeps its historical lower-case s: stored descriptions use it.
enum TTxtLblMode : uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
ZELK_ENUM_INFO(TTxtLblMode, "tlOff", "tlsimple", "tlBox", "tlUnderline", "tlShadow")

enum TMouseActMode : uint8_t {
  maNone, maPan, maPanHoriz, maPanVert, maPanGrid, maRubberBand, maZoom, maZoomWind,
  maZoomWindPos, maZoomDrag, maDragCrossH, maDragLabel, maRotate, maRotAndZoom, maRotXOnly,
  maRotZOnly, maSelectRect, maDrawMTrace, maZoomPanColors
};
ZELK_ENUM_INFO(TMouseActMode, "maNone", "maPan", "maPanHoriz", "maPanVert", "maPanGrid",
               "maRubberBand", "maZoom", "maZoomWind", "maZoomWindPos", "maZoomDrag",
               "maDragCrossH", "maDragLabel", "maRotate", "maRotAndZoom", "maRotXOnly",
               "maRotZOnly", "maSelectRect", "maDrawMTrace", "maZoomPanColors")

// Point of the scale the caption is anchored to.
enum TScaleUnitAnchor : uint8_t { uaSclTopLft, uaSclCenter, uaSclBotRgt };
ZELK_ENUM_INFO(TScaleUnitAnchor, "uaSclTopLft", "uaSclCenter", "uaSclBotRgt")

// The framework's horizontal text alignment.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
ZELK_ENUM_INFO(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")

}  // namespace zelk
