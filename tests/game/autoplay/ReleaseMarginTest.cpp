// The margin search against a made-up stage that passes while each release stays within a
// window around its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/autoplay/ReleaseMargin.h"

using namespace game;

namespace {

struct Window {
  int early;
  int late;
};

// Plays the search to its end: a probe passes when its release is within its window
// around the release's first frame; its play is the run with that release moved.
int Measure(ReleaseMargin& margin, const std::vector<ScheduledAction>& run,
            const std::vector<Window>& windows, bool runPasses = true) {
  std::vector<int> releaseFrames;
  for (const ScheduledAction& a : run)
    if (!a.press) releaseFrames.push_back(a.frame);
  int probes = 0;
  while (!margin.done() && probes < 1000) {
    const MarginProbe probe = margin.Probe();
    bool passed = runPasses;
    std::vector<ScheduledAction> played = margin.run();
    if (probe.release >= 0) {
      const auto r = static_cast<size_t>(probe.release);
      EXPECT_EQ(probe.frame, margin.ReleaseFrame(probe.release) + probe.shift);
      const int shift = probe.frame - releaseFrames[r];
      passed = passed && shift >= -windows[r].early && shift <= windows[r].late;
      size_t release = 0;
      for (ScheduledAction& a : played)
        if (!a.press && release++ == r) a.frame = probe.frame;
    } else {
      EXPECT_EQ(probes, 0) << "only the first probe plays the run as it was";
    }
    margin.Result(passed, played);
    ++probes;
  }
  return probes;
}

const std::vector<ScheduledAction> kRun = {{2, true},    {70, false}, {100, true},
                                           {140, false}, {150, true}, {200, false}};

}  // namespace

TEST(ReleaseMargin, NeverLetsGoBeforeThePressThatTookTheHook) {
  // Release 2 comes 4 frames after its press: it can be at most 3 frames early, and so it
  // moves 4 later to the middle of the 3 + 12 frames measured.
  const std::vector<ScheduledAction> run = {{2, true}, {70, false}, {100, true}, {104, false}};
  ReleaseMargin margin(run);
  Measure(margin, run, {{50, 50}, {50, 50}});
  EXPECT_EQ(margin.margins()[1].moved, 4);
  EXPECT_EQ(margin.margins()[1].early, 7);
  EXPECT_EQ(margin.margins()[1].late, 8);
  EXPECT_EQ(margin.run().back().frame, 108);
}

TEST(ReleaseMargin, MovesEachReleaseToTheMiddleOfItsWindowUpToTheCap) {
  struct Case {
    std::vector<Window> windows;
    std::vector<ReleaseMarginOf> want;
    int smallest;
  };
  const std::vector<Case> cases = {
      // Wide windows: the cap, nothing moved.
      {{{50, 50}, {50, 50}, {50, 50}}, {{12, 12, 0}, {12, 12, 0}, {12, 12, 0}}, 12},
      // Exact windows inside the cap, found by halving, each release then in its middle
      // (the move of an odd window rounded toward where the release was).
      {{{3, 7}, {5, 1}, {0, 12}}, {{5, 5, 2}, {3, 3, -2}, {6, 6, 6}}, 3},
      {{{2, 2}, {11, 4}, {6, 8}}, {{2, 2, 0}, {8, 7, -3}, {7, 7, 1}}, 2},
      // A release that must come exactly on its frame.
      {{{0, 0}, {50, 50}, {4, 5}}, {{0, 0, 0}, {12, 12, 0}, {4, 5, 0}}, 0},
  };
  for (const Case& c : cases) {
    ReleaseMargin margin(kRun);
    Measure(margin, kRun, c.windows);
    ASSERT_TRUE(margin.done());
    EXPECT_TRUE(margin.runPasses());
    ASSERT_EQ(margin.margins().size(), c.want.size());
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(margin.margins()[i].early, c.want[i].early) << "release " << i;
      EXPECT_EQ(margin.margins()[i].late, c.want[i].late) << "release " << i;
      EXPECT_EQ(margin.margins()[i].moved, c.want[i].moved) << "release " << i;
      EXPECT_EQ(margin.ReleaseFrame(static_cast<int>(i)), kRun[2 * i + 1].frame + c.want[i].moved)
          << "release " << i;
    }
    EXPECT_EQ(margin.Smallest(), c.smallest);
  }
}

TEST(ReleaseMargin, AMoveThatFailsLeavesTheReleaseWhereItPassed) {
  // Release 1 passes from 1 frame early to 9 late, but not 4 late, the middle: it stays.
  ReleaseMargin margin(kRun);
  int probes = 0;
  while (!margin.done() && probes++ < 1000) {
    const MarginProbe p = margin.Probe();
    const bool passed = p.release != 0 || (p.shift >= -1 && p.shift <= 9 && p.shift != 4);
    margin.Result(passed, margin.run());
  }
  ASSERT_TRUE(margin.done());
  EXPECT_EQ(margin.margins()[0].moved, 0);
  EXPECT_EQ(margin.ReleaseFrame(0), kRun[1].frame);
  EXPECT_EQ(margin.margins()[0].early, 1);
  EXPECT_EQ(margin.margins()[0].late, 9);
}

TEST(ReleaseMargin, ARunThatDoesNotPassAgainHasNoMargin) {
  ReleaseMargin margin(kRun);
  EXPECT_EQ(Measure(margin, kRun, {{50, 50}, {50, 50}, {50, 50}}, false), 1);
  EXPECT_FALSE(margin.runPasses());
  EXPECT_EQ(margin.Smallest(), 0);
}

TEST(ReleaseMargin, StaysCheapForAWideStage) {
  // Twenty releases with room to spare: a few probes each, not one per frame.
  std::vector<ScheduledAction> run;
  for (int i = 0; i < 20; ++i) {
    run.push_back({1 + i * 100, true});
    run.push_back({50 + i * 100, false});
  }
  ReleaseMargin margin(run);
  const int probes = Measure(margin, run, std::vector<Window>(20, {50, 50}));
  EXPECT_EQ(margin.Smallest(), 12);
  EXPECT_EQ(probes, 1 + 20 * 2 * 2);
}
