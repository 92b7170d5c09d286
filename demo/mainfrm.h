// The legend demo's main form: a chart with two series of marks, a legend
// drawn into the chart's bottom margin after every rendering of its scales,
// and a scroll bar that sets the height of that margin.
#pragma once

#include <cstdint>
#include <string_view>

#include "chart/ixgraph.h"
#include "platform/model/forms.h"
#include "platform/model/scrollbar.h"

namespace zelk {

class TForm1 : public TForm {
 public:
  ZELK_DECLARE_CLASS(TForm1)
  explicit TForm1(TComponent* AOwner = nullptr) : TForm(AOwner) {}

  // Filled in from the form description.
  TIxgraph* Ixgraph1 = nullptr;
  TScrollBar* SBarBotRim = nullptr;

  // Fills the chart with the two series.
  void FormShow(TObject* Sender);
  // Draws the legend into the bottom margin.
  void Ixgraph1ScalesRendered(TObject* Sender, TCanvas* Canvas, int32_t Top, int32_t Left);
  // The scroll position is the height of the bottom margin.
  void SBarBotRimChange(TObject* Sender);
};

// The stored description of the form, registered for TForm1.
extern const std::string_view kForm1Description;

}  // namespace zelk
