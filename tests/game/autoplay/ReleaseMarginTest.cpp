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

// Plays the search to its end: a probe passes when its release is within its window.
int Measure(ReleaseMargin& margin, const std::vector<ScheduledAction>& run,
            const std::vector<Window>& windows, bool runPasses = true) {
  std::vector<int> releaseFrames;
  for (const ScheduledAction& a : run)
    if (!a.press) releaseFrames.push_back(a.frame);
  int probes = 0;
  while (!margin.done() && probes < 1000) {
    const MarginProbe probe = margin.Probe();
    bool passed = runPasses;
    if (probe.release >= 0) {
      const Window& w = windows[static_cast<size_t>(probe.release)];
      EXPECT_EQ(probe.frame, releaseFrames[static_cast<size_t>(probe.release)] + probe.shift);
      passed = passed && probe.shift >= -w.early && probe.shift <= w.late;
    } else {
      EXPECT_EQ(probes, 0) << "only the first probe plays the run as it was";
    }
    margin.Result(passed);
    ++probes;
  }
  return probes;
}

const std::vector<ScheduledAction> kRun = {{2, true},    {70, false}, {100, true},
                                           {140, false}, {150, true}, {200, false}};

}  // namespace

TEST(ReleaseMargin, NeverLetsGoBeforeThePressThatTookTheHook) {
  // Release 2 comes 4 frames after its press: it can be at most 3 frames early.
  const std::vector<ScheduledAction> run = {{2, true}, {70, false}, {100, true}, {104, false}};
  ReleaseMargin margin(run);
  Measure(margin, run, {{50, 50}, {50, 50}});
  EXPECT_EQ(margin.margins()[1].early, 3);
  EXPECT_EQ(margin.margins()[1].late, 12);
}

TEST(ReleaseMargin, FindsEachReleasesWindowUpToTheCapAndTheRoomBeforeAPress) {
  struct Case {
    std::vector<Window> windows;
    std::vector<ReleaseMarginOf> want;
    int smallest;
  };
  const std::vector<Case> cases = {
      // Wide windows: the cap.
      {{{50, 50}, {50, 50}, {50, 50}}, {{12, 12}, {12, 12}, {12, 12}}, 12},
      // Exact windows inside the cap, found by halving.
      {{{3, 7}, {5, 1}, {0, 12}}, {{3, 7}, {5, 1}, {0, 12}}, 0},
      {{{2, 2}, {11, 4}, {6, 8}}, {{2, 2}, {11, 4}, {6, 8}}, 2},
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
    }
    EXPECT_EQ(margin.Smallest(), c.smallest);
  }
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
