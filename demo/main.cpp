// ixlegend: shows a chart with a legend of its own in a window.
//
//   ixlegend                    opens the window
//   ixlegend --screenshot FILE  starts without a display, paints the window
//                               once and writes its client area as PNG
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "demo/mainfrm.h"
#include "platform/model/application.h"
#include "platform/model/headless_host.h"
#include "platform/qt/qt_host.h"

namespace {

constexpr int kUsageError = 2;

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: ixlegend [--screenshot FILE]\n"
               "  --screenshot FILE  write the window's client area as a PNG file and exit\n");
}

int Screenshot(const std::string& path) {
  using namespace zelk;
  bool failed = false;
  // Nobody can answer a message box here: report on stderr instead.
  Application().OnException = [&failed](TObject*, const std::exception& e) {
    std::fprintf(stderr, "ixlegend: %s\n", e.what());
    failed = true;
  };
  Application().Initialize();
  TForm1* form = nullptr;
  Application().CreateForm(form);
  Application().Run();
  auto picture = DefaultHeadlessHost().Snapshot(*form);
  Application().DestroyComponents();
  try {
    picture->SaveToPngFile(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ixlegend: cannot write the screenshot: %s\n", e.what());
    return kUsageError;
  }
  return failed ? 1 : 0;
}

int Window(int argc, char** argv) {
  using namespace zelk;
  QApplication app(argc, argv);
  auto host = qt::InstallQtHost(app);
  Application().Initialize();
  Application().SetTitle("ixlegend");
  TForm1* form = nullptr;
  Application().CreateForm(form);
  Application().Run();
  // The forms go while their windows and Qt are still there.
  Application().DestroyComponents();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  bool wantScreenshot = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "ixlegend: --screenshot needs a file name\n");
        Usage(stderr);
        return kUsageError;
      }
      wantScreenshot = true;
      screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage(stdout);
      return 0;
    }
  }
  try {
    return wantScreenshot ? Screenshot(screenshot) : Window(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ixlegend: %s\n", e.what());
    return 1;
  }
}
