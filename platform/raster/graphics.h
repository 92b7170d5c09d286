// Pens, brushes and fonts: the drawing state a canvas carries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/color.h"
#include "platform/fire.h"
#include "platform/set.h"

namespace zelk {

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum TPenMode : uint8_t {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

enum TBrushStyle : uint8_t {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

using TNotifyEvent = std::function<void(class TObject* Sender)>;

// number * numerator / denominator with a 64-bit intermediate, rounded half
// away from zero, as the classic API computes font heights. A zero
// denominator gives -1; results beyond 32 bits saturate.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

// Root of the framework's class tree; gives every object a class name that
// error messages and the form-description reader can report.
class TObject {
 public:
  virtual ~TObject() = default;
  virtual const char* ClassName() const { return "TObject"; }
};

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s) { if (s != style_) { style_ = s; Changed(); } }
  int32_t Width() const { return width_; }
  void SetWidth(int32_t w) { if (w < 1) w = 1; if (w != width_) { width_ = w; Changed(); } }
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode m) { if (m != mode_) { mode_ = m; Changed(); } }
  void Assign(const TPen& other) {
    color_ = other.color_; style_ = other.style_; width_ = other.width_; mode_ = other.mode_;
    Changed();
  }
  std::function<void()> OnChange;

 private:
  void Changed() { Fire(OnChange); }
  TColor color_ = clBlack;
  TPenStyle style_ = psSolid;
  int32_t width_ = 1;
  TPenMode mode_ = pmCopy;
};

class TBrush {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) { if (s != style_) { style_ = s; Changed(); } }
  void Assign(const TBrush& other) { color_ = other.color_; style_ = other.style_; Changed(); }
  std::function<void()> OnChange;

 private:
  void Changed() { Fire(OnChange); }
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

// A font description. Height < 0 is the character height in pixels (without
// internal leading), Height > 0 the cell height; Size is in points at the
// font's PixelsPerInch. Setting one recomputes the other, as the framework
// does, so Size and Height always describe the same font at that resolution.
class TFont {
 public:
  static constexpr int kScreenPixelsPerInch = 96;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& n) { if (n != name_) { name_ = n; Changed(); } }
  int32_t Size() const;
  void SetSize(int32_t points);
  int32_t Height() const { return height_; }
  void SetHeight(int32_t h) { if (h != height_) { height_ = h; Changed(); } }
  TColor Color() const { return color_; }
  void SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s) { if (!(s == style_)) { style_ = s; Changed(); } }
  // Changing the resolution keeps Height; Size is derived from it.
  int32_t PixelsPerInch() const { return ppi_; }
  void SetPixelsPerInch(int32_t ppi) { if (ppi > 0) ppi_ = ppi; }

  // Copies name, height, colour and style; the resolution is the target's.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
           style_ == other.style_;
  }
  std::function<void()> OnChange;

 private:
  void Changed() { Fire(OnChange); }
  std::string name_ = "MS Sans Serif";
  int32_t height_ = -11;  // 8 points at 96 ppi
  TColor color_ = clWindowText;
  TFontStyles style_;
  int32_t ppi_ = kScreenPixelsPerInch;
};

}  // namespace zelk

#include "platform/enum_info.h"
namespace zelk {
ZELK_ENUM_INFO(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
               "psInsideFrame")
ZELK_ENUM_INFO(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
               "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
               "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor")
ZELK_ENUM_INFO(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
               "bsBDiagonal", "bsCross", "bsDiagCross")
ZELK_ENUM_INFO(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
}  // namespace zelk
