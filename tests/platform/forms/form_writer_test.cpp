/*
 * Checks the text WriteComponent makes from a component tree, and that ReadComponent restores the
 * same tree from it. One test compares a complete text, one looks for a single line per kind of
 * value, and the others write, read into a second form and compare. Properties at their declared
 * default are left out, values are written by name where they have one, and objects are nested by
 * parent. What the reader could not resolve by name, such as a lambda or a component of another
 * form, is left out too.
 */
#include "platform/forms/form_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/forms/form_reader.h"
#include "platform/model/properties.h"
#include "tests/platform/model/model_fixtures.h"

namespace zelk {
namespace {

using testing::TTestForm;
using testing::TTestItem;
using testing::TTestWidget;

class FormWriter : public ::testing::Test {
 protected:
  // The reader creates nested objects by class name, so the round trips need the classes
  // registered.
  void SetUp() override { testing::RegisterTestClasses(); }
};

TEST_F(FormWriter, LeavesDeclaredDefaultsOutAndAlwaysWritesPropertiesWithoutOne) {
  TTestForm form;
  form.SetName("Form1");
  auto* w = form.CreateComponent<TTestWidget>();
  w->SetName("Widget1");
  w->SetParent(&form);
  // Bounds and the fonts' attributes have no declared default: always there.
  // A font that follows its parent's (ParentFont) is not stored at all.
  EXPECT_EQ(WriteComponent(form),
            "object Form1: TTestForm\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Width = 0\n"
            "  Height = 0\n"
            "  object Widget1: TTestWidget\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 40\n"
            "    Height = 30\n"
            "    Precise = 0\n"
            "    TextFont.Color = clWindowText\n"
            "    TextFont.Height = -11\n"
            "    TextFont.Name = 'MS Sans Serif'\n"
            "    TextFont.Style = []\n"
            "  end\n"
            "end\n");
}

TEST_F(FormWriter, WritesValuesByNameWhereTheyHaveOne) {
  struct Case {
    // Applied to a fresh widget, so the expected line can only come from this one change.
    const char* what;
    std::function<void(TTestWidget&)> set;
    const char* line;
  };
  // Colours without a name are written as signed decimals: 0x123456 is 1193046, and system colour
  // 60 is 0xFF00003C, which reads as -16777216 + 60 = -16777156. Sets list their elements in
  // declared order, whatever order they were given in. A character that cannot stand inside quotes
  // closes the quoted run and follows as a code. A lone quote becomes four: two delimiters around
  // a doubled one.
  const Case cases[] = {
      {"named colour", [](TTestWidget& w) { w.SetFillColor(clRed); }, "FillColor = clRed"},
      {"system colour", [](TTestWidget& w) { w.SetFillColor(clGrayText); }, "FillColor = clGrayText"},
      {"colour without a name", [](TTestWidget& w) { w.SetFillColor(0x123456); }, "FillColor = 1193046"},
      {"system colour without a name", [](TTestWidget& w) { w.SetFillColor(SystemColor(60)); },
       "FillColor = -16777156"},
      {"enumeration", [](TTestWidget& w) { w.SetMode(testing::wmOn); }, "Mode = wmOn"},
      {"set", [](TTestWidget& w) { w.SetStyles({fsItalic, fsBold}); }, "Styles = [fsBold, fsItalic]"},
      {"boolean", [](TTestWidget& w) { w.SetFlag(true); }, "Flag = True"},
      {"cursor", [](TTestWidget& w) { w.SetCursor(crCross); }, "Cursor = crCross"},
      {"custom cursor", [](TTestWidget& w) { w.SetCursor(3); }, "Cursor = 3"},
      {"shortest float", [](TTestWidget& w) { w.SetRatio(0.1); }, "Ratio = 0.1"},
      {"large float", [](TTestWidget& w) { w.SetRatio(-1e300); }, "Ratio = -1e+300"},
      {"float infinity", [](TTestWidget& w) { w.SetRatio(-INFINITY); }, "Ratio = -INF"},
      {"quote in a string", [](TTestWidget& w) { w.SetCaption("It's"); }, "Caption = 'It''s'"},
      {"control characters", [](TTestWidget& w) { w.SetCaption("a\r\nb"); }, "Caption = 'a'#13#10'b'"},
      {"DEL as a char code", [](TTestWidget& w) { w.SetCaption("a\x7F"); }, "Caption = 'a'#127"},
      {"non-ASCII as code points", [](TTestWidget& w) { w.SetCaption("caf\xC3\xA9"); },
       "Caption = 'caf'#233"},
      {"empty string differing from default", [](TTestWidget& w) { w.SetLetter('\''); }, "Letter = ''''"},
      {"char code", [](TTestWidget& w) { w.SetLetter('\0'); }, "Letter = #0"},
      {"font of its own", [](TTestWidget& w) { w.Font().SetHeight(-20); }, "Font.Height = -20"},
      {"own font marks ParentFont", [](TTestWidget& w) { w.Font().SetHeight(-20); }, "ParentFont = False"},
      {"sub-object", [](TTestWidget& w) { w.Constraints().SetMaxHeight(99); }, "Constraints.MaxHeight = 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestForm form;
    auto* w = form.CreateComponent<TTestWidget>();
    // The widget is owned by the form but has no parent; it is still written, one level below the
    // root.
    w->SetName("W");
    c.set(*w);
    const std::string text = WriteComponent(form);
    // The line break at the end keeps a longer value from matching: Cursor = 3 is not found in
    // Cursor = 33.
    EXPECT_NE(text.find(std::string("    ") + c.line + "\n"), std::string::npos) << text;
  }
}

// Fills a form with values off every default.
void Populate(TTestForm& form) {
  form.SetName("Form1");
  form.SetColor(clMoneyGreen);
  auto* w1 = form.CreateComponent<TTestWidget>();
  w1->SetName("Widget1");
  w1->SetParent(&form);
  auto* w2 = form.CreateComponent<TTestWidget>();
  w2->SetName("Widget2");
  // Owned by the form but placed inside Widget1, so nesting by owner instead of parent would give
  // a different text.
  w2->SetParent(w1);
  auto* item = form.CreateComponent<TTestItem>();
  item->SetName("Item1");
  item->SetValue(-7);
  item->SetTag(3);
  w1->SetBounds(5, 6, 70, 80);
  w1->SetCount(123456);
  w1->SetSmall(200);
  w1->SetRatio(1.0 / 3.0);
  // Needs more digits than a double would, so a writer that narrowed the value first would lose
  // bits.
  w1->SetPrecise(1.0L / 3.0L);
  w1->SetFlag(true);
  w1->SetMode(testing::wmAuto);
  w1->SetStyles({fsUnderline});
  // Mixes both kinds of quote, control characters, UTF-8 sequences of two and four bytes, and two
  // bytes that are not valid UTF-8: FF, and C3 without its second byte.
  w1->SetCaption(std::string("q'uo\"te \x01\x7f caf\xC3\xA9 \xF0\x9F\x98\x80 bad\xFF\xC3 end"));
  w1->SetLetter('\x80');
  w1->SetFillColor(0x00ABCDEF);
  w1->SetPartner(w2);
  w1->SetAnchors({akRight, akBottom});
  w1->Constraints().SetMinWidth(4);
  w1->Font().SetName("DejaVu Serif");
  w1->Font().SetStyle({fsBold});
  w1->TextFont().SetColor(clBlue);
  w1->SetCursor(crHourGlass);
  w1->SetHint("tip");
  w1->SetVisible(false);
  // The two widgets refer to each other, so one of the references always points forward in the
  // text.
  w2->SetPartner(w1);
  w2->SetRatio(6.02214076e23);
  w2->SetAlign(alClient);
}

TEST_F(FormWriter, RoundTripReadsBackTheSameValuesAndWritesTheSameText) {
  TTestForm original;
  Populate(original);
  original.OnClick = nullptr;
  const std::string text = WriteComponent(original);

  TTestForm copy;
  ReadComponent(text, copy);
  // Equal texts cover each stored property at once, but a value left out both times would go
  // unnoticed. The comparisons below catch that for the values they name.
  EXPECT_EQ(WriteComponent(copy), text);

  auto* a = dynamic_cast<TTestWidget*>(original.FindComponent("Widget1"));
  auto* b = dynamic_cast<TTestWidget*>(copy.FindComponent("Widget1"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->BoundsRect(), a->BoundsRect());
  EXPECT_EQ(b->Ratio(), a->Ratio());
  EXPECT_EQ(b->Precise(), a->Precise());  // every bit of the extended value
  EXPECT_EQ(b->Caption(), a->Caption());  // including bytes that are not UTF-8
  EXPECT_EQ(b->Letter(), a->Letter());
  EXPECT_EQ(b->FillColor(), a->FillColor());
  // Has to be the copy's own Widget2; a pointer into the original form would be wrong even though
  // the name matches.
  EXPECT_EQ(b->Partner(), copy.FindComponent("Widget2"));
  EXPECT_EQ(b->Anchors(), a->Anchors());
  EXPECT_EQ(b->Font().Name(), "DejaVu Serif");
  EXPECT_FALSE(b->ParentFont());
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(b->Cursor(), crHourGlass);
  auto* w2 = dynamic_cast<TTestWidget*>(copy.FindComponent("Widget2"));
  EXPECT_EQ(w2->Parent(), b);
  EXPECT_EQ(w2->Ratio(), 6.02214076e23);
  EXPECT_EQ(w2->Align(), alClient);
  EXPECT_EQ(dynamic_cast<TTestItem*>(copy.FindComponent("Item1"))->Value(), -7);
  EXPECT_EQ(copy.Color(), clMoneyGreen);
  // The nesting follows the parents: Widget2 sits inside Widget1's block.
  EXPECT_NE(text.find("  object Widget1: TTestWidget\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    object Widget2: TTestWidget\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  object Item1: TTestItem\n"), std::string::npos) << text;
}

TEST_F(FormWriter, FloatsRoundTripExactly) {
  // Includes the smallest and the largest finite double, where too few digits would read back as
  // another value or overflow.
  const double values[] = {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, -0.0, 123456789.125,
                           2.0 / 7.0 * 1e-200};
  for (double v : values) {
    SCOPED_TRACE(v);
    TTestForm form;
    auto* w = form.CreateComponent<TTestWidget>();
    w->SetName("W");
    w->SetRatio(v);
    TTestForm copy;
    ReadComponent(WriteComponent(form), copy);
    const double r = dynamic_cast<TTestWidget*>(copy.FindComponent("W"))->Ratio();
    EXPECT_EQ(r, v);
    // Equality alone would accept 0.0 for -0.0, whether the writer or the reader had dropped the
    // sign.
    EXPECT_EQ(std::signbit(r), std::signbit(v));
  }
  TTestForm form;
  auto* w = form.CreateComponent<TTestWidget>();
  w->SetName("W");
  w->SetRatio(std::numeric_limits<double>::quiet_NaN());
  TTestForm copy;
  ReadComponent(WriteComponent(form), copy);
  EXPECT_TRUE(std::isnan(dynamic_cast<TTestWidget*>(copy.FindComponent("W"))->Ratio()));
}

TEST_F(FormWriter, EventsBoundOtherwiseAndForeignReferencesAreLeftOut) {
  TTestForm form;
  auto* w = form.CreateComponent<TTestWidget>();
  w->SetName("W");
  w->OnChange = [](TObject*) {};  // a lambda has no published name
  TTestForm other;
  auto* foreign = other.CreateComponent<TTestWidget>();
  foreign->SetName("Foreign");
  // The reader looks names up in the form being read, where Foreign does not exist.
  w->SetPartner(foreign);
  const std::string text = WriteComponent(form);
  EXPECT_EQ(text.find("OnChange"), std::string::npos) << text;
  EXPECT_EQ(text.find("Partner"), std::string::npos) << text;
  TTestForm copy;
  // Had the foreign name been written, this read would fail with an unknown component.
  EXPECT_NO_THROW(ReadComponent(text, copy));
}

}  // namespace
}  // namespace zelk
