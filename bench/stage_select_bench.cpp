// One frame of the stage select while it scrolls: the main scene as the game boots it, the
// stage select open over a list of 10, 100 or 1,000 stages, the scroll position moved by a
// finger's worth each frame (back and forth over the whole list), then the frame updated
// (Loop::Step: the list recycling its rows and the rows entering refilled) and drawn on a
// 750 x 1350 offscreen target, read back by one pixel so the GPU's work is inside the time.
// The rows in view are the same at every length, so a frame should cost the same; the
// counter "rows" is how many row nodes the list holds.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/core/Loop.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollList.h"
#include "game/GameComponents.h"
#include "game/core/Setting.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/StarPanel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Canvas units a dragging finger moves the list in a frame.
constexpr float kStep = 37.0f;

// The booted game with the stage select open over `stages` stages.
class OpenStageSelect {
 public:
  explicit OpenStageSelect(int stages) {
    _data = bench::PrepareGame("maxStage=" + std::to_string(stages), "select-bench");
    std::string error;
    engine::AdSdk::Use(std::make_unique<engine::DesktopAdSdk>(engine::AdFill::never));
    engine::RenderSystem::Options options;
    options.window.size = {750, 1350};
    options.window.headless = true;
    if (!engine::RenderSystem::Start(options, &error)) {
      _error = "no render device: " + error;
      return;
    }
    if (!engine::Template::LoadScene("scenes/main", &error)) {
      _error = error;
      return;
    }
    engine::Loop::Step(kFrame);  // the boot's start phase: the home panel
    game::PanelMgr::Open(game::PanelName::starPanel, {});
    engine::Loop::Step(kFrame);
    auto* panel = engine::Scene::Current().FindComponent<game::StarPanel>();
    engine::Node* scroll = panel ? panel->node()->Find("scroll") : nullptr;
    _list = scroll ? scroll->GetComponent<engine::ScrollList>() : nullptr;
    if (!_list) _error = "no stage select list";
  }
  ~OpenStageSelect() { bench::EndGame(_data); }
  const std::string& error() const { return _error; }

  // Moves the list one step on, turning at either end, and runs and draws a frame.
  void Frame() {
    float next = _list->scrollPosition() + _direction * kStep;
    if (next < 0 || next > _list->maxScroll()) {
      _direction = -_direction;
      next = _list->scrollPosition() + _direction * kStep;
    }
    _list->scrollPosition(next);
    engine::Loop::Step(kFrame);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(engine::RenderSystem::Device()->Native(), &one, SDL_PIXELFORMAT_RGBA32,
                         &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
  // Row nodes made: those in view and the spare ones.
  int rows() const { return static_cast<int>(_list->content()->childCount()); }

 private:
  std::string _data;
  std::string _error;
  engine::ScrollList* _list = nullptr;
  float _direction = 1.0f;
};

void StageSelectScrollFrame(benchmark::State& state) {
  OpenStageSelect select(static_cast<int>(state.range(0)));
  if (!select.error().empty()) return state.SkipWithError(select.error().c_str());
  for (int i = 0; i < 120; ++i) select.Frame();  // every row in view drawn once
  for (auto _ : state) select.Frame();
  state.counters["rows"] = select.rows();
}
BENCHMARK(StageSelectScrollFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
