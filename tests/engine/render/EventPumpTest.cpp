/*
 * Feeds made-up SDL events through the pump and checks what reaches the input, the loop and the
 * quit flag. Poll and Wait return true until a quit event has been seen. SDL's queue, the loop and
 * the pump are shared by the process, so the fixture resets them around each case.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"
#include "engine/render/EventPump.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/engine/input/SdlTestEvents.h"

namespace engine {
namespace {

using namespace testing_input;

class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitSdl();
    // Events still queued from earlier would otherwise be polled as if this case had pushed them.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Scene::Reset();
    Time::Reset();
    Loop::ClearHooks();
    Input::Install();
    Input::SetScreenSize(200, 100);
    EventPump::Reset();
  }
  void TearDown() override {
    AppEvents::SetPaused(false);
    EventPump::Reset();
    Loop::ClearHooks();
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(EventPumpTest, HandsPointerAndAppEventsOnAndStopsAtQuit) {
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 25));
  EXPECT_TRUE(EventPump::Poll());
  Loop::Step(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(EventPump::Poll());
  EXPECT_TRUE(Loop::paused());
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(EventPump::Wait(1000));  // returns with the event, not after the timeout
  EXPECT_FALSE(Loop::paused());

  Push(App(SDL_QUIT));
  EXPECT_FALSE(EventPump::Poll());
  EXPECT_TRUE(EventPump::quitRequested());
  EXPECT_FALSE(EventPump::Poll());  // stays asked for
}

TEST_F(EventPumpTest, WaitWithoutEventsReturnsAfterTheTimeout) {
  // Running into the timeout is not a quit, so the answer stays true.
  EXPECT_TRUE(EventPump::Wait(10));
  EXPECT_FALSE(EventPump::quitRequested());
}

}  // namespace
}  // namespace engine
