/*
 * Drives the event center through On, Off and Emit and checks who was called, and in what order,
 * from the tags that listeners append to the shared list gCalls. Reading that list through Calls()
 * also empties it, so an expectation covers only the emissions since the previous reading. The
 * scene is reset before each test because the center is a component in it, and trace recording is
 * restarted because emissions are checked by their trace lines too. The cases go from plain order
 * and duplicates to lists changed in mid-emission, nested emissions, and owners or centers that
 * are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EvtCenter.h"

using namespace engine;
using namespace game;

namespace {

std::vector<std::string> gCalls;

// A listening component; `action` runs inside its handler, after the call is recorded.
class Ear : public Component {
 public:
  std::string tag;
  std::function<void()> action;
  EvtArgs heard;
  void Hear(const EvtArgs& args) {
    gCalls.push_back(tag);
    heard = args;
    if (action) action();
  }
  // The "!" tells this handler's calls from those of Hear when one ear has registered both.
  void Ping() { gCalls.push_back(tag + "!"); }
};

// Adds nothing of its own, so &LoudEar::Hear names the handler inherited from Ear.
class LoudEar : public Ear {};

// A listener that is not a scene object.
struct PlainEar {
  void Hear(const EvtArgs&) { gCalls.push_back("plain"); }
};

class EvtCenterTest : public testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    gCalls.clear();
    Trace::StartRecording();
  }
  void TearDown() override { Trace::StopRecording(); }

  static Ear* MakeEar(const std::string& tag) {
    Ear* ear = Node::Create(tag)->AddComponent<Ear>();
    ear->tag = tag;
    return ear;
  }
  static std::vector<std::string> Calls() { return std::exchange(gCalls, {}); }
  // The last trace line without its frame number.
  static std::string LastTrace() {
    const std::string& line = Trace::Recorded().back();
    // Cuts up to the first space only: "12 evt nextStage" gives "evt nextStage". At least one line
    // must have been recorded, since back() is taken unchecked.
    return line.substr(line.find(' ') + 1);
  }
};

}  // namespace

TEST_F(EvtCenterTest, EmitAndOffBeforeAnyOnCreateNothing) {
  Ear* a = MakeEar("a");
  EvtCenter::Emit(Evt::nextStage);
  EvtCenter::Off(Evt::nextStage, a, &Ear::Hear);
  EXPECT_EQ(Scene::Current().FindActive("singletones"), nullptr);
  EXPECT_EQ(Scene::Current().FindComponent<EvtCenter>(), nullptr);
  EXPECT_TRUE(Calls().empty());
  // A dropped emission is still traced.
  ASSERT_EQ(Trace::Recorded().size(), 1u);
  EXPECT_EQ(LastTrace(), "evt nextStage");
}

TEST_F(EvtCenterTest, CallsListenersInRegistrationOrderWithTheSameArguments) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  EvtCenter::On(Evt::showStageAD, a, &Ear::Hear);
  EvtCenter::On(Evt::showStageAD, b, &Ear::Hear);
  EvtCenter::On(Evt::showStageAD, a, &Ear::Ping);
  EXPECT_NE(Scene::Current().FindActive("singletones"), nullptr);

  EvtCenter::Emit(Evt::showStageAD, {true});
  // Ping takes no arguments and is still called for an emission that carries one. The two handlers
  // of a are separate listeners, each in its own place in the order.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "b", "a!"}));
  for (Ear* ear : {a, b}) {
    ASSERT_EQ(ear->heard.size(), 1u);
    EXPECT_EQ(std::get<bool>(ear->heard[0]), true);
  }
  // Another event has no list of its own.
  EvtCenter::Emit(Evt::stagePass);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(LastTrace(), "evt stagePass");
}

TEST_F(EvtCenterTest, TwiceRegisteredIsCalledTwiceAndOneOffRemovesBoth) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  EvtCenter::On(Evt::skinChg, a, &Ear::Hear);
  EvtCenter::On(Evt::skinChg, b, &Ear::Hear);
  EvtCenter::On(Evt::skinChg, a, &Ear::Hear);
  EvtCenter::Emit(Evt::skinChg);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "b", "a"}));

  // Identity is owner and handler: neither another handler of a nor another event counts.
  EvtCenter::Off(Evt::skinChg, a, &Ear::Ping);
  EvtCenter::Off(Evt::nextStage, a, &Ear::Hear);
  EXPECT_EQ(EvtCenter::ListenerCount(Evt::skinChg), 3u);

  EvtCenter::Off(Evt::skinChg, a, &Ear::Hear);
  EvtCenter::Emit(Evt::skinChg);
  // Three entries less both of a's leave b alone.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b"}));

  // An inherited handler is the same listener however it is spelled.
  LoudEar* loud = Node::Create("loud")->AddComponent<LoudEar>();
  EvtCenter::On(Evt::skinChg, loud, &Ear::Hear);
  EvtCenter::Off(Evt::skinChg, loud, &LoudEar::Hear);
  // Only b is left, so the Off spelled through LoudEar found the entry made through Ear.
  EXPECT_EQ(EvtCenter::ListenerCount(Evt::skinChg), 1u);
}

TEST_F(EvtCenterTest, ListenerRemovedDuringEmissionIsCalledThenNotAgain) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  Ear* c = MakeEar("c");
  a->action = [b] { EvtCenter::Off(Evt::stageTimeChg, b, &Ear::Hear); };
  for (Ear* ear : {a, b, c}) EvtCenter::On(Evt::stageTimeChg, ear, &Ear::Hear);
  EvtCenter::Emit(Evt::stageTimeChg);
  // b is removed before its turn and is still called: an emission under way keeps to the listeners
  // it began with.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "b", "c"}));
  EvtCenter::Emit(Evt::stageTimeChg);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(EvtCenterTest, ListenerAddedDuringEmissionIsCalledFromTheNext) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  Ear* c = MakeEar("c");
  a->action = [a, c] {
    EvtCenter::On(Evt::progressChg, c, &Ear::Hear);
    a->action = nullptr;
  };
  EvtCenter::On(Evt::progressChg, a, &Ear::Hear);
  EvtCenter::On(Evt::progressChg, b, &Ear::Hear);
  EvtCenter::Emit(Evt::progressChg);
  // c joined while a was running, so this emission does not reach it; in the next one it comes
  // last.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "b"}));
  EvtCenter::Emit(Evt::progressChg);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EvtCenterTest, ReentrantEmissionCompletesBeforeTheOuterOneGoesOn) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  Ear* inner = MakeEar("inner");
  int depth = 0;
  a->action = [&depth] {
    // Only a's first call emits. The nested nextStage calls a again, which would recurse without
    // end if it emitted too.
    if (depth++ == 0) {
      EvtCenter::Emit(Evt::stageBegin);
      EvtCenter::Emit(Evt::nextStage);  // the same event, nested
    }
  };
  EvtCenter::On(Evt::nextStage, a, &Ear::Hear);
  EvtCenter::On(Evt::nextStage, b, &Ear::Hear);
  EvtCenter::On(Evt::stageBegin, inner, &Ear::Hear);
  EvtCenter::Emit(Evt::nextStage);
  // The outer a, then inner from stageBegin, then a and b of the nested nextStage, and last the b
  // that the outer emission still owed.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "inner", "a", "b", "b"}));
}

TEST_F(EvtCenterTest, DestroyedOwnerIsSkippedAndDropped) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  Ear* c = MakeEar("c");
  EvtCenter::On(Evt::buddyRescue, a, &Ear::Hear);
  EvtCenter::On(Evt::buddyRescue, b, &Ear::Hear);
  EvtCenter::On(Evt::buddyRescue, c, &Ear::Hear);
  Object::Destroy(b->node());
  // c is destroyed by an earlier listener of the same emission.
  a->action = [c] { Object::Destroy(c->node()); };
  EvtCenter::Emit(Evt::buddyRescue);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a"}));
  // Neither b nor c was taken off with Off; the emission itself dropped the entries of both dead
  // owners.
  EXPECT_EQ(EvtCenter::ListenerCount(Evt::buddyRescue), 1u);
}

TEST_F(EvtCenterTest, CenterGoneWithItsSceneDropsEmissionsUntilTheNextOn) {
  PlainEar plain;
  EvtCenter::On(Evt::adShow, &plain, &PlainEar::Hear);
  EvtCenter::Emit(Evt::adShow);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"plain"}));

  Scene::Reset();
  EvtCenter::Emit(Evt::adShow);
  // The listener object is still alive here, but its registration went with the old scene's
  // center.
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Scene::Current().FindComponent<EvtCenter>(), nullptr);

  // A fresh center starts with empty lists.
  EvtCenter::On(Evt::adShow, &plain, &PlainEar::Hear);
  EXPECT_EQ(EvtCenter::ListenerCount(Evt::adShow), 1u);
}
