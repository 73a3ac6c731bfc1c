// The demo's stored plans through the vantorel binary: the plan the search traces for a stage,
// stored in stages/plans.json, passes that stage at the demo's first attempt; a plan that does
// not fit the stage as it is (or cannot be read) is ignored with one log line, and the demo
// then plays exactly as it does without a plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/BinaryRun.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using apptest::Outcome;
using apptest::TraceLine;

// Short, and its search took a few attempts to a first pass.
constexpr int kStage = 13;
constexpr const char* kStageText = "13";

class StagePlanRunTest : public apptest::BinaryTest {
 protected:
  // An assets folder that is the game's but for stages/plans.json, which holds `plans` (none
  // when empty).
  std::string Assets(const std::string& plans) {
    const fs::path root = _dir / ("assets" + std::to_string(++_assets));
    fs::create_directories(root / "stages");
    for (const fs::directory_entry& e : fs::directory_iterator(testsupport::AssetsDir()))
      if (e.path().filename() != "stages")
        fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(testsupport::AssetsDir() / "stages"))
      if (e.path().filename() != "plans.json")
        fs::create_symlink(e.path(), root / "stages" / e.path().filename());
    if (!plans.empty()) std::ofstream(root / "stages" / "plans.json") << plans;
    return root.string();
  }

  Outcome Play(const std::string& assets, const std::string& mode, int frames) {
    return Vantorel("--headless --trace --ads never --play " + std::string(kStageText) + " " +
                    mode + " --frames " + std::to_string(frames) + " --assets '" + assets +
                    "' --data-dir '" + FreshDataDir() + "'");
  }

  // "FINGERPRINT PLAN" of the stage's best pass, as the search traces it.
  std::string SearchedPlan() {
    const Outcome search = Play(Assets(""), "--autoplay-search", 60000);
    EXPECT_EQ(search.status, 0) << search.err;
    const long best = search.Find("autoplay", "best " + std::string(kStageText) + " ");
    EXPECT_GE(best, 0) << "the search settled and traced its best pass";
    if (best < 0) return "";
    return search.lines[static_cast<size_t>(best)].detail.substr(std::string("best 13 ").size());
  }

  static std::string PlansFile(const std::string& fingerprint, const std::string& plan) {
    return std::string("{\"") + kStageText + "\": {\"fingerprint\": \"" + fingerprint +
           "\", \"plan\": \"" + plan + "\"}}";
  }

  // The log lines about the plans file.
  static std::vector<std::string> PlanLines(const Outcome& run) {
    std::vector<std::string> out;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);)
      if (line.find("plans.json") != std::string::npos) out.push_back(line);
    return out;
  }

  static std::vector<std::string> Lines(const Outcome& run) {
    std::vector<std::string> out;
    for (const TraceLine& l : run.lines)
      out.push_back(std::to_string(l.frame) + " " + l.kind + " " + l.detail);
    return out;
  }

  int _assets = 0;
};

}  // namespace

TEST_F(StagePlanRunTest, TheSearchedPlanPassesAtTheDemosFirstAttempt) {
  const std::string found = SearchedPlan();
  ASSERT_FALSE(found.empty());
  const std::string fingerprint = found.substr(0, found.find(' '));
  const std::string plan = found.substr(found.find(' ') + 1);

  const Outcome planned = Play(Assets(PlansFile(fingerprint, plan)), "--autoplay", 4000);
  ASSERT_EQ(planned.status, 0) << planned.err;
  EXPECT_GE(planned.Find("autoplay", "plan " + std::string(kStageText) + " " + plan), 0)
      << planned.out;
  const long pass = planned.Find("autoplay", "pass " + std::string(kStageText));
  ASSERT_GE(pass, 0) << planned.out;
  EXPECT_EQ(planned.Find("autoplay", "attempt " + std::string(kStageText) + " 1 "), pass - 1);
  EXPECT_EQ(planned.Count("stage", "fail " + std::string(kStageText), 0, pass), 0);
  EXPECT_TRUE(PlanLines(planned).empty()) << planned.err;
}

TEST_F(StagePlanRunTest, APlanThatDoesNotFitIsIgnoredAndTheSearchPlaysAsWithout) {
  const Outcome bare = Play(Assets(""), "--autoplay", 2400);
  ASSERT_EQ(bare.status, 0) << bare.err;
  ASSERT_EQ(bare.Count("autoplay", "plan"), 0);
  struct Case {
    const char* what;
    std::string plans;
    const char* said;  // in the one log line
  };
  const Case cases[] = {
      {"found on another version", PlansFile("00000000-00000000", "45/falling 45/falling"),
       "stage 13's plan was found on another version"},
      {"a timing that is none", PlansFile("00000000-00000000", "45/sideways"),
       "expected a fingerprint and a plan of timings"},
      {"not JSON", "{\"13\": ", "stages/plans.json"},
      {"not an object", "[1, 2]", "expected an object of plans by stage number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = Play(Assets(c.plans), "--autoplay", 2400);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> said = PlanLines(run);
    ASSERT_EQ(said.size(), 1u) << run.err;
    EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("the built-in player searches"), std::string::npos);
    EXPECT_EQ(Lines(run), Lines(bare)) << "the same play as without the file";
  }
}
