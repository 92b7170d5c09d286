// Documents and controls as PDF and SVG files: any control paints itself
// onto the page (children at their places, its Canvas on the page), page
// sizes are checked before anything is written, a failure while painting
// leaves no file, and a document knows its pages.
#include "platform/vector/vector_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/exception.h"
#include "platform/model/controls.h"
#include "scale/scale.h"
#include "tests/platform/vector/vector_test_util.h"

namespace zelk {
namespace {

using namespace testing_vector;

constexpr double kPtPerPx = 0.75;

// Writes its name at (4, 3) with its Canvas, as any control paints.
class TLabelled : public TCustomControl {
 public:
  explicit TLabelled(TComponent* owner = nullptr) : TCustomControl(owner) {}
  bool fail = false;

 protected:
  void Paint() override {
    if (fail) throw std::runtime_error("painting failed");
    Canvas().Brush().SetStyle(bsClear);
    Canvas().TextOut(4, 3, Name());
    Canvas().Rectangle(0, 0, Width(), Height());
  }
};

const TPdfWord* Word(const std::vector<TPdfWord>& words, const std::string& text) {
  for (const TPdfWord& w : words)
    if (w.Text == text) return &w;
  return nullptr;
}

TEST(VectorDocument, AnyControlPaintsOntoThePageWithItsChildrenInPlace) {
  TScratchFolder scratch("vector_controls");
  TLabelled parent;
  parent.SetName("Parent");
  parent.SetColor(clYellow);
  parent.SetBounds(0, 0, 200, 120);
  auto* child = parent.CreateComponent<TLabelled>();
  child->SetName("Child");
  child->SetParent(&parent);
  child->SetColor(clAqua);
  child->SetBounds(90, 60, 80, 40);
  const std::string pdf = scratch.Path("controls.pdf");
  parent.SaveToPdf(pdf);

  const std::vector<TPdfWord> words = PdfWords(pdf);
  const TPdfWord* p = Word(words, "Parent");
  const TPdfWord* c = Word(words, "Child");
  ASSERT_NE(p, nullptr) << "pdftotext (poppler-utils, scripts/deps) must be installed";
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(p->XMin / kPtPerPx, 4, 1);
  EXPECT_NEAR(c->XMin / kPtPerPx, 94, 1);
  EXPECT_NEAR(c->YMin - p->YMin, 60 * kPtPerPx, 1);
  // A picture onto a page leaves the surface and its pending paint alone.
  EXPECT_TRUE(parent.NeedsPaint());
  EXPECT_FALSE(parent.HandleAllocated());
  // The picture is the one PaintTo puts on a bitmap.
  const std::vector<TPngImage> pages = RasterisePdf(pdf, 96, scratch);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(WithinAntiAliasing(Compare(ImageOf(*parent.PaintToBitmap()), pages[0])));
}

TEST(VectorDocument, AScaleAsSvgIsWellFormedAndKeepsItsLabelsAsText) {
  TScratchFolder scratch("vector_scale");
  TScale scale;
  scale.SetBounds(0, 0, 400, 60);
  scale.SetRange(0, 250);
  scale.SetCaption("m & <s>");
  const std::string svg = scratch.Path("scale.svg");
  scale.SaveToSvg(svg);
  EXPECT_TRUE(RunTool("xmllint --noout " + Quoted(svg)).Ok)
      << "xmllint (libxml2-utils, scripts/deps)";
  const std::string text = ReadFile(svg);
  for (const char* label : {">0</text>", ">100</text>", ">200</text>", ">m &amp; &lt;s&gt;</text>"})
    EXPECT_NE(text.find(label), std::string::npos) << label;
  EXPECT_TRUE(scale.PaintSuspended());
}

TEST(VectorDocument, PageSizesAreCheckedBeforeAnythingIsWritten) {
  TScratchFolder scratch("vector_sizes");
  const std::string path = scratch.Path("old.pdf");
  { std::ofstream(path) << "old"; }
  const TPageSize refused[] = {TPageSize::Points(0, 100),   TPageSize::Points(100, 0),
                               TPageSize::Inches(-2, 5),    TPageSize::Inches(5, 200.01),
                               TPageSize::Points(NAN, 100), TPageSize::Points(100, INFINITY)};
  for (const TPageSize& page : refused) {
    for (TVectorFormat format : {vfPdf, vfSvg})
      EXPECT_THROW(TVectorDocument(format, path, 100, 100, page), ERangeError)
          << page.Width << " x " << page.Height;
  }
  try {
    TVectorDocument(vfPdf, path, 100, 100, TPageSize::Inches(300, 2));
  } catch (const ERangeError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Page size 300 x 2 inches is out of range: each side must be above 0 and at most 200 "
              "inches");
  }
  // At its own size a control beyond 200 inches (19200 pixels) needs a page.
  TLabelled wide;
  wide.SetBounds(0, 0, 19201, 50);
  EXPECT_THROW(wide.SaveToPdf(path), ERangeError);
  EXPECT_EQ(ReadFile(path), "old");
  wide.SaveToPdf(scratch.Path("fits.pdf"), TPageSize::Inches(20, 1));
  EXPECT_NEAR(PdfInfo(scratch.Path("fits.pdf")).Width, 1440, 0.01);
  // A control with no pixels has no picture.
  TLabelled empty;
  EXPECT_THROW(empty.SaveToSvg(scratch.Path("empty.svg")), EFileError);
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"fits.pdf", "old.pdf"}));
}

TEST(VectorDocument, AFailureWhilePaintingLeavesTheOldFileAndNoOther) {
  TScratchFolder scratch("vector_fail");
  TLabelled control;
  control.SetBounds(0, 0, 50, 30);
  const std::string path = scratch.Path("picture.svg");
  control.SaveToSvg(path);
  const std::string before = ReadFile(path);
  control.fail = true;
  EXPECT_THROW(control.SaveToSvg(path), std::runtime_error);
  EXPECT_THROW(control.SaveToPdf(scratch.Path("new.pdf")), std::runtime_error);
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"picture.svg"});
  // Its Canvas is the surface's again.
  control.fail = false;
  EXPECT_EQ(control.Canvas().Target(), &control.Surface());
}

TEST(VectorDocument, PdfPagesComeOneAfterAnotherAndSvgHasOne) {
  TScratchFolder scratch("vector_pages");
  const std::string pdf = scratch.Path("three.pdf");
  TVectorDocument doc(vfPdf, pdf, 200, 100);
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) doc.NewPage();
    doc.Canvas().TextOut(10, 10, "page" + std::to_string(page));
  }
  EXPECT_EQ(doc.PageCount(), 3);
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "the file appears when it is complete";
  doc.Close();
  EXPECT_EQ(PdfInfo(pdf).Pages, 3);
  int matched = 0;
  for (const TPdfWord& w : PdfWords(pdf)) matched += w.Text == "page" + std::to_string(w.Page);
  EXPECT_EQ(matched, 3);
  // Closed, the canvas draws nothing and the document refuses more.
  doc.Canvas().TextOut(0, 0, "after");
  EXPECT_THROW(doc.NewPage(), Exception);
  EXPECT_THROW(doc.Close(), Exception);

  TVectorDocument svg(vfSvg, scratch.Path("one.svg"), 20, 20);
  EXPECT_THROW(svg.NewPage(), Exception);
}

}  // namespace
}  // namespace zelk
