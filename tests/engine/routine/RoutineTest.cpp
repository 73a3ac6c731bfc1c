#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/scene/Probe.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

Lines gOut;
int gFreed = 0;  // routine frames whose locals were destroyed

struct FrameGuard {
  ~FrameGuard() { ++gFreed; }
};

class Runner : public Component {
 public:
  RoutineHandle self;
  RoutineHandle other;

  // Logs tag0, tag1, … one step per frame, for ever.
  Routine Ticks(std::string tag) {
    FrameGuard guard;
    for (int i = 0;; ++i) {
      gOut.push_back(tag + std::to_string(i));
      co_await NextFrame();
    }
  }
  Routine Waits(float seconds) {
    gOut.push_back("before");
    co_await WaitSeconds(seconds);
    gOut.push_back("after");
  }
  Routine StopsItself() {
    FrameGuard guard;
    gOut.push_back("s0");
    co_await NextFrame();
    StopRoutine(self);
    gOut.push_back("s1");  // the rest of this step still runs
    co_await NextFrame();
    gOut.push_back("never");
  }
  Routine StopsOther() {
    co_await NextFrame();
    StopRoutine(other);
    gOut.push_back("stopped other");
  }
  Routine DestroysOwner() {
    FrameGuard guard;
    gOut.push_back("d0");
    co_await NextFrame();
    Object::Destroy(node());
    gOut.push_back("d1");
    co_await NextFrame();
    gOut.push_back("never");
  }
  Routine Outer() {
    gOut.push_back("outer0");
    StartRoutine(Ticks("inner"));
    gOut.push_back("outer1");
    co_await NextFrame();
    gOut.push_back("outer2");
  }
};

class RoutineTest : public probe::Fresh {
 protected:
  void SetUp() override {
    probe::Fresh::SetUp();
    gOut.clear();
    gFreed = 0;
    runner = Node::Create("runner")->AddComponent<Runner>();
  }
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOnePerFrame) {
  RoutineHandle h = runner->StartRoutine(runner->Ticks("t"));
  EXPECT_EQ(gOut, (Lines{"t0"}));
  EXPECT_TRUE(h.running());
  Frame();
  Frame();
  EXPECT_EQ(gOut, (Lines{"t0", "t1", "t2"}));
}

TEST_F(RoutineTest, WaitsInScaledGameTime) {
  struct Case {
    float scale;
    int frames;  // frames of 0.25 s until one game second has passed
  } cases[] = {{1, 4}, {0.5f, 8}, {2, 2}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.scale);
    gOut.clear();
    Time::timeScale(c.scale);
    runner->StartRoutine(runner->Waits(1.0f));
    for (int i = 1; i < c.frames; ++i) Frame(0.25f);
    EXPECT_EQ(gOut, (Lines{"before"}));
    Frame(0.25f);
    EXPECT_EQ(gOut, (Lines{"before", "after"}));
  }
}

TEST_F(RoutineTest, StandsStillAtTimeScaleZeroAndWaitsAFrameForZeroSeconds) {
  Time::timeScale(std::nanf(""));  // read as 0, not as a clock that never reaches anything
  EXPECT_EQ(Time::timeScale(), 0);
  runner->StartRoutine(runner->Waits(0.1f));
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(gOut, (Lines{"before"}));
  Time::timeScale(1);
  Frame(0.1f);
  EXPECT_EQ(gOut, (Lines{"before", "after"}));

  gOut.clear();
  Time::timeScale(0);
  runner->StartRoutine(runner->Waits(0));  // no time needed, but never inside the same frame
  EXPECT_EQ(gOut, (Lines{"before"}));
  Frame();
  EXPECT_EQ(gOut, (Lines{"before", "after"}));
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameStepsFromTheNext) {
  auto* probe = runner->node()->AddComponent<probe::Probe>();
  probe->on["Update"] = [&] {
    runner->StartRoutine(runner->Ticks("u"));
    probe->on.erase("Update");
  };
  Frame();
  EXPECT_EQ(gOut, (Lines{"u0"}));
  Frame();
  EXPECT_EQ(gOut, (Lines{"u0", "u1"}));
}

TEST_F(RoutineTest, StopByHandle) {
  RoutineHandle h = runner->StartRoutine(runner->Ticks("t"));
  Frame();
  runner->StopRoutine(h);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(gFreed, 1);
  Frame();
  EXPECT_EQ(gOut, (Lines{"t0", "t1"}));
  runner->StopRoutine(h);  // stopping twice is harmless
}

TEST_F(RoutineTest, StopItselfFromInsideItsOwnStep) {
  runner->self = runner->StartRoutine(runner->StopsItself());
  Frame();
  EXPECT_FALSE(runner->self.running());
  EXPECT_EQ(gFreed, 1);
  Frame();
  EXPECT_EQ(gOut, (Lines{"s0", "s1"}));
}

TEST_F(RoutineTest, StopAnotherFromInsideAStep) {
  // The stopped routine is due in the same pass, before or after the one stopping it.
  for (bool stopperFirst : {true, false}) {
    SCOPED_TRACE(stopperFirst ? "stopper first" : "stopper second");
    gOut.clear();
    if (stopperFirst) runner->StartRoutine(runner->StopsOther());
    runner->other = runner->StartRoutine(runner->Ticks("t"));
    if (!stopperFirst) runner->StartRoutine(runner->StopsOther());
    Frame();
    Frame();
    Lines want = stopperFirst ? Lines{"t0", "stopped other"} : Lines{"t0", "t1", "stopped other"};
    EXPECT_EQ(gOut, want);
  }
}

TEST_F(RoutineTest, OwnerDestructionEndsItsRoutines) {
  runner->StartRoutine(runner->Ticks("a"));
  runner->StartRoutine(runner->Ticks("b"));
  Runner* bystander = Node::Create("bystander")->AddComponent<Runner>();
  RoutineHandle kept = bystander->StartRoutine(bystander->Ticks("c"));
  Frame();
  Object::Destroy(runner->node());
  EXPECT_EQ(gFreed, 2);  // frames freed at once, not at the end of the frame
  Frame();
  EXPECT_EQ(gOut, (Lines{"a0", "b0", "c0", "a1", "b1", "c1", "c2"}));
  EXPECT_TRUE(kept.running());
}

TEST_F(RoutineTest, OwnerDestroyedFromItsOwnStep) {
  RoutineHandle h = runner->StartRoutine(runner->DestroysOwner());
  Frame();
  EXPECT_FALSE(h.running());
  EXPECT_EQ(gFreed, 1);
  Frame();
  EXPECT_EQ(gOut, (Lines{"d0", "d1"}));
}

TEST_F(RoutineTest, ARoutineThatStartsAnother) {
  runner->StartRoutine(runner->Outer());
  EXPECT_EQ(gOut, (Lines{"outer0", "inner0", "outer1"}));
  Frame();
  Frame();
  EXPECT_EQ(gOut, (Lines{"outer0", "inner0", "outer1", "outer2", "inner1", "inner2"}));
  runner->StopAllRoutines();
  EXPECT_EQ(gFreed, 1);
}

TEST_F(RoutineTest, ADestroyedComponentStartsNothing) {
  Object::Destroy(runner);
  RoutineHandle h = runner->StartRoutine(runner->Ticks("t"));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(gOut.empty());
  EXPECT_EQ(gFreed, 0);  // the body never ran, so it never made its guard
}

// Not a fixture: nothing resets the scene after this test, so a routine is still suspended
// when the process ends. Under LeakSanitizer a frame that is never freed fails the run.
TEST(RoutineAtExit, ARoutineLeftRunningIsNotALeak) {
  Scene::Reset();
  gOut.clear();
  auto* r = Node::Create("left running")->AddComponent<Runner>();
  r->StartRoutine(r->Ticks("x"));
  EXPECT_EQ(gOut, (Lines{"x0"}));
}

}  // namespace
