// The engine's physics step against a bare Box2D step of the same bodies: 60 dynamic
// circles bouncing down over static boards inside walls, each with its scene node. Each
// iteration runs kSteps fixed steps from a fresh set-up (not timed), so both sides see the
// same motion; items per second are steps per second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

constexpr int kBalls = 60;
constexpr int kSteps = 300;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kRadius = 0.15f;
constexpr float kFriction = 0.4f;
constexpr float kBounciness = 0.5f;

struct Board {
  float x, y, w, h, degrees;
};
// Walls, floor and slanted boards of a 7.5 × 13.5 screen.
const Board kBoards[] = {
    {-3.9f, 6.75f, 0.3f, 14, 0},  {3.9f, 6.75f, 0.3f, 14, 0},   {0, -0.15f, 8, 0.3f, 0},
    {-1.5f, 9, 3.5f, 0.2f, -15},  {1.5f, 6.5f, 3.5f, 0.2f, 15}, {-1.5f, 4, 3.5f, 0.2f, -15},
    {1.5f, 1.8f, 3.5f, 0.2f, 15},
};

glm::vec2 BallStart(int i) {
  return {-3.0f + 0.5f * static_cast<float>(i % 12), 10.5f + 0.5f * static_cast<float>(i / 12)};
}

void EngineStep(benchmark::State& state) {
  using namespace engine;
  auto material = std::make_shared<PhysicsMaterial2D>(kFriction, kBounciness);
  for (auto _ : state) {
    state.PauseTiming();
    Scene::Reset();
    Time::Reset();
    PhysicsWorld& world = PhysicsWorld::Current();
    world.gravity({0, -10});
    Node* stage = Node::Create("stage");
    for (const Board& b : kBoards) {
      Node* n = Node::Create("board", stage);
      n->position({b.x, b.y, 0});
      n->eulerAngles({0, 0, b.degrees});
      auto* box = n->AddComponent<BoxCollider2D>();
      box->size({b.w, b.h});
      box->sharedMaterial(material);
    }
    for (int i = 0; i < kBalls; ++i) {
      Node* n = Node::Create("ball", stage);
      n->position(glm::vec3(BallStart(i), 0));
      n->AddComponent<Rigidbody2D>();
      n->AddComponent<CircleCollider2D>()->radius(kRadius);
    }
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) world.Advance(kStep);
    benchmark::DoNotOptimize(world.stepCount());
  }
  Scene::Reset();
  state.SetItemsProcessed(state.iterations() * kSteps);
}

void BareBox2DStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0, -10));
    b2BodyDef groundDef;
    world->CreateBody(&groundDef);  // the engine's world keeps one too
    for (const Board& b : kBoards) {
      b2BodyDef def;
      def.position.Set(b.x, b.y);
      def.angle = b.degrees * b2_pi / 180;
      b2PolygonShape box;
      box.SetAsBox(b.w / 2, b.h / 2);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.friction = kFriction;
      fixture.restitution = kBounciness;
      world->CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < kBalls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(BallStart(i).x, BallStart(i).y);
      def.angularDamping = 0.05f;
      b2Body* body = world->CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1 / (b2_pi * kRadius * kRadius);  // mass 1, as the engine's default
      fixture.friction = engine::PhysicsMaterial2D::Default().friction();
      body->CreateFixture(&fixture);
    }
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) world->Step(kStep, 8, 3);
    benchmark::DoNotOptimize(world->GetBodyCount());
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

}  // namespace

BENCHMARK(EngineStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
