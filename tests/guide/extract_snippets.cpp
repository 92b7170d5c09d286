// Writes every C++ snippet of the guide into a source file of its own
// function, so that building the tests compiles what the guide shows.
//
//   extract_snippets GUIDE.md OUT.cpp OUT_QT.cpp
//
// A snippet is a ```cpp block. The line `<!-- snippet: DECLARATIONS -->`
// just before it gives what the prose around it takes as given (a chart, a
// canvas, data); `<!-- snippet qt: DECLARATIONS -->` marks one that needs Qt,
// which goes to OUT_QT.cpp. Includes of <zelk/...> become includes of the
// source tree's headers.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Snippet {
  int Line = 0;
  bool Qt = false;
  std::string Context, Body;
  std::vector<std::string> Includes;
};

bool StartsWith(const std::string& s, const std::string& p) {
  return s.compare(0, p.size(), p) == 0;
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

void Write(const std::string& path, const std::vector<Snippet>& snippets, bool qt) {
  std::ostringstream out;
  out << "// Generated from docs/guide.md by tests/guide/extract_snippets.cpp: do not edit.\n"
      << "#include <cstdint>\n#include <string>\n#include <vector>\n"
      << "#include \"chart/ixgraph.h\"\n#include \"platform/raster/bitmap.h\"\n"
      << (qt ? "#include <QtWidgets>\n" : "");
  for (const Snippet& s : snippets)
    if (s.Qt == qt)
      for (const std::string& i : s.Includes) out << i << "\n";
  out << "#pragma GCC diagnostic ignored \"-Wunused-variable\"\n"
      << "#pragma GCC diagnostic ignored \"-Wunused-but-set-variable\"\n";
  for (const Snippet& s : snippets) {
    if (s.Qt != qt) continue;
    out << "\n// docs/guide.md, line " << s.Line << "\n"
        << "[[maybe_unused]] void GuideSnippetAtLine" << s.Line << "() {\n"
        << s.Context << "\n#line " << s.Line + 1 << " \"docs/guide.md\"\n"
        << s.Body << "}\n";
  }
  std::ofstream file(path, std::ios::binary);
  file << out.str();
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: extract_snippets GUIDE.md OUT.cpp OUT_QT.cpp\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::vector<Snippet> snippets;
    std::string line, context;
    bool qt = false, inside = false;
    int number = 0;
    Snippet current;
    while (std::getline(in, line)) {
      ++number;
      const std::string t = Trimmed(line);
      if (inside) {
        if (t == "```") {
          inside = false;
          snippets.push_back(current);
          context.clear();
          qt = false;
        } else if (StartsWith(t, "#include <zelk/")) {
          current.Includes.push_back("#include \"" + t.substr(15, t.find('>') - 15) + "\"");
          current.Body += "\n";  // the lines keep their numbers
        } else if (StartsWith(t, "#include")) {
          current.Includes.push_back(t);
          current.Body += "\n";
        } else {
          current.Body += line + "\n";
        }
        continue;
      }
      if (StartsWith(t, "<!-- snippet")) {
        const size_t colon = t.find(':'), end = t.rfind("-->");
        if (colon == std::string::npos || end == std::string::npos || end < colon)
          throw std::runtime_error("line " + std::to_string(number) +
                                   ": a snippet note is <!-- snippet: ... -->");
        qt = t.compare(0, 16, "<!-- snippet qt:") == 0;
        context = t.substr(colon + 1, end - colon - 1);
      } else if (t == "```cpp") {
        inside = true;
        current = Snippet{number, qt, context, {}, {}};
      } else if (!t.empty()) {
        // A note belongs to the block right after it.
        context.clear();
        qt = false;
      }
    }
    if (inside) throw std::runtime_error("a ```cpp block is not closed");
    Write(argv[2], snippets, false);
    Write(argv[3], snippets, true);
  } catch (const std::exception& e) {
    std::cerr << "extract_snippets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
