// Reading form descriptions.
//
// The text format, one component per block:
//
//   object Form1: TForm1
//     Left = 10
//     Caption = 'It''s a #1 form'#13#10'second line'
//     Font.Height = -13            // dotted names reach sub-objects
//     Color = clBtnFace            // colour names or integers
//     Anchors = [akLeft, akTop]    // sets by element names
//     RangeHigh = 75.5
//     OnShow = FormShow            // a published method of the root
//     object Chart1: TIxgraph      // nested blocks: owned by the root,
//       Align = alClient           // parented by the enclosing control
//       UseDataOf = Chart2         // references resolve at the end
//     end
//   end
//
// Strings are quoted with '' for a quote inside and may be joined with
// character codes #nn (a Unicode code point, stored as UTF-8); parts may
// also be joined with '+' across lines. Integers may be written in hex as
// $FF. `object Name: TClass` may omit the name (`object TClass`).
//
// Reading creates every component by its registered class name, puts it in
// the loading state, sets each property through its setter, binds events to
// the root's published methods by name, assigns published fields of the root
// named like a component, resolves component references once the whole text
// is read, and then calls Loaded on every component, children first and the
// root last.
//
// Malformed text raises EReadError naming line and column (both from 1).
// Nothing created by a failed read survives it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/form_lexer.h"
#include "platform/model/component.h"

namespace zelk {

// Reads a description into an existing root, whose class must be the class
// the description names; the root takes the description's name. On error the
// components created by this read are destroyed again; properties of the
// root already set keep their new values.
void ReadComponent(std::string_view text, TComponent& root);

// Creates the root by its registered class name and reads it.
std::unique_ptr<TComponent> ReadComponentFromText(std::string_view text);

// Deepest nesting of object blocks a description may have.
inline constexpr int kMaxObjectNesting = 64;

}  // namespace zelk
