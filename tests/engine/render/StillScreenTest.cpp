#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StillScreen.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/engine/input/SdlTestEvents.h"
#include "tests/support/Offscreen.h"

namespace engine::test {
namespace {

// Moves its node a unit to the right once `seconds` of game time have passed: a timer that
// changes a still picture.
class MovesLater : public Component {
 public:
  float seconds = 1.0f;
  void Start() override { StartRoutine(Later()); }

 private:
  Routine Later() {
    co_await WaitSeconds(seconds);
    node()->position(node()->position() + glm::vec3(1, 0, 0));
  }
};

// A 100 x 100 offscreen screen with a camera and one square standing in the middle; the
// still screen on, as in a window.
class StillScreenTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Loop::ClearHooks();
    Loop::ResetTicks();
    Layers::Define({"Default"});
    RenderSystem::SetSortingLayers({"Default"});
    testsupport::StartOffscreen({100, 100}, GetParam());
    if (HasFatalFailure()) return;
    Tweens::Install();
    EventPump::Reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Camera* camera = Node::Create("camera")->AddComponent<Camera>();
    camera->node()->position({0, 0, -10});
    camera->orthographicSize(1.0f);
    camera->backgroundColor(kBlackColor);
    square = Node::Create("square");
    square->AddComponent<SpriteRenderer>()->sprite(
        std::make_shared<Sprite>(SolidSprite(Color{1, 0, 0, 1}, {20, 20})));
    StillScreen::Reset();
    StillScreen::Enable(true);
  }
  void TearDown() override {
    StillScreen::Enable(false);
    StillScreen::Reset();
    Tweens::KillAll();
    Scene::Reset();
    RenderSystem::Stop();
    Loop::ClearHooks();
    EventPump::Reset();
  }
  static std::uint64_t Presents() { return RenderSystem::Device()->Frame(); }
  static void Frames(int n, float seconds = Loop::kTickSeconds) {
    for (int i = 0; i < n; ++i) Loop::Frame(seconds);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  Node* square = nullptr;
};

TEST_P(StillScreenTest, AStillPictureIsShownOnceAndTheFirstEventWakesTheScreen) {
  Frames(1);
  EXPECT_EQ(Presents(), 1u);
  EXPECT_FALSE(StillScreen::still());
  Frames(StillScreen::kSettleFrames);
  EXPECT_EQ(Presents(), 1u);
  ASSERT_TRUE(StillScreen::still());
  EXPECT_DOUBLE_EQ(StillScreen::WaitSeconds(0.0), StillScreen::kStillFrameSeconds);
  EXPECT_DOUBLE_EQ(StillScreen::WaitSeconds(1.0), 0.0);  // its next frame is due

  // A touch ends the wait as it comes, not when the wait runs out.
  Push(testing_input::MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
  bool woken = false;
  EXPECT_TRUE(EventPump::Wait(60000, &woken));
  EXPECT_TRUE(woken);
  EXPECT_FALSE(StillScreen::still());
  EXPECT_DOUBLE_EQ(StillScreen::WaitSeconds(0.0), 0.0);
  Frames(1);
  EXPECT_EQ(Presents(), 1u);  // the touch changed nothing on the screen

  // A window the system uncovered is drawn again, unchanged as it is.
  Push(testing_input::Window(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_TRUE(EventPump::Poll());
  Frames(2);
  EXPECT_EQ(Presents(), 2u);
}

// Whatever moves keeps frames coming; a timer on a still screen still fires in the game
// time its low-rate frames run, and its change is drawn in the frame that makes it.
TEST_P(StillScreenTest, WhatMovesIsDrawnEveryFrameAndATimerWakesTheStillScreen) {
  Tween::Move(square, {0.5f, 0, 0}, 1.0f);
  Frames(40);
  EXPECT_EQ(Presents(), 40u);
  EXPECT_FALSE(StillScreen::still());

  Tweens::KillAll();
  square->AddComponent<MovesLater>()->seconds = 2.0f;
  Frames(1 + StillScreen::kSettleFrames);
  ASSERT_TRUE(StillScreen::still());
  const std::uint64_t shown = Presents();
  int frames = 0;
  while (StillScreen::still() && frames < 100) {
    Frames(1, static_cast<float>(StillScreen::kStillFrameSeconds));
    ++frames;
  }
  EXPECT_FALSE(StillScreen::still());
  EXPECT_EQ(Presents(), shown + 1);
  // The timer started with the component, a tick after the tween's 40; its move is drawn by
  // the still frame in which it fires.
  const double due = 41 / 60.0 + 2.0;
  EXPECT_GE(Time::time(), due - 1e-6);
  EXPECT_LT(Time::time(), due + StillScreen::kStillFrameSeconds + 1e-6);
  EXPECT_EQ(Loop::droppedTicks(), 0u);
}

// Off, as headless runs and tools have it, every frame is drawn and none is waited for.
TEST_P(StillScreenTest, OffEveryFrameIsDrawn) {
  StillScreen::Enable(false);
  Frames(StillScreen::kSettleFrames + 5);
  EXPECT_EQ(Presents(), static_cast<std::uint64_t>(StillScreen::kSettleFrames + 5));
  EXPECT_FALSE(StillScreen::still());
  EXPECT_DOUBLE_EQ(StillScreen::WaitSeconds(0.0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, StillScreenTest, ::testing::Values("opengl", "software"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace engine::test
