// The size of a PDF or SVG page.
#pragma once

namespace zelk {

// Stored in points (1/72 inch). A page holds a picture scaled to fit it
// (keeping its proportions) and centred on it.
struct TPageSize {
  static constexpr double kPointsPerInch = 72;
  // The largest side a page may have: 200 inches, the limit of PDF.
  static constexpr double kMaxInches = 200;

  double Width = 0;
  double Height = 0;

  static constexpr TPageSize Points(double width, double height) {
    return TPageSize{width, height};
  }
  static constexpr TPageSize Inches(double width, double height) {
    return TPageSize{width * kPointsPerInch, height * kPointsPerInch};
  }
  // The ISO A4 sheet, 210 x 297 mm.
  static constexpr TPageSize A4() { return Inches(210 / 25.4, 297 / 25.4); }

  // Raises ERangeError unless both sides are above 0 and at most 200 inches.
  void Check() const;
};

}  // namespace zelk
