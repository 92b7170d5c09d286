// The demo started without a display the way its program starts it: the
// form created from its description, then run, which shows it and paints
// every window once.
#pragma once

#include "demo/mainfrm.h"
#include "platform/model/application.h"

namespace zelk::testing {

struct TDemoApp {
  TApplication App;
  TForm1* Form = nullptr;

  TDemoApp() {
    App.Initialize();
    App.CreateForm(Form);
    if (Form) App.Run();
  }
  TIxgraph& Chart() { return *Form->Ixgraph1; }
};

}  // namespace zelk::testing
