// The ghost's cost in a drawn frame: stage 10 of the booted game, drawn offscreen at the
// window's size by SDL's software renderer (all of the drawing on this thread, so its time
// is this thread's: OpenGL's would be spread over a driver's threads), the hero swinging
// from its first hook, with the ghost of a stored best run
// following it, and the same frame with the ghost switched off. Items per second are frames
// per second; the ghost's share of a frame is (time with it / time without it) - 1.
//
// `ghost_bench --count with|without N` draws N frames outside the benchmark library, inside
// CountedRuns, for callgrind to count
// (--collect-atstart=no --toggle-collect='*CountedRuns*').
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/progress/Options.h"
#include "game/runs/BestRun.h"
#include "game/runs/Ghost.h"
#include "game/runs/GhostTrack.h"
#include "game/runs/RunRecorder.h"
#include "game/runs/RunStamp.h"
#include "game/stage/Role.h"
#include "game/stage/SimpleTouch.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStage = 10;
constexpr int kWarmUpFrames = 120;
// Ten minutes of path: the ghost outlasts any benchmark run.
constexpr int kPathTicks = 60 * 60 * 10;

class DrawnStage {
 public:
  explicit DrawnStage(bool ghost, const std::string& driver = "") {
    _data = bench::PrepareGame("startStage=" + std::to_string(kStage), "ghost-bench");
    std::string error;
    engine::RenderSystem::Options options;
    options.window.size = {375, 675};
    options.window.headless = true;
    if (!driver.empty()) options.driver = driver;
    if (!engine::RenderSystem::Start(options, &error)) {
      _error = "no render device: " + error;
      return;
    }
    engine::AdSdk::Use(std::make_unique<engine::DesktopAdSdk>(engine::AdFill::never));
    if (!engine::Template::LoadScene("scenes/main", &error)) {
      _error = error;
      return;
    }
    engine::Node* runs = engine::Node::Create("runs");
    runs->AddComponent<game::RunRecorder>();
    _ghost = runs->AddComponent<game::Ghost>();
    engine::Loop::Step(kFrame);
    // A first attempt shows where the hero starts; the best run's path passes beside it.
    game::EvtCenter::Emit(game::Evt::nextStage);
    engine::Loop::Step(kFrame);
    auto* role = engine::Scene::Current().FindComponent<game::Role>();
    if (!role) {
      _error = "no hero";
      return;
    }
    game::BestRun best;
    best.run = {kStage,
                game::RunStamp::StageHash(kStage, nullptr).value_or(0),
                game::RunStamp::SettingsHash(*game::Setting::Inst()),
                kPathTicks,
                {}};
    best.stars = 3;
    best.time = kPathTicks * kFrame;
    game::GhostTrack track;
    game::GhostPose pose = game::RunRecorder::PoseOf(*role);
    for (int i = 0; i < kPathTicks; ++i) {
      pose.pos.x += 0.3f * (i % 2 == 0 ? 1 : -1);
      pose.angle = static_cast<float>(i % 360);
      pose.pic = static_cast<uint8_t>(i / 30 % 5);
      track.Add(pose);
    }
    best.track = track.bytes();
    game::BestRun::Offer(best);
    game::Options::ghost(ghost);
    game::EvtCenter::Emit(game::Evt::nextStage);
    engine::Loop::Step(kFrame);
    for (const auto& press :
         std::vector<game::SimpleTouch::PosHandler>(game::SimpleTouch::Inst()->onTouchBegin))
      press(glm::vec3(0));
    _joint = role->node()->GetComponent<engine::DistanceJoint2D>();
    for (int i = 0; i < kWarmUpFrames; ++i) engine::Loop::Step(kFrame);
    if (!_joint || !_joint->enabled()) _error = "the hero did not hook";
    if (ghost != _ghost->shown()) _error = ghost ? "the ghost is not shown" : "the ghost is shown";
  }
  ~DrawnStage() { bench::EndGame(_data); }
  const std::string& error() const { return _error; }
  bool fine(bool ghost) const { return _joint->enabled() && _ghost->shown() == ghost; }

 private:
  std::string _data;
  std::string _error;
  engine::DistanceJoint2D* _joint = nullptr;
  game::Ghost* _ghost = nullptr;
};

void Frames(benchmark::State& state, bool ghost) {
  DrawnStage stage(ghost, "software");
  if (!stage.error().empty()) {
    state.SkipWithError(stage.error().c_str());
    return;
  }
  for (auto _ : state) engine::Loop::Step(kFrame);
  if (!stage.fine(ghost)) state.SkipWithError("the hero let go or the ghost changed");
  state.SetItemsProcessed(state.iterations());
}

void DrawnFrameWithGhost(benchmark::State& state) { Frames(state, true); }
void DrawnFrameWithoutGhost(benchmark::State& state) { Frames(state, false); }

BENCHMARK(DrawnFrameWithGhost)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawnFrameWithoutGhost)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void CountedRuns(int n) {
  for (int i = 0; i < n; ++i) engine::Loop::Step(kFrame);
}

// N drawn frames with or without the ghost, for callgrind to count.
int Count(const std::string& which, int n) {
  DrawnStage stage(which == "with", "software");
  if (!stage.error().empty()) {
    std::fprintf(stderr, "ghost_bench: %s\n", stage.error().c_str());
    return 1;
  }
  CountedRuns(n);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv, &Count); }
