/*
 * Controls run here with no display: a headless host sends them input, holds their windows and
 * answers their message boxes. The fixture installs a fresh host for each test and takes it out
 * again. Recording controls turn the input they receive into short text lines, so a wrong order,
 * position or shift state shows as a text difference. Painting has its own path: a handle request
 * creates the windows, ProcessPaints draws what is pending, and pixels are read back.
 */
#include "platform/model/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/model/controls.h"
#include "platform/model/screen.h"

namespace zelk {
namespace {

// Walks the values in enumeration order, so the text does not depend on how the set was built:
// {ssLeft, ssShift} gives "Shift+Left" and an empty set gives "-". The loop ends at ssDouble; a
// value added after it would not be shown.
std::string ShiftText(TShiftState s) {
  std::string out;
  for (int i = 0; i <= ssDouble; ++i)
    if (s.Contains(static_cast<TShiftStateValue>(i))) {
      if (!out.empty()) out += '+';
      out += EnumToName(static_cast<TShiftStateValue>(i)).substr(2);
    }
  return out.empty() ? "-" : out;
}

// Logs every input notification it receives, in order.
class TRecorder : public TCustomControl {
 public:
  // With a log passed in, several recorders write to one vector and the order across controls can
  // be checked. That vector must outlive the recorder. Without one, the recorder uses its own.
  explicit TRecorder(TComponent* owner = nullptr, std::vector<std::string>* log = nullptr)
      : TCustomControl(owner), log_(log ? log : &ownLog) {
    SetBounds(0, 0, 100, 80);
  }
  std::vector<std::string> ownLog;
  std::vector<std::string>& Log() { return *log_; }

 protected:
  // A named control puts its name in front, as in "C:down L Left 5,10"; an unnamed one logs the
  // bare text.
  void Add(const std::string& s) { log_->push_back(Name() + (Name().empty() ? "" : ":") + s); }
  static const char* B(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Add(std::string("down ") + B(b) + " " + ShiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
    // The base class raises OnMouseDown, so an assigned handler runs after the entry is logged.
    TCustomControl::MouseDown(b, s, x, y);
  }
  void MouseMove(TShiftState s, int x, int y) override {
    Add("move " + ShiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    Add(std::string("up ") + B(b) + " " + ShiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void Click() override { Add("click"); }
  void DblClick() override { Add("dblclick"); }
  void MouseEnter() override { Add("enter"); }
  void MouseLeave() override { Add("leave"); }
  bool DoMouseWheel(TShiftState s, int delta, TPoint p) override {
    Add("wheel " + ShiftText(s) + " " + std::to_string(delta) + " " + std::to_string(p.X) + "," +
        std::to_string(p.Y));
    return true;
  }
  void KeyDown(uint16_t& key, TShiftState s) override {
    Add("keydown " + std::to_string(key) + " " + ShiftText(s));
  }
  void KeyPress(char& key) override { Add(std::string("keypress ") + key); }

 private:
  std::vector<std::string>* log_;
};

class HeadlessHost : public ::testing::Test {
 protected:
  // The host is a member of the fixture, so its windows and message boxes start empty for each
  // test.
  void SetUp() override { SetHost(&host); }
  void TearDown() override { SetHost(nullptr); }
  THeadlessHost host;
};

TEST_F(HeadlessHost, AControlReceivesTheEventsSentToItInOrderWithPositionsAndShiftState) {
  TRecorder r;
  host.SendEnter(r);
  host.SendMove(r, 3, 4);
  // The caller passes the keys and the host adds the button: ssShift becomes Shift+Left here, and
  // Left stays set for the moves. On release the button is already up, so just Ctrl remains.
  host.SendPress(r, 10, 12, mbLeft, {ssShift});
  host.SendMove(r, 15, 16, {ssShift});
  host.SendMove(r, 150, -5);  // outside, still captured
  host.SendRelease(r, 15, 16, mbLeft, {ssCtrl});
  host.SendPress(r, 1, 2, mbRight);
  host.SendRelease(r, 1, 2, mbRight);
  host.SendWheel(r, 7, 8, -120, {ssAlt});
  host.SendKeyDown(r, VK_ESCAPE, {ssCtrl});
  host.SendKeyPress(r, 'x');
  host.SendLeave(r);
  EXPECT_EQ(r.Log(), (std::vector<std::string>{
                         "enter",
                         "move - 3,4",
                         "down L Shift+Left 10,12",
                         "move Shift+Left 15,16",
                         "move Left 150,-5",
                         "click",  // release inside after a press: a click, before the up
                         "up L Ctrl 15,16",
                         "down R Right 1,2",
                         "up R - 1,2",
                         "wheel Alt -120 7,8",
                         "keydown 27 Ctrl",
                         "keypress x",
                         "leave",
                     }));
}

TEST_F(HeadlessHost, ADoubleClickArrivesAsNotificationThenDownThenUp) {
  TRecorder r;
  // Plays the full sequence: a complete first click, then dblclick ahead of the second down, which
  // carries Double.
  host.SendDoubleClick(r, 20, 30);
  EXPECT_EQ(r.Log(), (std::vector<std::string>{
                         "down L Left 20,30",
                         "click",
                         "up L - 20,30",
                         "dblclick",
                         "down L Left+Double 20,30",
                         "up L - 20,30",  // the second release is no click
                     }));
  r.Log().clear();
  // Sends just the second half, the press marked Double and its release. With the right button no
  // dblclick notification comes before it.
  host.SendDoubleClickMessage(r, 5, 6, mbRight, {ssShift});
  EXPECT_EQ(r.Log(), (std::vector<std::string>{"down R Shift+Right+Double 5,6", "up R Shift 5,6"}));
}

TEST_F(HeadlessHost, ReleaseOutsideIsNoClickAndEventsFireAsWell) {
  TRecorder r;
  int clicks = 0, downs = 0;
  r.OnClick = [&](TObject*) { ++clicks; };
  r.OnMouseDown = [&](TObject* sender, TMouseButton, TShiftState, int x, int y) {
    EXPECT_EQ(sender, &r);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    ++downs;
  };
  host.SendPress(r, 2, 3);
  host.SendRelease(r, 200, 3);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(r.Log().back(), "up L - 200,3");
}

TEST_F(HeadlessHost, MouseGoesToTheChildUnderThePointAndStaysCapturedUntilRelease) {
  std::vector<std::string> log;
  TRecorder form(nullptr, &log);
  form.SetName("F");
  form.SetBounds(0, 0, 200, 100);
  auto* child = form.CreateComponent<TRecorder>(&log);
  child->SetName("C");
  child->SetBounds(50, 40, 30, 20);
  child->SetParent(&form);
  host.SendMove(form, 10, 10);
  // The child covers 50 to 80 across and 40 to 60 down, so this press is its own, at 55 - 50 = 5
  // and 50 - 40 = 10.
  host.SendPress(form, 55, 50);
  // Positions stay relative to the child during capture and may be negative: 5 - 50 = -45 and 5 -
  // 40 = -35.
  host.SendMove(form, 5, 5);  // dragged out of the child: still the child's
  host.SendRelease(form, 5, 5);
  host.SendMove(form, 5, 5);
  child->SetVisible(false);
  // A hidden child is passed over, so a point inside its bounds goes to the form.
  host.SendMove(form, 55, 50);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "F:move - 10,10",
                     "C:down L Left 5,10",
                     "C:move Left -45,-35",
                     "C:up L - -45,-35",
                     "F:move - 5,5",
                     "F:move - 55,50",
                 }));
}

TEST_F(HeadlessHost, CaptureOfADestroyedControlIsDropped) {
  std::vector<std::string> log;
  TRecorder form(nullptr, &log);
  form.SetName("F");
  auto* child = form.CreateComponent<TRecorder>(&log);
  child->SetName("C");
  // Both points used below lie inside the child, so the form gets the move just because the child
  // is gone.
  child->SetBounds(0, 0, 10, 10);
  child->SetParent(&form);
  host.SendPress(form, 1, 1);
  form.DestroyComponent(child);
  host.SendMove(form, 2, 2);  // would reach freed memory if the capture stayed (ASan)
  // Left is still in the shift state: losing the control ends the capture, not the button press.
  EXPECT_EQ(log.back(), "F:move Left 2,2");
}

TEST_F(HeadlessHost, MessageBoxesAreRecordedAndAnswered) {
  // There is no user, so the host picks the answer itself: OK where it is the one button, Yes
  // where Yes and No are offered.
  EXPECT_EQ(MessageDlg("Charts cannot share data with themselves", mtInformation, {mbOK}), mrOk);
  EXPECT_EQ(MessageDlg("Save?", mtConfirmation, {mbYes, mbNo}), mrYes);
  ShowMessage("plain");
  ASSERT_EQ(host.MessageBoxes().size(), 3u);
  const auto& first = host.MessageBoxes()[0];
  EXPECT_EQ(first.Text, "Charts cannot share data with themselves");
  EXPECT_EQ(first.Caption, "Information");
  EXPECT_EQ(first.Type, mtInformation);
  EXPECT_EQ(first.Buttons, TMsgDlgButtons{mbOK});
  EXPECT_EQ(host.MessageBoxes()[1].Answer, mrYes);
  EXPECT_EQ(host.MessageBoxes()[2].Type, mtCustom);
  host.ClearMessageBoxes();
  EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(HeadlessHost, WindowsArePaintedWhenPendingAndShowTheSurface) {
  struct TBox : TCustomControl {
    using TCustomControl::TCustomControl;
    int paints = 0;
    void Paint() override {
      ++paints;
      // Covers the top left 4 by 4 pixels alone. The rest shows the control's own colour, so the
      // two can be told apart below.
      Canvas().Brush().SetColor(clBlue);
      Canvas().FillRect(TRect{0, 0, 4, 4});
    }
  };
  TBox form;
  form.SetBounds(0, 0, 30, 20);
  form.SetColor(clRed);
  auto* child = form.CreateComponent<TBox>();
  child->SetBounds(10, 5, 8, 8);
  child->SetColor(clLime);
  child->SetParent(&form);
  EXPECT_FALSE(form.HandleAllocated());
  form.HandleNeeded();
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_TRUE(child->HandleAllocated());  // children get theirs with the parent
  EXPECT_EQ(host.WindowCount(), 2);
  EXPECT_EQ(child->WindowHost(), &host);
  host.ProcessPaints();
  EXPECT_EQ(form.paints, 1);
  EXPECT_EQ(child->paints, 1);
  host.ProcessPaints();  // nothing pending
  EXPECT_EQ(form.paints, 1);
  EXPECT_EQ(host.Pixel(form, 0, 0), clBlue);
  EXPECT_EQ(host.Pixel(form, 12, 7), clRed);  // the form's own surface
  EXPECT_EQ(host.Pixel(form, 30, 0), -1);
  auto shot = host.Snapshot(form);
  // Point (16, 10) is (6, 5) in the child placed at (10, 5), outside its blue corner, hence lime.
  // Point (10, 5) is the child's (0, 0), hence blue.
  EXPECT_EQ(shot->PixelColor(16, 10), clLime);  // the child window over it
  EXPECT_EQ(shot->PixelColor(10, 5), clBlue);
  EXPECT_EQ(shot->PixelColor(29, 19), clRed);
  // Drawing outside a paint is shown at once.
  const int presents = host.PresentCount(form);
  form.Canvas().Pixels(1, 1);
  form.Canvas().Pen().SetColor(clYellow);
  form.Canvas().MoveTo(0, 10);
  form.Canvas().LineTo(5, 10);
  EXPECT_GT(host.PresentCount(form), presents);
  EXPECT_EQ(host.Pixel(form, 2, 10), clYellow);
  form.Invalidate();
  host.ProcessPaints();
  EXPECT_EQ(form.paints, 2);
  // The line drawn outside Paint is lost, because a repaint starts from the background colour.
  EXPECT_EQ(host.Pixel(form, 2, 10), clRed);
  form.DestroyComponent(child);
  EXPECT_EQ(host.WindowCount(), 1);
}

TEST_F(HeadlessHost, AHostThatGoesFirstLeavesControlsWithoutAWindow) {
  TRecorder r;
  {
    THeadlessHost local;
    // The control gets its window from this inner host, which is destroyed at the end of the block
    // while the control lives on.
    SetHost(&local);
    r.HandleNeeded();
    EXPECT_TRUE(r.HandleAllocated());
  }
  EXPECT_FALSE(r.HandleAllocated());
  EXPECT_EQ(&Host(), &DefaultHeadlessHost());  // the dead host was uninstalled
  r.Repaint();  // still paints into its surface
  SetHost(&host);
}

TEST_F(HeadlessHost, ScreenCursorAndCursorTable) {
  Screen().SetCursor(crHourGlass);
  EXPECT_EQ(host.ScreenCursor(), crHourGlass);
  Screen().SetCursor(crDefault);
  EXPECT_EQ(host.ScreenCursor(), crDefault);
  EXPECT_EQ(CursorToIdent(crCross), "crCross");
  EXPECT_EQ(IdentToCursor("crHandPoint"), crHandPoint);
  EXPECT_EQ(CursorToIdent(5), std::nullopt);
  EXPECT_EQ(LoadCursor("NOSUCHCURSOR"), nullptr);
  TCursorImage image;
  image.HotX = 3;
  image.Pixels.assign(32 * 32, cpTransparent);
  // Rows are 32 pixels long, so index 5 is column 5 of row 0, read back as At(5, 0).
  image.Pixels[5] = cpBlack;
  RegisterCursorResource("TESTCURSOR", image);
  HCURSOR c = LoadCursor("TESTCURSOR");
  ASSERT_NE(c, nullptr);
  Screen().SetCursors(1, c);
  EXPECT_EQ(Screen().Cursors(1)->HotX, 3);
  EXPECT_EQ(Screen().Cursors(1)->At(5, 0), cpBlack);
  // Column 40 is past the end of a 32 pixel row and reads as transparent.
  EXPECT_EQ(Screen().Cursors(1)->At(40, 0), cpTransparent);
  EXPECT_EQ(Screen().Cursors(2), nullptr);
  // Screen() is not part of the fixture, so the slot is cleared by hand.
  Screen().SetCursors(1, nullptr);
  EXPECT_EQ(Screen().PixelsPerInch(), 96);
}

}  // namespace
}  // namespace zelk
