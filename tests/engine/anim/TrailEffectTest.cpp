/*
 * Checks a TrailEffect's particles: where and when they are born, how they age, when they are
 * dropped and what they draw. The fixture turns both kinds of emission off, and each test switches
 * on the one it needs, so every count follows from a rate times a distance or a time. Move shifts
 * the node and then runs one frame, and the trail emits along the stretch between two frame ends.
 * Distance emission therefore needs one frame that only records the starting point, which is why
 * most tests step once before they move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/TrailEffect.h"
#include "engine/core/Loop.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine::test {
namespace {

class TrailEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    _node = Node::Create("tail");
    _trail = _node->AddComponent<TrailEffect>();
    _trail->emitPerUnit(0);
    _trail->emitPerSecond(0);
    _trail->lifetime(1.0f);
    _trail->sprite(std::make_shared<Sprite>(SolidSprite({1, 1, 1, 1}, {20, 20})));
  }
  void TearDown() override { Scene::Reset(); }

  // One frame of `dt` with the node moved by `step` during it.
  void Move(glm::vec2 step, float dt = 0.1f) {
    // The node is moved before the step, so the frame sees the whole shift as path travelled.
    _node->position(_node->position() + glm::vec3(step, 0));
    Loop::Step(dt);
  }
  // The particles as they would be drawn now, oldest first; the tests rely on that order when they
  // index the list or read its front and back.
  std::vector<TrailEffect::Look> Looks() const {
    std::vector<TrailEffect::Look> out;
    _trail->Looks(out);
    return out;
  }

  Node* _node = nullptr;
  TrailEffect* _trail = nullptr;
};

TEST_F(TrailEffectTest, DistanceEmissionSpacesParticlesEvenlyAlongThePath) {
  _trail->emitPerUnit(10);
  Loop::Step(0.1f);  // the first frame only notes where the trail starts
  EXPECT_EQ(_trail->particleCount(), 0u);
  // The 0.25 units of the first move hold two particles, at 0.1 and 0.2. The 0.05 left over
  // carries into the next move, whose first particle is at 0.3; dropping the remainder would leave
  // uneven gaps.
  Move({0.25f, 0});
  Move({0.25f, 0});
  Move({0, 0.5f});
  const auto looks = Looks();
  ASSERT_EQ(looks.size(), 10u);
  // One particle every 0.1 units of path, turning the corner at (0.5, 0).
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const float along = 0.1f * static_cast<float>(i + 1);
    const glm::vec2 want = along <= 0.5f ? glm::vec2(along, 0) : glm::vec2(0.5f, along - 0.5f);
    EXPECT_NEAR(looks[i].position.x, want.x, 1e-4) << i;
    EXPECT_NEAR(looks[i].position.y, want.y, 1e-4) << i;
  }
  for (int i = 0; i < 3; ++i) Move({0, 0});  // standing still adds none
  EXPECT_EQ(Looks().size(), 10u);
}

TEST_F(TrailEffectTest, TimeEmissionAddsParticlesWhileStandingStill) {
  _trail->emitPerSecond(30);
  // 30 a second over 0.1 s is 3 a frame, so 12 after four frames. Unlike distance emission, the
  // first frame counts as well.
  for (int i = 0; i < 4; ++i) Move({0, 0});
  EXPECT_EQ(_trail->particleCount(), 12u);
  _trail->emitPerSecond(0);
  _trail->emitPerUnit(5);
  // One unit at 5 per unit adds 5 to the 12, none of which has reached its 1 s lifetime yet.
  Move({1, 0});
  EXPECT_EQ(_trail->particleCount(), 17u);
}

TEST_F(TrailEffectTest, ColourAndSizeGoFromStartToEndOverTheLifetime) {
  _trail->emitPerSecond(10);  // exactly one particle per 0.1 s frame, born at its end
  _trail->startColor({1, 0, 0, 1});
  _trail->endColor({0, 0, 1, 0});
  _trail->startSize(0.4f);
  _trail->endSize(0.0f);
  Move({0, 0});
  _trail->emitPerSecond(0);
  // At a quarter of the lifetime each value is a quarter of the way to its end: red 0.75, blue
  // 0.25, size 0.4 × 0.75 = 0.3.
  Move({0, 0}, 0.25f);
  auto looks = Looks();
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_NEAR(looks[0].color.r, 0.75f, 1e-4);
  EXPECT_NEAR(looks[0].color.b, 0.25f, 1e-4);
  EXPECT_NEAR(looks[0].color.a, 0.75f, 1e-4);
  EXPECT_NEAR(looks[0].size, 0.3f, 1e-4);
  Move({0, 0}, 0.5f);
  looks = Looks();
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_NEAR(looks[0].size, 0.1f, 1e-4);
  Move({0, 0}, 0.25f);  // a whole lifetime: gone
  EXPECT_EQ(_trail->particleCount(), 0u);
}

TEST_F(TrailEffectTest, ClearRemovesEveryParticleAtOnceAndDrawsNothingAcrossTheJump) {
  _trail->emitPerUnit(10);
  Loop::Step(0.1f);
  Move({1, 0});
  ASSERT_EQ(_trail->particleCount(), 10u);
  _trail->Clear();
  EXPECT_EQ(_trail->particleCount(), 0u);
  DrawList list;
  OrthoCamera camera;
  // Collected with no frame after Clear, so the list is empty because the particles went at once
  // and not at the next step.
  _trail->Collect(list, camera, {});
  EXPECT_EQ(list.Size(), 0u);
  // Teleported far away: the next frame starts a new trail there.
  _node->position({50, 50, 0});
  // The jump from (1, 0) is about 70 units long, so at 10 per unit it would leave some 700
  // particles if Clear had kept the old starting point.
  Loop::Step(0.1f);
  EXPECT_EQ(_trail->particleCount(), 0u);
  Move({0.2f, 0});
  EXPECT_EQ(_trail->particleCount(), 2u);
}

TEST_F(TrailEffectTest, NoEmissionWhileStoppedOrDisabled) {
  _trail->emitPerUnit(10);
  Loop::Step(0.1f);
  _trail->emitting(false);
  Move({1, 0});
  EXPECT_EQ(_trail->particleCount(), 0u);
  _trail->emitting(true);  // afresh from this frame's end, not along the stretch moved meanwhile
  Move({0.5f, 0});
  EXPECT_EQ(_trail->particleCount(), 0u);
  Move({0.3f, 0});
  EXPECT_EQ(_trail->particleCount(), 3u);
  // Disabling stops emission but keeps the 3 particles already there. After enabling, the 0.5 move
  // only sets a new start and the 0.2 move adds 2, which makes 5.
  _trail->enabled(false);
  Move({1, 0});
  _trail->enabled(true);
  Move({0.5f, 0});
  Move({0.2f, 0});
  EXPECT_EQ(_trail->particleCount(), 5u);
}

TEST_F(TrailEffectTest, FullRingKeepsTheNewestParticles) {
  // One move emits ten particles, at x 0.1 to 1.0, into room for four. Each new one pushes out the
  // oldest, so 0.7 to 1.0 remain.
  _trail->capacity(4);
  _trail->emitPerUnit(10);
  Loop::Step(0.1f);
  Move({1, 0});
  const auto looks = Looks();
  ASSERT_EQ(looks.size(), 4u);
  EXPECT_NEAR(looks.front().position.x, 0.7f, 1e-4);
  EXPECT_NEAR(looks.back().position.x, 1.0f, 1e-4);
}

TEST_F(TrailEffectTest, ParticlesDrawTintedWhereTheyWereLeft) {
  OffscreenDevice offscreen({200, 200});
  OrthoCamera camera;  // 200 × 200 pixels showing 2 × 2 units around the origin
  camera.SetTargetSize({200, 200});
  camera.SetPosition({0, 0, -10});
  camera.SetOrthographicSize(1.0f);
  _trail->emitPerUnit(10);
  // A long lifetime and equal start and end looks keep ageing out of the picture, so the pixels
  // depend on position alone.
  _trail->lifetime(10.0f);
  _trail->startColor({1, 0, 0, 1});
  _trail->endColor({1, 0, 0, 1});
  _trail->startSize(0.1f);
  _trail->endSize(0.1f);
  _node->position({-0.9f, 0.5f, 0});
  Loop::Step(0.1f);
  Move({1.0f, 0});                    // particles from x −0.8 to 0.1 at y 0.5
  _node->position({0.5f, -0.5f, 0});  // the node moves on; the particles stay
  DrawList list;
  // No frame runs after the node's last move, so the trail emits nothing towards the new place and
  // Collect must use the particles' own positions.
  _trail->Collect(list, camera, {});
  EXPECT_EQ(list.Size(), 10u);
  offscreen.device.Clear(kBlackColor);
  list.Draw(offscreen.device);
  const PixelBuffer pixels = offscreen.device.ReadPixels();
  // 100 pixels make a unit and y counts upwards, so world (−0.5, 0.5) is pixel (50, 150). The dots
  // are as wide as their spacing, 0.1, so neighbours touch and leave no gap at x 0.05.
  EXPECT_TRUE(Near(pixels.At(50, 150), kRed));   // world (−0.5, 0.5)
  EXPECT_TRUE(Near(pixels.At(105, 150), kRed));  // world (0.05, 0.5), between two dots
  // World (0.5, 0.5) lies beyond the last dot at x 0.1, and the next check is the node's present
  // place, (0.5, −0.5), where nothing was emitted.
  EXPECT_TRUE(Near(pixels.At(150, 150), kBlack));
  EXPECT_TRUE(Near(pixels.At(150, 50), kBlack));
}

}  // namespace
}  // namespace engine::test
