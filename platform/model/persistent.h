// Objects that can copy each other's settings and that have a published
// property table (the form-description reader and writer go through it).
#pragma once

#include "platform/exception.h"
#include "platform/raster/graphics.h"

namespace zelk {

struct TClassInfo;

class TPersistent : public TObject {
 public:
  const char* ClassName() const override { return "TPersistent"; }

  // The table of published properties of this object's class.
  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }

  // Copies Source's settings into this object. A class that knows how to
  // copy from Source overrides Assign and handles it; anything it does not
  // handle goes to the base, which gives Source a chance through AssignTo
  // (so a source class may know how to copy itself into an unrelated
  // target). When neither side knows, EConvertError is raised:
  // "Cannot assign a <source class> to a <target class>".
  virtual void Assign(const TPersistent& Source);
  // A null source is refused the same way ("Cannot assign a nil to a ...").
  void Assign(const TPersistent* Source);

 protected:
  // Copies this object into Dest; the base refuses.
  virtual void AssignTo(TPersistent& Dest) const;
  // Raises the conversion error for a Source this object cannot take.
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

}  // namespace zelk

// Declares the class-table members of a persistent class; use in the public
// part of the class body and define StaticClassInfo() in the .cpp file with a
// TClassBuilder (platform/properties.h).
#define ZELK_DECLARE_CLASS(T)                                                               \
  static const ::zelk::TClassInfo& StaticClassInfo();                                      \
  const ::zelk::TClassInfo& ClassInfo() const override { return T::StaticClassInfo(); }    \
  const char* ClassName() const override { return #T; }
