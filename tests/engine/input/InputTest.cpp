/*
 * Feeds pointer and key input to the engine, as SDL events or as a text script, and compares what
 * a game reads on each tick with a table. Pointer events go through SDL's queue by way of
 * PushAndPump, while key events are handed straight to Input::HandleEvent. Either way they become
 * readable only when Loop::Step or Loop::Frame runs a tick, so each test feeds first, steps next
 * and reads last. Input, Time, Loop and Scene hold their state globally, so the fixture resets or
 * reinstalls it before each test, and tests remove the hooks they add.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/input/SdlTestEvents.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/TestPaths.h"

using namespace engine;
using namespace testing_input;

namespace {

// What the game can read on one frame, through the pointer's touch view and mouse view.
struct Seen {
  int touches = 0;
  // Left at canceled when there is no touch, so a row that expects none can simply leave the touch
  // fields out.
  TouchPhase phase = TouchPhase::canceled;  // first touch
  glm::vec2 touchAt{0.0f};
  bool held = false;  // primary button
  bool down = false;
  bool up = false;
  glm::vec2 mouseAt{0.0f};
  // Compares every field with no tolerance; the expected positions are all whole pixels.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Seen. A
// failed row then prints its fields instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{touches " << s.touches << " " << EnumName(s.phase) << " (" << s.touchAt.x << ","
      << s.touchAt.y << ") held " << s.held << " down " << s.down << " up " << s.up << " mouse ("
      << s.mouseAt.x << "," << s.mouseAt.y << ")}";
}

// Touch 0 is asked for only when there is one; otherwise the touch fields keep their defaults.
Seen Read() {
  Seen s;
  s.touches = Input::touchCount();
  if (s.touches > 0) {
    s.phase = Input::GetTouch(0).phase;
    s.touchAt = Input::GetTouch(0).position;
  }
  s.held = Input::GetMouseButton(0);
  s.down = Input::GetMouseButtonDown(0);
  s.up = Input::GetMouseButtonUp(0);
  s.mouseAt = glm::vec2(Input::mousePosition());
  return s;
}

// One frame: the events pumped before it runs, and what the game reads during it.
struct Frame {
  std::vector<SDL_Event> events;
  Seen want;
};

constexpr auto began = TouchPhase::began;
constexpr auto moved = TouchPhase::moved;
constexpr auto stationary = TouchPhase::stationary;
constexpr auto ended = TouchPhase::ended;

class InputTest : public testing::Test {
 protected:
  // SDL starts once for the whole suite, not per test.
  static void SetUpTestSuite() { InitSdl(); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Input::Install();
    // One pixel more than round numbers: SDL's 0..1 finger range spans width - 1 pixels.
    Input::SetScreenSize(101, 201);
    // Drops whatever is still queued from SDL's start or an earlier test, so the first pump sees
    // only the events of its own frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Plays the table one tick per row. The events must be pumped before the step, because the step
  // is what turns them into the state that Read() sees. Rows are numbered from 1 in failures,
  // which matches the frame numbers of a script: its frame 3 is read in the third row.
  void Run(const std::vector<Frame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      PushAndPump(frames[i].events);
      Loop::Step(1 / 60.0f);
      EXPECT_EQ(Read(), frames[i].want);
    }
  }

  // The test's name and the process id keep tests running side by side from sharing a file. A
  // second call in the same test overwrites the first script, so load one before writing the next.
  // The temporary stream closes before the path is returned, so the text is complete by then.
  std::string WriteScript(const std::string& text) {
    auto path = std::filesystem::path(testing::TempDir()) /
                (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
                 std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << text;
    return path.string();
  }
};

// The touch outlives the press by one frame: on the ended row held is already false while the
// touch is still counted. After that the touch is gone, but the mouse stays where it was let go.
TEST_F(InputTest, ScriptPressHoldMoveReleaseGoesThroughEveryPhaseOnItsFrame) {
  std::string error;
  const std::string path = testsupport::TestData("input/pressMoveRelease.txt").string();
  ASSERT_TRUE(Input::LoadScript(path, &error)) << error;
  Run({
      {{}, {}},
      {{}, {}},
      {{}, {1, began, {10, 20}, true, true, false, {10, 20}}},
      {{}, {1, stationary, {10, 20}, true, false, false, {10, 20}}},
      {{}, {1, moved, {30, 40}, true, false, false, {30, 40}}},
      {{}, {1, stationary, {30, 40}, true, false, false, {30, 40}}},
      {{}, {1, ended, {30, 40}, false, false, true, {30, 40}}},
      {{}, {.mouseAt = {30, 40}}},
  });
}

// Frame 0 is due on the first tick, which is frame 1. Both its events come due there, so the
// release is put off to the second row. The real click at (50, 50) would read as (50, 150) if it
// counted, but the script's (1, 2) is seen.
TEST_F(InputTest, ScriptTapOnOneFrameStillLastsAFrameAndRealPointerIsIgnored) {
  std::string error;
  ASSERT_TRUE(Input::LoadScript(WriteScript("0 down 1 2\n0 up\n3 move 5 6\n"), &error)) << error;
  Run({
      {{MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50)}, {1, began, {1, 2}, true, true, false, {1, 2}}},
      {{}, {1, ended, {1, 2}, false, false, true, {1, 2}}},
      {{}, {.mouseAt = {5, 6}}},  // a move while up only moves the mouse
  });
}

// The first line is valid on its own, but one bad line refuses the whole script, so no press at
// (1, 2) shows up. The real click works instead: window y 0 is the top and reads as 200 - 0 = 200.
// A mouse press makes no touch.
TEST_F(InputTest, RefusedScriptLeavesThePointerToSdl) {
  std::string error;
  EXPECT_FALSE(Input::LoadScriptText("1 down 1 2\n2 down 3 4\n", "twice.txt", &error));
  EXPECT_EQ(error.rfind("twice.txt:2: ", 0), 0u) << error;
  Run({{{MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)},
        {.held = true, .down = true, .mouseAt = {0, 200}}}});
}

// SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID, and touches it makes from
// the mouse with SDL_MOUSE_TOUCHID. Counting either would give one press twice, here as a mouse at
// (90, 190) or a second touch.
TEST_F(InputTest, FingerEventsMakeOneTouchAndDriveTheMouseEmulatedOnesAreNotCounted) {
  // Finger positions run from 0 to 1 with y down. On the 101 by 201 screen, (0.25, 0.75) becomes x
  // = 0.25 * 100 = 25 and y = (1 - 0.75) * 200 = 50. The corners (0, 0) and (1, 1) become (0, 200)
  // and (100, 0).
  Run({
      {{Finger(SDL_FINGERDOWN, 0.25f, 0.75f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 90, 10, SDL_TOUCH_MOUSEID)},
       {1, began, {25, 50}, true, true, false, {25, 50}}},
      {{Finger(SDL_FINGERMOTION, 0.5f, 0.5f), MouseMotion(90, 10, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 0, SDL_MOUSE_TOUCHID)},
       {1, moved, {50, 100}, true, false, false, {50, 100}}},
      // A finger held still stays pressed through the mouse view.
      {{}, {1, stationary, {50, 100}, true, false, false, {50, 100}}},
      {{Finger(SDL_FINGERUP, 0.5f, 0.5f),
        MouseButton(SDL_MOUSEBUTTONUP, 90, 10, SDL_TOUCH_MOUSEID)},
       {1, ended, {50, 100}, false, false, true, {50, 100}}},
      {{}, {.mouseAt = {50, 100}}},
      // A tap between two frames: began on one, ended on the next.
      {{Finger(SDL_FINGERDOWN, 0, 0), Finger(SDL_FINGERUP, 1, 1)},
       {1, began, {0, 200}, true, true, false, {0, 200}}},
      {{}, {1, ended, {100, 0}, false, false, true, {100, 0}}},
      {{}, {.mouseAt = {100, 0}}},
  });
}

// Window y is turned upside down: 50 reads as 200 - 50 = 150. When press and release arrive
// together, the release is held back with its position, so the first frame shows (1, 199) and the
// next one (2, 198).
TEST_F(InputTest, MouseEventsFlipYAndAClickBetweenTwoFramesLastsAFrame) {
  Run({
      {{MouseMotion(10, 0)}, {.mouseAt = {10, 200}}},
      {{MouseButton(SDL_MOUSEBUTTONDOWN, 20, 50)},
       {.held = true, .down = true, .mouseAt = {20, 150}}},
      {{MouseMotion(30, 60)}, {.held = true, .mouseAt = {30, 140}}},
      {{MouseButton(SDL_MOUSEBUTTONUP, 30, 60)}, {.up = true, .mouseAt = {30, 140}}},
      {{MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), MouseButton(SDL_MOUSEBUTTONUP, 2, 2)},
       {.held = true, .down = true, .mouseAt = {1, 199}}},
      {{}, {.up = true, .mouseAt = {2, 198}}},
      {{}, {.mouseAt = {2, 198}}},
  });
}

// While the mouse button is held, fingers are counted as touches but do not move the mouse view or
// press it again. When the button is let go over a finger, the press carries on with neither an up
// nor a new down, and only the position jumps to the finger.
TEST_F(InputTest, HeldMouseDecidesOverFingersAndOnlyTheFirstFingerIsMirrored) {
  Run({
      {{MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)},
       {.held = true, .down = true, .mouseAt = {10, 190}}},
      {{Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0, 0, 2)},
       {2, began, {50, 100}, true, false, false, {10, 190}}},
      // The mouse lets go while a finger is down: still pressed, now where the finger is.
      {{MouseButton(SDL_MOUSEBUTTONUP, 10, 10)},
       {2, stationary, {50, 100}, true, false, false, {50, 100}}},
      {{Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)}, {2, ended, {50, 100}, false, false, true, {50, 100}}},
      // The second finger is first now, and a new press.
      {{}, {1, stationary, {0, 200}, true, true, false, {0, 200}}},
  });
  // Ids are the engine's own, not SDL's. The second finger keeps the 1 it got on landing although
  // it is now first in the list, and an index past the last touch gives an id of -1.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
  PushAndPump({Finger(SDL_FINGERDOWN, 0, 0, 3)});
  Loop::Step(1 / 60.0f);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the smallest free number
}

TEST_F(InputTest, UiCaptureLastsForThePressItWasMadeIn) {
  bool captureNext = true;
  // The press is already readable in the input phase, so the hook can capture it on the very tick
  // it goes down. It captures once only, which leaves the second press free to show that the
  // capture did not carry over.
  int hook = Loop::AddHook(LoopPhase::input, [&] {
    if (captureNext && Input::GetMouseButtonDown(0)) Input::CapturePointer(), captureNext = false;
  });
  std::vector<bool> captured;
  const std::vector<std::vector<SDL_Event>> frames = {{MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)},
                                                      {},
                                                      {MouseButton(SDL_MOUSEBUTTONUP, 5, 5)},
                                                      {},
                                                      {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)}};
  for (const auto& events : frames) {
    PushAndPump(events);
    Loop::Step(1 / 60.0f);
    captured.push_back(Input::pointerCapturedByUi());
  }
  // The hook refers to captureNext on this stack, so it must go before the test returns.
  Loop::RemoveHook(hook);
  // The capture still holds on the third frame, where the button goes up, and is gone on the
  // fourth.
  EXPECT_EQ(captured, (std::vector<bool>{true, true, true, false, false}));
}

}  // namespace

// The back key: Escape or the phone's back key, read on one frame per press (a held key's
// repeats do not count); other keys are not the pointer's business. A script gives it too.
TEST_F(InputTest, CommandKeysReadOnTheFrameAfterTheirPress) {
  auto key = [](SDL_Scancode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
  };
  struct Case {
    SDL_Event event;
    // What HandleEvent returns, then what each query reads on the next tick.
    bool taken, z, shiftZ, y;
  };
  // Ctrl or the GUI key on either side makes a command; Alt or no modifier does not. Shift keeps
  // the two Z commands apart, so one press never reads as both.
  const Case cases[] = {
      {key(SDL_SCANCODE_Z, KMOD_LCTRL), true, true, false, false},
      {key(SDL_SCANCODE_Z, KMOD_RGUI), true, true, false, false},
      {key(SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT), true, false, true, false},
      {key(SDL_SCANCODE_Y, KMOD_RCTRL), true, false, false, true},
      {key(SDL_SCANCODE_Z, KMOD_NONE), false, false, false, false},
      {key(SDL_SCANCODE_Z, KMOD_LALT), false, false, false, false},
      {key(SDL_SCANCODE_1, KMOD_LCTRL), false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.event.key.keysym.scancode) +
                 std::to_string(c.event.key.keysym.mod));
    EXPECT_EQ(Input::HandleEvent(c.event), c.taken);
    // The event alone changes nothing the game can read; that takes the tick below.
    EXPECT_FALSE(Input::CommandPressed('z'));
    Loop::Step(1 / 60.0f);
    EXPECT_EQ(Input::CommandPressed('z'), c.z);
    EXPECT_EQ(Input::CommandPressed('z', true), c.shiftZ);
    EXPECT_EQ(Input::CommandPressed('y'), c.y);
    // A second tick with no event must clear the press, which also leaves nothing behind for the
    // next row.
    Loop::Step(1 / 60.0f);
    EXPECT_FALSE(Input::CommandPressed('z') || Input::CommandPressed('z', true) ||
                 Input::CommandPressed('y'));
  }
  EXPECT_FALSE(Input::CommandPressed('!'));
}

TEST_F(InputTest, BackKeyReadsOnOneFramePerPress) {
  auto key = [](SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  };
  struct Case {
    std::vector<SDL_Event> events;
    bool back;
  };
  // A repeat gives no new press, and two back keys on one frame read as one.
  const Case frames[] = {
      {{}, false},
      {{key(SDL_SCANCODE_ESCAPE)}, true},
      {{}, false},
      {{key(SDL_SCANCODE_AC_BACK)}, true},
      {{key(SDL_SCANCODE_AC_BACK, 1)}, false},  // held: a repeat
      {{key(SDL_SCANCODE_A), key(SDL_SCANCODE_SPACE)}, false},
      {{key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_AC_BACK)}, true},
      {{}, false},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    // HandleEvent also takes a repeated back key, although it does not count as a press.
    for (const SDL_Event& e : frames[i].events)
      EXPECT_EQ(Input::HandleEvent(e), e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                           e.key.keysym.scancode == SDL_SCANCODE_AC_BACK);
    Loop::Step(1 / 60.0f);
    EXPECT_EQ(Input::backPressed(), frames[i].back);
  }

  // Starts the frame count again, so that the script's frames 2 to 4 are the second to fourth of
  // the five steps below.
  Time::Reset();
  Input::Install();
  std::string error;
  ASSERT_TRUE(Input::LoadScript(WriteScript("2 back\n3 down 1 2\n3 back\n4 up\n"), &error))
      << error;
  std::vector<bool> seen;
  for (int i = 0; i < 5; ++i) {
    Loop::Step(1 / 60.0f);
    seen.push_back(Input::backPressed());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false}));
  // Back takes no position, so a line that gives one is refused.
  EXPECT_FALSE(Input::LoadScript(WriteScript("1 back 3 4\n"), &error));
}

// Presses read between display frames act in the tick after them at any display rate: once,
// even when frames with no tick come first; a press and release read before the same tick go
// down on one tick and up on the next; a release read after a press's frame but before its
// tick waits a tick.
TEST_F(InputTest, RealPressesActOnTheNextTickAtAnyDisplayRate) {
  for (int hz : {30, 60, 90, 120, 144}) {
    SCOPED_TRACE(hz);
    Time::Reset();
    Loop::ResetTicks();
    Input::Install();
    std::vector<uint64_t> downs, ups;
    // Notes the tick number of each down and up. The lists are compared whole, so a press seen
    // twice fails as well as a late one.
    const int hook = Loop::AddHook(LoopPhase::update, [&] {
      if (Input::GetMouseButtonDown(0)) downs.push_back(Time::tickCount());
      if (Input::GetMouseButtonUp(0)) ups.push_back(Time::tickCount());
    });
    std::vector<uint64_t> wantDowns, wantUps;
    const int press = hz / 3, tap = 2 * hz / 3;
    for (int frame = 1; frame <= hz; ++frame) {
      // The next tick to run, even if this display frame does not run one.
      const uint64_t next = Time::tickCount() + 1;
      if (frame == press) {
        PushAndPump({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
        wantDowns.push_back(next);
      } else if (frame == press + 1) {
        PushAndPump({MouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
        // At 120 Hz the press comes on frame 40, after 20 ticks, so it is due on tick 21. Frame 40
        // runs no tick, so on frame 41 next is still 21 and the release must wait for 22. At 30 Hz
        // frame 10 runs ticks 19 and 20, so the release is simply due on 21.
        wantUps.push_back(std::max(next, wantDowns.back() + 1));
      } else if (frame == tap) {
        PushAndPump(
            {MouseButton(SDL_MOUSEBUTTONDOWN, 20, 20), MouseButton(SDL_MOUSEBUTTONUP, 20, 20)});
        wantDowns.push_back(next);
        // Both events wait for the same tick, so the release takes the one after.
        wantUps.push_back(next + 1);
      }
      Loop::Frame(1.0f / static_cast<float>(hz));
    }
    EXPECT_EQ(downs, wantDowns);
    EXPECT_EQ(ups, wantUps);
    EXPECT_EQ(Time::tickCount(), 60u);
    // The hook refers to this round's lists, which end with the loop body.
    Loop::RemoveHook(hook);
  }
}
