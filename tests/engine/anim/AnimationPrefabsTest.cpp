// The animation templates under assets/animation/Prefabs: every name the game asks for is
// there, and each one instantiates, plays and runs with the shipped sprites.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TrailEffect.h"
#include "engine/core/Json.h"
#include "engine/core/Loop.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The same string serves twice: as a directory below Resources::Root() and, joined with a file's
// stem, as the resource name given to TryLoad, which is why it has no leading or trailing slash.
constexpr const char* kFolder = "animation/Prefabs";

class AnimationPrefabsTest : public ::testing::Test {
 protected:
  // The root has to be set before skins.json is read through it. A failed ASSERT here is fatal, so
  // googletest skips the test body and no test runs on an empty skin list.
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Resources::SetRoot(Resources::FindDefaultRoot());
    // The game's layers, which the shipped templates name.
    Layers::Define({"Default", "UI", "stage", "bg"});
    std::string text;
    ASSERT_TRUE(ReadFile(Resources::Root() / "stageRes/role/skins.json", text));
    std::string error;
    auto json = ParseJson(text, "skins.json", &error);
    ASSERT_TRUE(json) << error;
    _skins = (*json)["skins"];
  }
  void TearDown() override { Scene::Reset(); }

  Json _skins;
};

TEST_F(AnimationPrefabsTest, EveryNameTheGameLoadsIsThere) {
  // These names do not depend on a skin; the loop below adds the ones that do.
  std::vector<std::string> names{"baffle1", "baffle2", "HELP",      "rocket",
                                 "face1",   "face2",   "passEffect"};
  // Pins the list's length, so the loop cannot pass by having nothing to check: 24 skins with four
  // forms each, plus the 7 names above, make 103 lookups.
  ASSERT_EQ(_skins.size(), 24u);
  for (const Json& skin : _skins) {
    const std::string id = std::to_string(skin["id"].get<int>());
    // The pattern is a loop variable, so fmt cannot check it while compiling and needs
    // fmt::runtime. Id 3 gives 3_rescue, 3_passx, 3_home and trail3.
    for (const char* form : {"{}_rescue", "{}_passx", "{}_home", "trail{}"})
      names.push_back(fmt::format(fmt::runtime(form), id));
  }
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::exists(Resources::Root() / kFolder / (name + ".json"))) << name;
}

TEST_F(AnimationPrefabsTest, EachInstantiatesAndPlays) {
  // Directory iteration has no fixed order; the set sorts the names, so runs go through the
  // templates in the same order.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / kFolder))
    if (entry.path().extension() == ".json") files.insert(entry.path().stem().string());
  // A lower bound, so new templates need no change here, while an empty or half-filled folder
  // still fails.
  ASSERT_GE(files.size(), 55u);
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    std::string error;
    auto tpl = Resources::TryLoad<Template>(std::string(kFolder) + "/" + name, &error);
    ASSERT_TRUE(tpl) << error;
    Node* root = tpl->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(root) << error;
    // The file name decides what the root must carry: a TrailEffect for names starting with trail,
    // an Animator for the rest.
    if (name.starts_with("trail")) {
      EXPECT_TRUE(root->GetComponent<TrailEffect>());
    } else {
      ASSERT_TRUE(root->GetComponent<Animator>());
    }
    // The new-skin notice re-sorts the pass animation's root renderer.
    if (name.ends_with("_passx")) {
      EXPECT_TRUE(root->GetComponent<SpriteRenderer>());
    }
    std::vector<Animator*> animators;
    root->GetComponentsInChildren(animators);
    // Covers animators deeper in the tree as well as the root's; an empty state name means that
    // nothing was started on instantiation.
    for (Animator* a : animators) EXPECT_FALSE(a->currentState().empty()) << a->node()->name();
    std::vector<SpriteRenderer*> sprites;
    root->GetComponentsInChildren(sprites);
    for (SpriteRenderer* s : sprites) EXPECT_TRUE(s->sprite()) << s->node()->name();
    // Thirty frames of 0.05 s make 1.5 s of play, and the root moves 0.1 units a frame, so a trail
    // that emits by distance has a path to emit along.
    for (int i = 0; i < 30; ++i) {
      root->position({0.1f * static_cast<float>(i), 0, 0});
      Loop::Step(0.05f);
    }
    if (auto* trail = root->GetComponent<TrailEffect>()) {
      EXPECT_GT(trail->particleCount(), 0u);
    }
    // Destroyed before the next pass, so the next template's frames do not go on stepping this
    // one.
    Object::Destroy(root);
  }
}

TEST_F(AnimationPrefabsTest, TrailsTakeTheSkinsTrailColour) {
  for (const Json& skin : _skins) {
    const std::string id = std::to_string(skin["id"].get<int>());
    SCOPED_TRACE(id);
    auto tpl = Resources::TryLoad<Template>(std::string(kFolder) + "/trail" + id, nullptr);
    ASSERT_TRUE(tpl);
    Node* root = tpl->Instantiate();
    ASSERT_TRUE(root);
    // The colour is read as a leading character and then two hex digits per channel: #FF8000 gives
    // 255, 128 and 0, so about 1.0, 0.502 and 0. The tolerance is far below one step of 1/255, so
    // a channel that is off by one fails.
    const std::string hex = skin["trail"].get<std::string>();
    const Color c = root->GetComponent<TrailEffect>()->startColor();
    EXPECT_NEAR(c.r, std::stoi(hex.substr(1, 2), nullptr, 16) / 255.0f, 1e-4);
    EXPECT_NEAR(c.g, std::stoi(hex.substr(3, 2), nullptr, 16) / 255.0f, 1e-4);
    EXPECT_NEAR(c.b, std::stoi(hex.substr(5, 2), nullptr, 16) / 255.0f, 1e-4);
    // The skin's string has no alpha, so the template's own only has to be more than half opaque.
    EXPECT_GT(c.a, 0.5f);
  }
}

}  // namespace
}  // namespace engine
