// Small component classes that exercise every kind of published property.
#pragma once

#include <string>
#include <vector>

#include "platform/model/controls.h"
#include "platform/model/properties.h"

namespace zelk::testing {

enum TWidgetMode : uint8_t { wmOff, wmOn, wmAuto };
// Names are paired with values by position, so both lists must keep the same order.
ZELK_ENUM_INFO(TWidgetMode, "wmOff", "wmOn", "wmAuto")

using TRenderTestEvent = std::function<void(TObject* Sender, TCanvas* Canvas, int Top, int Left)>;
using TLabelTestEvent = std::function<void(TObject* Sender, double Pos, std::string& Label)>;

// Every Loaded call, in order ("Name").
std::vector<std::string>& LoadedLog();

// The setters check no ranges and store what they get, so a test sees what the property layer
// passed on. SetCount and SetPartner do more: they keep track of loading and of the partner's
// lifetime.
class TTestWidget : public TCustomControl {
 public:
  ZELK_DECLARE_CLASS(TTestWidget)
  explicit TTestWidget(TComponent* AOwner = nullptr);
  ~TTestWidget() override;

  int32_t Count() const { return count_; }
  // Remembers whether the latest assignment came while csLoading was set, which tells a value read
  // from a description from one set by code.
  void SetCount(int32_t v) { count_ = v; countSetWhileLoading_ = ComponentState().Contains(csLoading); }
  uint8_t Small() const { return small_; }
  // The property is published as an integer while the storage holds 0 to 255, so 256 cannot be
  // kept.
  void SetSmall(uint8_t v) { small_ = v; }
  double Ratio() const { return ratio_; }
  void SetRatio(double v) { ratio_ = v; }
  long double Precise() const { return precise_; }
  void SetPrecise(long double v) { precise_ = v; }
  bool Flag() const { return flag_; }
  void SetFlag(bool v) { flag_ = v; }
  TWidgetMode Mode() const { return mode_; }
  void SetMode(TWidgetMode m) { mode_ = m; }
  TFontStyles Styles() const { return styles_; }
  void SetStyles(TFontStyles s) { styles_ = s; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s) { caption_ = s; }
  char Letter() const { return letter_; }
  void SetLetter(char c) { letter_ = c; }
  TColor FillColor() const { return fillColor_; }
  void SetFillColor(TColor c) { fillColor_ = c; }
  TTestWidget* Partner() const { return partner_; }
  void SetPartner(TTestWidget* p);
  // Hands out the widget's own font for changes in place; there is no setter.
  TFont& TextFont() { return textFont_; }

  bool CountSetWhileLoading() const { return countSetWhileLoading_; }
  int PaintCount() const { return paints_; }

  TNotifyEvent OnChange;
  TRenderTestEvent OnRender;
  TLabelTestEvent OnTickLabel;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;

 private:
  int32_t count_ = 0;
  uint8_t small_ = 0;
  double ratio_ = 1.5;
  long double precise_ = 0;
  bool flag_ = false;
  TWidgetMode mode_ = wmOff;
  TFontStyles styles_;
  std::string caption_;
  char letter_ = 'a';
  TColor fillColor_ = clBtnFace;
  // Not owned. Notification sets it to null when the partner is destroyed.
  TTestWidget* partner_ = nullptr;
  TFont textFont_;
  bool countSetWhileLoading_ = false;
  int paints_ = 0;
};

// A non-visual component.
class TTestItem : public TComponent {
 public:
  ZELK_DECLARE_CLASS(TTestItem)
  explicit TTestItem(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  int32_t Value() const { return value_; }
  void SetValue(int32_t v) { value_ = v; }

 protected:
  // Writes to the same log as the visual classes, so the loading order across them can be
  // compared.
  void Loaded() override;

 private:
  int32_t value_ = 0;
};

// A form-like root with handler methods and a published field.
class TTestForm : public TCustomControl {
 public:
  ZELK_DECLARE_CLASS(TTestForm)
  explicit TTestForm(TComponent* AOwner = nullptr) : TCustomControl(AOwner) { SetColor(clBtnFace); }

  void WidgetChange(TObject* Sender);
  void WidgetRender(TObject* Sender, TCanvas* Canvas, int Top, int Left);
  void WidgetLabel(TObject* Sender, double Pos, std::string& Label);
  void FormClick(TObject* Sender);

  // Published under this name and null until a component called Widget1 is bound to it. The form
  // does not delete it.
  TTestWidget* Widget1 = nullptr;
  // Text of the handler calls in the order they came. WidgetLabel adds nothing here; it answers
  // through its Label argument.
  std::vector<std::string> Calls;

 protected:
  void Loaded() override;
};

// A second form class without handlers, for binding errors.
class TPlainForm : public TCustomControl {
 public:
  // No method is registered for this class, so a description that names a handler finds nothing to
  // bind to.
  ZELK_DECLARE_CLASS(TPlainForm)
  explicit TPlainForm(TComponent* AOwner = nullptr) : TCustomControl(AOwner) {}
};

void RegisterTestClasses();

}  // namespace zelk::testing
