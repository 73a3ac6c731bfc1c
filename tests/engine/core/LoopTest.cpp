#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/scene/Probe.h"
#include "tests/support/LogLines.h"

using namespace engine;
using probe::Log;
using Lines = std::vector<std::string>;

namespace {

class LoopTest : public probe::Fresh {
 protected:
  void TearDown() override {
    Loop::ClearHooks();
    Loop::Pause(false);
    probe::Fresh::TearDown();
  }
};

TEST_F(LoopTest, PhasesRunInFrameOrder) {
  Node* n = Node::Create("n");
  auto* p = n->AddComponent<probe::Probe>();
  p->StartRoutine([]() -> Routine {
    for (;;) {
      co_await NextFrame();
      Log().push_back("routine");
    }
  }());
  // Added out of order, run in the order of the phases.
  const std::pair<LoopPhase, const char*> hooks[] = {
      {LoopPhase::endFrame, "endFrame"}, {LoopPhase::render, "render"},
      {LoopPhase::tweens, "tweens"},     {LoopPhase::physics, "physics"},
      {LoopPhase::uiPointer, "ui"},      {LoopPhase::ads, "ads"},
      {LoopPhase::adScreen, "adScreen"}, {LoopPhase::input, "input"}};
  for (auto [phase, name] : hooks) Loop::AddHook(phase, [name = name] { Log().push_back(name); });
  // Destroyed during the tick, freed at its end, before the display frame draws.
  p->on["LateUpdate"] = [p] { Object::Destroy(p); };
  Loop::AddHook(LoopPhase::endFrame, [] {
    Log().push_back("probes in memory: " + std::to_string(probe::Probe::alive));
  });
  Log().clear();
  Frame();
  EXPECT_EQ(Log(), (Lines{"input", "adScreen", "ads", "ui", "tweens", "p.Start", "p.Update",
                          "routine", "physics", "p.LateUpdate", "p.OnDisable", "p.OnDestroy",
                          "render", "endFrame", "probes in memory: 0"}));
  EXPECT_EQ(probe::Probe::alive, 0);
}

TEST_F(LoopTest, HooksMayAddAndRemoveHooksWhileRunning) {
  // A removed hook does not run again, not even later in the same pass; an added one
  // runs from the next frame.
  int second = 0;
  int added = 0;
  Loop::AddHook(LoopPhase::render, [&] {
    Log().push_back("first");
    Loop::RemoveHook(second);
    if (!added) added = Loop::AddHook(LoopPhase::render, [] { Log().push_back("added"); });
  });
  second = Loop::AddHook(LoopPhase::render, [] { Log().push_back("second"); });
  Frame();
  Frame();
  EXPECT_EQ(Log(), (Lines{"first", "first", "added"}));
}

TEST_F(LoopTest, AHookRemovingItselfIsSafe) {
  int id = 0;
  id = Loop::AddHook(LoopPhase::physics, [&id] {
    std::string big(100, 'x');  // the hook's own state must outlive its removal
    Loop::RemoveHook(id);
    Log().push_back(big.substr(0, 3));
  });
  Loop::AddHook(LoopPhase::physics, [] { Log().push_back("next"); });
  Frame();
  Frame();
  EXPECT_EQ(Log(), (Lines{"xxx", "next", "next"}));
}

TEST_F(LoopTest, PauseStopsFramesAndTellsComponents) {
  Node* n = Node::Create("n");
  struct Listener : probe::Probe {
    void OnApplicationPause(bool paused) override { Log().push_back(paused ? "pause" : "resume"); }
  };
  n->AddComponent<Listener>();
  // Pause hooks (the store's flush) run once the components had their say.
  Loop::AddHook(LoopPhase::pause, [] { Log().push_back("pause hook"); });
  Frame();
  Log().clear();
  Loop::Pause(true);
  Loop::Pause(true);
  uint64_t frames = Time::frameCount();
  Frame();
  EXPECT_EQ(Time::frameCount(), frames);
  Loop::Pause(false);
  EXPECT_EQ(Log(), (Lines{"pause", "pause hook", "resume"}));
}

// A display frame runs the ticks its real time owes, then draws once, at the fraction of the
// last tick it shows; a second of frames at any rate is 60 ticks of play.
TEST_F(LoopTest, DisplayFramesRunTheTicksTheyOweAndDrawOnce) {
  struct Case {
    int hz;
    std::vector<int> ticks;  // ticks of the first frames
    std::vector<float> fractions;
  };
  const Case cases[] = {
      {30, {2, 2, 2}, {1, 1, 1}},
      {60, {1, 1, 1}, {1, 1, 1}},
      {90, {1, 1, 0, 1}, {2 / 3.0f, 1 / 3.0f, 1, 2 / 3.0f}},
      {120, {1, 0, 1, 0}, {0.5f, 1, 0.5f, 1}},
      {144, {1, 0, 1, 0, 1}, {5 / 12.0f, 10 / 12.0f, 3 / 12.0f, 8 / 12.0f, 1 / 12.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    Time::Reset();
    Loop::ResetTicks();
    Loop::ClearHooks();
    int ticks = 0, draws = 0;
    float fraction = -1;
    Loop::AddHook(LoopPhase::update, [&] { ++ticks; });
    Loop::AddHook(LoopPhase::render, [&] {
      ++draws;
      fraction = Time::tickFraction();
    });
    const float dt = 1.0f / static_cast<float>(c.hz);
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      ticks = 0;
      Loop::Frame(dt);
      EXPECT_EQ(ticks, c.ticks[i]) << "frame " << i + 1;
      EXPECT_NEAR(fraction, c.fractions[i], 1e-4f) << "frame " << i + 1;
    }
    for (size_t i = c.ticks.size(); i < static_cast<size_t>(c.hz); ++i) Loop::Frame(dt);
    EXPECT_EQ(Time::tickCount(), 60u);
    EXPECT_EQ(Time::frameCount(), static_cast<uint64_t>(c.hz));
    EXPECT_EQ(draws, c.hz);
    EXPECT_EQ(Loop::droppedTicks(), 0u);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  }
}

// After a stall a frame catches up at most kMaxTicksPerFrame ticks and drops the rest; the
// drops are logged once in a while, with what was dropped since the last line.
TEST_F(LoopTest, AStallDropsItsBacklogAndSaysSoNowAndThen) {
  testsupport::LogLines log;
  Loop::Frame(1 / 60.0f);
  Loop::Frame(1.0f);
  EXPECT_EQ(Time::tickCount(), 1u + Loop::kMaxTicksPerFrame);
  EXPECT_EQ(Loop::droppedTicks(), 60u - Loop::kMaxTicksPerFrame);
  EXPECT_NEAR(Time::tickFraction(), 1.0f, 1e-6f);
  Loop::Frame(0.5f);
  EXPECT_EQ(log.Count("dropped"), 1u) << ::testing::PrintToString(log.Lines());
  // Ten seconds of play later the next stall is logged, with the earlier unlogged drops.
  for (int i = 0; i < 600; ++i) Loop::Frame(1 / 60.0f);
  Loop::Frame(0.2f);
  EXPECT_EQ(Loop::droppedTicks(), 54u + 24u + 6u);
  EXPECT_EQ(log.Count("dropped 54 ticks"), 1u);
  EXPECT_EQ(log.Count("dropped 30 ticks"), 1u) << ::testing::PrintToString(log.Lines());
}

}  // namespace
