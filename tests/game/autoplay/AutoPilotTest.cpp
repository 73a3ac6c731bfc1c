// The built-in player's decisions on hand-made views, and its search over attempts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/autoplay/AutoPilot.h"

using namespace game;

namespace {

// Two hooks 4 apart at height 4, the fail line far below.
PilotView View(glm::vec2 hero, glm::vec2 velocity, int hooked = -1) {
  PilotView v;
  v.hero = hero;
  v.velocity = velocity;
  // An index into `hooks`, with -1 for a hero in free flight, so 0 is the hook at x 0 and 1 the
  // one at x 4.
  v.hooked = hooked;
  v.hooks = {{0, 4}, {4, 4}};
  v.failY = -20;
  // The swing tests work out their speeds by hand with this same 12, so changing it here means
  // changing their sums too.
  v.gravity = 12;
  return v;
}

// Hangs from hook `index`, then lets go: the next flight begins with that hook behind.
void HookAndLetGo(AutoPilot& pilot, int index) {
  // The pilot is told of a release only through two views in a row, one with a hook and one
  // without. The actions it returns are ignored, and each call adds exactly two steps to the
  // attempt.
  pilot.Step(View({0, 0}, {1, 0}, index));
  pilot.Step(View({0, 0}, {1, 0}, -1));
}

// The hero on a rope of `length` from hook 0 at `degrees` from straight down (positive
// forward), moving along the swing at `speed` (positive forward and up).
PilotView OnRope(float degrees, float speed, float length = 2) {
  const float a = degrees * 3.14159265f / 180;
  const glm::vec2 hook{0, 4};
  // The velocity is at right angles to the rope. At 0 degrees the hero is straight below the hook
  // at (0, 2) and a positive speed points along x; at a negative angle the same positive speed
  // leads forward and down towards the bottom.
  return View(hook + length * glm::vec2(std::sin(a), -std::cos(a)),
              speed * glm::vec2(std::cos(a), std::sin(a)), 0);
}

TEST(AutoPilot, FreeHeroPressesOnTheHookAheadOnlyWhenItCanSwingFromIt) {
  struct Case {
    const char* what;
    glm::vec2 hero, velocity;
    bool letGoOfFirst;
    PilotAction want;
  };
  // Hook distances decide these rows: from (3, 2) hook 1 is about 2.2 away and hook 0 about 3.6,
  // while from (1, 2.5) hook 0 is about 1.8 away and hook 1 about 3.4.
  const Case cases[] = {
      {"falling below the hook ahead", {3, 2}, {2, -1}, true, PilotAction::press},
      {"still rising", {3, 2}, {2, 1}, true, PilotAction::none},
      {"above the hook", {3.5, 4.5}, {2, -1}, true, PilotAction::none},
      {"the nearest hook is the one just let go of", {1, 2.5}, {2, -1}, true, PilotAction::none},
      {"the nearest hook lies behind", {5, 2}, {2, -1}, false, PilotAction::none},
      {"falling at the start, no hook let go of yet", {-1, 2}, {0, -1}, false, PilotAction::press},
  };
  for (const Case& c : cases) {
    // A new pilot for each case, so that no hook let go of in one row is remembered in the next.
    AutoPilot pilot;
    pilot.BeginAttempt();
    if (c.letGoOfFirst) HookAndLetGo(pilot, 0);
    EXPECT_EQ(pilot.Step(View(c.hero, c.velocity)), c.want) << c.what;
  }
}

TEST(AutoPilot, FallingToTheFailLineGrabsAnyHook) {
  AutoPilot pilot;
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  PilotView v = View({1, -4}, {1, -5});
  EXPECT_EQ(pilot.Step(v), PilotAction::none);
  // Only the line moves: from 16 units below the hero to half a unit, a tenth of a second at this
  // speed. The hook just let go of, refused a step earlier, will now do.
  v.failY = -4.5f;
  EXPECT_EQ(pilot.Step(v), PilotAction::press);
}

TEST(AutoPilot, HangingHeroLetsGoAtTheReleaseAngleOnTheForwardSwing) {
  AutoPilot pilot;
  pilot.BeginAttempt();
  // Energy to swing well past 45 degrees: 6 units/s on a 2-unit rope.
  EXPECT_EQ(pilot.Step(OnRope(-10, 6)), PilotAction::none);
  EXPECT_EQ(pilot.Step(OnRope(20, 6)), PilotAction::none);
  EXPECT_EQ(pilot.Step(OnRope(40, 6)), PilotAction::none);
  // 45 degrees is the angle of the plan's first timing, "45/falling", and 46 is the first view
  // past it.
  EXPECT_EQ(pilot.Step(OnRope(46, 6)), PilotAction::release);
}

TEST(AutoPilot, HangingHeroHoldsOnTheBackSwing) {
  AutoPilot pilot;
  pilot.BeginAttempt();
  pilot.Step(OnRope(-10, 6));
  // Past 45 degrees but moving backward: the angle alone must not cause a release.
  EXPECT_EQ(pilot.Step(OnRope(50, -6)), PilotAction::none);
  // Moving forward but still behind the hook: the sign of the angle counts, not just its size.
  EXPECT_EQ(pilot.Step(OnRope(-50, 6)), PilotAction::none);
}

TEST(AutoPilot, ASwingThatCannotReachTheAngleLetsGoNearItsTop) {
  // From the bottom at 3 units/s a 2-unit rope rises about 0.375: a top near 36 degrees.
  const float top = std::acos(1 - 0.375f / 2) * 180 / 3.14159265f;
  AutoPilot pilot;
  pilot.BeginAttempt();
  pilot.Step(OnRope(-5, 3));
  const float nearTop = top - 3;
  // Energy kept along the swing: speed squared is 9 less 2 * gravity * length * (1 - cos). Near 33
  // degrees that leaves about 1.2 units/s, and at 8 degrees below the top about 1.9.
  const float speedThere = std::sqrt(9 - 2 * 12 * 2 * (1 - std::cos(nearTop * 3.14159265f / 180)));
  EXPECT_EQ(
      pilot.Step(OnRope(top - 8,
                        std::sqrt(9 - 2 * 12 * 2 * (1 - std::cos((top - 8) * 3.14159265f / 180))))),
      PilotAction::none);
  EXPECT_EQ(pilot.Step(OnRope(nearTop, speedThere)), PilotAction::release);
}

TEST(AutoPilot, ATinySwingIsLetGoOfToPressAgain) {
  AutoPilot pilot;
  pilot.BeginAttempt();
  pilot.Step(OnRope(-2, 0.5f));
  // At 0.5 units/s the rope swings only to about 6 degrees, so the release comes just past the
  // bottom without waiting for the top.
  EXPECT_EQ(pilot.Step(OnRope(1, 0.5f)), PilotAction::release);
}

TEST(AutoPilot, AFailureMovesTheFailedFlightOnAndKeepsTheFlightsBefore) {
  AutoPilot pilot;
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  HookAndLetGo(pilot, 1);
  // One entry per flight begun, as release angle/catch rule: the flight from the start and one
  // after each of the two hooks.
  EXPECT_EQ(pilot.PlanText(), "45/falling 45/falling 45/falling");
  // An empty result is a failed attempt.
  pilot.EndAttempt({});
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  HookAndLetGo(pilot, 1);
  EXPECT_EQ(pilot.PlanText(), "45/falling 45/falling 45/deep1");
}

TEST(AutoPilot, TheFirstFlightTriesEveryCatchRuleThenTheSearchGivesUp) {
  AutoPilot pilot;
  std::string seen;
  for (int attempt = 0; attempt < 5; ++attempt) {
    pilot.BeginAttempt();
    // No hook is ever held here, so the plan is a single flight. Only its catch rule changes; the
    // angle stays at 45.
    seen += pilot.PlanText() + " ";
    EXPECT_FALSE(pilot.finished());
    pilot.EndAttempt({});
  }
  EXPECT_EQ(seen, "45/falling 45/deep1 45/deep2 45/deep3 45/skip ");
  EXPECT_TRUE(pilot.gaveUp());
  EXPECT_TRUE(pilot.finished());
}

TEST(AutoPilot, AFlightWithNoTimingLeftMovesTheFlightBeforeOn) {
  AutoPilot pilot;
  const int timings = static_cast<int>(AutoPilot::Timings().size());
  for (int attempt = 0; attempt < timings; ++attempt) {
    pilot.BeginAttempt();
    // Each attempt a frame longer than the last: a different failure every time.
    for (int frame = 0; frame < attempt; ++frame) pilot.Step(View({0, 0}, {1, 0}));
    // The second flight uses up one timing per attempt. Were the attempts equally long, the
    // repeated failure would skip the rest of an angle's rules and the count would not come out.
    HookAndLetGo(pilot, 0);
    pilot.EndAttempt({});
  }
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  // With the second flight's timings spent, the first moves on one rule and the second starts
  // over.
  EXPECT_EQ(pilot.PlanText(), "45/deep1 45/falling");
}

TEST(AutoPilot, AFailureRepeatedToTheFrameSkipsToTheNextReleaseAngle) {
  AutoPilot pilot;
  for (int attempt = 0; attempt < 2; ++attempt) {
    pilot.BeginAttempt();
    HookAndLetGo(pilot, 0);
    pilot.EndAttempt({});
  }
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  // 45/falling failed, 45/deep1 failed the same way: the other rules at 45 are skipped.
  EXPECT_EQ(pilot.PlanText(), "45/falling 35/falling");
}

TEST(AutoPilot, GivesUpAfterItsAttempts) {
  // The first argument limits the attempts of the search, the second the variations tried after a
  // pass.
  AutoPilot pilot(3, 0);
  for (int attempt = 0; attempt < 3; ++attempt) {
    pilot.BeginAttempt();
    HookAndLetGo(pilot, 0);
    pilot.EndAttempt({});
  }
  EXPECT_TRUE(pilot.gaveUp());
  EXPECT_FALSE(pilot.passedOnce());
}

TEST(AutoPilot, AfterThePassItTriesVariationsAndKeepsTheBest) {
  AutoPilot pilot(400, 3);
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  pilot.EndAttempt({true, 10, 0});
  EXPECT_FALSE(pilot.finished());
  // A faster pass without the buddy loses to a slower one that rescues it.
  const PilotResult tries[] = {{true, 8, 0}, {false, 0, 0}, {true, 12, 1}};
  // The failed try uses up one of the three variations as well, which makes four attempts with the
  // first pass.
  for (const PilotResult& r : tries) {
    pilot.BeginAttempt();
    HookAndLetGo(pilot, 0);
    pilot.EndAttempt(r);
  }
  EXPECT_TRUE(pilot.finished());
  EXPECT_FLOAT_EQ(pilot.best().time, 12);
  EXPECT_EQ(pilot.best().rescued, 1u);
  EXPECT_EQ(pilot.attempts(), 4);
}

TEST(AutoPilot, AFailedReplayOfTheBestSearchesOnWithoutForgettingIt) {
  AutoPilot pilot(400, 0);
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  pilot.EndAttempt({true, 10, 1});
  ASSERT_TRUE(pilot.finished());
  // An attempt begun after the pilot has finished replays its best plan.
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  const std::string best = pilot.PlanText();
  pilot.EndAttempt({});
  pilot.BeginAttempt();
  HookAndLetGo(pilot, 0);
  EXPECT_EQ(best, "45/falling 45/falling");
  // The failure moves the last flight on as in any search, while the recorded best and the
  // finished state stay.
  EXPECT_EQ(pilot.PlanText(), "45/falling 45/deep1");
  EXPECT_TRUE(pilot.finished());
  EXPECT_FLOAT_EQ(pilot.best().time, 10);
}

TEST(AutoPilot, APlanIsReadBackFromTheTextItIsWrittenAs) {
  const auto& timings = AutoPilot::Timings();
  for (size_t i = 0; i < timings.size(); ++i) {
    // A plan is a list of indices into Timings(), one per flight; the second argument is how many
    // flights to write out.
    const std::string text = AutoPilot::TextOf({static_cast<int>(i)}, 1);
    EXPECT_EQ(AutoPilot::ParsePlan(text), std::vector<int>{static_cast<int>(i)}) << text;
  }
  const auto two = AutoPilot::ParsePlan("45/deep2 75/skip");
  ASSERT_TRUE(two);
  EXPECT_EQ(AutoPilot::TextOf(*two, two->size()), "45/deep2 75/skip");
  for (const char* bad : {"", "45/sideways", "46/falling", "45/falling  35/falling", "45",
                          "falling", "45/falling/deep1"})
    EXPECT_FALSE(AutoPilot::ParsePlan(bad)) << bad;
}

TEST(AutoPilot, AStoredPlanPlaysFirstAndSettlesOnItsPass) {
  AutoPilot pilot(400, 24);
  pilot.UsePlan(*AutoPilot::ParsePlan("45/deep2 35/skip"));
  pilot.BeginAttempt();
  // One release begins the second flight, so both entries of the stored plan come into play.
  HookAndLetGo(pilot, 0);
  EXPECT_EQ(pilot.PlanText(), "45/deep2 35/skip");
  pilot.EndAttempt({true, 10, 1});
  EXPECT_TRUE(pilot.finished()) << "no variations are tried on a stored plan";
  EXPECT_EQ(pilot.attempts(), 1);
  EXPECT_EQ(pilot.BestPlanText(), "45/deep2 35/skip");
}

TEST(AutoPilot, AFailedPlanLeavesTheSearchAsAPlayerWithoutOneSearches) {
  // The same failures for both: each search's plans in turn, until both give up.
  const auto plans = [](AutoPilot& pilot) {
    std::vector<std::string> seen;
    while (!pilot.finished()) {
      pilot.BeginAttempt();
      HookAndLetGo(pilot, 0);
      seen.push_back(pilot.PlanText());
      pilot.EndAttempt({});
    }
    return seen;
  };
  AutoPilot fresh(6, 0);
  const std::vector<std::string> searched = plans(fresh);
  AutoPilot planned(6, 0);
  planned.UsePlan(*AutoPilot::ParsePlan("75/skip 20/deep3"));
  std::vector<std::string> seen = plans(planned);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "75/skip 20/deep3");
  // Without the stored plan's own attempt, the rest must match the fresh search entry for entry.
  seen.erase(seen.begin());
  EXPECT_EQ(seen, searched);
  EXPECT_TRUE(planned.gaveUp());
  // The stored plan's attempt is counted, but it takes nothing from the search's own attempts.
  EXPECT_EQ(planned.attempts(), fresh.attempts() + 1);
}

}  // namespace
