#include <gtest/gtest.h>

#include "tests/engine/scene/Probe.h"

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
  // Destroyed during the frame, freed only after its last phase.
  p->on["LateUpdate"] = [p] { Object::Destroy(p); };
  Loop::AddHook(LoopPhase::endFrame, [] {
    Log().push_back("probes in memory: " + std::to_string(probe::Probe::alive));
  });
  Log().clear();
  Frame();
  EXPECT_EQ(Log(), (Lines{"input", "adScreen", "ads", "ui", "tweens", "p.Start", "p.Update",
                          "routine", "physics", "p.LateUpdate", "p.OnDisable", "p.OnDestroy",
                          "render", "endFrame", "probes in memory: 1"}));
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

}  // namespace
