/*
 * Checks the component model in four steps: copying between persistent objects, ownership and
 * notification among components, property tables, and the class registry. Small local classes
 * override the hooks under test and record what reaches them, mostly in a string log or a list of
 * names that the test then compares as a whole, so order and repetition count too. Such a log is
 * shared by pointer and written from destructors, so each test declares it before the components
 * that use it. The last tests use the widget and item classes from the shared fixtures, which the
 * registry knows only after RegisterTestClasses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/model/component.h"
#include "platform/model/controls.h"
#include "platform/model/properties.h"
#include "tests/platform/model/model_fixtures.h"

namespace zelk {
namespace {

using testing::TTestItem;
using testing::TTestWidget;

// --- Assign -------------------------------------------------------------------

class TPoint3 : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TPoint3)
  int X = 0;
  // Declaring this overload hides the base's other Assign overloads, so the using declaration
  // below brings them back; the nil case further down calls the pointer one.
  void Assign(const TPersistent& Source) override {
    if (auto* p = dynamic_cast<const TPoint3*>(&Source)) { X = p->X; return; }
    // An unknown source goes on to the base, which lets the source copy itself through its
    // AssignTo and raises EConvertError if that fails as well.
    TPersistent::Assign(Source);
  }
  using TPersistent::Assign;
};

// Knows how to copy itself into a TPoint3 although TPoint3 does not know it.
class TPolar : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TPolar)
  int R = 0;

 protected:
  void AssignTo(TPersistent& Dest) const override {
    // The factor makes the route visible: R = 4 has to arrive as X = 40, which a plain member copy
    // would not give.
    if (auto* p = dynamic_cast<TPoint3*>(&Dest)) { p->X = R * 10; return; }
    TPersistent::AssignTo(Dest);
  }
};

// The table is a function-local static, built on the first call, so each later call returns the
// same object. Code that compares classes by the address of their table relies on this.
const TClassInfo& TPoint3::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPoint3, TPersistent>("TPoint3").Build();
  return info;
}
const TClassInfo& TPolar::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPolar, TPersistent>("TPolar").Build();
  return info;
}

TEST(PersistentAssign, SameClassCopiesAndSourceMayAssignItselfToAnUnknownTarget) {
  TPoint3 a, b;
  b.X = 7;
  a.Assign(b);
  EXPECT_EQ(a.X, 7);
  TPolar polar;
  polar.R = 4;
  a.Assign(polar);  // TPoint3 does not know TPolar; TPolar::AssignTo does it
  EXPECT_EQ(a.X, 40);
}

// In each case neither the target's Assign nor the source's AssignTo knows the other class. The
// message names the source first and the target second.
TEST(PersistentAssign, IncompatibleClassesRaiseTheConversionErrorWithBothClassNames) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* message;
  };
  TPoint3 point;
  TPolar polar;
  TSizeConstraints constraints;
  // The cast in the nil case selects the pointer overload of Assign, since a reference could not
  // stand for a missing source.
  const std::vector<Case> cases = {
      {"polar from point", [&] { polar.Assign(point); }, "Cannot assign a TPoint3 to a TPolar"},
      {"constraints from polar", [&] { constraints.Assign(polar); },
       "Cannot assign a TPolar to a TSizeConstraints"},
      {"nil source", [&] { point.Assign(static_cast<const TPersistent*>(nullptr)); },
       "Cannot assign a nil to a TPoint3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.act();
      // Reached only if the action returned normally. An exception of another type passes the
      // handler below and fails the test through the framework.
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(PersistentAssign, ConstraintsCopyAllFourLimits) {
  TSizeConstraints a, b;
  b.SetMinWidth(5);
  b.SetMaxWidth(50);
  b.SetMinHeight(6);
  b.SetMaxHeight(60);
  int changes = 0;
  // The handler sits on the target alone and is set after the source got its limits, so only the
  // copy itself is counted.
  a.OnChange = [&](TObject*) { ++changes; };
  a.Assign(b);
  EXPECT_EQ(a.MinWidth(), 5);
  EXPECT_EQ(a.MaxWidth(), 50);
  EXPECT_EQ(a.MinHeight(), 6);
  EXPECT_EQ(a.MaxHeight(), 60);
  // Four limits change but one event is expected: the copy reports itself once as a whole, not
  // once per limit.
  EXPECT_EQ(changes, 1);
}

// --- Ownership ------------------------------------------------------------------

// Records its destruction in a shared log.
class TTracked : public TComponent {
 public:
  // The log is borrowed, not owned. It must outlive the component, because the destructor still
  // writes to it.
  TTracked(TComponent* owner, std::vector<std::string>* log, std::string tag)
      : TComponent(owner), log_(log), tag_(std::move(tag)) {}
  // This body runs before the base destructor, so a component logs its own tag ahead of the
  // components it owns.
  ~TTracked() override { log_->push_back(tag_); }
  TComponent* Watched = nullptr;
  std::vector<std::string> Removed;

 protected:
  // Runs on the component that is being told; c is the one coming or going. Its name is read here,
  // so c must still be intact when a removal is announced.
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op == opRemove) {
      Removed.push_back(c->Name());
      // Dropping the pointer at this moment keeps Watched from outliving its target.
      if (c == Watched) Watched = nullptr;
    }
  }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

// Root holds a and b, and a holds a1. Root logs itself, then its parts go from the last inserted
// to the first: b, then a, which logs itself before a1 follows.
TEST(ComponentOwnership, OwnerDestroysWhatItOwnsLastInsertedFirstAndDepthFirst) {
  std::vector<std::string> log;
  {
    auto root = std::make_unique<TTracked>(nullptr, &log, "root");
    auto* a = root->CreateComponent<TTracked>(&log, "a");
    root->CreateComponent<TTracked>(&log, "b");
    a->CreateComponent<TTracked>(&log, "a1");
    // Only direct parts count: a1 belongs to a, so root has two.
    EXPECT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(a->Owner(), root.get());
    EXPECT_EQ(a->ComponentIndex(), 0);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"root", "b", "a", "a1"}));
}

TEST(ComponentOwnership, RemoveGivesOwnershipBackAndDestroyComponentDestroysOne) {
  std::vector<std::string> log;
  TTracked root(nullptr, &log, "root");
  auto* a = root.CreateComponent<TTracked>(&log, "a");
  auto* b = root.CreateComponent<TTracked>(&log, "b");
  // The component leaves its owner alive and now belongs to the returned pointer, so "a" must not
  // show up in the log before taken is reset.
  std::unique_ptr<TComponent> taken = root.RemoveComponent(a);
  ASSERT_EQ(taken.get(), a);
  EXPECT_EQ(a->Owner(), nullptr);
  EXPECT_EQ(root.ComponentCount(), 1);
  // A component with another owner or none gives a null pointer. Returning it a second time would
  // create two owners of one object.
  EXPECT_EQ(root.RemoveComponent(a), nullptr);  // not owned any more
  root.DestroyComponent(b);
  EXPECT_EQ(log, std::vector<std::string>{"b"});
  EXPECT_EQ(root.ComponentCount(), 0);
  taken.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST(ComponentOwnership, InsertRefusesASecondOwnerAndDuplicateNames) {
  TComponent root1, root2;
  auto* a = root1.CreateComponent<TComponent>();
  a->SetName("Alpha");
  auto other = std::make_unique<TComponent>();
  other->SetName("Alpha");
  // The name is checked on insertion as well as in SetName, because a component can be named
  // before it has an owner.
  EXPECT_THROW(root1.InsertComponent(std::move(other)), EComponentError);
  std::unique_ptr<TComponent> fresh = std::make_unique<TComponent>();
  TComponent* raw = root2.InsertComponent(std::move(fresh));
  // Moving between owners takes two steps, removal and then insertion. Only the ownership travels,
  // so raw still points to the same object afterwards.
  auto again = root2.RemoveComponent(raw);
  root1.InsertComponent(std::move(again));
  EXPECT_EQ(raw->Owner(), &root1);
}

TEST(ComponentNames, ValidUniqueIdentifiersOnlyAndFindComponentByName) {
  TComponent root;
  auto* a = root.CreateComponent<TComponent>();
  auto* b = root.CreateComponent<TComponent>();
  a->SetName("Chart1");
  EXPECT_EQ(root.FindComponent("Chart1"), a);
  // The lookup distinguishes upper and lower case.
  EXPECT_EQ(root.FindComponent("chart1"), nullptr);
  // At this point b has no name, yet an empty name must not find it.
  EXPECT_EQ(root.FindComponent(""), nullptr);
  // One case each for a leading digit, a space, a dot and a letter outside ASCII.
  for (const char* bad : {"1abc", "a b", "a.b", "ä"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(b->SetName(bad), EComponentError);
  }
  // Refused because a, under the same owner, already has this name.
  EXPECT_THROW(b->SetName("Chart1"), EComponentError);
  b->SetName("_Chart_2");
  EXPECT_EQ(root.FindComponent("_Chart_2"), b);
  a->SetName("");  // unnamed again
  EXPECT_EQ(root.FindComponent("Chart1"), nullptr);
}

TEST(ComponentNotification, ReferencesAcrossOwnersAreClearedBeforeTheTargetGoes) {
  std::vector<std::string> log;
  TTracked holderRoot(nullptr, &log, "holderRoot");
  auto* holder = holderRoot.CreateComponent<TTracked>(&log, "holder");
  {
    TTracked targetRoot(nullptr, &log, "targetRoot");
    auto* target = targetRoot.CreateComponent<TTracked>(&log, "target");
    target->SetName("Target");
    holder->Watched = target;
    // The two components have different owners, so without this link the holder would not hear of
    // the target's end.
    target->FreeNotification(holder);
  }
  EXPECT_EQ(holder->Watched, nullptr);
  // The full list is compared, so the removal must arrive exactly once and while the target still
  // has its name.
  EXPECT_EQ(holder->Removed, std::vector<std::string>{"Target"});
}

TEST(ComponentNotification, FreeNotificationLinksWorkBothWaysAndDissolveWithEitherSide) {
  std::vector<std::string> log;
  TTracked target(nullptr, &log, "target");
  target.SetName("Target");
  {
    TTracked watcher(nullptr, &log, "watcher");
    watcher.SetName("Watcher");
    target.FreeNotification(&watcher);
    // The link is mutual: the watcher going first tells the target too.
  }
  EXPECT_EQ(target.Removed, std::vector<std::string>{"Watcher"});
  // Destroying the target now must not reach the destroyed watcher (ASan
  // would catch it); a new link still works.
  auto doomed = std::make_unique<TTracked>(nullptr, &log, "doomed");
  doomed->SetName("Doomed");
  // Here the surviving target is the one registered for the news, the reverse of the first link,
  // and it must hear of the removal just the same.
  doomed->FreeNotification(&target);
  doomed.reset();
  EXPECT_EQ(target.Removed, (std::vector<std::string>{"Watcher", "Doomed"}));
}

TEST(ComponentNotification, OwnerAndSiblingsHearOfARemovalButNotWhileTheOwnerDies) {
  std::vector<std::string> log;
  auto root = std::make_unique<TTracked>(nullptr, &log, "root");
  auto* a = root->CreateComponent<TTracked>(&log, "a");
  auto* b = root->CreateComponent<TTracked>(&log, "b");
  b->SetName("B");
  // Both the owner and the remaining sibling are told, though no FreeNotification link was made.
  root->DestroyComponent(b);
  EXPECT_EQ(root->Removed, std::vector<std::string>{"B"});
  EXPECT_EQ(a->Removed, std::vector<std::string>{"B"});
  root.reset();
  // The "b" comes from the earlier DestroyComponent; the other two follow the usual order, owner
  // before owned.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "root", "a"}));
}

// An insertion used to be told to every component the owner already held,
// which made reading n components cost n^2 / 2 notifications.
TEST(ComponentNotification, AnInsertionIsToldToTheOwnerAlone) {
  struct TCounting : TComponent {
    explicit TCounting(TComponent* owner) : TComponent(owner) {}
    int inserts = 0;
    void Notification(TComponent* c, TOperation op) override {
      TComponent::Notification(c, op);
      if (op == opInsert) ++inserts;
    }
  };
  std::vector<std::string> log;  // outlives the root, whose parts write to it
  TCounting root(nullptr);
  std::vector<TCounting*> owned;
  // If siblings were told too, the first component would end with 4 insertions, one for each that
  // came after it, instead of 0.
  for (int i = 0; i < 5; ++i) owned.push_back(root.CreateComponent<TCounting>());
  EXPECT_EQ(root.inserts, 5);
  for (const TCounting* c : owned) EXPECT_EQ(c->inserts, 0);
  // Removals still reach the siblings, which may hold references.
  auto* a = root.CreateComponent<TTracked>(&log, "a");
  auto* b = root.CreateComponent<TTracked>(&log, "b");
  b->SetName("B");
  root.DestroyComponent(b);
  EXPECT_EQ(a->Removed, std::vector<std::string>{"B"});
}

// Names are looked up through an index that must follow every renaming,
// insertion and removal.
TEST(ComponentOwnership, NameLookupFollowsRenamesInsertionsAndRemovals) {
  TComponent root;
  auto* a = root.CreateComponent<TComponent>();
  a->SetName("First");
  EXPECT_EQ(root.FindComponent("First"), a);
  a->SetName("Second");
  // A rename must drop the old entry, not just add the new one; otherwise "First" would still lead
  // to a and could not be given to b below.
  EXPECT_EQ(root.FindComponent("First"), nullptr);
  EXPECT_EQ(root.FindComponent("Second"), a);
  auto* b = root.CreateComponent<TComponent>();
  EXPECT_THROW(b->SetName("Second"), EComponentError);
  b->SetName("First");  // free again
  EXPECT_EQ(root.FindComponent("First"), b);
  std::unique_ptr<TComponent> taken = root.RemoveComponent(a);
  EXPECT_EQ(root.FindComponent("Second"), nullptr);
  taken->SetName("Third");  // without an owner: no index to update
  root.InsertComponent(std::move(taken));
  // The name was changed while the component had no owner, so the insertion must index the name it
  // carries now.
  EXPECT_EQ(root.FindComponent("Third"), a);
  a->SetName("");
  EXPECT_EQ(root.FindComponent("Third"), nullptr);
  EXPECT_EQ(root.FindComponent(""), nullptr);
  EXPECT_EQ(root.ComponentCount(), 2);
}

TEST(ComponentState, DesigningPassesToOwnedComponentsAndNewOnes) {
  TComponent root;
  auto* a = root.CreateComponent<TComponent>();
  // The flag has to reach components that were already owned when it was set, and later its
  // removal has to reach them too.
  root.SetDesigning(true);
  EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
  // A component built for a designing owner knows it in its constructor.
  struct TProbe : TComponent {
    // The base constructor gets the owner first, so its state must be in place before this body
    // reads it.
    explicit TProbe(TComponent* owner) : TComponent(owner) {
      designingInConstructor = ComponentState().Contains(csDesigning);
    }
    bool designingInConstructor = false;
  };
  auto* probe = root.CreateComponent<TProbe>();
  EXPECT_TRUE(probe->designingInConstructor);
  root.SetDesigning(false);
  EXPECT_FALSE(a->ComponentState().Contains(csDesigning));
  EXPECT_FALSE(probe->ComponentState().Contains(csDesigning));
}

TEST(ComponentState, DestroyingIsVisibleToOwnedComponentsDuringDestruction) {
  struct TChild : TComponent {
    using TComponent::TComponent;
    bool* seen = nullptr;
    // Read before the child's own base destructor runs, so the flag must already have been set by
    // the dying owner. The write goes through the pointer, so seen is declared outside the block
    // and must be set before destruction.
    ~TChild() override { *seen = ComponentState().Contains(csDestroying); }
  };
  bool seen = false;
  {
    TComponent root;
    root.CreateComponent<TChild>()->seen = &seen;
  }
  EXPECT_TRUE(seen);
}

// --- Property tables -----------------------------------------------------------------

TEST(PropertyTables, InheritTheBaseTableAndPublishOnlyWhatTheClassChooses) {
  const TClassInfo& widget = TTestWidget::StaticClassInfo();
  const TClassInfo& control = TControl::StaticClassInfo();
  EXPECT_TRUE(widget.InheritsFrom(control));
  EXPECT_TRUE(widget.InheritsFrom(TComponent::StaticClassInfo()));
  EXPECT_FALSE(control.InheritsFrom(widget));
  // TControl declares Align but does not publish it; the widget does.
  EXPECT_EQ(control.FindProperty("Align"), nullptr);
  // A fatal check, because the next line dereferences the result.
  ASSERT_NE(widget.FindProperty("Align"), nullptr);
  EXPECT_EQ(widget.FindProperty("Align")->Kind, pkEnumeration);
  EXPECT_NE(control.FindProperty("Left"), nullptr);
  EXPECT_NE(widget.FindProperty("Tag"), nullptr);
  EXPECT_EQ(widget.FindProperty("OnResize"), nullptr);  // not published by the widget
  EXPECT_EQ(widget.FindProperty("Nonsense"), nullptr);
  // The table carries the value range of the property; the write of 256 in the next test is
  // refused on account of it.
  EXPECT_EQ(widget.FindProperty("Small")->MaxValue, 255);
  EXPECT_EQ(widget.FindProperty("Count")->MinValue, INT32_MIN);
}

TEST(PropertyTables, DottedPathsReachSubObjectsThroughGetAndSet) {
  TTestWidget w;
  // The part before the dot selects the sub-object and the rest its property. Writing there acts
  // like a direct change of the font, so ParentFont goes off as well.
  SetPropValue(w, "Font.Height", TPropValue(int64_t{-20}));
  EXPECT_EQ(w.Font().Height(), -20);
  EXPECT_FALSE(w.ParentFont());
  SetPropValue(w, "Constraints.MaxWidth", TPropValue(int64_t{25}));
  EXPECT_EQ(w.Width(), 25);  // the constraint applies at once
  EXPECT_EQ(std::get<int64_t>(GetPropValue(w, "Constraints.MaxWidth")), 25);
  SetPropValue(w, "Ratio", TPropValue(2.25L));
  // 2.25 has an exact binary form, so the value survives the narrowing from long double and can be
  // compared for equality.
  EXPECT_EQ(w.Ratio(), 2.25);
  EXPECT_THROW(GetPropValue(w, "Font.Nothing"), EPropertyError);
  // The path ends at a sub-object, which has no single value to return.
  EXPECT_THROW(GetPropValue(w, "Font"), EPropertyError);
  EXPECT_THROW(SetPropValue(w, "Small", TPropValue(int64_t{256})), EPropertyError);
  // Caption holds text, so an integer is refused rather than converted.
  EXPECT_THROW(SetPropValue(w, "Caption", TPropValue(int64_t{1})), EPropertyError);
}

TEST(PropertyTables, ComponentReferenceAcceptsOnlyItsClass) {
  TComponent root;
  auto* w1 = root.CreateComponent<TTestWidget>();
  auto* item = root.CreateComponent<TTestItem>();
  const TPropInfo* partner = TTestWidget::StaticClassInfo().FindProperty("Partner");
  ASSERT_NE(partner, nullptr);
  EXPECT_TRUE(partner->Accepts(w1));
  // Null is accepted, so a reference can be cleared.
  EXPECT_TRUE(partner->Accepts(nullptr));
  EXPECT_FALSE(partner->Accepts(item));
}

TEST(ClassRegistry, FindsRegisteredClassesAndRefusesAnImpostorOfTheSameName) {
  testing::RegisterTestClasses();
  EXPECT_EQ(FindClassInfo("TTestWidget"), &TTestWidget::StaticClassInfo());
  EXPECT_EQ(FindClassInfo("TNoSuchClass"), nullptr);
  testing::RegisterTestClasses();  // registering again is harmless
  // A different table under a taken name. Registration tells it from a harmless repeat, which
  // passes the very same object; being static, it stays valid for the rest of the run.
  static const TClassInfo impostor = TClassBuilder<TTestItem, TComponent>("TTestWidget").Build();
  EXPECT_THROW(RegisterClass(impostor), EComponentError);
  auto made = FindClassInfo("TTestItem")->Create(nullptr);
  EXPECT_STREQ(made->ClassName(), "TTestItem");
}

}  // namespace
}  // namespace zelk
