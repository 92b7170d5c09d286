/*
 * Copying is settled by double dispatch: the target's Assign hands itself to the source's
 * AssignTo, whose base version turns back to the target to raise the error.
 */
#include "platform/model/persistent.h"

#include <string>

#include "platform/model/properties.h"

namespace zelk {

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPersistent>("TPersistent").Build();
  return info;
}

void TPersistent::Assign(const TPersistent& Source) { Source.AssignTo(*this); }

void TPersistent::Assign(const TPersistent* Source) {
  // AssignError never returns, so a null pointer is not dereferenced below.
  if (Source == nullptr) AssignError(nullptr);
  Assign(*Source);
}

void TPersistent::AssignTo(TPersistent& Dest) const { Dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
  const std::string sourceName = Source ? Source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

}  // namespace zelk
