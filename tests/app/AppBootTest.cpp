// The vantorel binary booting the shipped assets, and refusing to start without its settings.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::vector<std::string> errLines;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppBootTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "appboot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  void TearDown() override { fs::remove_all(_dir); }

  // Runs the binary headless on its own data folder.
  Outcome Vantorel(const std::string& args) const {
    const fs::path out = _dir / "out.txt", err = _dir / "err.txt";
    const std::string command = std::string(std::getenv("VANTOREL_BIN")) +
                                " --headless --data-dir '" + (_dir / "data").string() + "' " +
                                args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    Outcome run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(out);
    std::istringstream lines(ReadAll(err));
    // Debug log lines ("[time] [info] ...") are not the one-line reasons the app gives.
    for (std::string line; std::getline(lines, line);)
      if (line.find("] [info] ") == std::string::npos) run.errLines.push_back(line);
    return run;
  }

  fs::path _dir;
};

}  // namespace

TEST_F(AppBootTest, BootsThroughBothPhasesWithTheShippedAssets) {
  Outcome run = Vantorel("--frames 10 --trace");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("1 panel open mainPanel\n"), std::string::npos) << run.out;
  EXPECT_TRUE(run.errLines.empty()) << run.errLines.front();

  run = Vantorel("--frames 2 --setting passTime=3 --setting gravity=[0,-9.8] --lang cn");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.errLines.empty()) << run.errLines.front();
}

TEST_F(AppBootTest, BadSettingOverrideStopsWithOneLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"noSuchField=1", "vantorel: --setting noSuchField: no such setting"},
      {"maxStage=ten",
       "vantorel: --setting maxStage=ten: expected a non-negative whole number that fits 32 bits"},
      {"repeatStage=yes", "vantorel: --setting repeatStage=yes: expected true or false"},
  };
  for (auto [setting, line] : cases) {
    Outcome run = Vantorel(std::string("--frames 2 --trace --setting ") + setting);
    EXPECT_EQ(run.status, 2) << setting;
    EXPECT_EQ(run.errLines, std::vector<std::string>{line});
    EXPECT_EQ(run.out, "") << "no frame ran";
  }
}

TEST_F(AppBootTest, MissingSettingsTemplateStopsWithOneLineNamingIt) {
  const fs::path real = std::getenv("VANTOREL_ASSETS"), assets = _dir / "assets";
  for (const char* file : {"scenes/main.json", "cfg/cfg.json", "cfg/rank.json", "cfg/strs.json",
                           "stageObj/role.json", "stageObj/rope.json"}) {
    fs::create_directories((assets / file).parent_path());
    fs::copy_file(real / file, assets / file);
  }
  for (const char* folder : {"stageRes", "physicsMat", "animation", "ui"})  // what the scene refers to
    fs::create_directory_symlink(real / folder, assets / folder);
  Outcome run = Vantorel("--frames 2 --trace --assets '" + assets.string() + "'");
  EXPECT_NE(run.status, 0);
  ASSERT_EQ(run.errLines.size(), 1u);
  EXPECT_EQ(
      run.errLines[0].rfind("vantorel: settings template \"stageObj/setting\" did not load", 0), 0u)
      << run.errLines[0];
  EXPECT_EQ(run.out, "");
}
