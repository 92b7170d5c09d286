/*
 * Defines a demo form with a chart, a legend painted into the chart's bottom margin and a scroll
 * bar that sets the height of that margin. The form is built from a text description, whose
 * component and handler names are tied to the members of TForm1 by the class info; both are
 * registered while the program's statics are initialised. When the form is shown, the chart is
 * filled with two rows of marks. The legend is not made of chart items: it is painted anew each
 * time the chart reports its scales as rendered, with colours and glyphs that must repeat those of
 * the data.
 */
#include "demo/mainfrm.h"

#include <cmath>

#include "base/marks.h"
#include "platform/raster/canvas.h"
#include "platform/numeric.h"
#include "platform/model/properties.h"

namespace zelk {

// The names of the two components and of the handlers behind OnShow, OnScalesRendered and OnChange
// must be spelled as in StaticClassInfo, which maps them to members. Some values depend on the
// code below: layer 1 reaches 75 in x and runs from -1.2 to 1.2 in y, which leaves room around
// marks at x 1 to 70 with sine and cosine heights. The scroll bar's Position of 120 equals the
// chart's MarginBottom, so the first move of the bar starts from the margin in use.
const std::string_view kForm1Description = R"(object Form1: TForm1
  Left = 264
  Top = 196
  Width = 748
  Height = 517
  Caption = 'Example how to create a legend on an Ixgraph'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnShow = FormShow
  PixelsPerInch = 120
  TextHeight = 16
  object Ixgraph1: TIxgraph
    Left = 0
    Top = 0
    Width = 720
    Height = 489
    Align = alClient
    Font.Color = clActiveCaption
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    AllocSize = 1000
    AutoRedraw = True
    MarginRight = 16
    MarginTop = 20
    MarginBottom = 120
    BackGroundImg.IncludePath = False
    BackGroundImg.FillMode = bfStretch
    BackGroundImg.AreaMode = bamNone
    BackGroundImg.AreaColor = 14540253
    BackGroundImg.AreaLeft = -1
    BackGroundImg.AreaRight = 1
    BackGroundImg.AreaTop = 1
    BackGroundImg.AreaBottom = -1
    ClassDefault = 0
    GridStyle = gsNone
    Isometric = False
    JointLayers.L01xControlledBy = 1
    JointLayers.L01yControlledBy = 1
    JointLayers.L02xControlledBy = 2
    JointLayers.L02yControlledBy = 2
    CaptionPosX = 0
    CaptionPosY = -16
    CaptionAlignment = taRightJustify
    CaptionAnchorHoriz = cahChartRight
    CaptionAnchorVert = cavChartTop
    CrossHair1.Color = clBlack
    CrossHair1.Mode = chOff
    CrossHair1.LineType = psSolid
    CrossHair1.LineWid = 1
    CrossHair1.Layer = 1
    CrossHair2.Color = clBlack
    CrossHair2.Mode = chOff
    CrossHair2.LineType = psSolid
    CrossHair2.LineWid = 1
    CrossHair2.Layer = 2
    CrossHair3.Color = clBlack
    CrossHair3.Mode = chOff
    CrossHair3.LineType = psSolid
    CrossHair3.LineWid = 1
    CrossHair3.Layer = 3
    CrossHair4.Color = clBlack
    CrossHair4.Mode = chOff
    CrossHair4.LineType = psSolid
    CrossHair4.LineWid = 1
    CrossHair4.Layer = 4
    MouseAction = maPan
    MouseCursorFixed = True
    ShadowStyle = ssFlying
    Scale1X.CaptionPosX = 0
    Scale1X.CaptionPosY = 22
    Scale1X.CaptionAlignment = taCenter
    Scale1X.CaptionAnchor = uaSclCenter
    Scale1X.ColorScale = clBlack
    Scale1X.DateFormat.TimeFormat = tfHHMMSS
    Scale1X.DateFormat.DateSeparator = '-'
    Scale1X.DateFormat.TimeSeparator = ':'
    Scale1X.DateFormat.YearLength = ylYYYY
    Scale1X.DateFormat.MonthName = True
    Scale1X.DateFormat.DateOrder = doDDMMYY
    Scale1X.DateFormat.DateForTime = dtOnePerDay
    Scale1X.DecPlaces = -2
    Scale1X.Font.Color = clWindowText
    Scale1X.Font.Height = -13
    Scale1X.Font.Name = 'MS Sans Serif'
    Scale1X.Font.Style = []
    Scale1X.Logarithmic = False
    Scale1X.LabelType = ftNum
    Scale1X.MinTicks = 3
    Scale1X.MinRange = 1E-10
    Scale1X.RangeHigh = 75
    Scale1X.ShortTicks = True
    Scale1X.ScalePos = 0
    Scale1X.Visible = True
    Scale1X.ScaleLocation = slBottom
    Scale1Y.CaptionPosX = 0
    Scale1Y.CaptionPosY = -16
    Scale1Y.CaptionAlignment = taLeftJustify
    Scale1Y.CaptionAnchor = uaSclTopLft
    Scale1Y.ColorScale = clBlack
    Scale1Y.DateFormat.TimeFormat = tfHHMMSS
    Scale1Y.DateFormat.DateSeparator = '-'
    Scale1Y.DateFormat.TimeSeparator = ':'
    Scale1Y.DateFormat.YearLength = ylYYYY
    Scale1Y.DateFormat.MonthName = True
    Scale1Y.DateFormat.DateOrder = doDDMMYY
    Scale1Y.DateFormat.DateForTime = dtOnePerDay
    Scale1Y.DecPlaces = -2
    Scale1Y.Font.Color = clWindowText
    Scale1Y.Font.Height = -13
    Scale1Y.Font.Name = 'MS Sans Serif'
    Scale1Y.Font.Style = []
    Scale1Y.Logarithmic = False
    Scale1Y.LabelType = ftNum
    Scale1Y.MinTicks = 3
    Scale1Y.MinRange = 1E-10
    Scale1Y.RangeLow = -1.2
    Scale1Y.RangeHigh = 1.2
    Scale1Y.ShortTicks = True
    Scale1Y.ScalePos = 0
    Scale1Y.Visible = True
    Scale1Y.ScaleLocation = slLeft
    Scale2X.CaptionPosX = 10
    Scale2X.CaptionPosY = 100
    Scale2X.CaptionAlignment = taCenter
    Scale2X.CaptionAnchor = uaSclCenter
    Scale2X.ColorScale = clMaroon
    Scale2X.DateFormat.TimeFormat = tfHHMMSS
    Scale2X.DateFormat.DateSeparator = '-'
    Scale2X.DateFormat.TimeSeparator = ':'
    Scale2X.DateFormat.YearLength = ylYYYY
    Scale2X.DateFormat.MonthName = True
    Scale2X.DateFormat.DateOrder = doDDMMYY
    Scale2X.DateFormat.DateForTime = dtOnePerDay
    Scale2X.DecPlaces = -2
    Scale2X.Font.Color = clWindowText
    Scale2X.Font.Height = -13
    Scale2X.Font.Name = 'MS Sans Serif'
    Scale2X.Font.Style = []
    Scale2X.Logarithmic = False
    Scale2X.LabelType = ftNum
    Scale2X.MinTicks = 3
    Scale2X.MinRange = 1E-10
    Scale2X.RangeHigh = 1
    Scale2X.ShortTicks = True
    Scale2X.ScalePos = 0
    Scale2X.Visible = False
    Scale2X.ScaleLocation = slBottom
    Scale2Y.CaptionPosX = 10
    Scale2Y.CaptionPosY = 100
    Scale2Y.CaptionAlignment = taRightJustify
    Scale2Y.CaptionAnchor = uaSclTopLft
    Scale2Y.ColorScale = clMaroon
    Scale2Y.DateFormat.TimeFormat = tfHHMMSS
    Scale2Y.DateFormat.DateSeparator = '-'
    Scale2Y.DateFormat.TimeSeparator = ':'
    Scale2Y.DateFormat.YearLength = ylYYYY
    Scale2Y.DateFormat.MonthName = True
    Scale2Y.DateFormat.DateOrder = doDDMMYY
    Scale2Y.DateFormat.DateForTime = dtOnePerDay
    Scale2Y.DecPlaces = -2
    Scale2Y.Font.Color = clWindowText
    Scale2Y.Font.Height = -13
    Scale2Y.Font.Name = 'MS Sans Serif'
    Scale2Y.Font.Style = []
    Scale2Y.Logarithmic = False
    Scale2Y.LabelType = ftNum
    Scale2Y.MinTicks = 3
    Scale2Y.MinRange = 1E-10
    Scale2Y.RangeHigh = 1
    Scale2Y.ShortTicks = True
    Scale2Y.ScalePos = 0
    Scale2Y.Visible = False
    Scale2Y.ScaleLocation = slLeft
    ShadowColor = clGrayText
    ShadowBakColor = clBtnFace
    TextFontStyle = []
    TextBkStyle = tbClear
    TextBkColor = clWhite
    TextAlignment = taCenter
    OnScalesRendered = Ixgraph1ScalesRendered
  end
  object SBarBotRim: TScrollBar
    Left = 720
    Top = 0
    Width = 20
    Height = 489
    Align = alRight
    Kind = sbVertical
    Max = 200
    PageSize = 0
    Position = 120
    TabOrder = 0
    OnChange = SBarBotRimChange
  end
end
)";

// The handlers work on the components the description named: a
// description that names them otherwise leaves these fields empty, and the
// scale handler draws for whichever chart fired it.
void TForm1::FormShow(TObject*) {
  if (Ixgraph1 == nullptr) return;
  // The form can be shown more than once; without clearing, each time would add another 140 marks
  // on top of the old ones.
  Ixgraph1->ClearItems();
  // The colour applies to the marks added after it, so it is set before each loop. The first row
  // is sin(0.1 i) with glyph 6: i = 16 gives sin(1.6), about 0.9996, close to its top.
  Ixgraph1->SetDataColor(clRed);
  // The angles are formed in extended precision; the chart takes the sine
  // as a double.
  for (int i = 1; i <= 70; ++i)
    Ixgraph1->AddMark(i, static_cast<double>(std::sin(0.1L * static_cast<Extended>(i))), 6);
  // The second row is cos(0.21 i) with glyph 9: i = 15 gives cos(3.15), just above -1. The blue
  // and the glyph return in the legend's second row.
  Ixgraph1->SetDataColor(clBlue);
  for (int i = 1; i <= 70; ++i)
    Ixgraph1->AddMark(i, static_cast<double>(std::cos(0.21L * static_cast<Extended>(i))), 9);
  // Called once after both loops, when the list is complete.
  Ixgraph1->ShowItems();
}

// Everything is placed relative to b, so the legend follows the margin. With Top 0, a height of
// 489 and a margin of 120, b is 369: the heading starts at 409, the marks sit at 439 and 459, and
// the texts start at 431 and 451. A much smaller margin leaves too little room, and the lower rows
// fall below the chart's edge.
void TForm1::Ixgraph1ScalesRendered(TObject* Sender, TCanvas* Canvas, int32_t Top, int32_t) {
  // Sender is tested by type, so the handler also serves a chart that is not the Ixgraph1 field;
  // any other sender gives null and nothing is drawn.
  auto* chart = dynamic_cast<TCustomIxgraph*>(Sender);
  if (chart == nullptr || Canvas == nullptr) return;
  // The top edge of the bottom margin: the legend hangs below it.
  const int32_t b = Top + chart->Height() - chart->MarginBottom();
  Canvas->Font().SetColor(chart->Font().Color());
  // Red and glyph 6 repeat what FormShow uses for the first row, and blue and glyph 9 further down
  // the second. Nothing ties them together, so a change there must be made here too.
  Canvas->Pen().SetColor(clRed);
  // Text cells take the margin's colour, so they do not show as boxes. The
  // scales leave the brush clear after their captions; glyph 9 fills with
  // the brush, so without a solid brush the legend's square would be a
  // hollow outline instead of the filled square the series shows.
  Canvas->Brush().SetColor(chart->WindColor());
  Canvas->Brush().SetStyle(bsSolid);
  Canvas->TextOut(10, b + 40, "Legend:");
  // The mark is given 8 pixels lower than the start of its text, b + 70 against b + 62, half of
  // the 16 pixel text height in the description, which brings the two level. The second row
  // repeats this 20 pixels further down.
  DrawMark(*Canvas, 6, 30, b + 70);
  Canvas->TextOut(40, b + 62, "This is the data of experiment 1");
  // Only the mark changes colour: the text takes its colour from the font, set once above.
  Canvas->Pen().SetColor(clBlue);
  DrawMark(*Canvas, 9, 30, b + 90);
  Canvas->TextOut(40, b + 82, "This is the data of experiment 2");
}

// The position is used directly as pixels, so the bar's Max of 200 is also the largest margin it
// can set. Moving the bar down raises the position, which enlarges the margin and moves the
// legend's top edge up.
void TForm1::SBarBotRimChange(TObject*) {
  if (Ixgraph1 != nullptr && SBarBotRim != nullptr) Ixgraph1->SetMarginBottom(SBarBotRim->Position());
}

// The info is built on the first call and kept for the whole run, so the returned reference stays
// valid and every caller gets the same object.
const TClassInfo& TForm1::StaticClassInfo() {
  // The strings are what the description is matched against; renaming a member or a handler means
  // changing its string here and in the description together.
  static const TClassInfo info = TClassBuilder<TForm1, TForm>("TForm1")
                                     .Field("Ixgraph1", &TForm1::Ixgraph1)
                                     .Field("SBarBotRim", &TForm1::SBarBotRim)
                                     .Method("FormShow", &TForm1::FormShow)
                                     .Method("Ixgraph1ScalesRendered", &TForm1::Ixgraph1ScalesRendered)
                                     .Method("SBarBotRimChange", &TForm1::SBarBotRimChange)
                                     .Build();
  return info;
}

namespace {
// The constant exists for its side effects: its initialiser runs both registrations, the class
// first, then the description under the same class name, and the comma expression ends in true to
// give it a value. This lets main create the form without registering anything itself.
const bool registered = (RegisterClass(TForm1::StaticClassInfo()),
                         RegisterFormDescription("TForm1", std::string(kForm1Description)), true);
}  // namespace

}  // namespace zelk
