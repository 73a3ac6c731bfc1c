/*
 * Keeps a process-wide list of restore callbacks and replays it after a fixed engine reset. Layers
 * can join while statics are still being initialised; Install then hooks the replay into gtest,
 * whose events drive it.
 */
#include "tests/support/StartState.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DeepLinkSdk.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DisplayLoss.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/LocalDate.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Messages.h"
#include "engine/ui/UiPointer.h"
#include "tests/support/TestPaths.h"

namespace testsupport {
namespace {

// The list is built on first use, so a static initialiser in another file can add to it whichever
// file is initialised first.
std::vector<std::function<void()>>& Layers() {
  static std::vector<std::function<void()>> layers;
  return layers;
}

void RestoreEngine() {
  engine::Scene::Reset();
  engine::Routines::Clear();
  engine::Tweens::KillAll();
  engine::RenderSystem::Stop();
  engine::RenderSystem::SetSortingLayers({});
  engine::Layers::Define({"Default"});
  engine::PrefStore::Close();
  engine::Resources::ClearCache();
  engine::Resources::SetRoot(AssetsDir());
  engine::Time::Reset();
  // A fixed seed gives each test the same random sequence, whatever ran before it.
  engine::Random::Seed(0x5eed);
  engine::LocalDate::Set(std::nullopt);
  engine::Trace::Enable(false);
  engine::Trace::StopRecording();
  engine::EventPump::Reset();
  engine::DisplayLoss::OnLoss(nullptr);
  engine::HostBridge::UseLog();
  engine::AdSdk::Use(nullptr);
  engine::DeepLinkSdk::Use(nullptr);
  // Installing clears the pointers' state; the hooks they add go with the rest below.
  engine::Input::Install();
  engine::Input::SetScreenSize(0, 0);
  engine::UiPointer::Install();
  engine::Loop::ClearHooks();
  engine::Loop::Pause(false);
  engine::Loop::ResetTicks();
  // The message table holds the handlers registered at start-up; those come back below.
  engine::Messages::Clear();
  engine::RegisterEngineComponents();
}

// gtest sends OnTestStart before it builds the fixture, so fixture constructors and SetUp work on
// restored statics. SetUpTestSuite runs earlier still: what it changes in these statics is reset
// before the suite's first test.
class Listener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { StartState::Restore(); }
  void OnTestProgramEnd(const testing::UnitTest&) override { StartState::Restore(); }
};

}  // namespace

// The result is there to initialise a namespace-scope constant, which makes the call run before
// main.
bool StartState::AddLayer(std::function<void()> restore) {
  Layers().push_back(std::move(restore));
  return true;
}

void StartState::Restore() {
  // The engine goes first because it clears the message table and registers just its own
  // components; a layer's registrations made earlier would be lost.
  RestoreEngine();
  for (const auto& restore : Layers()) restore();
}

// gtest's listener list owns and deletes the listener. Each call appends another, so call this
// once.
void StartState::Install() { testing::UnitTest::GetInstance()->listeners().Append(new Listener); }

}  // namespace testsupport
