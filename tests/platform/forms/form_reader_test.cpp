/*
 * Exercises the parser that turns a text of nested objects into live components. ReadComponent
 * fills a root the caller owns, while ReadComponentFromText creates the root from the class named
 * in the text, so classes must be registered first. Values go in as they are read, references are
 * settled after the whole tree exists, and then the loaded notifications run from children to
 * parents. A fault anywhere throws EReadError with a line and column, and everything that read
 * created is removed again. The bad-input tables check both the position and the removal.
 */
#include "platform/forms/form_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/model/controls.h"
#include "platform/forms/form_writer.h"
#include "platform/model/properties.h"
#include "tests/platform/model/model_fixtures.h"

namespace zelk {
namespace {

using testing::TTestForm;
using testing::TTestItem;
using testing::TTestWidget;
using testing::TPlainForm;

class FormReader : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test in the process, so registering the same classes again has to be
    // harmless.
    testing::RegisterTestClasses();
    // The log is shared between tests and later compared as a whole, so entries from an earlier
    // test would make that comparison fail.
    testing::LoadedLog().clear();
  }
  TTestWidget* Widget(TComponent& root, const char* name) {
    // Gives null both for a missing name and for a component of another class, since dynamic_cast
    // passes null through.
    return dynamic_cast<TTestWidget*>(root.FindComponent(name));
  }
};

TEST_F(FormReader, SetsEveryKindOfPropertyThroughItsSetter) {
  TTestForm form;
  ReadComponent(R"(object Form1: TTestForm
  Color = clWhite
  object Widget1: TTestWidget
    Left = 3
    Top = -4
    Width = 120
    Height = $1E
    Count = -2147483648
    Small = 255
    Ratio = 0.1
    Precise = 1.0000000000000000001
    Flag = True
    Mode = wmAuto
    Styles = [fsBold, fsStrikeOut]
    Caption = 'It''s'#32'caf'#233' '#$263A +
      ' joined'
    Letter = #9
    FillColor = 255
    Color = clBtnFace
    Font.Height = -13
    Font.Name = 'DejaVu Sans'
    TextFont.Style = []
    TextFont.Color = clGrayText
    Anchors = [akLeft, akRight]
    Constraints.MinHeight = 10
    Tag = 42
  end
end
)",
                form);
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Color(), clWhite);
  TTestWidget* w = Widget(form, "Widget1");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Parent(), &form);
  EXPECT_EQ(w->Owner(), &form);
  // The text gives width and height, the rectangle holds right and bottom: 3 + 120 = 123, and $1E
  // is 30, so -4 + 30 = 26.
  EXPECT_EQ(w->BoundsRect(), (TRect{3, -4, 123, 26}));
  // The digits alone, 2147483648, do not fit an int32, so the range can only be judged together
  // with the sign.
  EXPECT_EQ(w->Count(), INT32_MIN);
  EXPECT_EQ(w->Small(), 255);
  EXPECT_EQ(w->Ratio(), 0.1);
  // The steps of an 80-bit long double just above 1 are about 1.08e-19, so the added 1e-19
  // survives as one step. Steps of a double are about 2.2e-16 there, and going through double
  // would return exactly 1. The check relies on long double being the wider type.
  EXPECT_EQ(w->Precise(), 1.0000000000000000001L);
  EXPECT_NE(w->Precise(), 1.0L);  // read in extended precision
  EXPECT_TRUE(w->Flag());
  EXPECT_EQ(w->Mode(), testing::wmAuto);
  EXPECT_EQ(w->Styles(), (TFontStyles{fsBold, fsStrikeOut}));
  // Quoted runs and character codes join into one string, and + carries it onto the next line.
  // Codes are Unicode code points stored as UTF-8: #233 becomes C3 A9, and #$263A becomes E2 98
  // BA.
  EXPECT_EQ(w->Caption(), "It's caf\xC3\xA9 \xE2\x98\xBA joined");
  EXPECT_EQ(w->Letter(), '\t');
  // A colour may also be given as a number. Red is the low byte, so 255 is clRed.
  EXPECT_EQ(w->FillColor(), clRed);
  EXPECT_EQ(w->Color(), clBtnFace);
  EXPECT_EQ(w->Font().Height(), -13);
  EXPECT_EQ(w->Font().Name(), "DejaVu Sans");
  // The text does not mention ParentFont; setting the font's height or name is what turns it off.
  EXPECT_FALSE(w->ParentFont());
  EXPECT_EQ(w->TextFont().Color(), clGrayText);
  EXPECT_EQ(w->Anchors(), (TAnchors{akLeft, akRight}));
  EXPECT_EQ(w->Constraints().MinHeight(), 10);
  EXPECT_EQ(w->Tag(), 42);
  EXPECT_EQ(form.Widget1, w);  // the form's published field
  EXPECT_TRUE(w->CountSetWhileLoading());
  EXPECT_FALSE(w->ComponentState().Contains(csLoading));
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST_F(FormReader, ResolvesReferencesAtTheEndAndCallsLoadedChildrenFirst) {
  TTestForm form;
  // Widget2 and Form1Widget are named before their objects appear, so these references cannot be
  // settled at the line where they are read.
  ReadComponent(R"(object Form1: TTestForm
  object Widget1: TTestWidget
    Partner = Widget2
    object Inner: TTestWidget
      Partner = Form1Widget
    end
  end
  object Widget2: TTestWidget
    Partner = nil
  end
  object Item1: TTestItem
    Value = 5
  end
  object Form1Widget: TTestWidget
  end
end
)",
                form);
  EXPECT_EQ(Widget(form, "Widget1")->Partner(), Widget(form, "Widget2"));
  EXPECT_EQ(Widget(form, "Inner")->Partner(), Widget(form, "Form1Widget"));
  EXPECT_EQ(Widget(form, "Inner")->Parent(), Widget(form, "Widget1"));
  EXPECT_EQ(Widget(form, "Inner")->Owner(), &form);  // the root owns everything
  EXPECT_EQ(dynamic_cast<TTestItem*>(form.FindComponent("Item1"))->Value(), 5);
  // A child comes before its parent, siblings follow the order of the text, and the root is last.
  // A component can therefore count on its children being complete when it is notified.
  EXPECT_EQ(testing::LoadedLog(),
            (std::vector<std::string>{"Inner", "Widget1", "Widget2", "Item1", "Form1Widget", "Form1"}));
}

TEST_F(FormReader, BindsEventsToTheRootsPublishedMethodsByName) {
  TTestForm form;
  ReadComponent(R"(object Form1: TTestForm
  OnClick = FormClick
  object Widget1: TTestWidget
    OnChange = WidgetChange
    OnRender = WidgetRender
    OnTickLabel = WidgetLabel
  end
end
)",
                form);
  TTestWidget* w = form.Widget1;
  ASSERT_NE(w, nullptr);
  // Stops the test here if a binding is missing, because the handlers are called directly below.
  ASSERT_TRUE(w->OnChange && w->OnRender && w->OnTickLabel && form.OnClick);
  w->OnChange(w);
  w->OnRender(w, nullptr, 5, 7);  // top before left
  std::string label = "old";
  w->OnTickLabel(w, 3.0, label);
  EXPECT_EQ(label, "at 3");  // a reference parameter the handler changes
  form.OnClick(&form);
  // WidgetLabel leaves no entry here; its effect shows only in the label it changed.
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"change:Widget1", "render:5,7", "click"}));
  // The writer recognises the bindings and stores the method names.
  const std::string text = WriteComponent(form);
  // The leading spaces are part of the search: two for a property of the root, four for one of its
  // children.
  EXPECT_NE(text.find("  OnClick = FormClick\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    OnRender = WidgetRender\n"), std::string::npos) << text;
}

TEST_F(FormReader, CreatesTheRootByClassNameWhenAskedTo) {
  auto root = ReadComponentFromText("object Form7: TTestForm\n  object W: TTestWidget\n  end\nend\n");
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->ClassName(), "TTestForm");
  EXPECT_EQ(root->Name(), "Form7");
  EXPECT_EQ(root->ComponentCount(), 1);
  // Unnamed objects and a root without a name are allowed.
  auto anonymous = ReadComponentFromText("object TTestItem\n  Value = 3\nend");
  EXPECT_EQ(dynamic_cast<TTestItem*>(anonymous.get())->Value(), 3);
}

TEST_F(FormReader, ReadsIntoComponentsTheRootBuiltItself) {
  TTestForm form;
  TTestWidget* own = form.CreateComponent<TTestWidget>();
  // The name is what ties this component to the object in the text. The reader finds it and fills
  // it in, so the count stays at 1 and the old pointer sees the new value.
  own->SetName("Widget1");
  ReadComponent("object Form1: TTestForm\n  object Widget1: TTestWidget\n    Count = 9\n  end\nend\n",
                form);
  EXPECT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(own->Count(), 9);
}

// A description that nests a control the root already has inside itself,
// or inside one of its own children, is a fault of the description: a read
// error at that object, with the controls left where they were.
TEST_F(FormReader, AControlNestedInsideItselfIsAReadError) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The position is that of the repeated name. In the first text four spaces and "object " take 11
  // characters, giving column 12; in the second, six spaces give column 14.
  for (const Case& c : {Case{"object Form1: TTestForm\n  object Widget1: TTestWidget\n    object Widget1: TTestWidget\n"
                             "    end\n  end\nend\n",
                             "line 3, column 12"},
                        Case{"object Form1: TTestForm\n  object Widget1: TTestWidget\n    object Inner: TTestWidget\n"
                             "      object Widget1: TTestWidget\n      end\n    end\n  end\nend\n",
                             "line 4, column 14"}}) {
    const char* text = c.text;
    SCOPED_TRACE(text);
    TTestForm form;
    TTestWidget* own = form.CreateComponent<TTestWidget>();
    own->SetName("Widget1");
    // Parented in advance, so the check after the failure can tell whether the reader had already
    // moved it.
    own->SetParent(&form);
    try {
      ReadComponent(text, form);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
    EXPECT_EQ(own->Parent(), &form);
    // In the second text Inner was newly created before the fault, so it has to be gone again
    // while Widget1 stays.
    EXPECT_EQ(form.ComponentCount(), 1);
  }
}

TEST_F(FormReader, FloatEdgeCases) {
  struct Case {
    const char* text;
    double expected;
  };
  // Values too small for a double become zero, but values too large are an error, as the 1e309 row
  // of kBadLines shows. A number without a decimal point is accepted for a float.
  const Case cases[] = {
      {"1e-400", 0.0},  // underflow reads as zero
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"-0", -0.0},
      {"12", 12.0},
      {"INF", std::numeric_limits<double>::infinity()},
      {"-INF", -std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TTestForm form;
    ReadComponent(std::string("object F: TTestForm\n object W: TTestWidget\n  Ratio = ") + c.text +
                      "\n end\nend",
                  form);
    const double r = dynamic_cast<TTestWidget*>(form.FindComponent("W"))->Ratio();
    EXPECT_EQ(r, c.expected);
    // -0.0 and 0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(r), std::signbit(c.expected));
  }
  TTestForm form;
  ReadComponent("object F: TTestForm\n object W: TTestWidget\n  Ratio = NAN\n end\nend", form);
  // Kept out of the table because NaN is not equal to itself.
  EXPECT_TRUE(std::isnan(Widget(form, "W")->Ratio()));
}

// --- Bad input -----------------------------------------------------------------------

struct BadCase {
  const char* what;
  const char* line;     // becomes line 3, inside object W: TTestWidget
  // Since the first match counts, the marker must not occur earlier in the line. For "    Font =
  // 3" the marker 3 is at index 11, which is column 12.
  const char* marker;   // the error's column is where this first occurs in line
  const char* message;  // part of the error text
};

// The reported place is the part that cannot be accepted, not the start of the line. An unknown
// sub-property points at Bogus, but Count.Bogus points at Count, because Count is what has no
// parts. An unterminated string points at its opening quote, and 12ab at the letters that follow
// the number.
const BadCase kBadLines[] = {
    {"unknown class", "    object X: TNoSuchClass", "TNoSuchClass", "unknown class 'TNoSuchClass'"},
    {"unknown property", "    Bogus = 1", "Bogus", "unknown property 'Bogus' of TTestWidget"},
    {"unknown sub-property", "    Font.Bogus = 1", "Bogus", "unknown property 'Bogus' of TFont"},
    {"not an object", "    Count.Bogus = 1", "Count", "has no sub-properties"},
    {"object assigned a value", "    Font = 3", "3", "is an object"},
    {"missing '='", "    Count 5", "5", "expected '='"},
    {"string for an integer", "    Count = 'abc'", "'abc'", "expected an integer"},
    {"number for a boolean", "    Flag = 1", "1", "expected True or False"},
    {"number for a string", "    Caption = 12", "12", "expected a string"},
    {"enumeration name outside its list", "    Mode = wmNever", "wmNever",
     "'wmNever' is not a value of TWidgetMode"},
    {"set element outside its list", "    Styles = [fsBold, fsFat]", "fsFat",
     "'fsFat' is not a value of TFontStyle"},
    {"set without its bracket", "    Styles = [fsBold fsItalic]", "fsItalic", "expected ',' or ']'"},
    {"set for an enumeration", "    Mode = [wmOn]", "[", "expected a value of TWidgetMode"},
    {"unknown colour", "    FillColor = clNoColour", "clNoColour", "not a colour name"},
    {"unterminated string", "    Caption = 'abc", "'abc", "unterminated string"},
    {"two characters for a char", "    Letter = 'ab'", "'ab'", "expected a single character"},
    {"character code beyond Unicode", "    Caption = 'a'#1114112", "#1114112", "character code out of range"},
    {"char code beyond a byte", "    Letter = #300", "#300", "out of range"},
    {"integer beyond int32", "    Count = 2147483648", "2147483648", "out of range for property Count"},
    {"integer beyond int32 below", "    Count = -2147483649", "-2147483649", "out of range"},
    {"integer beyond int64", "    Count = 99999999999999999999", "99999999999999999999", "out of range"},
    {"byte property beyond 255", "    Small = 256", "256", "out of range for property Small (0..255)"},
    {"float beyond double", "    Ratio = 1e309", "1e309", "out of range"},
    {"float beyond extended", "    Precise = 1e99999", "1e99999", "out of range"},
    {"unknown handler", "    OnChange = NoSuchHandler", "NoSuchHandler", "unknown handler 'NoSuchHandler'"},
    {"handler with other parameters", "    OnChange = WidgetRender", "WidgetRender",
     "does not have the parameters of event OnChange"},
    {"unknown component", "    Partner = Nobody", "Nobody", "unknown component 'Nobody'"},
    {"component of the wrong class", "    Partner = Form1", "Form1", "needs a TTestWidget"},
    {"unexpected character", "    Count = @", "@", "unexpected character '@'"},
    {"letters glued to a number", "    Count = 12ab", "ab", "expected a separator"},
    {"a value where a name belongs", "    = 4", "=", "expected a property name"},
    {"duplicate component name", "    object W2: TTestWidget\n    end\n    object W2: TTestWidget", "W2",
     "A component named W2 already exists"},
    {"bad cursor name", "    Cursor = crNoSuchShape", "crNoSuchShape", "not a value name of property Cursor"},
};

std::string WithBadLine(const char* line) {
  // Everything around the inserted line is well formed, so the line itself is the only cause of an
  // error. Rows that open an object without closing it work because the reader stops at the
  // header.
  return std::string("object Form1: TTestForm\n  object W: TTestWidget\n") + line + "\n  end\nend\n";
}

TEST_F(FormReader, RefusesBadInputWithLineAndColumnAndLeavesNothingBehind) {
  for (const BadCase& c : kBadLines) {
    SCOPED_TRACE(c.what);
    const std::string text = WithBadLine(c.line);
    std::string_view lineText(c.line);
    int line = 3;
    // A case spanning lines has its error in its last line.
    if (auto nl = lineText.rfind('\n'); nl != std::string_view::npos) {
      line += static_cast<int>(std::count(lineText.begin(), lineText.end(), '\n'));
      lineText.remove_prefix(nl + 1);
    }
    const int column = static_cast<int>(lineText.find(c.marker)) + 1;
    TTestForm form;
    // The row with Partner = Form1 has to find the root by the name in the text, not by this one,
    // and then fail because of its class.
    form.SetName("Before");
    try {
      ReadComponent(text, form);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      // Unknown components come to light only once the whole text has been read, yet they must be
      // reported where the reference stood. The reader therefore has to keep the position with
      // each pending reference.
      EXPECT_EQ(e.Line(), line) << e.what();
      EXPECT_EQ(e.Column(), column) << e.what();
      EXPECT_NE(e.What().find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(line) + ", column " +
                                           std::to_string(column)),
                std::string::npos);
    }
    // Everything this read created is gone again, the field does not dangle.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.Widget1, nullptr);
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    // The same text, creating its own root, leaves nothing (ASan checks leaks).
    EXPECT_THROW(ReadComponentFromText(text), EReadError);
  }
}

TEST_F(FormReader, RefusesBadStructure) {
  struct Case {
    const char* what;
    std::string text;
    int line, column;
    const char* message;
  };
  std::string deep;
  for (int i = 0; i < kMaxObjectNesting + 1; ++i)
    deep += std::string(static_cast<size_t>(i), ' ') + (i == 0 ? "object F: TTestForm\n" : "object TTestWidget\n");
  for (int i = kMaxObjectNesting; i >= 0; --i) deep += std::string(static_cast<size_t>(i), ' ') + "end\n";
  std::string deepest;  // exactly the limit is fine
  for (int i = 0; i < kMaxObjectNesting; ++i)
    deepest += i == 0 ? "object F: TTestForm\n" : "object TTestWidget\n";
  for (int i = 0; i < kMaxObjectNesting; ++i) deepest += "end\n";
  const Case cases[] = {
      {"missing end", "object Form1: TTestForm\n  object W: TTestWidget\n  end\n", 4, 1,
       "expected 'end' of object Form1 (opened at line 1)"},
      {"missing inner end", "object Form1: TTestForm\n  object W: TTestWidget\n    Count = 1\nend\n", 5, 1,
       "expected 'end' of object Form1"},
      {"trailing garbage", "object Form1: TTestForm\nend\n  xyz", 3, 3, "expected end of text"},
      {"second root", "object Form1: TTestForm\nend\nobject Form2: TTestForm\nend\n", 3, 1,
       "expected end of text"},
      {"nesting deeper than the limit", deep, kMaxObjectNesting + 1, kMaxObjectNesting + 1,
       "nested deeper than 64"},
      {"no object keyword", "thing Form1: TTestForm\nend\n", 1, 1, "expected 'object'"},
      {"root of another class", "object Form1: TPlainForm\nend\n", 1, 15, "expected class TTestForm"},
      {"empty text", "", 1, 1, "expected 'object' but found end of text"},
      {"header without class", "object Form1:\nend", 2, 1, "expected class TTestForm but found 'end'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestForm form;
    try {
      ReadComponent(c.text, form);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_EQ(e.Column(), c.column) << e.what();
      EXPECT_NE(e.What().find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(form.ComponentCount(), 0);
  }
  TTestForm form;
  EXPECT_NO_THROW(ReadComponent(deepest, form));
  // The root counts towards the nesting limit but not among its own components, hence one less.
  EXPECT_EQ(form.ComponentCount(), kMaxObjectNesting - 1);
}

TEST_F(FormReader, UnknownRootClassIsRefusedWhenCreatingIt) {
  try {
    ReadComponentFromText("object Form1: TNobody\nend\n");
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line(), 1);
    // The error points at the class name: "object Form1: " is 14 characters long.
    EXPECT_EQ(e.Column(), 15);
  }
}

TEST_F(FormReader, AFailureKeepsComponentsTheRootHadBefore) {
  TTestForm form;
  TTestItem* mine = form.CreateComponent<TTestItem>();
  mine->SetName("Mine");
  // Widget1 has been read completely before Count = x fails in the next object. It still has to
  // go, because a failed read undoes everything it created and not just the object with the fault.
  EXPECT_THROW(ReadComponent("object Form1: TTestForm\n  object Widget1: TTestWidget\n  end\n  "
                             "object Other: TTestWidget\n    Count = x\n  end\nend\n",
                             form),
               EReadError);
  // Must hold before Components(0) is used below.
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0), mine);
  // The field was not set before the read, and it must not keep pointing at the removed widget.
  EXPECT_EQ(form.Widget1, nullptr);
}

}  // namespace
}  // namespace zelk
