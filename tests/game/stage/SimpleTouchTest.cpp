// The touch component over the engine's real pointer (a scripted finger), and over a twin
// for what the engine never reports (a stationary first touch with the button up).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

// Reports a scripted pointer state per frame instead of the engine's.
class TwinTouch : public SimpleTouch {
 public:
  // The front entry is the current frame's pointer; an empty queue reads as a default Pointer,
  // which counts as no press.
  std::deque<Pointer> frames;

 protected:
  Pointer ReadPointer() const override { return frames.empty() ? Pointer{} : frames.front(); }
};

class SimpleTouchTest : public StageTest {
 protected:
  // Logs every callback as text led by its frame number, so one comparison with the wanted list
  // checks order, timing and arguments together. A move logs the previous point, the current point
  // and their difference; z is left out.
  void Listen(SimpleTouch* touch) {
    auto at = [](glm::vec3 p) { return fmt::format("{},{}", p.x, p.y); };
    touch->onTouchBegin.push_back(
        [this, at](glm::vec3 p) { seen.push_back(Frame() + "begin " + at(p)); });
    touch->onTouchEnd.push_back(
        [this, at](glm::vec3 p) { seen.push_back(Frame() + "end " + at(p)); });
    touch->onTouchMove.push_back([this, at](glm::vec3 a, glm::vec3 b, glm::vec3 d) {
      seen.push_back(Frame() + "move " + at(a) + " " + at(b) + " " + at(d));
    });
  }
  static std::string Frame() { return std::to_string(Time::frameCount()) + " "; }
  void Script(const std::string& lines) {
    // One file per process: the cases run side by side under ctest -j.
    const fs::path file =
        fs::path(testing::TempDir()) / ("touch-script-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the lines are on disk before
    // LoadScript reads them.
    std::ofstream(file) << lines;
    std::string error;
    ASSERT_TRUE(Input::LoadScript(file.string(), &error)) << error;
  }
  // Steps the twin through its scripted frames, one per pointer state.
  void Run(TwinTouch* twin) {
    while (!twin->frames.empty()) {
      Loop::Step(kFrame);
      // Popped only after the step, so every read within one frame gets the same state.
      twin->frames.pop_front();
    }
  }

  std::vector<std::string> seen;
};

TEST_F(SimpleTouchTest, PressMoveAndReleaseReportBeginEveryMoveAndTheLastPosition) {
  Listen(SimpleTouch::Inst());
  // The up line carries no point, so the end on frame 6 reports 120,210, where the move on frame 4
  // left the finger.
  Script("2 down 100 200\n4 move 120 210\n6 up\n");
  Frames(7);
  const std::vector<std::string> want{
      "2 begin 100,200",
      "3 move 100,200 100,200 0,0",  // every frame, also standing still
      "4 move 100,200 120,210 20,10", "5 move 120,210 120,210 0,0", "6 end 120,210"};
  EXPECT_EQ(seen, want);
}

TEST_F(SimpleTouchTest, OneFramePressBeginsAndEndsWithoutAMove) {
  Listen(SimpleTouch::Inst());
  // Both lines fall on frame 2, yet the press is not lost: it begins on frame 2 and its end
  // follows on frame 3.
  Script("2 down 50 60\n2 up\n");
  Frames(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"2 begin 50,60", "3 end 50,60"}));
}

TEST_F(SimpleTouchTest, PositionsAreWorldPointsOfTheMainCamera) {
  Node* cam = Build(
      R"({"position": [10, 2, -10], "components": [{"type": "Camera", "orthographicSize": 6.75}]})");
  Listen(SimpleTouch::Inst());
  const int w = cam->GetComponent<Camera>()->pixelWidth(),
            h = cam->GetComponent<Camera>()->pixelHeight();
  // Dividing by 2.0 keeps the half pixel when a side is odd, so the point is the exact middle.
  Script(fmt::format("1 down {} {}\n2 up\n", w / 2.0, h / 2.0));
  Frames(3);
  // The screen's middle is the camera's spot, on the camera's plane.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 begin 10,2", "2 end 10,2"}));
}

TEST_F(SimpleTouchTest, PressTakenByTheUiNeverReachesPlay) {
  Listen(SimpleTouch::Inst());
  bool uiTakes = true;
  // The hook holds uiTakes by reference, so clearing the flag later lets presses through; it has
  // to be removed before that local goes out of scope.
  const int hook = Loop::AddHook(LoopPhase::input, [&uiTakes] {
    if (uiTakes && Input::GetMouseButtonDown(0)) Input::CapturePointer();
  });
  Script("2 down 10 10\n4 up\n6 down 30 30\n8 up\n");
  // Frames 1 to 3 cover the captured press of frame 2. Its release on frame 4 comes after the flag
  // is cleared and still reports no end, as no begin was reported.
  Frames(3);
  uiTakes = false;
  Frames(6);
  Loop::RemoveHook(hook);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"6 begin 30,30", "7 move 30,30 30,30 0,0", "8 end 30,30"}));
}

TEST_F(SimpleTouchTest, StationaryFingerWithoutTheButtonCountsAsReleased) {
  auto* twin = Node::Create("touch")->AddComponent<TwinTouch>();
  Listen(twin);
  auto finger = [](TouchPhase phase, glm::vec2 at) {
    SimpleTouch::Pointer p;
    p.touchCount = 1;
    p.firstTouch = {phase, at, 0};
    return p;
  };
  SimpleTouch::Pointer mouseAndTouch = finger(TouchPhase::moved, {1, 1});
  mouseAndTouch.mouseHeld = true;
  mouseAndTouch.mousePos = {7, 8, 0};
  // Frame 2 ends the press because the finger is stationary with no button held. Frame 3 then
  // begins a new one at 6,5, although its phase is moved and not began. On frame 4 the mouse at
  // 7,8 wins over the finger at 1,1, a step of 1,3, and the empty pointer of frame 5 ends the
  // press at that last point.
  twin->frames = {finger(TouchPhase::began, {5, 5}), finger(TouchPhase::stationary, {5, 5}),
                  finger(TouchPhase::moved, {6, 5}), mouseAndTouch, SimpleTouch::Pointer{}};
  Run(twin);
  const std::vector<std::string> want{
      "1 begin 5,5", "2 end 5,5", "3 begin 6,5",
      "4 move 6,5 7,8 1,3",  // the mouse decides when both are there
      "5 end 7,8"};
  EXPECT_EQ(seen, want);
}

TEST_F(SimpleTouchTest, DisablingDropsAPressSilently) {
  auto* twin = Node::Create("touch")->AddComponent<TwinTouch>();
  Listen(twin);
  SimpleTouch::Pointer held;
  held.mouseHeld = true;
  held.mousePos = {3, 4, 0};
  twin->frames = {held};
  Run(twin);
  // Frames 2 and 3 run while disabled and report nothing, so the press begun on frame 1 never gets
  // an end. Listeners cannot count on every begin being paired.
  twin->enabled(false);
  twin->frames = {held, SimpleTouch::Pointer{}};
  Run(twin);
  twin->enabled(true);
  // The pointer is held at the same spot as before, but after enabling it counts as a new press:
  // frame 4 logs a begin, not a move.
  twin->frames = {held};
  Run(twin);
  EXPECT_EQ(seen, (std::vector<std::string>{"1 begin 3,4", "4 begin 3,4"}));
}

}  // namespace
