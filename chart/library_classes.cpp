// The component classes of the whole library, registered by one explicit
// call so that a form description can name any of them even in a program
// that refers to none of them in code. The registry calls it before its
// first lookup. It lives at the top layer because it names classes of
// every layer; a new component class is added here.
#include "chart/ixgraph.h"
#include "platform/model/forms.h"
#include "platform/model/properties.h"
#include "platform/model/scrollbar.h"
#include "scale/scale.h"

namespace zelk {

void RegisterLibraryClasses() {
  RegisterClass<TForm>();
  RegisterClass<TScrollBar>();
  RegisterClass<TScale>();
  RegisterClass<TIxgraph>();
}

}  // namespace zelk
