// The form reader on any text: as a new root, and read into an existing form
// that already holds components.
//
// Promises checked besides the sanitizers:
//  - malformed text raises EReadError and nothing else;
//  - a failed read into an existing form leaves its components as they were
//    (those the read created are destroyed again);
//  - what the writer writes reads back and writes the same text;
//  - a chart a description made paints without raising.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/ixgraph.h"
#include "demo/mainfrm.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "tests/fuzz/fuzz_support.h"

namespace zelk::fuzz {
namespace {

void CheckRoundTrip(TComponent& root) {
  const std::string written = WriteComponent(root);
  std::unique_ptr<TComponent> again;
  try {
    again = ReadComponentFromText(written);
  } catch (const EReadError& e) {
    Broken("the writer's text does not read back", std::string(e.what()) + "\n" + written);
  }
  const std::string rewritten = WriteComponent(*again);
  if (rewritten != written) Broken("reading back changes the written text", written + "\n--\n" + rewritten);
}

std::vector<TComponent*> ComponentsOf(const TComponent& c) {
  std::vector<TComponent*> list;
  for (int i = 0; i < c.ComponentCount(); ++i) list.push_back(c.Components(i));
  return list;
}

// Paints the charts a description made, shrunk to a small size: what the
// description chose (fonts of any size, a background file) must paint within
// a second whatever the control's size.
void PaintCharts(TComponent& root) {
  std::vector<TCustomIxgraph*> charts;
  if (auto* c = dynamic_cast<TCustomIxgraph*>(&root)) charts.push_back(c);
  for (TComponent* child : ComponentsOf(root))
    if (auto* c = dynamic_cast<TCustomIxgraph*>(child)) charts.push_back(c);
  for (TCustomIxgraph* c : charts) {
    // Size limits of the description would keep it large.
    c->Constraints().SetMinWidth(0);
    c->Constraints().SetMinHeight(0);
    c->SetBounds(c->Left(), c->Top(), std::min(c->Width(), 160), std::min(c->Height(), 120));
    c->SetPaintSuppressed(false);
    try {
      (void)c->PaintToBitmap();
    } catch (const std::exception& e) {
      Broken("painting a chart read from a description raised", e.what());
    }
  }
}

void ReadAsNewRoot(std::string_view text) {
  std::unique_ptr<TComponent> root;
  try {
    root = ReadComponentFromText(text);
  } catch (const EReadError&) {
    return;
  }
  CheckRoundTrip(*root);
  PaintCharts(*root);
}

// The demo form's description with the form made small. Every input reads
// into a fresh form, and at the demo's own size the pictures its chart
// allocates (a window and a chart area of a megabyte each) cost more than
// the read. The chart area keeps room inside the demo's margins, so the
// layout and the scales still do their full work.
const std::string& SmallForm1Description() {
  static const std::string text = [] {
    std::string t(kForm1Description);
    const auto replace = [&t](std::string_view from, std::string_view to) {
      const size_t at = t.find(from);
      if (at == std::string::npos) Broken("the demo form's description changed", std::string(from));
      t.replace(at, from.size(), to);
    };
    replace("  Width = 748\n  Height = 517\n", "  Width = 260\n  Height = 230\n");
    replace("    Width = 720\n    Height = 489\n", "    Width = 232\n    Height = 202\n");
    return t;
  }();
  return text;
}

void ReadIntoExistingForm(std::string_view text) {
  TForm1 form;
  ReadComponent(SmallForm1Description(), form);
  const std::vector<TComponent*> before = ComponentsOf(form);
  try {
    ReadComponent(text, form);
  } catch (const EReadError&) {
    if (ComponentsOf(form) != before) Broken("a failed read left components behind in the form");
    return;
  }
  CheckRoundTrip(form);
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zelk::fuzz::ReadAsNewRoot(text);
  zelk::fuzz::ReadIntoExistingForm(text);
  return 0;
}
