/*
 * Flattens a class's property table into a sorted set of dotted paths, then changes or compares
 * live objects path by path. CollectPaths does the recursive walk; the writing and comparing
 * functions both start from its result through OwnValuePaths. A property left out there is
 * therefore neither changed nor compared.
 */
#include "tests/platform/model/property_walk.h"

#include <gtest/gtest.h>

#include <variant>

namespace zelk::testing {

namespace {

// Declared by a base class, published there or not.
bool Inherited(const TClassInfo& info, const TPropInfo& p) {
  if (!info.Parent) return false;
  // The match is by name, so a property the class redeclares only to publish it still counts as
  // inherited.
  for (const TPropInfo& q : info.Parent->Properties)
    if (q.Name == p.Name) return true;
  return false;
}

bool HoldsValue(const TPropInfo& p) {
  return p.Published && p.Kind != pkEvent && p.Kind != pkComponent && p.Kind != pkObject &&
         p.Writable();
}

void CollectPaths(const TClassInfo& info, const std::string& prefix, bool ownOnly,
                  std::set<std::string>& out) {
  for (const TPropInfo& p : info.Properties) {
    // The recursion below passes false for ownOnly: a sub-object contributes its inherited
    // properties too, while the top class leaves those out.
    if (!p.Published || (ownOnly && Inherited(info, p))) continue;
    if (p.Kind == pkObject && p.RefClass) {
      CollectPaths(p.RefClass(), prefix + p.Name + ".", false, out);
    } else if (HoldsValue(p)) {
      out.insert(prefix + p.Name);
    }
  }
}

// A value of the property's kind other than v, inside its declared range.
TPropValue OtherValue(const TPropInfo& p, const TPropValue& v) {
  switch (p.Kind) {
    case pkFloat:
      return std::get<long double>(v) + 1;
    case pkString:
      return std::get<std::string>(v) + "x";
    case pkColor:
      // Two constants, so that a property already holding 0x123456 still gets a different value.
      return int64_t{std::get<int64_t>(v) == 0x123456 ? 0x654321 : 0x123456};
    case pkEnumeration:
    case pkBoolean:
    case pkChar:
    case pkSet:
    case pkInteger:
    default: {
      const int64_t n = std::get<int64_t>(v);
      // At the maximum it wraps around: in a range 0..1, 0 becomes 1 and 1 becomes 0.
      return n < p.MaxValue ? n + 1 : p.MinValue;
    }
  }
}

}  // namespace

std::set<std::string> OwnValuePaths(const TClassInfo& info) {
  std::set<std::string> paths;
  CollectPaths(info, "", true, paths);
  return paths;
}

void ChangeEveryOwnProperty(TPersistent& object) {
  for (const std::string& path : OwnValuePaths(object.ClassInfo())) {
    auto ref = ResolveProperty(InstanceOf(object), path);
    ASSERT_TRUE(ref) << path;
    const TPropInfo& p = *ref->Prop;
    // For a dotted path the owner is the sub-object, so both Get and Set go through ref->Owner and
    // not through object.
    p.Set(ref->Owner.Ptr, OtherValue(p, p.Get(ref->Owner.Ptr)));
  }
}

void ExpectOwnProperties(TPersistent& a, TPersistent& b, bool expectSame,
                         const std::set<std::string>& skip) {
  for (const std::string& path : OwnValuePaths(a.ClassInfo())) {
    if (skip.count(path)) continue;
    const bool same = GetPropValue(a, path) == GetPropValue(b, path);
    EXPECT_EQ(same, expectSame) << path;
  }
}

}  // namespace zelk::testing
