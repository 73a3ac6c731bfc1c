/*
 * Checks what Object::Destroy does at once and what waits for the end of the frame. During the
 * call the object leaves the tree, its Refs empty and its last callbacks are logged; its memory
 * goes in the next Frame. The tests read this from two shared records, the callback log and the
 * Probe::alive count. A parameterized suite then starts destruction from inside callbacks and puts
 * each case through the same final checks.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/engine/scene/Probe.h"

using namespace engine;
using probe::Log;
using probe::Only;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

class Destroy : public probe::Fresh {
 protected:
  static Probe* Add(Node* n, std::string tag) { return n->AddComponent<Probe>(std::move(tag)); }
};

// Every component that woke ends with one OnDestroy, is disabled before it, and hears
// nothing after it.
void ExpectCleanEnds() {
  std::set<std::string> ended;
  // Holds OnEnable minus OnDisable for each tag: a probe switched on, off and on again stands at 1
  // and must be back at 0 by its OnDestroy. Probes in one test need different tags, or their
  // counts would mix.
  std::map<std::string, int> enabled;
  for (auto& line : Log()) {
    std::string tag = line.substr(0, line.find('.'));
    std::string what = line.substr(line.find('.') + 1);
    // Tested before the insert below, so a second OnDestroy for the same tag fails here as well.
    EXPECT_FALSE(ended.count(tag)) << line << " after OnDestroy";
    if (what == "OnEnable") ++enabled[tag];
    if (what == "OnDisable") --enabled[tag];
    if (what == "OnDestroy") {
      EXPECT_EQ(enabled[tag], 0) << tag << " destroyed while enabled";
      ended.insert(tag);
    }
  }
}

TEST_F(Destroy, DetachesAndEmptiesRefsAtOnceFreesAtEndOfFrame) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  Node::Create("sibling", parent);
  Probe* p = Add(child, "c");
  Ref<Node> nodeRef(child);
  Ref<Probe> probeRef(p);
  Ref<Component> baseRef(probeRef);
  Frame();

  Log().clear();
  Object::Destroy(child);
  EXPECT_EQ(parent->childCount(), 1u);
  EXPECT_EQ(parent->GetChild(0)->name(), "sibling");
  EXPECT_EQ(parent->Find("child"), nullptr);
  EXPECT_FALSE(nodeRef || probeRef || baseRef);
  EXPECT_FALSE(child->alive());
  EXPECT_EQ(Log(), (Lines{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(Probe::alive, 1);  // still in memory until the frame ends

  // The raw pointer can still be passed because no frame has ended since the first call; after the
  // next Frame it must not be used.
  Object::Destroy(child);  // a second destroy is harmless
  Frame();
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(Log(), (Lines{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(Destroy, AComponentAloneLeavesItsNodeInPlace) {
  Node* n = Node::Create("n");
  Probe* a = Add(n, "a");
  Add(n, "b");
  Object::Destroy(a);
  EXPECT_EQ(n->components().size(), 1u);
  EXPECT_EQ(n->GetComponent<Probe>()->tag, "b");
  Frame();
  EXPECT_EQ(Only("Update"), (Lines{"b.Update"}));
  EXPECT_EQ(Probe::alive, 1);
}

TEST_F(Destroy, AfterADelayInGameSecondsStandingStillAtTimeScaleZero) {
  for (bool wholeNode : {true, false}) {
    SCOPED_TRACE(wholeNode ? "node" : "component");
    Scene::Reset();
    Time::Reset();
    Node* n = Node::Create("n");
    Probe* p = Add(n, "p");
    // The cast gives both branches one type, since Node* and Probe* do not convert to each other.
    // The target stays alive during the delay, so the Refs made next start out filled.
    Object::Destroy(wholeNode ? static_cast<Object*>(n) : p, 1.0f);
    Ref<Probe> ref(p);
    Ref<Node> node(n);
    // Three frames make 0.75 game seconds, short of the 1.0 asked for. The hundred frames at scale
    // 0 add nothing, and the one after them brings the sum to exactly 1.0, as 0.25 has no rounding
    // error in a float. The destruction is therefore due on reaching the delay, not only after
    // passing it.
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_TRUE(ref);
    Time::timeScale(0);
    for (int i = 0; i < 100; ++i) Frame(0.25f);
    EXPECT_TRUE(ref);
    Time::timeScale(1);
    Frame(0.25f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(static_cast<bool>(node), !wholeNode);
  }
}

// Destruction started from inside a callback, in the shapes the game produces it.
struct Inside {
  const char* name;
  // Runs before the first frame, so hooks on Update are in place for it. The hooks outlive this
  // call and must capture by value.
  std::function<void(Node* parent, Probe* a, Probe* b, Probe* kid)> arrange;
  std::function<void(Node* parent)> act;  // runs after one frame; may be empty
};
// GoogleTest finds this overload by argument type; without it a failure would print the struct's
// raw bytes.
void PrintTo(const Inside& c, std::ostream* os) { *os << c.name; }

class DestroyInside : public Destroy, public testing::WithParamInterface<Inside> {};

TEST_P(DestroyInside, IsSafeAndEndsEveryComponentOnce) {
  // parent [a, b] with one child [kid]
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  Probe* a = Add(parent, "a");
  Probe* b = Add(parent, "b");
  Probe* kid = Add(child, "kid");
  GetParam().arrange(parent, a, b, kid);
  Frame();
  // Calling an empty std::function throws. The cases that leave act empty have already destroyed
  // parent in the frame above, so they have nothing left to act on.
  if (GetParam().act) GetParam().act(parent);
  Frame();
  Frame();
  EXPECT_TRUE(Scene::Current().roots().empty());
  EXPECT_EQ(Probe::alive, 0);
  // Equal totals show that no woken component missed its OnDestroy, and ExpectCleanEnds rules out
  // a second one.
  EXPECT_EQ(Only("OnDestroy").size(), Only("Awake").size());
  ExpectCleanEnds();
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, DestroyInside,
    testing::Values(Inside{"AnotherNodeInUpdate",
                           [](Node* parent, Probe*, Probe*, Probe*) {
                             // A root created before the parent destroys it in its first Update.
                             Node* killer = Node::Create("killer");
                             // killer was created last; moved to the front, it destroys a and b
                             // ahead of their own turn in the same pass.
                             killer->SetSiblingIndex(0);
                             auto* k = killer->AddComponent<Probe>("k");
                             Ref<Node> victim(parent);
                             k->on["Update"] = [victim, killer] {
                               Object::Destroy(victim.get());
                               Object::Destroy(killer);
                             };
                           },
                           {}},
                    Inside{"ItselfInUpdate",
                           [](Node* parent, Probe* a, Probe*, Probe*) {
                             a->on["Update"] = [parent] { Object::Destroy(parent); };
                           },
                           {}},
                    Inside{"ParentFromChildOnDisable",
                           [](Node* parent, Probe*, Probe*, Probe* kid) {
                             kid->on["OnDisable"] = [parent] { Object::Destroy(parent); };
                           },
                           [](Node* parent) { parent->SetActive(false); }},
                    Inside{"ParentAgainFromChildOnDisableWhileBeingDestroyed",
                           [](Node* parent, Probe*, Probe*, Probe* kid) {
                             // parent is already on its way out here, so the nested call must not
                             // start a second round of callbacks.
                             kid->on["OnDisable"] = [parent] { Object::Destroy(parent); };
                           },
                           [](Node* parent) { Object::Destroy(parent); }},
                    Inside{"ItsNodeFromOwnOnDestroy",
                           [](Node* parent, Probe* a, Probe*, Probe*) {
                             // act destroys a alone. From its last callback a asks for itself
                             // again, which must change nothing, and then for the node that still
                             // holds b and kid.
                             a->on["OnDestroy"] = [parent, a] {
                               Object::Destroy(a);
                               Object::Destroy(parent);
                             };
                           },
                           [](Node* parent) { Object::Destroy(parent->GetComponent<Probe>()); }},
                    Inside{"EarlierSiblingFromOnDestroy",
                           [](Node*, Probe* a, Probe* b, Probe*) {
                             b->on["OnDestroy"] = [a] { Object::Destroy(a); };
                           },
                           [](Node* parent) { Object::Destroy(parent); }},
                    Inside{"EarlierSiblingFromOnDisable",
                           [](Node*, Probe* a, Probe* b, Probe*) {
                             b->on["OnDisable"] = [a] { Object::Destroy(a); };
                           },
                           [](Node* parent) { Object::Destroy(parent); }},
                    Inside{"AdditionsWhileDying",
                           [](Node* parent, Probe* a, Probe* b, Probe*) {
                             // What is added to a dying node is dead at birth: no callbacks, freed
                             // with it.
                             a->on["OnDisable"] = [parent] {
                               parent->AddComponent<Probe>("late1");
                             };
                             b->on["OnDestroy"] = [parent] {
                               Node* late = Node::Create("late", parent);
                               EXPECT_FALSE(Ref<Node>(late));
                               EXPECT_FALSE(Ref<Probe>(late->AddComponent<Probe>()));
                               EXPECT_FALSE(Ref<Probe>(parent->AddComponent<Probe>()));
                             };
                           },
                           [](Node* parent) { Object::Destroy(parent); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Destroy, ADeadNodeCannotBeReparentedOrAdopt) {
  Node* home = Node::Create("home");
  Node* dead = Node::Create("dead");
  Node* deadKid = Node::Create("deadKid", dead);
  Node* live = Node::Create("live");
  Object::Destroy(dead);
  // No frame may run before these three calls, as it would free dead and deadKid. Each move must
  // be ignored: deadKid died with its parent, and live has to stay a root.
  dead->SetParent(home);
  deadKid->SetParent(home);
  live->SetParent(dead);
  EXPECT_EQ(home->childCount(), 0u);
  EXPECT_EQ(live->parent(), nullptr);
  EXPECT_TRUE(live->alive());
  Frame();
  EXPECT_TRUE(live->alive());
  EXPECT_EQ(Scene::Current().roots().size(), 2u);
}

}  // namespace
