// Walks the published-property tables, so tests of defaults, copying and
// round trips cover every property a class declares, also one added later.
#pragma once

#include <set>
#include <string>

#include "platform/model/properties.h"

namespace zelk::testing {

// The published, simple-valued properties a class declares itself (not
// inherited), with the dotted paths of its sub-objects' ones
// ("DateFormat.TimeFormat"). Events, component references and read-only
// properties are left out.
std::set<std::string> OwnValuePaths(const TClassInfo& info);

// Writes a value other than the current one into every path of
// OwnValuePaths through the property setters.
void ChangeEveryOwnProperty(TPersistent& object);

// Failures name each path whose value differs between a and b (or, with
// expectSame false, each path whose value is the same); paths in `skip`
// are not compared.
void ExpectOwnProperties(TPersistent& a, TPersistent& b, bool expectSame,
                         const std::set<std::string>& skip = {});

}  // namespace zelk::testing
