// Paints that draw nothing leave the window's last picture: a suppressed
// one, and one that fails part-way because a logarithmic axis with a range
// end at 0 cannot be mapped (it raises after the margins).
#include <gtest/gtest.h>

#include "chart/ixgraph.h"
#include "platform/model/forms.h"
#include "platform/model/headless_host.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

TEST(PaintFailure, ALogAxisEndingAtZeroRaisesAndLeavesTheSurface) {
  THeadlessHost host;
  SetHost(&host);
  {
    TForm form;
    TIxgraph* chart = form.CreateComponent<TIxgraph>();
    chart->SetParent(&form);
    form.SetBounds(0, 0, 400, 300);
    chart->SetBounds(0, 0, 300, 200);
    form.Show();
    chart->SetPaintSuppressed(false);
    chart->AddMark(50, 50, 6);
    const auto before = testing::Pixels(host.Pixels(*chart));

    // Loading may leave such a range behind; Assign copies it as stored.
    chart->SetPaintSuppressed(true);
    TScalePropsHoriz log;
    log.SetRangeHigh(10);
    log.SetRangeLow(1);
    log.SetLogarithmic(true);
    log.StoreRange(0, 10);
    chart->ScalePropsX(1).Assign(log);
    chart->SetWindColor(clYellow);
    // While suppressed, a repaint request changes nothing on the surface.
    chart->Invalidate();
    EXPECT_EQ(testing::Pixels(host.Pixels(*chart)), before);
    // Clearing the suppression repaints at once, and that paint fails.
    EXPECT_THROW(chart->SetPaintSuppressed(false), EZelkIxgraphError);
    EXPECT_THROW(chart->Repaint(), EZelkIxgraphError);
    // The margins were drawn into the control bitmap, nothing reached the
    // window.
    EXPECT_EQ(TBitmap::FromPixel(chart->ControlBitmap().ScanLine(1)[1]), TBitmap::FromPixel(TBitmap::ToPixel(clYellow)));
    EXPECT_EQ(testing::Pixels(host.Pixels(*chart)), before);
  }
  SetHost(nullptr);
}

}  // namespace
}  // namespace zelk
