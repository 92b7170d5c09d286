/*
 * Forms are built from a text description, shown, docked, painted and closed here without a
 * display, and the results are compared with exact numbers. Suite setup registers a form class and
 * its description first, because CreateForm uses them while it builds the form. The handlers named
 * in that text append to the form's own log, so one comparison checks which events fired and in
 * what order. Windows, screen size, snapshots and message boxes come from the default headless
 * host, which the tests share.
 */
#include "platform/model/forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "platform/model/application.h"
#include "platform/forms/form_reader.h"
#include "platform/model/headless_host.h"
#include "platform/model/properties.h"
#include "platform/model/scrollbar.h"

namespace zelk {
namespace {

// A form class as an application declares one: published fields, handler
// methods, a registered description.
class TFormsTestForm : public TForm {
 public:
  ZELK_DECLARE_CLASS(TFormsTestForm)
  explicit TFormsTestForm(TComponent* AOwner = nullptr) : TForm(AOwner) {}

  // Both pointers stay null until an object of the same name is read from the description. The
  // form does not delete through them.
  TIxgraph* Chart = nullptr;
  TScrollBar* Bar = nullptr;
  std::vector<std::string> log;

  // A null Bar is logged as -1, so a handler raised too early would give "create -1" and fail the
  // comparison instead of crashing.
  void FormCreate(TObject*) {
    // The description has been read when OnCreate runs.
    log.push_back("create " + std::to_string(Bar ? Bar->Position() : -1));
  }
  void FormShow(TObject*) { log.push_back("show"); }
  void FormHide(TObject*) { log.push_back("hide"); }
  void BarChange(TObject*) { log.push_back("change " + std::to_string(Bar->Position())); }
};

const TClassInfo& TFormsTestForm::StaticClassInfo() {
  // Built on the first call and shared from then on. The description is matched against these
  // strings: "OnCreate = FormCreate" finds the method entry and "object Bar" the field entry, so
  // renaming one side alone breaks the link.
  static const TClassInfo info = TClassBuilder<TFormsTestForm, TForm>("TFormsTestForm")
                                     .Field("Chart", &TFormsTestForm::Chart)
                                     .Field("Bar", &TFormsTestForm::Bar)
                                     .Method("FormCreate", &TFormsTestForm::FormCreate)
                                     .Method("FormShow", &TFormsTestForm::FormShow)
                                     .Method("FormHide", &TFormsTestForm::FormHide)
                                     .Method("BarChange", &TFormsTestForm::BarChange)
                                     .Build();
  return info;
}

// Several tests depend on details of this text. Position 120 stands before Max 200, so a position
// is read ahead of its limit. Docking overrides the sizes given for the children: Chart ends up
// 720 by 489, not 100 by 100. One test inserts a line in front of the first "  Caption", so the
// two leading spaces matter.
constexpr const char* kTestFormText = R"(object TestForm: TFormsTestForm
  Left = 10
  Top = 20
  Width = 748
  Height = 517
  Caption = 'Docking'
  PixelsPerInch = 120
  TextHeight = 16
  OnCreate = FormCreate
  OnShow = FormShow
  OnHide = FormHide
  object Chart: TIxgraph
    Left = 0
    Top = 0
    Width = 100
    Height = 100
    Align = alClient
  end
  object Bar: TScrollBar
    Left = 500
    Top = 0
    Width = 20
    Height = 100
    Align = alRight
    Kind = sbVertical
    Position = 120
    Max = 200
    OnChange = BarChange
  end
end
)";

class FormsTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The description is registered under the class
  // name, not under the object name TestForm.
  static void SetUpTestSuite() {
    RegisterClass(TFormsTestForm::StaticClassInfo());
    RegisterFormDescription("TFormsTestForm", kTestFormText);
  }
  // The host outlives a single test, so boxes left by an earlier one would spoil the count of
  // exactly two in the exception test.
  void SetUp() override { DefaultHeadlessHost().ClearMessageBoxes(); }
};

TEST_F(FormsTest, FrameSeparatesOuterSizeFromClientArea) {
  struct Case {
    // The frame takes 8 from the width and 28 from the height: 748 - 8 = 740 and 517 - 28 = 489.
    // An outer size of 5 by 3 is smaller than the frame, and the client area stops at 0 instead of
    // going negative.
    int32_t width, height, clientWidth, clientHeight;
  } cases[] = {{748, 517, 740, 489}, {8, 28, 0, 0}, {5, 3, 0, 0}, {100, 100, 92, 72}};
  for (const Case& c : cases) {
    TForm form;
    form.SetBounds(0, 0, c.width, c.height);
    EXPECT_EQ(form.ClientWidth(), c.clientWidth) << c.width;
    EXPECT_EQ(form.ClientHeight(), c.clientHeight) << c.height;
    // Setting the client size gives back the same frame, however small the
    // form was.
    form.SetClientWidth(740);
    // The full frame is added back even when the form started smaller than it. In the 5 by 3 case,
    // adding the current difference between outer and client width would give 745, while 740 + 8
    // gives the expected 748.
    form.SetClientHeight(489);
    EXPECT_EQ(form.Width(), 748);
    EXPECT_EQ(form.Height(), 517);
    EXPECT_EQ(form.Surface().Width(), 740);
    EXPECT_EQ(form.Surface().Height(), 489);
  }
}

TEST_F(FormsTest, ChildrenDockInTheClientAreaAndFollowResizes) {
  TApplication app;
  TFormsTestForm* form = nullptr;
  app.CreateForm(form);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->Chart, nullptr);
  ASSERT_NE(form->Bar, nullptr);
  EXPECT_EQ(form->ClientWidth(), 740);
  EXPECT_EQ(form->ClientHeight(), 489);
  EXPECT_EQ(form->Chart->BoundsRect(), (TRect{0, 0, 720, 489}));
  EXPECT_EQ(form->Bar->BoundsRect(), (TRect{720, 0, 740, 489}));
  // The new client area is 848 - 8 = 840 by 417 - 28 = 389. Bar keeps its width of 20 at the right
  // edge, which leaves 840 - 20 = 820 for Chart, and no further call is needed to dock them again.
  form->SetBounds(form->Left(), form->Top(), 848, 417);
  EXPECT_EQ(form->Chart->BoundsRect(), (TRect{0, 0, 820, 389}));
  EXPECT_EQ(form->Bar->BoundsRect(), (TRect{820, 0, 840, 389}));
}

TEST_F(FormsTest, CreateFormReadsTheDescriptionThenRaisesOnCreate) {
  TApplication app;
  TFormsTestForm* form = nullptr;
  app.CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(app.MainForm(), form);
  EXPECT_EQ(form->Owner(), &app);
  EXPECT_EQ(form->Name(), "TestForm");
  EXPECT_EQ(form->Caption(), "Docking");
  EXPECT_EQ(form->PixelsPerInch(), 120);
  EXPECT_EQ(form->TextHeight(), 16);
  EXPECT_FALSE(form->Visible());
  // Position was read before Max: loading keeps it anyway, and no change
  // event fires for the starting value.
  EXPECT_EQ(form->log, (std::vector<std::string>{"create 120"}));

  // A second form of the class is a form of its own with a name of its own.
  TFormsTestForm* second = nullptr;
  app.CreateForm(second);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, form);
  // Both forms have the same owner and the name TestForm is taken, so a suffix is added.
  EXPECT_EQ(second->Name(), "TestForm_1");
  EXPECT_EQ(app.MainForm(), form);
  EXPECT_NE(second->Chart, form->Chart);
}

// A form class with no description registered, for tests that need a form without controls.
class TUndescribedForm : public TForm {
 public:
  ZELK_DECLARE_CLASS(TUndescribedForm)
  explicit TUndescribedForm(TComponent* AOwner = nullptr) : TForm(AOwner) {}
};
const TClassInfo& TUndescribedForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TUndescribedForm, TForm>("TUndescribedForm").Build();
  return info;
}

class TBrokenForm : public TForm {
 public:
  ZELK_DECLARE_CLASS(TBrokenForm)
  explicit TBrokenForm(TComponent* AOwner = nullptr) : TForm(AOwner) {}
};
const TClassInfo& TBrokenForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TBrokenForm, TForm>("TBrokenForm").Build();
  return info;
}

TEST_F(FormsTest, FormsWithoutOrWithBadDescriptions) {
  TApplication app;
  TUndescribedForm* plain = nullptr;
  app.CreateForm(plain);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->ControlCount(), 0);

  // Width is a number and gets a quoted string, so the reader throws partway through the creation.
  RegisterFormDescription("TBrokenForm", "object Broken: TBrokenForm\n  Width = 'wide'\nend\n");
  TBrokenForm* broken = nullptr;
  EXPECT_THROW(app.CreateForm(broken), EReadError);
  EXPECT_EQ(broken, nullptr);
  EXPECT_EQ(app.ComponentCount(), 1);  // nothing half-built stays behind
  EXPECT_EQ(app.MainForm(), plain);
}

TEST_F(FormsTest, ShowCreatesWindowsAndRaisesOnShowOncePerShowing) {
  TApplication app;
  TFormsTestForm* form = nullptr;
  app.CreateForm(form);
  THeadlessHost& host = DefaultHeadlessHost();
  EXPECT_FALSE(host.HasWindow(*form));
  form->Show();
  EXPECT_TRUE(host.HasWindow(*form));
  EXPECT_TRUE(host.HasWindow(*form->Chart));
  EXPECT_TRUE(host.HasWindow(*form->Bar));
  // A repeated Show on a visible form raises no second OnShow.
  form->Show();
  form->Hide();
  form->SetVisible(true);
  EXPECT_EQ(form->log, (std::vector<std::string>{"create 120", "show", "hide", "show"}));
}

TEST_F(FormsTest, DescriptionThatSaysVisibleShowsTheFormOnceLoaded) {
  // The form is read directly, without CreateForm, which is why the expected log has no "create"
  // entry.
  auto form = std::make_unique<TFormsTestForm>();
  std::string text = kTestFormText;
  // Puts Visible ahead of the child objects. If the form were shown as soon as the property was
  // read, Chart would not exist yet; the window check at the end covers that.
  text.insert(text.find("  Caption"), "  Visible = True\n");
  ReadComponent(text, *form);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->log, (std::vector<std::string>{"show"}));
  EXPECT_TRUE(DefaultHeadlessHost().HasWindow(*form->Chart));
}

TEST_F(FormsTest, ScreenCentreUsesTheScreenFacts) {
  TForm form;
  form.SetBounds(5, 6, 280, 124);
  form.SetPosition(poScreenCenter);
  form.Show();
  const TScreenFacts facts = DefaultHeadlessHost().ScreenFacts();
  // The 5 and 6 set earlier give way to the centre. On a screen 1024 wide the left edge would be
  // (1024 - 280) / 2 = 372.
  EXPECT_EQ(form.Left(), (facts.Width - 280) / 2);
  EXPECT_EQ(form.Top(), (facts.Height - 124) / 2);

  TForm designed;
  designed.SetBounds(5, 6, 280, 124);
  designed.Show();
  EXPECT_EQ(designed.Left(), 5);
  EXPECT_EQ(designed.Top(), 6);
}

TEST_F(FormsTest, CloseDoesWhatOnCloseAsks) {
  struct Case {
    TCloseAction action;
    bool visibleAfter;
    TWindowState stateAfter;
    bool existsAfterMessages;
  } cases[] = {
      {caHide, false, wsNormal, true},
      {caNone, true, wsNormal, true},
      {caMinimize, true, wsMinimized, true},
      {caFree, false, wsNormal, false},
  };
  for (const Case& c : cases) {
    TApplication app;
    // The main form has to come first, because closing it would end the application. The form
    // under test is the second one.
    TUndescribedForm* main = nullptr;
    app.CreateForm(main);
    TUndescribedForm* form = nullptr;
    app.CreateForm(form);
    form->Show();
    form->OnClose = [&](TObject*, TCloseAction& action) { action = c.action; };
    form->Close();
    EXPECT_EQ(form->Visible(), c.visibleAfter) << EnumToName(c.action);
    EXPECT_EQ(form->WindowState(), c.stateAfter) << EnumToName(c.action);
    // A freed form lives until the event that closed it is over.
    EXPECT_EQ(app.ComponentCount(), 2) << EnumToName(c.action);
    // The delayed release of a caFree form happens here. The pointer to it must not be used
    // afterwards, so the next check asks the application for its count.
    app.ProcessMessages();
    EXPECT_EQ(app.ComponentCount(), c.existsAfterMessages ? 2 : 1) << EnumToName(c.action);
    EXPECT_FALSE(app.Terminated());
  }
}

TEST_F(FormsTest, ClosingTheMainFormEndsTheApplicationUnlessRefused) {
  TApplication app;
  TUndescribedForm* main = nullptr;
  app.CreateForm(main);
  bool canClose = false;
  main->OnCloseQuery = [&](TObject*, bool& ok) { ok = canClose; };
  main->Close();
  EXPECT_FALSE(app.Terminated());
  canClose = true;
  main->Close();
  EXPECT_TRUE(app.Terminated());
  // Run of a terminated application returns at once without showing.
  app.Run();
  EXPECT_FALSE(main->Visible());
}

TEST_F(FormsTest, HeadlessRunShowsTheMainFormPaintsAndReturns) {
  TApplication app;
  TFormsTestForm* form = nullptr;
  app.CreateForm(form);
  int painted = 0;
  form->OnPaint = [&](TObject*) { ++painted; };
  bool ran = false;
  // Posted before Run starts, so the call waits until Run handles it.
  app.Post([&] { ran = true; });
  app.Run();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(ran);
  EXPECT_EQ(painted, 1);
  EXPECT_FALSE(form->NeedsPaint());
  EXPECT_FALSE(form->Chart->NeedsPaint());
  EXPECT_FALSE(form->Bar->NeedsPaint());
  EXPECT_EQ(form->log, (std::vector<std::string>{"create 120", "show"}));
  // The client area is what the snapshot holds: the form's colour around
  // the children.
  auto shot = DefaultHeadlessHost().Snapshot(*form);
  EXPECT_EQ(shot->Width(), 740);
  EXPECT_EQ(shot->Height(), 489);
}

TEST_F(FormsTest, ExceptionsOfHandlersAreReportedAndTheProgramGoesOn) {
  TApplication app;
  TUndescribedForm* form = nullptr;
  app.CreateForm(form);
  // Thrown while Run shows the main form, before the posted call is handled, which fixes the order
  // of the two boxes.
  form->OnShow = [](TObject*) { throw Exception("no data today"); };
  app.Post([] { throw Exception("late failure"); });
  app.Run();
  const auto& boxes = DefaultHeadlessHost().MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Text, "no data today");
  EXPECT_EQ(boxes[0].Type, mtError);
  EXPECT_EQ(boxes[1].Text, "late failure");

  std::vector<std::string> seen;
  // An assigned OnException takes the place of the message box: the text arrives here and the box
  // count below stays at 2.
  app.OnException = [&](TObject*, const std::exception& e) { seen.push_back(e.what()); };
  app.Post([] { throw Exception("handled elsewhere"); });
  app.ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"handled elsewhere"}));
  EXPECT_EQ(DefaultHeadlessHost().MessageBoxes().size(), 2u);
}

TEST_F(FormsTest, PublishedPropertiesReadAndStoreAsDeclared) {
  TForm form;
  SetPropValue(form, "Position", int64_t{poScreenCenter});
  SetPropValue(form, "ClientWidth", int64_t{300});
  SetPropValue(form, "Caption", std::string("Hello"));
  EXPECT_EQ(form.Position(), poScreenCenter);
  EXPECT_EQ(form.Width(), 308);
  EXPECT_EQ(form.Caption(), "Hello");
  const TClassInfo& info = TForm::StaticClassInfo();
  ASSERT_NE(info.FindProperty("ClientWidth"), nullptr);
  // The value went in through ClientWidth, yet the property reports that it is not to be stored.
  // Width holds the same fact as 300 + 8 = 308.
  EXPECT_FALSE(info.FindProperty("ClientWidth")->IsStored(&form));
  // A form is hidden, has the button face colour and a font of its own
  // unless its description says otherwise.
  EXPECT_TRUE(info.FindProperty("Visible")->IsDefault(&form));
  EXPECT_TRUE(info.FindProperty("Color")->IsDefault(&form));
  EXPECT_EQ(form.Color(), clBtnFace);
  EXPECT_FALSE(form.ParentFont());
}

}  // namespace
}  // namespace zelk
