// A program that links only the library and refers to none of its classes
// in code: every class the registry lists must still be there, and a form
// description naming each of them must read. Classes registered by static
// initialisers would vanish here, dropped with their unreferenced object
// files.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form_reader.h"
#include "platform/model/component.h"
#include "platform/model/properties.h"

namespace {

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  ++failures;
}

bool IsForm(const zelk::TClassInfo& info) {
  const zelk::TClassInfo* form = zelk::FindClassInfo("TForm");
  return form && info.InheritsFrom(*form);
}

// Reads `text` and checks that the component named `name` in it (the root
// when empty) is of class `className`.
void ExpectReads(const std::string& text, const std::string& name, const std::string& className) {
  try {
    std::unique_ptr<zelk::TComponent> root = zelk::ReadComponentFromText(text);
    zelk::TComponent* c = name.empty() ? root.get() : root->FindComponent(name);
    if (!c)
      Fail("no component " + name + " of class " + className + " after reading");
    else if (c->ClassInfo().Name != className)
      Fail(name + " was read as a " + c->ClassInfo().Name + ", not a " + className);
  } catch (const std::exception& e) {
    Fail("reading a " + className + ": " + e.what());
  }
}

}  // namespace

int main() {
  const std::vector<std::string> names = zelk::RegisteredClassNames();
  for (const char* required : {"TForm", "TScrollBar", "TScale", "TIxgraph"}) {
    bool found = false;
    for (const std::string& n : names) found = found || n == required;
    if (!found) Fail(std::string("class ") + required + " is not registered");
  }

  // Forms are roots of their own description; every other class is read
  // as a child of one form, all in one description.
  std::string children;
  std::vector<std::pair<std::string, std::string>> expected;  // component name, class
  for (const std::string& n : names) {
    const zelk::TClassInfo* info = zelk::FindClassInfo(n);
    if (!info || !info->Create) continue;  // abstract: nothing to create
    if (IsForm(*info)) {
      ExpectReads("object Root: " + n + "\nend\n", "", n);
      continue;
    }
    const std::string name = "Part" + std::to_string(expected.size() + 1);
    children += "  object " + name + ": " + n + "\n  end\n";
    expected.emplace_back(name, n);
  }
  const std::string text = "object Root: TForm\n" + children + "end\n";
  for (const auto& [name, className] : expected) ExpectReads(text, name, className);

  std::printf("%zu registered classes, %zu read as parts of a form: %s\n", names.size(),
              expected.size(), failures == 0 ? "ok" : "FAILED");
  return failures == 0 ? 0 : 1;
}
