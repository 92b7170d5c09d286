// ixlegend: shows a chart with a legend of its own in a window.
//
//   ixlegend                    opens the window
//   ixlegend --screenshot FILE  starts without a display, paints the window
//                               once and writes its client area as PNG
//
// Exit status: 0 on success, 1 when the demo itself failed, 2 for a wrong
// command line or a screenshot that cannot be written (nothing is written
// then).
#include <QApplication>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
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
               "usage: ixlegend [--screenshot FILE.png]\n"
               "  --screenshot FILE.png  write the window's client area as a PNG file and exit\n");
}

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

// Why a new file at path could not be written (0: it can, as far as the
// system tells beforehand). Asked before the picture is made, so a wrong
// name costs nothing and leaves nothing behind.
int WhyNotWritable(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
  }
  if (errno != ENOENT) return errno;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (::stat(folder.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int Screenshot(const std::string& path) {
  using namespace zelk;
  if (!EndsWithPng(path)) {
    std::fprintf(stderr, "ixlegend: the screenshot is a PNG picture, its name must end in .png: '%s'\n",
                 path.c_str());
    return kUsageError;
  }
  if (const int why = WhyNotWritable(path); why != 0) {
    std::fprintf(stderr, "ixlegend: cannot write the screenshot '%s': %s\n", path.c_str(),
                 std::strerror(why));
    return kUsageError;
  }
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
    // The message carries the system's reason.
    std::fprintf(stderr, "ixlegend: %s\n", e.what());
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
    } else {
      // Qt's own options are not taken either: its environment variables
      // (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) do the same.
      std::fprintf(stderr, "ixlegend: unknown option '%s'\n", argv[i]);
      Usage(stderr);
      return kUsageError;
    }
  }
  try {
    return wantScreenshot ? Screenshot(screenshot) : Window(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ixlegend: %s\n", e.what());
    return 1;
  }
}
