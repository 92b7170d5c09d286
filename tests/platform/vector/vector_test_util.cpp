/*
 * Reads PDF files back by running command-line tools through the shell, and measures how far two
 * pictures differ. RasterisePdf, PdfWords and PdfInfo each build a command with quoted paths, hand
 * it to RunTool and parse what it leaves; if it fails they return an empty or default result, so a
 * missing tool shows up as missing pages or words. Rendered pages pass through the test's
 * TScratchFolder as PNG files. Compare blurs both pictures channel by channel, and
 * WithinAntiAliasing turns its counts into a verdict.
 */
#include "tests/platform/vector/vector_test_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace zelk::testing_vector {

namespace fs = std::filesystem;

TScratchFolder::TScratchFolder(const std::string& name)
    : dir_(fs::temp_directory_path() / ("zelk_" + name + "_" + std::to_string(::getpid()))) {
  // The process id keeps test processes running side by side apart, but an earlier process may
  // have had the same id, so leftovers are cleared first.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

TScratchFolder::~TScratchFolder() {
  // The overload with an error code reports failure without throwing a filesystem error, which
  // would end the program if it left a destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::vector<std::string> TScratchFolder::Names() const {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
  // Directory iteration has no fixed order. Tests compare this list directly, and RasterisePdf
  // relies on it for the order of pages.
  std::sort(out.begin(), out.end());
  return out;
}

TToolRun RunTool(const std::string& command) {
  TToolRun run;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, n);
  // The output is read to its end first, so the tool cannot block on a full pipe. A status of 0
  // means a normal exit with 0; a command the shell cannot find gives 127 and so is not Ok.
  run.Ok = ::pclose(pipe) == 0;
  return run;
}

// Within single quotes the shell takes everything literally except the quote itself, so that one
// is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quoted(const std::string& path) {
  std::string out = "'";
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TPngImage ImageOf(const TBitmap& bitmap) {
  TPngImage image;
  image.Width = bitmap.Width();
  image.Height = bitmap.Height();
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      image.Pixels.push_back(TBitmap::FromPixel(bitmap.ScanLine(y)[x]));
  return image;
}

std::vector<TPngImage> RasterisePdf(const std::string& pdf, double dpi,
                                    const TScratchFolder& scratch, const std::string& tool) {
  // Tool and resolution are part of the name, so renderings that differ in either can share a
  // folder: pdftoppm at 96 dpi gives pdftoppm96000.
  const std::string prefix = tool + std::to_string(std::llround(dpi * 1000));
  const TToolRun run = RunTool(tool + " -r " + std::to_string(dpi) + " -png " + Quoted(pdf) + " " +
                               Quoted(scratch.Path(prefix)));
  std::vector<TPngImage> pages;
  if (!run.Ok) return pages;
  // Pages come as prefix-1.png ... or, from ten pages on, zero-padded.
  for (const std::string& name : scratch.Names())
    if (name.rfind(prefix + "-", 0) == 0)
      pages.push_back(testing_png::ReadPngFile(scratch.Path(name)));
  return pages;
}

namespace {

int Channel(TColor c, int k) { return (c >> (8 * k)) & 0xFF; }

// Coordinates are clamped at the border, repeating the edge pixels, so each sum has 9 samples and
// the division by 9 holds everywhere.
std::vector<float> Blurred(const TPngImage& image, int k) {
  std::vector<float> out(image.Pixels.size());
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      float sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          sum += static_cast<float>(Channel(image.At(std::clamp(x + dx, 0, image.Width - 1),
                                                     std::clamp(y + dy, 0, image.Height - 1)),
                                            k));
      out[static_cast<size_t>(y) * image.Width + x] = sum / 9;
    }
  return out;
}

}  // namespace

TPictureDifference Compare(const TPngImage& a, const TPngImage& b) {
  TPictureDifference d;
  d.Pixels = static_cast<int64_t>(a.Pixels.size());
  if (a.Width != b.Width || a.Height != b.Height) {
    // Pictures of different sizes count as wrong in every pixel, which WithinAntiAliasing rejects
    // once `a` has more than 3 pixels.
    d.BlurredOutliers = d.Pixels;
    return d;
  }
  std::vector<float> worst(a.Pixels.size(), 0);
  for (int k = 0; k < 3; ++k) {
    const std::vector<float> ba = Blurred(a, k), bb = Blurred(b, k);
    for (size_t i = 0; i < worst.size(); ++i)
      worst[i] = std::max(worst[i], std::fabs(ba[i] - bb[i]));
  }
  for (size_t i = 0; i < worst.size(); ++i) {
    // A missing black line one pixel wide on white changes 3 of the 9 samples, a blurred
    // difference of 85, and is counted.
    if (worst[i] > 64) ++d.BlurredOutliers;
    if (worst[i] > d.MaxBlurred) {
      d.MaxBlurred = worst[i];
      d.MaxX = static_cast<int>(i % static_cast<size_t>(a.Width));
      d.MaxY = static_cast<int>(i / static_cast<size_t>(a.Width));
    }
  }
  return d;
}

bool WithinAntiAliasing(const TPictureDifference& d) {
  // The division is integral: 200 x 120 pixels allow 24000 / 5000 + 3 = 7 outliers.
  return d.BlurredOutliers <= d.Pixels / 5000 + 3;
}

TPngImage Shifted(const TPngImage& image, int dx) {
  TPngImage out = image;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      out.Pixels[static_cast<size_t>(y) * image.Width + x] =
          image.At(std::clamp(x - dx, 0, image.Width - 1), y);
  return out;
}

std::vector<TPdfWord> PdfWords(const std::string& pdf) {
  std::vector<TPdfWord> words;
  const TToolRun run = RunTool("pdftotext -bbox " + Quoted(pdf) + " -");
  if (!run.Ok) return words;
  std::istringstream lines(run.Output);
  const std::regex word(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  int page = 0;
  for (std::string line; std::getline(lines, line);) {
    // Words carry no page number of their own, so it is counted from the page tags passed on the
    // way.
    if (line.find("<page") != std::string::npos) ++page;
    std::smatch m;
    // The text is kept as the tool writes it, with markup escapes such as &amp; left in place.
    if (std::regex_search(line, m, word))
      words.push_back(TPdfWord{page, m[5].str(), std::stod(m[1].str()), std::stod(m[2].str()),
                               std::stod(m[3].str()), std::stod(m[4].str())});
  }
  return words;
}

TPdfInfo PdfInfo(const std::string& pdf) {
  TPdfInfo info;
  const TToolRun run = RunTool("pdfinfo " + Quoted(pdf));
  if (!run.Ok) return info;
  std::smatch m;
  if (std::regex_search(run.Output, m, std::regex(R"(Pages:\s+(\d+))")))
    info.Pages = std::stoi(m[1].str());
  if (std::regex_search(run.Output, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) {
    info.Width = std::stod(m[1].str());
    info.Height = std::stod(m[2].str());
  }
  return info;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace zelk::testing_vector
