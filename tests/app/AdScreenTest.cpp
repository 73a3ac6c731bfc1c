// The desktop ad simulator as the player meets it, through the vantorel binary run headless
// with scripted presses and a trace: an interstitial after failures, presses taken by a
// shown ad, and a fill that never serves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Window 375 x 675, pixels from the bottom left: the main panel's start button, and the
// in-stage skip-stage video button (shown once the stage has failed).
constexpr const char* kStartPress = "60 down 187 158\n64 up\n";
constexpr const char* kSkipButton = "295 508";

class AdScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("VANTOREL_BIN");
    ASSERT_NE(bin, nullptr) << "VANTOREL_BIN is not set";
    _bin = bin;
    _dir = fs::path(::testing::TempDir()) / ("adscreen" + std::to_string(::getpid()));
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  // The trace lines of a headless run from a fresh save, the start button pressed, then
  // `script`; the run must exit with 0.
  std::vector<std::string> Trace(const std::string& script, const std::string& args) {
    fs::remove_all(_dir / "data");
    std::ofstream(_dir / "input.txt") << kStartPress << script;
    const std::string command =
        _bin + " --headless --trace --data-dir " + (_dir / "data").string() + " --input " +
        (_dir / "input.txt").string() + " " + args + " >" + (_dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::vector<std::string> lines;
    std::ifstream in(_dir / "out.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) lines.push_back(line);
    return lines;
  }

  std::string _bin;
  fs::path _dir;
};

// The frame of the first line whose text after the frame number is `what`, after frame
// `from`; -1 when there is none.
long FrameOf(const std::vector<std::string>& lines, const std::string& what, long from = 0) {
  for (const std::string& line : lines) {
    std::istringstream in(line);
    long frame = 0;
    in >> frame;
    std::string rest;
    std::getline(in >> std::ws, rest);
    if (frame > from && rest == what) return frame;
  }
  return -1;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST_F(AdScreenTest, InterstitialAfterTheSecondFailureCountsWhenShown) {
  const auto lines =
      Trace("", "--frames 300 --setting showAdDeadNum=2 --setting maxNoInterADStage=0");
  const long first = FrameOf(lines, "stage fail 1");
  ASSERT_GT(first, 0) << Join(lines);
  const long second = FrameOf(lines, "stage fail 1", first);
  ASSERT_GT(second, 0) << Join(lines);
  const long shown = FrameOf(lines, "ad inter showed");
  EXPECT_GT(shown, second) << Join(lines);
  EXPECT_EQ(FrameOf(lines, "analytics 2005"), shown) << Join(lines);
}

// The same press on the skip button counts as a click without an ad up and is taken by the
// interstitial while it is on screen (it opens right after the second failure, ~frame 225).
TEST_F(AdScreenTest, PressesDuringAnInterstitialNeverReachTheUi) {
  const std::string press = std::string("240 down ") + kSkipButton + "\n244 up\n";
  const auto noAd =
      Trace(press, "--frames 300 --setting showAdDeadNum=100 --setting maxNoInterADStage=0");
  EXPECT_EQ(FrameOf(noAd, "analytics 3004"), 244) << Join(noAd);
  const auto withAd =
      Trace(press, "--frames 300 --setting showAdDeadNum=2 --setting maxNoInterADStage=0");
  ASSERT_GT(FrameOf(withAd, "ad inter showed"), 0) << Join(withAd);
  EXPECT_LT(FrameOf(withAd, "ad inter showed"), 240) << Join(withAd);
  EXPECT_EQ(FrameOf(withAd, "analytics 3004"), -1) << Join(withAd);
}

TEST_F(AdScreenTest, NoFillAnswersNotReadyAndThePlayGoesOn) {
  const std::string press = std::string("160 down ") + kSkipButton + "\n164 up\n";
  const auto lines = Trace(
      press, "--frames 500 --ads never --setting showAdDeadNum=2 --setting maxNoInterADStage=0");
  const long notReady = FrameOf(lines, "ad inter notready");
  ASSERT_GT(notReady, 0) << Join(lines);
  EXPECT_GT(FrameOf(lines, "stage fail 1", notReady), notReady) << Join(lines);
  EXPECT_EQ(FrameOf(lines, "analytics 2005"), -1) << Join(lines);
  EXPECT_EQ(FrameOf(lines, "analytics 3005"), -1) << Join(lines);
}

// Without a video the skip button shows greyed and does nothing; a hold on it must not hang
// the hero on a hook, so the second attempt falls exactly as it does untouched.
TEST_F(AdScreenTest, AHoldOnTheGreyedSkipButtonNeverReachesTheHero) {
  const std::string hold = std::string("160 down ") + kSkipButton + "\n260 up\n";
  const std::string args = "--frames 320 --ads never --setting showAdDeadNum=100";
  const auto untouched = Trace("", args);
  const auto held = Trace(hold, args);
  const long first = FrameOf(untouched, "stage fail 1");
  ASSERT_GT(first, 0) << Join(untouched);
  ASSERT_LT(first, 160) << Join(untouched);
  EXPECT_EQ(FrameOf(held, "analytics 3003"), first) << Join(held);
  const long second = FrameOf(untouched, "stage fail 1", first);
  ASSERT_GT(second, 160) << Join(untouched);
  EXPECT_EQ(FrameOf(held, "stage fail 1", first), second) << Join(held);
}

TEST_F(AdScreenTest, WatchedSkipVideoPassesTheStage) {
  const std::string press = std::string("160 down ") + kSkipButton + "\n164 up\n";
  const auto lines = Trace(press, "--frames 420 --setting showAdDeadNum=100");
  EXPECT_EQ(FrameOf(lines, "analytics 3004"), 164) << Join(lines);
  // The video runs three seconds under the ad screen before the reward.
  const long watched = FrameOf(lines, "ad video showed");
  EXPECT_GT(watched, 164 + 150) << Join(lines);
  for (const char* line : {"analytics 3005", "analytics 4001", "stage pass 1 1"})
    EXPECT_EQ(FrameOf(lines, line), watched) << line << "\n" << Join(lines);
}

// The close button (top right, 0.15 of the width) ends the video early: no reward.
TEST_F(AdScreenTest, ClosingTheSkipVideoEarlyGivesNoReward) {
  const std::string presses =
      std::string("160 down ") + kSkipButton + "\n164 up\n200 down 347 647\n204 up\n";
  const auto lines = Trace(presses, "--frames 420 --setting showAdDeadNum=100");
  EXPECT_EQ(FrameOf(lines, "ad video closed"), 200) << Join(lines);
  EXPECT_EQ(FrameOf(lines, "analytics 3005"), -1) << Join(lines);
  EXPECT_EQ(FrameOf(lines, "stage pass 1 1"), -1) << Join(lines);
  EXPECT_GT(FrameOf(lines, "stage fail 1", 200), 200) << Join(lines);
}

}  // namespace
