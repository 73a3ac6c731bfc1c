/*
 * Sends the app away and back with real SDL events and checks what the loop, a component and the
 * held pointers see of it. Each case starts from Fresh, holds a finger and the mouse, pumps its
 * away events, steps the paused loop, pumps its back events and steps again. Pumping alone flips
 * the pause, while input is read after a step.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/input/AppEvents.h"
#include "engine/input/SdlTestEvents.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace testing_input;

namespace {

class PauseProbe : public Component {
 public:
  std::vector<bool> pauses;
  int updates = 0;
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class AppEventsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitSdl(); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override { Fresh(); }
  // The pause is static state that outlives the fixture; left on, it would keep a later test's
  // frames from running.
  void TearDown() override { AppEvents::SetPaused(false); }
  static void Fresh() {
    AppEvents::SetPaused(false);
    Scene::Reset();
    Time::Reset();
    Input::Install();
    Input::SetScreenSize(101, 201);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
};

TEST_F(AppEventsTest, GoingAwayPausesTheLoopAndCancelsTheHeldPointer) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> away;
    std::vector<SDL_Event> back;
  };
  const Case cases[] = {
      {"minimised", {Window(SDL_WINDOWEVENT_MINIMIZED)}, {Window(SDL_WINDOWEVENT_RESTORED)}},
      {"focus", {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"both",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)},
       {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"android", {App(SDL_APP_WILLENTERBACKGROUND)}, {App(SDL_APP_DIDENTERFOREGROUND)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto* probe = Node::Create("probe")->AddComponent<PauseProbe>();
    // Both pointers held: a finger and the real mouse.
    PushAndPump({Finger(SDL_FINGERDOWN, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100)});
    Loop::Step(1 / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    ASSERT_TRUE(Input::GetMouseButton(0));

    PushAndPump(c.away);
    EXPECT_TRUE(Loop::paused());
    // One entry even in the case "both", where two events announce the same departure: the second
    // must not tell the component again.
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    const uint64_t frame = Time::frameCount();
    const int updates = probe->updates;
    PushAndPump({Finger(SDL_FINGERMOTION, 0.1f, 0.1f)});  // nothing of this reaches the game
    for (int i = 0; i < 3; ++i) Loop::Step(1 / 60.0f);
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_EQ(probe->updates, updates);

    PushAndPump(c.back);
    EXPECT_FALSE(Loop::paused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    Loop::Step(1 / 60.0f);
    EXPECT_EQ(probe->updates, updates + 1);
    // The cancel shows on the first frame after the return, as a touch still counted for that
    // frame. It sits at (0.5 * 100, 0.5 * 200) = (50, 100), where it was held: the motion to 0.1
    // sent during the pause left no trace. The mouse view shows the same cancel as an ordinary
    // release.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::canceled);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 100));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // The pointers' late releases find nothing to end.
    PushAndPump({Finger(SDL_FINGERUP, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, 50, 100)});
    Loop::Step(1 / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
  }
}

}  // namespace
