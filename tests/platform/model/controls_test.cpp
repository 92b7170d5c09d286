/*
 * Checks how controls are laid out, linked to parents, painted and given input. Most tests build a
 * parent, add named children through AddChild, change one thing and compare bounding rectangles,
 * which hold left, top, right and bottom edges rather than sizes. Layout follows at once from a
 * change of size, visibility or position unless alignment is disabled or a form is still loading.
 * The last two tests push bounds and size limits to the ends of the 32-bit range and compute the
 * expected edges in 64 bits.
 */
#include "platform/model/controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form_reader.h"
#include "tests/platform/model/model_fixtures.h"

namespace zelk {
namespace {

using testing::TTestForm;
using testing::TTestWidget;

// The parent also owns the child, so the child needs no separate cleanup and its name must be
// unique there. Size and alignment are set before SetParent, so the child is complete when it
// first takes part in the layout.
TTestWidget* AddChild(TWinControl& parent, TAlign align, int w, int h, const char* name) {
  auto* c = parent.CreateComponent<TTestWidget>();
  c->SetName(name);
  c->SetBounds(0, 0, w, h);
  c->SetAlign(align);
  c->SetParent(&parent);
  return c;
}

// The children are added in an order unlike the docking order, to show that the kind of alignment
// decides which side is served first, not the order of insertion.
TEST(ControlAlign, DocksChildrenInTheClientAreaTopBottomLeftRightClient) {
  TCustomControl parent;
  parent.SetBounds(0, 0, 200, 100);
  auto* client = AddChild(parent, alClient, 5, 5, "Client");
  auto* right = AddChild(parent, alRight, 40, 5, "Right");
  auto* left = AddChild(parent, alLeft, 30, 5, "Left");
  auto* bottom = AddChild(parent, alBottom, 5, 20, "Bottom");
  auto* top1 = AddChild(parent, alTop, 5, 10, "Top1");
  auto* top2 = AddChild(parent, alTop, 5, 15, "Top2");
  auto* free = AddChild(parent, alNone, 7, 8, "Free");
  free->SetLeft(33);
  struct Expect {
    TControl* c;
    TRect r;
  };
  auto check = [](std::initializer_list<Expect> list) {
    for (const Expect& e : list) {
      SCOPED_TRACE(e.c->Name());
      EXPECT_EQ(e.c->BoundsRect(), e.r);
    }
  };
  // In a 200 x 100 parent the tops take rows 0-10 and 10-25 and the bottom 80-100. Left and right
  // share the rows between, 25-80, and the client gets what remains, columns 30-160. The free
  // control keeps its place: 33 + 7 = 40.
  check({{top1, {0, 0, 200, 10}},
         {top2, {0, 10, 200, 25}},
         {bottom, {0, 80, 200, 100}},
         {left, {0, 25, 30, 80}},
         {right, {160, 25, 200, 80}},
         {client, {30, 25, 160, 80}},
         {free, {33, 0, 40, 8}}});

  // At 300 x 50 the bottom starts at 50 - 20 = 30, so only rows 25-30 stay for the sides and the
  // client, and the right one starts at 300 - 40 = 260.
  parent.SetBounds(0, 0, 300, 50);  // the parent's resize redocks
  check({{top1, {0, 0, 300, 10}},
         {top2, {0, 10, 300, 25}},
         {bottom, {0, 30, 300, 50}},
         {left, {0, 25, 30, 30}},
         {right, {260, 25, 300, 30}},
         {client, {30, 25, 260, 30}}});

  // Its 15 rows are given back, so the controls below move up from 25 to 10.
  top2->SetVisible(false);  // hidden controls take no room
  check({{left, {0, 10, 30, 30}}, {client, {30, 10, 260, 30}}});

  top1->SetHeight(40);  // a docked control's own size counts
  // The bottom control keeps its 20 rows; nothing is left between.
  check({{top1, {0, 0, 300, 40}}, {left, {0, 40, 30, 40}}, {client, {30, 40, 260, 40}}});

  // The left and right controls want 70 columns between them and only 20 exist. A plain
  // subtraction would give negative sizes.
  parent.SetBounds(0, 0, 20, 10);  // no room left: sizes stop at zero
  for (int i = 0; i < parent.ControlCount(); ++i) {
    EXPECT_GE(parent.Controls(i)->Width(), 0);
    EXPECT_GE(parent.Controls(i)->Height(), 0);
  }
}

TEST(ControlAlign, SameSideControlsKeepTheirOrderByPosition) {
  TCustomControl parent;
  parent.SetBounds(0, 0, 100, 100);
  auto* a = AddChild(parent, alTop, 5, 10, "A");
  auto* b = AddChild(parent, alTop, 5, 20, "B");
  EXPECT_EQ(a->Top(), 0);
  EXPECT_EQ(b->Top(), 10);
  // Position orders controls on one side: -1 sorts before A's 0, so B takes rows 0-20 and A
  // follows at 20. The -1 itself is replaced by the docked position.
  b->SetTop(-1);  // moved above A by the user
  EXPECT_EQ(b->Top(), 0);
  EXPECT_EQ(a->Top(), 20);
}

TEST(ControlAlign, DisabledAlignWaitsAndLoadingDocksAfterLoaded) {
  TCustomControl parent;
  parent.SetBounds(0, 0, 100, 60);
  parent.DisableAlign();
  auto* c = AddChild(parent, alClient, 5, 5, "C");
  // Still the width it was given: the layout is held back until EnableAlign, which then catches up
  // on it.
  EXPECT_EQ(c->Width(), 5);
  parent.EnableAlign();
  EXPECT_EQ(c->BoundsRect(), (TRect{0, 0, 100, 60}));

  testing::RegisterTestClasses();
  TTestForm form;
  // B is read before A, and each gets its properties one by one. Docking after loading gives B the
  // rows from 100 - 30 = 70 down and leaves 0-70 for A.
  ReadComponent("object F: TTestForm\n  Width = 200\n  Height = 100\n"
                "  object B: TTestWidget\n    Height = 30\n    Align = alBottom\n  end\n"
                "  object A: TTestWidget\n    Align = alClient\n  end\nend\n",
                form);
  EXPECT_EQ(form.FindComponent("B")->ComponentState().Contains(csLoading), false);
  EXPECT_EQ(dynamic_cast<TControl*>(form.FindComponent("B"))->BoundsRect(), (TRect{0, 70, 200, 100}));
  EXPECT_EQ(dynamic_cast<TControl*>(form.FindComponent("A"))->BoundsRect(), (TRect{0, 0, 200, 70}));
}

TEST(ControlAlign, CustomAlignAsksTheParent) {
  struct TGrid : TCustomControl {
    using TCustomControl::TCustomControl;
    // The rectangle r is the room left by the docked controls, here {0, 20, 100, 100}. The
    // references carry the answer back: left 5, top 25 and a size of 10 x 10, hence {5, 25, 15,
    // 35}.
    void CustomAlignPosition(TControl*, int32_t& l, int32_t& t, int32_t& w, int32_t& h, TRect& r) override {
      l = r.Left + 5;
      t = r.Top + 5;
      w = 10;
      h = 10;
    }
  };
  TGrid parent;
  parent.SetBounds(0, 0, 100, 100);
  auto* top = AddChild(parent, alTop, 5, 20, "T");
  auto* custom = AddChild(parent, alCustom, 1, 1, "X");
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 100, 20}));
  EXPECT_EQ(custom->BoundsRect(), (TRect{5, 25, 15, 35}));
}

TEST(ControlAnchors, FollowTheParentsResize) {
  struct Case {
    TAnchors anchors;
    TRect expected;
  };
  // The parent grows by 50 columns and 20 rows, and the child starts at {10, 10, 60, 30}. Left and
  // right together stretch it to 110; right alone moves it by the full 50. With neither, it moves
  // by half, 25, so 10 becomes 35.
  const Case cases[] = {
      {{akLeft, akTop}, {10, 10, 60, 30}},
      {{akLeft, akTop, akRight}, {10, 10, 110, 30}},
      {{akRight, akBottom}, {60, 30, 110, 50}},
      {{akLeft, akTop, akRight, akBottom}, {10, 10, 110, 50}},
      {{akTop}, {35, 10, 85, 30}},  // neither side: keeps the middle
  };
  for (const Case& c : cases) {
    TCustomControl parent;
    parent.SetBounds(0, 0, 200, 100);
    auto* child = AddChild(parent, alNone, 50, 20, "C");
    child->SetBounds(10, 10, 50, 20);
    // The anchors have to be in place before the parent's resize, as they decide how the child
    // reacts to it.
    child->SetAnchors(c.anchors);
    parent.SetBounds(0, 0, 250, 120);
    EXPECT_EQ(child->BoundsRect(), c.expected);
  }
}

TEST(ControlBounds, ConstraintsCanResizeAndResizeEvents) {
  TTestWidget w;
  int resizes = 0;
  w.OnResize = [&](TObject* sender) {
    EXPECT_EQ(sender, &w);
    ++resizes;
  };
  w.SetBounds(1, 2, 50, 60);
  EXPECT_EQ(resizes, 1);
  w.SetLeft(9);  // a move is no resize
  EXPECT_EQ(resizes, 1);
  // The limits act on the present size too, not just on later changes: 50 shrinks to 30 here
  // without another SetBounds.
  w.Constraints().SetMaxWidth(30);
  EXPECT_EQ(w.Width(), 30);  // applies at once
  w.Constraints().SetMinHeight(70);
  EXPECT_EQ(w.Height(), 70);
  w.SetWidth(100);
  EXPECT_EQ(w.Width(), 30);
  // The handler gets the proposed size by reference and may alter it or refuse it through ok. It
  // refuses a width of 11 and adds one row to each height.
  w.OnCanResize = [](TObject*, int& nw, int& nh, bool& ok) {
    if (nw == 11) ok = false;
    nh = nh + 1;
  };
  const int before = resizes;
  w.SetWidth(11);
  EXPECT_EQ(w.Width(), 30);
  w.SetBounds(0, 0, 20, 80);
  // The handler turns 80 rows into 81, and no maximum height is set that would cut this back.
  EXPECT_EQ(w.BoundsRect(), (TRect{0, 0, 20, 81}));
  EXPECT_GT(resizes, before);
  w.SetBounds(0, 0, -5, -5);  // negative sizes count as zero, then constraints
  // 70 and not 71: the minimum is applied after the handler has added its row, so it has the last
  // word.
  EXPECT_EQ(w.Height(), 70);
  EXPECT_GE(w.Width(), 0);
}

TEST(ControlParent, ParentFontFollowsTheParentUntilTheControlGetsItsOwn) {
  TCustomControl parent;
  parent.Font().SetHeight(-20);
  auto* a = AddChild(parent, alNone, 5, 5, "A");
  auto* b = AddChild(parent, alNone, 5, 5, "B");
  EXPECT_EQ(a->Font().Height(), -20);
  EXPECT_TRUE(a->ParentFont());
  // Changing the font object directly is enough to cut the tie to the parent. The other attributes
  // stay as inherited, so the height remains -20 when the parent goes to -30.
  b->Font().SetName("Own Font");
  EXPECT_FALSE(b->ParentFont());
  parent.Font().SetHeight(-30);
  EXPECT_EQ(a->Font().Height(), -30);
  EXPECT_EQ(b->Font().Height(), -20);
  // Turning the tie back on takes over the parent's whole font at once and drops the control's own
  // name.
  b->SetParentFont(true);
  EXPECT_EQ(b->Font().Height(), -30);
  EXPECT_EQ(b->Font().Name(), parent.Font().Name());
}

TEST(ControlParent, ShowHintFromTheParentAndCyclesRefused) {
  TCustomControl parent;
  auto* child = AddChild(parent, alNone, 5, 5, "C");
  parent.SetShowHint(true);
  EXPECT_TRUE(child->ShowHint());
  // An explicit value ends the inheritance, as with the font, even though the parent still shows
  // hints.
  child->SetShowHint(false);
  EXPECT_FALSE(child->ParentShowHint());
  EXPECT_FALSE(child->ShowHint());
  auto* grandchild = child->CreateComponent<TTestWidget>();
  grandchild->SetParent(child);
  // The grandchild already lies inside parent, so this would close a loop, and a walk up the
  // parents would not end. The next line is the shortest such loop.
  EXPECT_THROW(parent.SetParent(grandchild), EComponentError);
  EXPECT_THROW(parent.SetParent(&parent), EComponentError);
  // Containment reaches through several levels, and the refused calls left the tree as it was.
  EXPECT_TRUE(parent.ContainsControl(grandchild));
}

// Owner and parent are separate objects here: the owner decides how long the child lives, the
// parent only shows it. So each can be destroyed without the other.
TEST(ControlParent, DestroyingAParentOrAChildLeavesNoDanglingLinks) {
  auto owner = std::make_unique<TComponent>();
  auto parent = std::make_unique<TCustomControl>();
  auto* c = owner->CreateComponent<TTestWidget>();
  c->SetParent(parent.get());
  EXPECT_EQ(parent->ControlCount(), 1);
  parent.reset();  // the child is owned elsewhere: it only loses its parent
  EXPECT_EQ(c->Parent(), nullptr);
  TCustomControl p2;
  c->SetParent(&p2);
  // From here on c points to a destroyed object, so only the parent's list may be examined.
  owner.reset();  // the child goes: the parent forgets it
  EXPECT_EQ(p2.ControlCount(), 0);
}

TEST(ControlPaint, PaintFillsTheSurfaceWithColorThenCallsPaint) {
  TTestWidget w;  // 40 x 30
  w.SetColor(clRed);
  w.SetFillColor(clBlue);
  w.Repaint();
  EXPECT_EQ(w.PaintCount(), 1);
  const TBitmap& s = w.Surface();
  ASSERT_EQ(s.Width(), 40);
  ASSERT_EQ(s.Height(), 30);
  EXPECT_EQ(s.PixelColor(0, 0), clRed);
  // The widget fills only its inner part and leaves a frame two pixels wide in the control's own
  // colour. At 40 x 30, columns 2-37 and rows 2-27 are blue, and column 38 is red again.
  EXPECT_EQ(s.PixelColor(1, 29), clRed);
  EXPECT_EQ(s.PixelColor(2, 2), clBlue);
  EXPECT_EQ(s.PixelColor(37, 27), clBlue);
  EXPECT_EQ(s.PixelColor(38, 27), clRed);
  w.Update();  // nothing pending
  EXPECT_EQ(w.PaintCount(), 1);
  w.Invalidate();
  EXPECT_TRUE(w.NeedsPaint());
  w.Update();
  EXPECT_EQ(w.PaintCount(), 2);
  // The resize alone must request a repaint, as there is no Invalidate before the next Update.
  w.SetBounds(0, 0, 10, 5);  // the surface follows the size
  w.Update();
  EXPECT_EQ(w.Surface().Width(), 10);
  EXPECT_EQ(w.Surface().Height(), 5);
}

TEST(ControlPaint, ZeroSizedAndHugeControlsDoNotBreakPainting) {
  TTestWidget w;
  w.SetBounds(0, 0, 0, 0);
  w.Repaint();
  EXPECT_EQ(w.Surface().Width(), 0);
  // Drawing on an empty surface has no result to compare; the line only has to return.
  w.Canvas().LineTo(100, 100);
  w.SetBounds(0, 0, 100000, 3);
  // The surface is capped at its largest side although the control was asked to be wider, so the
  // two sizes may differ.
  EXPECT_EQ(w.Surface().Width(), TBitmap::kMaxSide);
  EXPECT_EQ(w.Surface().Height(), 3);
  w.SetBounds(0, 0, 2, 2);
  // With both colours equal, the pixel test does not depend on which part the fill covers in a 2 x
  // 2 control.
  w.SetFillColor(w.Color());
  w.Repaint();
  EXPECT_EQ(w.Surface().PixelColor(0, 0), ColorToRGB(w.Color()));
}

TEST(ControlInput, WheelFallsBackToUpDownAndThenToTheParent) {
  TCustomControl parent;
  auto* child = AddChild(parent, alNone, 20, 20, "C");
  child->SetBounds(5, 6, 20, 20);
  std::vector<std::string> log;
  child->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint p, bool&) {
    log.push_back("down " + std::to_string(p.X) + "," + std::to_string(p.Y));
  };
  parent.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint p, bool& handled) {
    log.push_back("parent " + std::to_string(delta) + " " + std::to_string(p.X) + "," + std::to_string(p.Y));
    handled = true;
  };
  // Without a general wheel handler, the negative delta goes to the down handler. It leaves
  // handled false, so the event passes on to the parent, in the parent's coordinates: 1 + 5 = 6
  // and 2 + 6 = 8.
  EXPECT_TRUE(child->DeliverMouseWheel({}, -120, TPoint{1, 2}));
  EXPECT_EQ(log, (std::vector<std::string>{"down 1,2", "parent -120 6,8"}));
  child->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; };
  log.clear();
  EXPECT_TRUE(child->DeliverMouseWheel({}, 120, TPoint{1, 2}));
  // Once the child reports the event as handled, the parent is no longer asked.
  EXPECT_TRUE(log.empty());
}

TEST(ControlInput, DisabledControlsIgnoreInput) {
  TTestWidget w;
  int downs = 0;
  w.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  w.SetEnabled(false);
  w.DeliverMouseDown(mbLeft, {ssLeft}, 1, 1);
  EXPECT_EQ(downs, 0);
  w.SetEnabled(true);
  w.DeliverMouseDown(mbLeft, {ssLeft}, 1, 1);
  EXPECT_EQ(downs, 1);
}

// The control refers to the menu without owning it, so the menu's destruction must clear the
// reference.
TEST(ControlInput, PopupMenuReferenceClearsWhenTheMenuGoes) {
  TTestWidget w;
  auto menu = std::make_unique<TComponent>();
  w.SetPopupMenu(menu.get());
  EXPECT_EQ(w.PopupMenu(), menu.get());
  menu.reset();
  EXPECT_EQ(w.PopupMenu(), nullptr);
}

}  // namespace
}  // namespace zelk

namespace zelk {

// Found by fuzzing: Left + Width used to overflow for extreme bounds.
TEST(ControlBounds, ExtremeBoundsKeepEveryEdgeRepresentable) {
  // The first case would put the right edge 256 past the largest 32-bit value; the last has
  // negative sizes, which must not come out below zero.
  struct Case { int32_t left, top, width, height; };
  const Case cases[] = {
      {256, 0, INT32_MAX, 10},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MIN, INT32_MIN, 10, 10},
      {-5, 7, INT32_MIN, -1},
  };
  for (const Case& c : cases) {
    TControl control;
    control.SetBounds(c.left, c.top, c.width, c.height);
    const TRect r = control.BoundsRect();
    // Added in 64 bits, so this sum cannot wrap. If the edge in the rectangle had wrapped, the two
    // would differ.
    const int64_t right = int64_t{control.Left()} + control.Width();
    const int64_t bottom = int64_t{control.Top()} + control.Height();
    EXPECT_EQ(r.Right, right);
    EXPECT_EQ(r.Bottom, bottom);
    EXPECT_GE(control.Width(), 0);
    EXPECT_GE(control.Height(), 0);
  }
  TControl control;
  control.SetBounds(10, 20, 300, 200);  // ordinary bounds are kept as given
  EXPECT_EQ(control.BoundsRect(), (TRect{10, 20, 310, 220}));
}

// Size limits are applied after the bounds were clamped, so they are held
// to the same range: a minimum of 2^31-1 at the largest Top would put the
// bottom edge past 32 bits (a form description can ask for both).
TEST(ControlBounds, SizeLimitsKeepEveryEdgeRepresentable) {
  constexpr int32_t kMax = TControl::kMaxBoundsCoordinate;
  TControl control;
  control.SetBounds(INT32_MAX, INT32_MAX, 10, 10);
  TSizeConstraints& limits = control.Constraints();
  // The limit is cut to kMax when stored, and the control, 10 rows high so far, grows to it at
  // once.
  limits.SetMinHeight(INT32_MAX);
  limits.SetMinWidth(INT32_MAX);
  EXPECT_EQ(limits.MinHeight(), kMax);
  EXPECT_EQ(limits.MinWidth(), kMax);
  EXPECT_EQ(control.Height(), kMax);
  EXPECT_EQ(control.BoundsRect().Bottom, int64_t{control.Top()} + control.Height());
  EXPECT_EQ(control.BoundsRect().Right, int64_t{control.Left()} + control.Width());
  limits.SetMaxWidth(INT32_MAX);
  EXPECT_EQ(limits.MaxWidth(), kMax);
  limits.SetMaxHeight(-4);
  // The range has a lower end too: a negative limit is stored as zero.
  EXPECT_EQ(limits.MaxHeight(), 0);

  // The same from a form description.
  testing::RegisterTestClasses();
  std::unique_ptr<TComponent> read = ReadComponentFromText(
      "object W: TTestWidget\n  Top = 2147483647\n  Constraints.MinHeight = 2147483647\n"
      "  Constraints.MinWidth = 2147483647\nend\n");
  auto* w = dynamic_cast<TControl*>(read.get());
  // A null here would mean that the text did not produce a control, and the lines below would
  // dereference it.
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Constraints().MinHeight(), kMax);
  EXPECT_EQ(w->BoundsRect().Bottom, int64_t{w->Top()} + w->Height());
}

}  // namespace zelk
