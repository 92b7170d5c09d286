// The chart's plain settings, each with its default, written once here: a
// new chart and SetDefaults start from TChartSettings{}, Assign copies the
// whole, and the published properties' defaults are read from it.
//
// The margins and the caption's place are those the standard layout
// ixl_X1Bottom_Y1Left gives, which construction applies (the layout table
// in chart/model/geometry.cpp; a test holds the two together).
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "base/enums.h"
#include "chart/model/chart_enums.h"
#include "chart/model/chart_item.h"
#include "chart/model/layers.h"
#include "platform/color.h"
#include "platform/raster/graphics.h"

namespace zelk {

struct TChartSettings {
  // What the adders give new items.
  TColor DataColor = clBlack;
  TPenStyle PenStyle = psSolid;
  uint8_t LineWidth = 1;
  uint8_t ClassDefault = 0;
  int32_t ActiveLayer = 1;
  TColor FillColor = clSilver;
  TTextBkg TextBkStyle = tbClear;
  TAlignment TextAlignment = taCenter;

  // The item lists.
  int32_t AllocSize = 1000;
  int32_t MaxItemCount = 0;
  bool AvoidDuplicateMarks = false;
  int32_t MinDupMarkDist = 1;
  bool AnnotationMode = false;
  bool ShowAnnotations = true;
  bool AnnotTextOnTop = true;
  bool DataOnTop = false;
  std::bitset<kClassCount> ShowDataClass = std::bitset<kClassCount>().set();
  std::bitset<kClassCount> ShowAnnotClass = std::bitset<kClassCount>().set();
  std::bitset<kLayerCount> LayerVisible = std::bitset<kLayerCount>().set();

  // Colours, margins, shadow, grid.
  TColor ChartColor = clWhite;
  TColor ChartFrameColor = clBlack;
  TColor WindColor = clBtnFace;
  TColor GridColor = clBlack;
  TColor ShadowColor = clGrayText;
  TColor ShadowBakColor = clBtnFace;
  TShadowStyle ShadowStyle = ssFlying;
  int32_t ShadowWidth = 0;
  TixLayout StandardLayout = ixl_X1Bottom_Y1Left;
  int32_t MarginLeft = 50, MarginRight = 20, MarginTop = 20, MarginBottom = 40;
  GridStyleType GridStyle = gsNone;
  double GridDx = 0;
  double GridDy = 0;
  bool Isometric = false;

  // The caption.
  std::string Caption;
  int32_t CaptionTrim = 100;
  int32_t CaptionPosX = 0;
  int32_t CaptionPosY = -16;
  TAlignment CaptionAlignment = taRightJustify;
  TCaptionAnchorHoriz CaptionAnchorHoriz = cahChartRight;
  TCaptionAnchorVert CaptionAnchorVert = cavChartTop;

  // The mouse.
  TMouseActMode MouseAction = maNone;
  bool MouseCursorFixed = true;
  double PanGridDx = 1;
  double PanGridDy = 1;
  double PanGridOffsX = 0;
  double PanGridOffsY = 0;
  // A wheel turn over a chart has nothing else to do.
  bool WheelZoom = true;
  double WheelZoomStep = 1.25;
  // The mouse trace. SetDefaults leaves these and WheelZoomStep as they are.
  TColor MouseTraceColor = clWhite;
  bool MouseTraceInvert = true;

  bool AutoRedraw = true;
};

}  // namespace zelk
