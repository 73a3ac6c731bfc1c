#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/scene/Probe.h"

using namespace engine;

namespace {

class ResourcesTest : public probe::Fresh {};

TEST_F(ResourcesTest, CacheHandsOutTheSameObject) {
  auto a = Resources::Load<TextAsset>("text/hello");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "{\"hello\": \"world\"}\n");
  EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), a);
  EXPECT_EQ(Resources::Load<TextAsset>("text/plain")->text, "just text\n");
  auto t = Resources::Load<Template>("tpl/plain");
  ASSERT_TRUE(t);
  EXPECT_EQ(Resources::Load<Template>("tpl/plain"), t);
  // A type loads its own kind of object from the same path.
  EXPECT_EQ(Resources::Load<TextAsset>("tpl/plain")->text.substr(0, 9), "{\"name\": ");
}

TEST_F(ResourcesTest, UnloadUnusedReleasesOnlyWhatNobodyHolds) {
  auto held = Resources::Load<TextAsset>("text/hello");
  std::weak_ptr<TextAsset> dropped = Resources::Load<TextAsset>("text/plain");
  EXPECT_FALSE(dropped.expired());  // the cache keeps it
  EXPECT_EQ(Resources::UnloadUnused(), 1u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Resources::cachedCount(), 1u);
  EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), held);
  EXPECT_EQ(Resources::UnloadUnused(), 0u);
}

TEST_F(ResourcesTest, UnloadUnusedKeepsATypesMostRecentlyUsedWithinItsBudget) {
  Resources::KeepRecent<TextAsset>(1);
  std::weak_ptr<TextAsset> older = Resources::Load<TextAsset>("text/hello");
  std::weak_ptr<TextAsset> newer = Resources::Load<TextAsset>("text/plain");
  std::weak_ptr<Template> other = Resources::Load<Template>("tpl/plain");
  // Asking again counts as a use: the first one is now the most recent.
  EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), older.lock());
  EXPECT_EQ(Resources::UnloadUnused(), 2u);
  EXPECT_FALSE(older.expired());
  EXPECT_TRUE(newer.expired());
  EXPECT_TRUE(other.expired());  // a type without a budget keeps nothing
  EXPECT_EQ(Resources::UnloadUnused(), 0u);
  // What someone holds is kept beside the budget, not counted in it.
  auto held = Resources::Load<TextAsset>("text/plain");
  EXPECT_EQ(Resources::UnloadUnused(), 0u);
  EXPECT_EQ(Resources::cachedCount(), 2u);
  Resources::KeepRecent<TextAsset>(0);
  held.reset();
  EXPECT_EQ(Resources::UnloadUnused(), 2u);
}

TEST_F(ResourcesTest, MissingResourceIsNamed) {
  std::string error;
  EXPECT_FALSE(Resources::TryLoad<TextAsset>("text/none", &error));
  EXPECT_NE(error.find("\"text/none\""), std::string::npos) << error;
  EXPECT_FALSE(Resources::Load<Template>("tpl/none"));  // logs, returns null
  EXPECT_EQ(Resources::cachedCount(), 0u);
}

// Every way a path reaches the loader refuses one that leaves the assets folder.
TEST_F(ResourcesTest, PathsOutsideTheAssetsFolderAreRefusedByEveryLoad) {
  using Load = std::function<std::string(const std::string& path)>;
  auto viaTemplate = [](std::string json) {
    std::string error;
    Template t("tpl/outer", Json::parse(json));
    EXPECT_EQ(t.Instantiate(nullptr, true, &error), nullptr);
    return error;
  };
  const std::pair<const char*, Load> loads[] = {
      {"TryLoad text",
       [](auto& p) {
         std::string e;
         EXPECT_FALSE(Resources::TryLoad<TextAsset>(p, &e));
         return e;
       }},
      {"TryLoad template",
       [](auto& p) {
         std::string e;
         EXPECT_FALSE(Resources::TryLoad<Template>(p, &e));
         return e;
       }},
      {"LoadScene",
       [](auto& p) {
         std::string e;
         EXPECT_FALSE(Template::LoadScene(p, &e));
         return e;
       }},
      {"nested template",
       [&](auto& p) {
         return viaTemplate(fmt::format(R"({{"children": [{{"template": {}}}]}})", Json(p).dump()));
       }},
      {"resource field",
       [&](auto& p) {
         return viaTemplate(
             fmt::format(R"({{"components": [{{"type": "Probe", "text": {}}}]}})", Json(p).dump()));
       }},
  };
  const char* paths[] = {
      "/etc/passwd",     "..", "../tests/data/engine/text/hello", "text/../../hello", "text/..",
      "text\\..\\..\\x", ""};
  for (auto& [how, load] : loads)
    for (const char* path : paths) {
      std::string error = load(path);
      EXPECT_NE(error.find("resource path refused"), std::string::npos)
          << how << " " << path << ": " << error;
      EXPECT_NE(error.find(fmt::format("\"{}\"", path)), std::string::npos) << how << ": " << error;
    }
  EXPECT_EQ(Resources::cachedCount(), 0u);
  EXPECT_TRUE(Scene::Current().roots().empty());
  EXPECT_TRUE(Resources::Load<TextAsset>("text/./hello"));  // staying inside is fine
}

}  // namespace
