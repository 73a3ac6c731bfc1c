/*
 * Checks the order in which components receive Awake, OnEnable, Start, Update, LateUpdate,
 * OnDisable and OnDestroy. Probe components append "tag.Call" lines to Log(), and the tests
 * compare that log with an exact list, clearing it between steps to isolate one change. Waking and
 * enabling happen inside the call that creates or activates a node, while Start and the updates
 * need a Frame().
 */
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "tests/engine/scene/Probe.h"

using namespace engine;
using probe::Log;
using probe::Only;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public probe::Fresh {
 protected:
  // On an active node the component wakes before this returns, so its Awake and OnEnable are
  // already in the log.
  static Probe* Add(Node* n, std::string tag) { return n->AddComponent<Probe>(std::move(tag)); }
};

// Awake and OnEnable run as a pair for each component, parent before child. Start, Update and
// LateUpdate each pass over both components before the next phase begins.
TEST_F(Lifecycle, CreationBeforeStartAcrossATemplate) {
  Template t("test/two", Json::parse(R"({"components":[{"type":"Probe","tag":"a","other":"kid"}],
    "children":[{"name":"kid","components":[{"type":"Probe","tag":"b"}]}]})"));
  std::string error;
  Node* root = t.Instantiate(nullptr, true, &error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->GetComponent<Probe>()->other.get(), root->Find("kid"));
  Frame();
  Lines want{"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",   "a.Start",
             "b.Start", "a.Update",   "b.Update", "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(Log(), want);
}

TEST_F(Lifecycle, SceneFileWakesEveryRootBeforeAnyStartAndReplacesTheOldScene) {
  Node* old = Node::Create("old");
  Add(old, "old");
  Node* kept = Node::Create("kept");
  Scene::Current().DontDestroyOnLoad(kept);
  // Drops the lines from waking old, so that the log begins with what the load does.
  Log().clear();

  std::string error;
  ASSERT_TRUE(Template::LoadScene("scenes/three", &error)) << error;
  EXPECT_FALSE(old->alive());
  EXPECT_TRUE(kept->alive());
  ASSERT_EQ(Scene::Current().roots().size(), 4u);  // kept + three roots
  Frame();
  Lines want{"old.OnDisable", "old.OnDestroy",  // the old scene leaves first
             "r0.Awake",      "r0.OnEnable",   "r0kid.Awake", "r0kid.OnEnable",
             "r1.Awake",      "r1.OnEnable",   "r2.Awake",    "r2.OnEnable",
             "r0.Start",      "r0kid.Start",   "r1.Start",    "r2.Start"};
  // The frame also logs updates after the Starts, so only the leading part is compared; min keeps
  // the range valid when the log is shorter than expected.
  Lines got(Log().begin(), Log().begin() + std::min(Log().size(), want.size()));
  EXPECT_EQ(got, want);
  // The second root's reference to its own child was bound before anything woke.
  Node* r1 = Scene::Current().FindActive("r1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->GetComponent<Probe>()->other.get(), r1->Find("arm"));
}

TEST_F(Lifecycle, ActivationChangesEnableAndDisableTheSubtree) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  Node* sleeper = Node::Create("sleeper", parent);
  sleeper->SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  Add(sleeper, "s");  // on an inactive node: not woken
  EXPECT_EQ(Log(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  Frame();
  EXPECT_EQ(Only("Start"), (Lines{"p.Start", "c.Start"}));

  Log().clear();
  parent->SetActive(false);
  EXPECT_EQ(Log(), (Lines{"p.OnDisable", "c.OnDisable"}));
  // Deactivating the parent silences the child without touching the child's own flag, which is why
  // reactivating the parent brings the child back but not sleeper.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Frame();
  EXPECT_TRUE(Only("Update").empty());

  Log().clear();
  parent->SetActive(true);
  EXPECT_EQ(Log(), (Lines{"p.OnEnable", "c.OnEnable"}));  // no second Awake, sleeper stays asleep

  Log().clear();
  sleeper->SetActive(true);
  EXPECT_EQ(Log(), (Lines{"s.Awake", "s.OnEnable"}));
  Frame();
  EXPECT_EQ(Only("Start"), (Lines{"s.Start"}));  // started ones do not start again
  EXPECT_EQ(Only("Update"), (Lines{"p.Update", "c.Update", "s.Update"}));

  // Moving under an inactive parent disables; moving back enables.
  Node* off = Node::Create("off");
  off->SetActive(false);
  Log().clear();
  // Both moves happen without a frame between them, so the pair of calls must come from SetParent
  // itself.
  child->SetParent(off);
  child->SetParent(parent);
  EXPECT_EQ(Log(), (Lines{"c.OnDisable", "c.OnEnable"}));
}

// A disabled component on an active node still gets Awake, but OnEnable, Start and the updates
// wait until it is enabled. Two frames pass first to show that they are not merely late.
TEST_F(Lifecycle, DisabledComponentWakesButStartsOnlyOnceEnabled) {
  Template t("test/off", Json::parse(R"({"components":[{"type":"Probe","enabled":false}]})"));
  Node* n = t.Instantiate();
  ASSERT_TRUE(n);
  auto* p = n->GetComponent<Probe>();
  Frame();
  Frame();
  EXPECT_EQ(Log(), (Lines{"p.Awake"}));
  Log().clear();
  p->enabled(true);
  Frame();
  EXPECT_EQ(Log(), (Lines{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, StartComesBeforeTheFirstUpdateAndALateAdditionStartsNextFrame) {
  Node* n = Node::Create("n");
  Probe* a = Add(n, "a");
  // The handler removes itself, so b is added once and not again in the next frame.
  a->on["Update"] = [&] {
    Add(n, "b");
    a->on.erase("Update");
  };
  Log().clear();
  Frame();
  // b wakes at once in the middle of the Update pass, yet gets no Start, Update or LateUpdate in
  // this frame.
  EXPECT_EQ(Log(), (Lines{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  Log().clear();
  Frame();
  EXPECT_EQ(Log(), (Lines{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

}  // namespace
