/*
 * Steps the loop by hand and checks where nodes end up, which callbacks ran and which handles are
 * still alive. The fixture empties the scene, the clock and the tween registry before each test,
 * so a tween made in a test moves only as Frames() steps the loop. Callbacks report through local
 * counters or through _log, whose order shows the order of a sequence's steps. Expected values are
 * worked out from the elapsed game time over the duration, so a change of step length or time
 * scale changes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Loop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Tweens::KillAll();
    Tweens::Install();
  }
  void TearDown() override {
    // Callbacks of leftover tweens hold references to locals of the test body, which are gone by
    // now, so those tweens must not run again.
    Tweens::KillAll();
    Scene::Reset();
  }
  // Steps the loop n times. At the default step and time scale 1, Frames(5) is 0.5 s of game time.
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Loop::Step(dt);
  }
  std::vector<std::string> _log;
};

// One row per curve, with positions of a move from 0 to 8, so an ease's fraction is the value over
// 8.
struct EaseCase {
  Ease ease;
  float atQuarter;  // x after a quarter of a 0 → 8 move
  float atHalf;
};

class TweenEase : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEase, MovesAlongTheCurveAndEndsOnTheTargetInTheGivenGameTime) {
  const EaseCase c = GetParam();
  Node* n = Node::Create("n");
  n->position({0, 2, 0});
  int done = 0;
  Tween t = Tween::Move(n, {8, 2, 0}, 1.0f, c.ease).OnComplete([&] { ++done; });
  EXPECT_EQ(n->position().x, 0.0f);  // nothing moves before the next frame
  Frames(1, 0.25f);
  EXPECT_NEAR(n->position().x, c.atQuarter, 1e-3);
  EXPECT_FLOAT_EQ(n->position().y, 2.0f);
  Frames(1, 0.25f);
  EXPECT_NEAR(n->position().x, c.atHalf, 1e-3);
  Frames(1, 0.25f);
  EXPECT_TRUE(t.alive());
  EXPECT_EQ(done, 0);
  // 0.25 has an exact binary form, so four steps add up to exactly 1.0 s and the move ends on this
  // frame, not one later.
  Frames(1, 0.25f);
  EXPECT_EQ(n->position(), glm::vec3(8, 2, 0));
  EXPECT_FALSE(t.alive());
  EXPECT_EQ(done, 1);
  // More frames show that the callback runs once and that the finished tween has left the
  // registry.
  Frames(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::Count(), 0u);
}

// With t = 0.25, inQuad gives 8 × 0.25² = 0.5, outQuad 8 × (1 − 0.75²) = 3.5 and inOutQuad 8 × 2 ×
// 0.25² = 1.
INSTANTIATE_TEST_SUITE_P(Eases, TweenEase,
                         ::testing::Values(EaseCase{Ease::linear, 2.0f, 4.0f},
                                           EaseCase{Ease::inQuad, 0.5f, 2.0f},
                                           EaseCase{Ease::outQuad, 3.5f, 6.0f},
                                           EaseCase{Ease::inOutQuad, 1.0f, 4.0f}));

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Node* n = Node::Create("n");
  Tween::Scale(n, glm::vec3(2), 1.0f);
  Frames(1, 0.5f);
  EXPECT_NEAR(n->localScale().x, 1.75f, 1e-3);  // 1 + 1 × (1 − 0.5²)
}

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveInTheParentsSpace) {
  Node* parent = Node::Create("parent");
  parent->position({10, 0, 0});
  parent->localScale(glm::vec3(2));
  Node* a = Node::Create("a", parent);
  Node* b = Node::Create("b", parent);
  Tween::Move(a, {12, 4, 0}, 0.2f, Ease::linear);
  Tween::LocalMove(b, {1, 1, 0}, 0.2f, Ease::linear);
  Frames(2);
  EXPECT_NEAR(glm::distance(a->position(), glm::vec3(12, 4, 0)), 0.0f, 1e-5);
  EXPECT_EQ(b->localPosition(), glm::vec3(1, 1, 0));
  // The parent sits at x 10 with scale 2, so local (1, 1, 0) is world (10 + 2 × 1, 2 × 1, 0).
  EXPECT_NEAR(glm::distance(b->position(), glm::vec3(12, 2, 0)), 0.0f, 1e-5);
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroAndFollowsTheScale) {
  Node* n = Node::Create("n");
  Tween t = Tween::Move(n, {1, 0, 0}, 1.0f, Ease::linear);
  Frames(2);  // 0.2 s
  Time::timeScale(0);
  Frames(20);
  EXPECT_NEAR(n->position().x, 0.2f, 1e-4);
  EXPECT_TRUE(t.alive());
  // At scale 2 a 0.1 s step counts as 0.2 s, so the move goes from 0.2 to 0.8 in three frames and
  // ends in the fourth.
  Time::timeScale(2);
  Frames(3);  // 0.6 s of game time
  EXPECT_NEAR(n->position().x, 0.8f, 1e-4);
  Frames(1);
  EXPECT_FALSE(t.alive());
  EXPECT_EQ(n->position().x, 1.0f);
}

// The end position and the callback both arrive with the first frame, whatever its length.
TEST_F(TweenTest, ZeroSecondsEndsOnTheFirstFrame) {
  Node* n = Node::Create("n");
  int done = 0;
  Tween::Move(n, {3, 3, 0}, 0.0f).OnComplete([&] { ++done; });
  Frames(1);
  EXPECT_EQ(n->position(), glm::vec3(3, 3, 0));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, SequencePlaysStepsInOrderAndCarriesLeftoverTime) {
  Node* n = Node::Create("n");
  // The steps last 0.2 + 0.2 + 0.3 = 0.7 s in all. Frames of 0.15 s never end on a step's
  // boundary, so time left over must pass into the next step or every later check is off.
  Sequence s(n);
  s.Append(Tween::Scale(n, glm::vec3(1.2f), 0.2f, Ease::linear).OnComplete([&] {
     _log.push_back("up");
   }))
      .Append(Tween::Scale(n, glm::vec3(1.0f), 0.2f, Ease::linear))
      .AppendCallback([&] { _log.push_back("call@" + std::to_string(n->localScale().x)); })
      .AppendInterval(0.3f)
      .AppendCallback([&] { _log.push_back("late"); })
      .OnComplete([&] { _log.push_back("done"); });
  Frames(1, 0.15f);
  EXPECT_NEAR(n->localScale().x, 1.15f, 1e-4);
  Frames(1, 0.15f);  // 0.3 s: 0.1 s into the second step
  EXPECT_EQ(_log, (std::vector<std::string>{"up"}));
  // Halfway back from 1.2 to 1.0.
  EXPECT_NEAR(n->localScale().x, 1.1f, 1e-4);
  Frames(1, 0.15f);  // 0.45 s: scale back done, callback made, 0.05 s into the pause
  EXPECT_EQ(n->localScale(), glm::vec3(1.0f));
  // The callback saw the scale already at its end value, so a step is finished before the next one
  // runs.
  EXPECT_EQ(_log, (std::vector<std::string>{"up", "call@1.000000"}));
  Frames(1, 0.15f);  // 0.6 s
  // Only 0.2 s of the 0.3 s pause has passed, so nothing new is logged.
  EXPECT_EQ(_log.size(), 2u);
  EXPECT_TRUE(s.alive());
  Frames(1, 0.15f);  // 0.75 s ≥ 0.7 s
  EXPECT_EQ(_log, (std::vector<std::string>{"up", "call@1.000000", "late", "done"}));
  EXPECT_FALSE(s.alive());
}

TEST_F(TweenTest, SecondStepStartsFromWhereTheFirstEnded) {
  Node* n = Node::Create("n");
  Tween::Move(n, {5, 0, 0}, 0.5f, Ease::linear);  // runs alone, alongside the sequence
  // This move is created while x is 0 but begins when x is 5. A start taken at creation would pull
  // x back to 0 at its first moment.
  Sequence().AppendInterval(0.5f).Append(Tween::Move(n, {5, 5, 0}, 0.5f, Ease::linear));
  Frames(5);
  EXPECT_NEAR(glm::distance(n->position(), glm::vec3(5, 0, 0)), 0.0f, 1e-5);
  Frames(3);
  EXPECT_NEAR(n->position().x, 5.0f, 1e-5);
  // 0.3 s into a 0.5 s step, so y is 5 × 0.3 / 0.5 = 3.
  EXPECT_NEAR(n->position().y, 3.0f, 1e-4);
}

// Covers three ties to a node: the target of a lone tween, the target of a step in a sequence, and
// the owner of a sequence whose steps touch no node.
TEST_F(TweenTest, DestroyedNodeKillsItsTweenWithoutCallback) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  Node* owner = Node::Create("owner");
  int calls = 0;
  Tween alone = Tween::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
  Sequence inSequence;
  inSequence.Append(Tween::Scale(b, glm::vec3(2), 0.5f)).AppendCallback([&] { ++calls; });
  Sequence owned(owner);
  owned.AppendInterval(0.5f).AppendCallback([&] { ++calls; });
  Frames(2);
  Object::Destroy(a);
  Object::Destroy(b);
  Object::Destroy(owner);
  // The handles are dead right after Destroy, with no frame in between.
  EXPECT_FALSE(alone.alive());
  EXPECT_FALSE(inSequence.alive());
  EXPECT_FALSE(owned.alive());
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallback) {
  Node* n = Node::Create("n");
  int calls = 0;
  Tween t = Tween::Move(n, {1, 0, 0}, 1.0f, Ease::linear).OnComplete([&] { ++calls; });
  Tween inner = Tween::Scale(n, glm::vec3(3), 1.0f);
  Sequence s;
  s.Append(inner).AppendCallback([&] { ++calls; });
  Frames(3);
  t.Kill();
  inner.Kill();  // a step's kill ends its sequence
  EXPECT_FALSE(s.alive());
  Frames(10);
  // The kill came after 0.3 s, and x neither jumps to the target nor returns to the start.
  EXPECT_NEAR(n->position().x, 0.3f, 1e-4);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayStartTweensAndDestroyNodes) {
  Node* n = Node::Create("n");
  Node* doomed = Node::Create("doomed");
  int later = 0;
  // This callback adds a tween and kills another while tweens are being advanced, so the update
  // has to bear its list growing and shrinking under it.
  Tween::Move(n, {1, 0, 0}, 0.1f).OnComplete([&] {
    Tween::Move(n, {1, 1, 0}, 0.1f).OnComplete([&] { _log.push_back("second"); });
    Object::Destroy(doomed);
  });
  Tween::Scale(doomed, glm::vec3(2), 0.3f).OnComplete([&] { ++later; });
  Frames(1);
  EXPECT_EQ(n->position(), glm::vec3(1, 0, 0));  // the new tween waits for the next frame
  Frames(1);
  EXPECT_EQ(n->position(), glm::vec3(1, 1, 0));
  EXPECT_EQ(_log, (std::vector<std::string>{"second"}));
  Frames(5);
  EXPECT_EQ(later, 0);
}

TEST_F(TweenTest, SequenceRefusesStartedAndForeignTweens) {
  Node* n = Node::Create("n");
  Tween started = Tween::Move(n, {1, 0, 0}, 1.0f, Ease::linear);
  Frames(1);
  Sequence first;
  Tween step = Tween::Scale(n, glm::vec3(2), 0.1f);
  // A tween that has already run and the sequence itself are both refused, and the chain of calls
  // still goes on.
  first.Append(step).Append(started).Append(first);
  Sequence second;
  second.Append(step);
  Frames(1);
  // `started` kept running on its own, `step` stayed in the first sequence.
  EXPECT_NEAR(n->position().x, 0.2f, 1e-4);
  EXPECT_EQ(n->localScale(), glm::vec3(2));
  // The first sequence held just the 0.1 s step, so one frame ends it. Had it taken in `started`,
  // it would still be alive.
  EXPECT_FALSE(first.alive());
  EXPECT_TRUE(started.alive());
}

TEST_F(TweenTest, DeadNodeGivesADeadHandle) {
  Node* n = Node::Create("n");
  Object::Destroy(n);
  int calls = 0;
  // OnComplete may be chained on a dead handle; it has no effect, so callers need not check first.
  Tween t = Tween::Move(n, {1, 0, 0}, 0.1f).OnComplete([&] { ++calls; });
  EXPECT_FALSE(t.alive());
  EXPECT_FALSE(Tween().alive());
  Frames(2);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
