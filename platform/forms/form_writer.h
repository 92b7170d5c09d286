// Writing form descriptions (the format platform/form_reader.h reads).
//
// The writer stores the root and, nested in their parents' blocks, the
// components the root owns. Per object it writes exactly the published,
// stored properties whose value differs from the declared default
// (properties without a default always): colours by name where one exists,
// else as integers; enumerations and sets by value name; floats in the
// shortest form that reads back to the same value; sub-objects as dotted
// properties; events by the name of the published method they are bound to
// (events bound otherwise cannot be stored and are left out); component
// references by name.
#pragma once

#include <string>

#include "platform/model/component.h"

namespace zelk {

std::string WriteComponent(TComponent& root);

}  // namespace zelk
