// A run's stamp covers every file its play reads: a change to a piece's template or to a
// physics material makes another version of the stage, as a change to the stage file does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/runs/RunStamp.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Tests here move the process-wide resource root, so the fixture remembers the old one and puts it
// back.
class RunStampTest : public testing::Test {
 protected:
  void SetUp() override {
    _previous = engine::Resources::Root();
    _dir = testsupport::MakeTempDir("run-stamp");
    ASSERT_FALSE(_dir.empty());
  }
  void TearDown() override {
    engine::Resources::SetRoot(_previous);
    // TearDown runs even when SetUp fails, hence the check for an empty path. Removing the tree
    // deletes the links themselves, not the shipped files they point to.
    if (!_dir.empty()) fs::remove_all(_dir);
  }

  // The shipped assets, file by file through links, with `file` given one more line end.
  fs::path AssetsWithChanged(const std::string& name, const std::string& file) const {
    const fs::path real = testsupport::AssetsDir(), root = _dir / name;
    for (const auto& entry : fs::recursive_directory_iterator(real)) {
      const fs::path to = root / fs::relative(entry.path(), real);
      if (entry.is_directory()) {
        // Directories are made for real, not linked, so that writing the changed file cannot land
        // in the shipped assets. The iterator gives a directory before its contents, so each
        // link's parent exists.
        fs::create_directories(to);
      } else if (entry.path() != real / file) {
        fs::create_symlink(entry.path(), to);
      }
    }
    std::ifstream in(real / file, std::ios::binary);
    // The extra line end leaves the JSON's meaning alone, so a differing hash shows that the raw
    // bytes count. The temporary stream closes at the end of this statement, before the root is
    // used.
    std::ofstream(root / file, std::ios::binary) << in.rdbuf() << "\n";
    return root;
  }

  fs::path _previous;
  fs::path _dir;
};

TEST_F(RunStampTest, PlayFilesAreTheStageItsPiecesTheHeroTheRopeAndTheMaterials) {
  engine::Resources::SetRoot(testsupport::AssetsDir());
  const std::vector<std::string> files = RunStamp::PlayFiles(1);
  for (const char* file :
       {"stages/stage1.json", "stageObj/hook.json", "stageObj/board.json", "stageObj/buddy.json",
        "stageObj/failLine.json", "stageObj/succLine.json", "stageObj/guide.json",
        "stageObj/role.json", "stageObj/rope.json", "physicsMat/board.json",
        "physicsMat/board1.json", "physicsMat/board2.json"})
    EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
  EXPECT_EQ(files.front(), "stages/stage1.json");
  // Sorting brings equal names together for adjacent_find. It works on a copy because the list's
  // own order, stage file first, matters.
  std::vector<std::string> sorted = files;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each file once";
}

TEST_F(RunStampTest, AChangeToAnyFilePlayReadsIsAnotherVersion) {
  engine::Resources::SetRoot(testsupport::AssetsDir());
  const std::optional<uint32_t> shipped = RunStamp::StageHash(1, nullptr);
  ASSERT_TRUE(shipped);
  struct Case {
    const char* file;
    bool changes;
  };
  // The last two files exist but are not read by stage 1, so changing them must leave its hash as
  // it was.
  const Case cases[] = {
      {"stages/stage1.json", true},  {"stageObj/hook.json", true},
      {"stageObj/buddy.json", true}, {"stageObj/role.json", true},
      {"stageObj/rope.json", true},  {"physicsMat/board1.json", true},
      {"stages/stage2.json", false}, {"stageObj/slideHook.json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets its own root, such as "hookstageObj"; the folder part keeps files with the
    // same stem in different folders apart.
    const std::string name =
        fs::path(c.file).stem().string() + fs::path(c.file).parent_path().string();
    engine::Resources::SetRoot(AssetsWithChanged(name, c.file));
    std::string error;
    const std::optional<uint32_t> changed = RunStamp::StageHash(1, &error);
    ASSERT_TRUE(changed) << error;
    EXPECT_EQ(*changed != *shipped, c.changes);
  }
  // This directory is never created, so even the stage file cannot be read, and the error has to
  // name it.
  engine::Resources::SetRoot(_dir / "nothing");
  std::string error;
  EXPECT_FALSE(RunStamp::StageHash(1, &error));
  EXPECT_NE(error.find("stages/stage1.json"), std::string::npos) << error;
}

TEST(RunStamp, RunsArePlayedInTicksOfASixtiethOfASecond) {
  // A tick may miss 1/60 by float rounding: 0.0166666 is about 0.00000007 short and passes, while
  // 0.0166 is about 0.00007 short and does not.
  for (const float seconds : {1.0f / 60.0f, 0.0166667f, 0.0166666f})
    EXPECT_TRUE(RunStamp::IsRunTick(seconds)) << seconds;
  for (const float seconds : {0.0333f, 0.0166f, 0.01f, 0.0f})
    EXPECT_FALSE(RunStamp::IsRunTick(seconds)) << seconds;
}

}  // namespace
}  // namespace game
