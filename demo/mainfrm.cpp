#include "demo/mainfrm.h"

#include <cmath>

#include "base/marks.h"
#include "platform/raster/canvas.h"
#include "platform/numeric.h"
#include "platform/model/properties.h"

namespace zelk {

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
    ClassDefault = 0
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

void TForm1::FormShow(TObject*) {
  Ixgraph1->ClearItems();
  Ixgraph1->SetDataColor(clRed);
  // The angles are formed in extended precision; the chart takes the sine
  // as a double.
  for (int i = 1; i <= 70; ++i)
    Ixgraph1->AddMark(i, static_cast<double>(std::sin(0.1L * static_cast<Extended>(i))), 6);
  Ixgraph1->SetDataColor(clBlue);
  for (int i = 1; i <= 70; ++i)
    Ixgraph1->AddMark(i, static_cast<double>(std::cos(0.21L * static_cast<Extended>(i))), 9);
  Ixgraph1->ShowItems();
}

void TForm1::Ixgraph1ScalesRendered(TObject*, TCanvas* Canvas, int32_t Top, int32_t) {
  // The top edge of the bottom margin: the legend hangs below it.
  const int32_t b = Top + Ixgraph1->Height() - Ixgraph1->MarginBottom();
  Canvas->Font().SetColor(Ixgraph1->Font().Color());
  Canvas->Pen().SetColor(clRed);
  // Text cells take the margin's colour, so they do not show as boxes.
  Canvas->Brush().SetColor(Ixgraph1->WindColor());
  Canvas->TextOut(10, b + 40, "Legend:");
  DrawMark(*Canvas, 6, 30, b + 70);
  Canvas->TextOut(40, b + 62, "This is the data of experiment 1");
  Canvas->Pen().SetColor(clBlue);
  DrawMark(*Canvas, 9, 30, b + 90);
  Canvas->TextOut(40, b + 82, "This is the data of experiment 2");
}

void TForm1::SBarBotRimChange(TObject*) { Ixgraph1->SetMarginBottom(SBarBotRim->Position()); }

const TClassInfo& TForm1::StaticClassInfo() {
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
const bool registered = (RegisterClass(TForm1::StaticClassInfo()),
                         RegisterFormDescription("TForm1", std::string(kForm1Description)), true);
}  // namespace

}  // namespace zelk
