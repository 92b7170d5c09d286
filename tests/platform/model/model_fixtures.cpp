/*
 * Components for the model tests: a widget with published properties of many types, a plain
 * component and two form-like roots. Each class has an entry, built on first use, through which
 * its properties and handlers can be reached by name. What happens to the objects is kept for
 * later checks: loading goes to a shared log, handler calls to the form's own list.
 */
#include "tests/platform/model/model_fixtures.h"

namespace zelk::testing {

// One log for the whole process. Nothing here empties it, so a test that compares it has to clear
// it first.
std::vector<std::string>& LoadedLog() {
  static std::vector<std::string> log;
  return log;
}

TTestWidget::TTestWidget(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 40, 30);
}

TTestWidget::~TTestWidget() = default;

// Leaves the old partner before joining the new one; otherwise the old one would keep this widget
// on its notification list. Null is accepted on both sides, so a partner can be set, changed or
// taken away.
void TTestWidget::SetPartner(TTestWidget* p) {
  if (partner_) partner_->RemoveFreeNotification(this);
  partner_ = p;
  if (partner_) partner_->FreeNotification(this);
}

void TTestWidget::Loaded() {
  TCustomControl::Loaded();
  LoadedLog().push_back(Name());
}

void TTestWidget::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  // Without this the pointer would dangle once the partner is destroyed. It is cleared directly,
  // because SetPartner would call back into the component being removed.
  if (Operation == opRemove && AComponent == partner_) partner_ = nullptr;
}

void TTestWidget::Paint() {
  ++paints_;
  Canvas().Brush().SetColor(fillColor_);
  // Leaves a border of two pixels: at the default 40 by 30 the rectangle runs from (2, 2) to (38,
  // 28).
  Canvas().FillRect(TRect{2, 2, Width() - 2, Height() - 2});
}

void TTestItem::Loaded() {
  TComponent::Loaded();
  LoadedLog().push_back(Name());
}

void TTestForm::WidgetChange(TObject* Sender) {
  Calls.push_back("change:" + static_cast<TComponent*>(Sender)->Name());
}

void TTestForm::WidgetRender(TObject*, TCanvas*, int Top, int Left) {
  // Top comes before Left, so "render:3,7" means Top 3 and Left 7.
  Calls.push_back("render:" + std::to_string(Top) + "," + std::to_string(Left));
}

void TTestForm::WidgetLabel(TObject*, double Pos, std::string& Label) {
  // The fraction is cut off, not rounded: 2.9 gives "at 2".
  Label = "at " + std::to_string(static_cast<int>(Pos));
}

void TTestForm::FormClick(TObject*) { Calls.push_back("click"); }

void TTestForm::Loaded() {
  TCustomControl::Loaded();
  LoadedLog().push_back(Name());
}

const TClassInfo& TTestWidget::StaticClassInfo() {
  using W = TTestWidget;
  // Publish names properties without accessors, so they must come from a base class. Where one of
  // the widget's own properties has a default, it has to match the initial value of the member,
  // such as 1.5 for Ratio, or a fresh widget would not count as unchanged. Precise is declared
  // without one.
  static const TClassInfo info =
      TClassBuilder<W, TCustomControl>("TTestWidget")
          .Publish({"Align", "Anchors", "Color", "Constraints", "Font", "ParentFont", "Visible",
                    "OnClick", "OnMouseDown"})
          .Integer("Count", &W::Count, &W::SetCount, 0)
          .Integer("Small", &W::Small, &W::SetSmall, 0)
          .Float("Ratio", &W::Ratio, &W::SetRatio, 1.5)
          .Float("Precise", &W::Precise, &W::SetPrecise)
          .Boolean("Flag", &W::Flag, &W::SetFlag, false)
          .Enum("Mode", &W::Mode, &W::SetMode, wmOff)
          .Set("Styles", &W::Styles, &W::SetStyles, TFontStyles{})
          .String("Caption", &W::Caption, &W::SetCaption, "")
          .Char("Letter", &W::Letter, &W::SetLetter, 'a')
          .Color("FillColor", &W::FillColor, &W::SetFillColor, clBtnFace)
          .Component("Partner", &W::Partner, &W::SetPartner)
          .Object("TextFont", [](W& w) -> TFont& { return w.TextFont(); }, &FontClassInfo())
          .Event("OnChange", &W::OnChange)
          .Event("OnRender", &W::OnRender)
          .Event("OnTickLabel", &W::OnTickLabel)
          .Build();
  return info;
}

const TClassInfo& TTestItem::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TTestItem, TComponent>("TTestItem")
                                     .Integer("Value", &TTestItem::Value, &TTestItem::SetValue, 0)
                                     .Build();
  return info;
}

const TClassInfo& TTestForm::StaticClassInfo() {
  using F = TTestForm;
  static const TClassInfo info = TClassBuilder<F, TCustomControl>("TTestForm")
                                     .Publish({"Color", "Font", "OnClick"})
                                     .Color("Color", &F::Color, &F::SetColor, clBtnFace)
                                     .Method("WidgetChange", &F::WidgetChange)
                                     .Method("WidgetRender", &F::WidgetRender)
                                     .Method("WidgetLabel", &F::WidgetLabel)
                                     .Method("FormClick", &F::FormClick)
                                     .Field("Widget1", &F::Widget1)
                                     .Build();
  return info;
}

const TClassInfo& TPlainForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPlainForm, TCustomControl>("TPlainForm").Build();
  return info;
}

// Has to run before these classes are looked up by name.
void RegisterTestClasses() {
  RegisterClass<TTestWidget>();
  RegisterClass<TTestItem>();
  RegisterClass<TTestForm>();
  RegisterClass<TPlainForm>();
}

}  // namespace zelk::testing
