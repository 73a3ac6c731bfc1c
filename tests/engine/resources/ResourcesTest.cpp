#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/scene/Probe.h"

using namespace engine;

namespace {

// A resource type nobody gives a budget.
struct Unbudgeted {};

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
  Resources::RegisterLoader<Unbudgeted>(
      [](const Resources::Request&, std::string*) { return std::make_shared<Unbudgeted>(); });
  std::weak_ptr<Unbudgeted> other = Resources::Load<Unbudgeted>("text/plain");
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

// Panels unload as they open and close; the templates they build from stay parsed, and a
// file changed on disk meanwhile is not read again (as for a template someone holds).
TEST_F(ResourcesTest, TemplatesSurviveAnUnloadWithoutBeingReadAgain) {
  const auto file = std::filesystem::path(testing::TempDir()) / "tpl" / "kept.json";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << R"({"name": "first"})";
  Resources::SetRoot(testing::TempDir());
  std::weak_ptr<Template> kept = Resources::Load<Template>("tpl/kept");
  ASSERT_FALSE(kept.expired());
  std::ofstream(file) << R"({"name": "second"})";
  Resources::UnloadUnused();
  ASSERT_FALSE(kept.expired());
  auto again = Resources::Load<Template>("tpl/kept");
  EXPECT_EQ(again, kept.lock());
  EXPECT_EQ(again->json()["name"], "first");
  // Cleared (as a new asset root does), the template is read from the file again.
  again.reset();
  Resources::ClearCache();
  EXPECT_EQ(Resources::Load<Template>("tpl/kept")->json()["name"], "second");
  std::filesystem::remove_all(file.parent_path());
  Resources::SetRoot(testsupport::TestData("engine"));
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

namespace {

// Lowers the limit of open files to the lowest free descriptor, for as long as it lives:
// the next open fails with "Too many open files".
class NoMoreFiles {
 public:
  NoMoreFiles() {
    getrlimit(RLIMIT_NOFILE, &_before);
    int free = 0;
    while (fcntl(free, F_GETFD) != -1) ++free;
    rlimit lowered = _before;
    lowered.rlim_cur = static_cast<rlim_t>(free);
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~NoMoreFiles() { setrlimit(RLIMIT_NOFILE, &_before); }
  NoMoreFiles(const NoMoreFiles&) = delete;
  NoMoreFiles& operator=(const NoMoreFiles&) = delete;

 private:
  rlimit _before{};
};

// A file that is there but cannot be read says why, not that it is missing.
TEST_F(ResourcesTest, UnreadableFilesSayWhatFailed) {
  std::string error;
  // The sanitizers' type checks open a pipe the first time they meet a type: these calls
  // meet them all before no descriptor is left.
  EXPECT_EQ(ReadFailure("template", "tpl/x", "Too many open files"),
            "template \"tpl/x\" cannot be read: Too many open files");
  EXPECT_FALSE(Resources::TryLoad<Template>("tpl/none", &error));
  EXPECT_FALSE(Resources::TryLoad<TextAsset>("text/none", &error));
  {
    NoMoreFiles limit;
    EXPECT_FALSE(Resources::TryLoad<Template>("tpl/plain", &error));
  }
  EXPECT_EQ(error, "template \"tpl/plain\" cannot be read: Too many open files");
  {
    NoMoreFiles limit;
    EXPECT_FALSE(Resources::TryLoad<TextAsset>("text/hello", &error));
  }
  EXPECT_EQ(error, "text asset \"text/hello\" cannot be read: Too many open files");
  // A folder where the file should be.
  auto dir = std::filesystem::path(testing::TempDir()) / "resources-dir";
  std::filesystem::create_directories(dir / "tpl" / "folder.json");
  Resources::SetRoot(dir);
  EXPECT_FALSE(Resources::TryLoad<Template>("tpl/folder", &error));
  EXPECT_EQ(error, "template \"tpl/folder\" cannot be read: Is a directory");
  EXPECT_FALSE(Resources::TryLoad<Template>("tpl/none", &error));
  EXPECT_EQ(error, "template not found: \"tpl/none\"");
  std::filesystem::remove_all(dir);
}

}  // namespace
