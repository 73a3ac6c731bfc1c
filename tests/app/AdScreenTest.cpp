// The desktop ad simulator as the player meets it, through the vantorel binary run headless
// with scripted presses and a trace: an interstitial after failures, presses taken by a
// shown ad, and a fill that never serves.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/BinaryRun.h"
#include "tests/support/ScreenPoints.h"

namespace {

using apptest::Outcome;

using testsupport::Point;

// The main panel's start button, and the in-stage skip-stage video button (shown once the
// stage has failed).
std::string StartPress() { return "60 down " + Point("home.start").Text() + "\n64 up\n"; }
std::string SkipButton() { return Point("stage.skipVideo").Text(); }

class AdScreenTest : public apptest::BinaryTest {
 protected:
  // A headless run with the trace from a fresh save, the start button pressed, then
  // `script`; the run must exit with 0.
  Outcome Trace(const std::string& script, const std::string& args) {
    std::ofstream(File("input.txt")) << StartPress() << script;
    const std::string command = "--headless --trace --data-dir " + FreshDataDir() + " --input " +
                                File("input.txt") + " " + args;
    Outcome run = Vantorel(command);
    EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
    return run;
  }
};

TEST_F(AdScreenTest, InterstitialAfterTheSecondFailureCountsWhenShown) {
  const auto run =
      Trace("", "--frames 360 --setting showAdDeadNum=2 --setting maxNoInterADStage=0");
  const long first = run.FrameOf("stage fail 1");
  ASSERT_GT(first, 0) << run.out;
  const long second = run.FrameOf("stage fail 1", first);
  ASSERT_GT(second, 0) << run.out;
  const long shown = run.FrameOf("ad inter showed");
  EXPECT_GT(shown, second) << run.out;
  EXPECT_EQ(run.FrameOf("analytics 2005"), shown) << run.out;
}

// The same press on the skip button counts as a click without an ad up and is taken by the
// interstitial while it is on screen (it opens right after the second failure, ~frame 205,
// and stays two seconds).
TEST_F(AdScreenTest, PressesDuringAnInterstitialNeverReachTheUi) {
  const std::string press = std::string("240 down ") + SkipButton() + "\n244 up\n";
  const auto noAd =
      Trace(press, "--frames 300 --setting showAdDeadNum=100 --setting maxNoInterADStage=0");
  EXPECT_EQ(noAd.FrameOf("analytics 3004"), 244) << noAd.out;
  const auto withAd =
      Trace(press, "--frames 360 --setting showAdDeadNum=2 --setting maxNoInterADStage=0");
  ASSERT_GT(withAd.FrameOf("evt adShow"), 0) << withAd.out;
  EXPECT_LT(withAd.FrameOf("evt adShow"), 240) << withAd.out;
  EXPECT_GT(withAd.FrameOf("evt adHide"), 244) << withAd.out;
  EXPECT_EQ(withAd.FrameOf("analytics 3004"), -1) << withAd.out;
}

// An interstitial reports its success as soon as it is up, but the game waits for it to
// close: the sound stays muted (adHide) and the next attempt begins only then, with no game
// time passing under the ad.
TEST_F(AdScreenTest, TheGameHoldsUnderAnInterstitialUntilItCloses) {
  const auto run =
      Trace("", "--frames 400 --setting showAdDeadNum=2 --setting maxNoInterADStage=0");
  const long shown = run.FrameOf("evt adShow");
  ASSERT_GT(shown, 0) << run.out;
  const long hidden = run.FrameOf("evt adHide", shown - 1);
  // Two seconds on screen, at 60 frames a second.
  EXPECT_GE(hidden - shown, 120) << run.out;
  EXPECT_EQ(run.FrameOf("ad inter showed"), hidden) << run.out;
  EXPECT_EQ(run.FrameOf("evt stageBegin", shown - 1), hidden) << run.out;
  EXPECT_EQ(run.FrameOf("evt stageTimeChg", shown), hidden) << run.out;
}

TEST_F(AdScreenTest, NoFillAnswersNotReadyAndThePlayGoesOn) {
  const std::string press = std::string("160 down ") + SkipButton() + "\n164 up\n";
  const auto run = Trace(
      press, "--frames 500 --ads never --setting showAdDeadNum=2 --setting maxNoInterADStage=0");
  const long notReady = run.FrameOf("ad inter notready");
  ASSERT_GT(notReady, 0) << run.out;
  EXPECT_GT(run.FrameOf("stage fail 1", notReady), notReady) << run.out;
  EXPECT_EQ(run.FrameOf("analytics 2005"), -1) << run.out;
  EXPECT_EQ(run.FrameOf("analytics 3005"), -1) << run.out;
  // Each load fails half a second after it is asked for; the service asks again at once
  // after the first failure, then 1 s and 2 s later: not every half second.
  std::vector<long> failed;
  for (long at = run.FrameOf("evt adInterAvailChg"); at > 0;
       at = run.FrameOf("evt adInterAvailChg", at))
    failed.push_back(at);
  EXPECT_EQ(failed, (std::vector<long>{31, 61, 151, 301})) << run.out;
}

// Without a video the skip button shows greyed and does nothing, so a hold on it is a hold on
// the play field like any other: the hero hangs on through it, and the attempt goes exactly
// as with the same hold away from every control.
TEST_F(AdScreenTest, AHoldOnTheGreyedSkipButtonHooksTheHeroAsAnywhereElse) {
  const std::string args = "--frames 400 --ads never --setting showAdDeadNum=100";
  const auto untouched = Trace("", args);
  const auto onButton = Trace(std::string("160 down ") + SkipButton() + "\n260 up\n", args);
  const auto onField = Trace("160 down 187 300\n260 up\n", args);
  const long first = untouched.FrameOf("stage fail 1");
  ASSERT_GT(first, 0) << untouched.out;
  ASSERT_LT(first, 160) << untouched.out;
  EXPECT_EQ(onButton.FrameOf("analytics 3003"), first) << onButton.out;  // shown greyed
  const long second = untouched.FrameOf("stage fail 1", first);
  ASSERT_GT(second, 160) << untouched.out;
  ASSERT_LT(second, 260) << untouched.out;
  const long held = onButton.FrameOf("stage fail 1", first);
  EXPECT_GT(held, 260) << onButton.out;
  EXPECT_EQ(held, onField.FrameOf("stage fail 1", first)) << onButton.out << onField.out;
}

TEST_F(AdScreenTest, WatchedSkipVideoPassesTheStage) {
  const std::string press = std::string("160 down ") + SkipButton() + "\n164 up\n";
  const auto run = Trace(press, "--frames 420 --setting showAdDeadNum=100");
  EXPECT_EQ(run.FrameOf("analytics 3004"), 164) << run.out;
  // The video runs three seconds under the ad screen before the reward.
  const long watched = run.FrameOf("ad video showed");
  EXPECT_GT(watched, 164 + 150) << run.out;
  for (const char* line : {"analytics 3005", "analytics 4001", "stage pass 1 1"})
    EXPECT_EQ(run.FrameOf(line), watched) << line << "\n" << run.out;
}

// The close button (top right, 0.15 of the width) ends the video early: no reward.
TEST_F(AdScreenTest, ClosingTheSkipVideoEarlyGivesNoReward) {
  const std::string presses = std::string("160 down ") + SkipButton() + "\n164 up\n200 down " +
                              Point("ad.close").Text() + "\n204 up\n";
  const auto run = Trace(presses, "--frames 420 --setting showAdDeadNum=100");
  EXPECT_EQ(run.FrameOf("ad video closed"), 200) << run.out;
  EXPECT_EQ(run.FrameOf("analytics 3005"), -1) << run.out;
  EXPECT_EQ(run.FrameOf("stage pass 1 1"), -1) << run.out;
  EXPECT_GT(run.FrameOf("stage fail 1", 200), 200) << run.out;
}

}  // namespace
