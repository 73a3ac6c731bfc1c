#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
std::vector<std::string> gLog;

class Probe : public Component {
 public:
  std::string tag = "p";
  Ref<Node> other;
  static void Describe(TypeBuilder<Probe>& t) { t.Field("tag", &Probe::tag).Field("other", &Probe::other); }
  void Awake() override { gLog.push_back(tag + ".Awake"); }
  void OnEnable() override { gLog.push_back(tag + ".OnEnable"); }
  void Start() override { gLog.push_back(tag + ".Start"); }
  void Update() override { gLog.push_back(tag + ".Update"); }
  void OnDisable() override { gLog.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(tag + ".OnDestroy"); }
};

class Lifecycle : public testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    gLog.clear();
    ComponentRegistry::Add<Probe>("Probe");
  }
};
}  // namespace

TEST_F(Lifecycle, CreationBeforeStartAcrossATemplate) {
  Template t("test/two", Json::parse(R"({"components":[{"type":"Probe","tag":"a","other":"kid"}],
    "children":[{"name":"kid","components":[{"type":"Probe","tag":"b"}]}]})"));
  std::string error;
  Node* root = t.Instantiate(nullptr, true, &error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->GetComponent<Probe>()->other.get(), root->Find("kid"));
  Loop::Step(1 / 60.0f);
  std::vector<std::string> want{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                "a.Start", "b.Start", "a.Update", "b.Update"};
  EXPECT_EQ(gLog, want);
}

TEST_F(Lifecycle, DestroyEmptiesRefsAtOnceAndStopsCallbacks) {
  Node* n = Node::Create("n");
  Probe* p = n->AddComponent<Probe>();
  Ref<Probe> ref(p);
  Loop::Step(0.1f);
  Object::Destroy(n);
  EXPECT_FALSE(ref);
  gLog.clear();
  Loop::Step(0.1f);
  EXPECT_TRUE(gLog.empty());
}
