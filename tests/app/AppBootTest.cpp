// The vantorel binary booting the shipped assets, and refusing to start without its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/BinaryRun.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using apptest::Outcome;

// Hides the base's Vantorel with one that adds the headless flag and a data folder. The last test
// calls BinaryTest::Vantorel by its full name, because its runs have to share a folder that
// already holds a recorded run.
class AppBootTest : public apptest::BinaryTest {
 protected:
  // Runs the binary headless on its own data folder.
  Outcome Vantorel(const std::string& args) const {
    // The quotes keep a path with spaces together as one argument.
    return BinaryTest::Vantorel("--headless --data-dir '" + File("data") + "' " + args);
  }
};

}  // namespace

TEST_F(AppBootTest, BootsThroughBothPhasesWithTheShippedAssets) {
  Outcome run = Vantorel("--frames 10 --trace");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("1 panel open mainPanel\n"), std::string::npos) << run.out;
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(run.errLines.empty()) << run.errLines.front();

  // Valid overrides of a number and of an array, together with a language, must leave the error
  // output as empty as a plain start does.
  run = Vantorel("--frames 2 --setting passTime=3 --setting gravity=[0,-9.8] --lang cn");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.errLines.empty()) << run.errLines.front();
}

TEST_F(AppBootTest, BadSettingOverrideStopsWithOneLine) {
  // One case each for an unknown name, a word where a whole number belongs, and a word where true
  // or false belongs.
  const std::pair<const char*, const char*> cases[] = {
      {"noSuchField=1", "vantorel: --setting noSuchField: no such setting"},
      {"maxStage=ten",
       "vantorel: --setting maxStage=ten: expected a non-negative whole number that fits 32 bits"},
      {"repeatStage=yes", "vantorel: --setting repeatStage=yes: expected true or false"},
  };
  for (auto [setting, line] : cases) {
    Outcome run = Vantorel(std::string("--frames 2 --trace --setting ") + setting);
    EXPECT_EQ(run.status, 2) << setting;
    // Comparing the whole list also fails the test when a second line is printed.
    EXPECT_EQ(run.errLines, std::vector<std::string>{line});
    EXPECT_EQ(run.out, "") << "no frame ran";
  }
}

TEST_F(AppBootTest, MissingSettingsTemplateStopsWithOneLineNamingIt) {
  // Builds an assets folder that lacks only the settings template: stageObj is a real folder with
  // just the role and rope files copied in, and the other folders are links to the shipped ones.
  const fs::path real = testsupport::AssetsDir(), assets = _dir / "assets";
  for (const char* file : {"scenes/main.json", "cfg/cfg.json", "cfg/rank.json", "cfg/strs.json",
                           "stageObj/role.json", "stageObj/rope.json"}) {
    fs::create_directories((assets / file).parent_path());
    fs::copy_file(real / file, assets / file);
  }
  for (const char* folder :
       {"stageRes", "physicsMat", "animation", "ui"})  // what the scene refers to
    fs::create_directory_symlink(real / folder, assets / folder);
  Outcome run = Vantorel("--frames 2 --trace --assets '" + assets.string() + "'");
  EXPECT_NE(run.status, 0);
  // Asserted rather than expected, since errLines[0] is read next.
  ASSERT_EQ(run.errLines.size(), 1u);
  // rfind with position 0 matches only at the start of the line, so this checks a prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(
      run.errLines[0].rfind("vantorel: settings template \"stageObj/setting\" did not load", 0), 0u)
      << run.errLines[0];
  EXPECT_EQ(run.out, "");
}

// A settings template of the wrong shape stops the game with one line naming the place in
// it, also for the options that read the settings before the boot (status 2 for those).
TEST_F(AppBootTest, SettingsTemplateOfTheWrongShapeStopsWithOneLine) {
  const std::string data = FreshDataDir();
  // Records a run of stage 1 with the shipped assets and exports its code. The replay case below
  // thus gets a real code, and the export case a run to export, so that only the template is at
  // fault when they stop.
  const Outcome recorded =
      BinaryTest::Vantorel("--headless --play 1 --frames 700 --data-dir '" + data + "' --input '" +
                           testsupport::TestData("scripts/stage1-pass.txt").string() + "'");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  Outcome exported = BinaryTest::Vantorel("--export-run 1 --data-dir '" + data + "'");
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The code goes into a command line below, where a trailing newline would break it.
  std::string code = exported.out;
  while (!code.empty() && code.back() == '\n') code.pop_back();

  const fs::path real = testsupport::AssetsDir(), assets = _dir / "assets";
  fs::create_directories(assets / "stageObj");
  // Links everything except stageObj, then everything in it except setting.json. That file must
  // not be a link, because the loop below writes to it and would otherwise overwrite the shipped
  // template.
  for (const auto& entry : fs::directory_iterator(real)) {
    if (entry.path().filename() != "stageObj")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(real / "stageObj")) {
    if (entry.path().filename() != "setting.json")
      fs::create_symlink(entry.path(), assets / "stageObj" / entry.path().filename());
  }
  // Each template is paired with the place its message must name: the root when the whole file is
  // an array, /components/0 when the type is a number or an array, and /components when that is an
  // object.
  const std::pair<const char*, const char*> templates[] = {
      {R"([{"type": "Setting", "maxStage": 10}])",
       "stageObj/setting.json: /: expected a node object"},
      {R"({"components": [{"type": 7}]})",
       "stageObj/setting.json: /components/0: expected a component object with a \"type\""},
      {R"({"components": [{"type": ["Setting"]}]})",
       "stageObj/setting.json: /components/0: expected a component object with a \"type\""},
      {R"({"components": {"type": "Setting"}})",
       "stageObj/setting.json: /components: expected an array of components"},
  };
  const std::pair<std::string, int> ways[] = {
      {"", 1}, {"--play 1", 2}, {"--export-run 1", 2}, {"--replay " + code, 2}};
  for (const auto& [text, line] : templates) {
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the binary reads it. Opening it also clears the previous template.
    std::ofstream(assets / "stageObj" / "setting.json") << text;
    for (const auto& [way, status] : ways) {
      // Cut to 16 characters to keep the long replay code out of the trace; "--export-run 1" has
      // 14 and stays whole.
      SCOPED_TRACE(std::string(text) + " " + way.substr(0, 16));
      const Outcome run = BinaryTest::Vantorel("--headless --frames 2 --data-dir '" + data +
                                               "' --assets '" + assets.string() + "' " + way);
      EXPECT_EQ(run.status, status) << run.err;
      ASSERT_EQ(run.errLines.size(), 1u) << run.err;
      // The place may stand anywhere in the line, so the wording around it is not checked.
      EXPECT_NE(run.errLines[0].find(line), std::string::npos) << run.errLines[0];
    }
  }
}
