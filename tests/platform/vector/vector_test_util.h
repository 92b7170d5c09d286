// Reading PDF and SVG files back in tests, through the poppler and libxml2
// command-line tools (scripts/deps installs them), and comparing pictures
// up to anti-aliasing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "tests/platform/raster/png_test_util.h"

namespace zelk::testing_vector {

using testing_png::TPngImage;

// A scratch folder for one test, removed with everything in it afterwards.
class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& name);
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  const std::filesystem::path& Dir() const { return dir_; }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path dir_;
};

// Runs a shell command; Ok when it ran and exited with 0. Output holds what
// it wrote to stdout and stderr.
struct TToolRun {
  bool Ok = false;
  std::string Output;
};
TToolRun RunTool(const std::string& command);
// A path as one shell word.
std::string Quoted(const std::string& path);

TPngImage ImageOf(const TBitmap& bitmap);
// Every page of a PDF file rasterised (anti-aliased) at `dpi` by pdftoppm,
// or by another poppler renderer with the same options: pdftocairo draws
// pictures pixel for pixel where pdftoppm smooths them.
std::vector<TPngImage> RasterisePdf(const std::string& pdf, double dpi,
                                    const TScratchFolder& scratch,
                                    const std::string& tool = "pdftoppm");

// How two pictures of one size differ. Both are blurred over 3 x 3 pixels
// first, so that anti-aliased edges, which spread a line's ink over its
// neighbours, do not count, while a line that is missing, moved by a pixel
// or drawn in another colour does: its blurred neighbourhood changes by a
// third of its contrast or more.
struct TPictureDifference {
  int64_t Pixels = 0;
  int64_t BlurredOutliers = 0;  // blurred channel difference above 64 of 255
  // Where the largest blurred difference is.
  int MaxX = 0, MaxY = 0;
  double MaxBlurred = 0;
};
TPictureDifference Compare(const TPngImage& a, const TPngImage& b);
// Within anti-aliasing: at most 1 pixel in 5000 (and 3 more) off after the
// blur. A copy moved by one pixel fails by far.
bool WithinAntiAliasing(const TPictureDifference& d);
// The picture moved right by `dx` pixels (the left column repeated).
TPngImage Shifted(const TPngImage& image, int dx);

// A word pdftotext found, with its box in points from the page's top-left.
struct TPdfWord {
  int Page = 0;  // from 1
  std::string Text;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};
std::vector<TPdfWord> PdfWords(const std::string& pdf);
// What pdfinfo says: the page count, and the first page's size in points.
struct TPdfInfo {
  int Pages = 0;
  double Width = 0, Height = 0;
};
TPdfInfo PdfInfo(const std::string& pdf);

std::string ReadFile(const std::string& path);

}  // namespace zelk::testing_vector
