// One frame of stage play without drawing, on the largest stage (stage 10) with the hero
// swinging from its first hook: the main scene as the game boots it, every update, the
// physics step with its callbacks, the routines and the late updates (Loop::Step); and the
// engine's physics phase alone (PhysicsWorld::Advance: the bodies' bookkeeping around the
// Box2D step, the write-back to the nodes and the callbacks). The baseline is a bare Box2D
// step of the same world: the scene's bodies, colliders and the rope joint rebuilt in a
// b2World of its own, in the same state. Items per second are frames (or steps) per
// second; their ratio is what the game adds to the physics it runs on.
//
// `stage_bench --count frame|physics|bare N` runs N of one case outside the benchmark
// library, inside CountedRuns, so that callgrind can count just those instructions
// (--collect-atstart=no --toggle-collect='*CountedRuns*').
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/trigonometric.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/stage/Role.h"
#include "game/stage/SimpleTouch.h"
#include "game/stage/Stage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLargestStage = 10;
// Frames the hero swings before timing starts, so the swing is under way.
constexpr int kWarmUpFrames = 120;

// The play field of a booted game on stage 10, the hero hanging from its first hook.
class SwingingStage {
 public:
  SwingingStage() {
    _data = bench::PrepareGame("startStage=" + std::to_string(kLargestStage), "stage-bench");
    std::string error;
    engine::AdSdk::Use(std::make_unique<engine::DesktopAdSdk>(engine::AdFill::never));
    if (!engine::Template::LoadScene("scenes/main", &error)) {
      _error = error;
      return;
    }
    engine::Loop::Step(kFrame);  // the boot's start phase
    game::EvtCenter::Emit(game::Evt::nextStage);
    engine::Loop::Step(kFrame);
    for (const auto& press :
         std::vector<game::SimpleTouch::PosHandler>(game::SimpleTouch::Inst()->onTouchBegin))
      press(glm::vec3(0));
    game::Role* role = engine::Scene::Current().FindComponent<game::Role>();
    _joint = role ? role->node()->GetComponent<engine::DistanceJoint2D>() : nullptr;
    if (!_joint || !_joint->enabled()) {
      _error = "the hero did not hook";
      return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) engine::Loop::Step(kFrame);
  }
  ~SwingingStage() { bench::EndGame(_data); }
  const std::string& error() const { return _error; }
  bool swinging() const { return _joint && _joint->enabled(); }

 private:
  std::string _data;
  std::string _error;
  engine::DistanceJoint2D* _joint = nullptr;
};

// A Box2D body for every rigid body and collider of the scene, placed, shaped and moving
// as the engine has them, and the hero's rope joint: the stage's world without the engine.
class BareWorld {
 public:
  BareWorld() : _world(std::make_unique<b2World>(ToB2(engine::PhysicsWorld::Current().gravity()))) {
    std::vector<engine::Node*> nodes;
    for (const auto& root : engine::Scene::Current().roots()) Collect(root.get(), nodes);
    for (engine::Node* n : nodes)
      if (auto* rb = n->GetComponent<engine::Rigidbody2D>(); rb && rb->simulated()) BodyOf(*rb);
    for (engine::Node* n : nodes) {
      if (auto* box = n->GetComponent<engine::BoxCollider2D>(); box && box->isActiveAndEnabled())
        AddBox(*n, *box);
      if (auto* circle = n->GetComponent<engine::CircleCollider2D>();
          circle && circle->isActiveAndEnabled())
        AddCircle(*n, *circle);
    }
    for (engine::Node* n : nodes) {
      auto* joint = n->GetComponent<engine::DistanceJoint2D>();
      if (!joint || !joint->enabled() || !joint->connectedBody()) continue;
      b2DistanceJointDef def;
      def.bodyA = _bodies.at(n->GetComponent<engine::Rigidbody2D>());
      def.bodyB = BodyOf(*joint->connectedBody());
      def.localAnchorA = ToB2(joint->anchor());
      def.length = joint->distance();
      def.minLength = joint->maxDistanceOnly() ? 0 : joint->distance();
      def.maxLength = joint->distance();
      _world->CreateJoint(&def);
    }
    // Masses as the engine sets them, whatever the fixtures' areas.
    for (auto& [rb, body] : _bodies) {
      if (body->GetType() != b2_dynamicBody) continue;
      b2MassData mass;
      body->GetMassData(&mass);
      if (mass.mass > 0) mass.I *= rb->mass() / mass.mass;
      mass.mass = rb->mass();
      body->SetMassData(&mass);
    }
  }
  void Step() {
    _world->Step(kFrame, engine::PhysicsWorld::kVelocityIterations,
                 engine::PhysicsWorld::kPositionIterations);
  }
  int bodyCount() const { return _world->GetBodyCount(); }

 private:
  static b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
  static void Collect(engine::Node* n, std::vector<engine::Node*>& out) {
    if (!n->activeInHierarchy()) return;
    out.push_back(n);
    for (const auto& child : n->children()) Collect(child.get(), out);
  }
  b2Body* BodyOf(engine::Rigidbody2D& rb) {
    if (auto it = _bodies.find(&rb); it != _bodies.end()) return it->second;
    b2BodyDef def;
    def.type = rb.bodyType() == engine::RigidbodyType2D::dynamic     ? b2_dynamicBody
               : rb.bodyType() == engine::RigidbodyType2D::kinematic ? b2_kinematicBody
                                                                     : b2_staticBody;
    def.position = ToB2(rb.position());
    def.angle = glm::radians(rb.rotation());
    def.linearVelocity = ToB2(rb.velocity());
    def.angularVelocity = glm::radians(rb.angularVelocity());
    def.linearDamping = rb.drag();
    def.angularDamping = rb.angularDrag();
    def.gravityScale = rb.gravityScale();
    def.bullet = rb.collisionDetection() == engine::CollisionDetectionMode2D::continuous;
    return _bodies[&rb] = _world->CreateBody(&def);
  }
  // The body a collider's shape goes on: its node's or an ancestor's rigid body, else one of its
  // own.
  b2Body* Holder(engine::Node& n, b2Vec2& localCenter, float& localAngle) {
    for (engine::Node* at = &n; at; at = at->parent()) {
      if (auto* rb = at->GetComponent<engine::Rigidbody2D>(); rb && _bodies.count(rb)) {
        b2Body* body = _bodies[rb];
        localCenter = body->GetLocalPoint(ToB2(glm::vec2(n.position())));
        localAngle = glm::radians(n.eulerAngles().z) - body->GetAngle();
        return body;
      }
    }
    b2BodyDef def;
    def.position = ToB2(glm::vec2(n.position()));
    def.angle = glm::radians(n.eulerAngles().z);
    localCenter.SetZero();
    localAngle = 0;
    return _world->CreateBody(&def);
  }
  static void Material(b2FixtureDef& fd, const engine::Collider2D& c, engine::Node& n) {
    std::shared_ptr<engine::PhysicsMaterial2D> m = c.sharedMaterial();
    if (!m)
      if (auto* rb = n.GetComponent<engine::Rigidbody2D>()) m = rb->sharedMaterial();
    const engine::PhysicsMaterial2D& use = m ? *m : engine::PhysicsMaterial2D::Default();
    fd.friction = use.friction();
    fd.restitution = use.bounciness();
    fd.isSensor = c.isTrigger();
    fd.density = 1;
  }
  void AddBox(engine::Node& n, const engine::BoxCollider2D& box) {
    b2Vec2 center;
    float angle = 0;
    b2Body* body = Holder(n, center, angle);
    const glm::vec3 scale = n.lossyScale();
    const glm::vec2 size = box.size() * glm::vec2(std::abs(scale.x), std::abs(scale.y));
    const glm::vec2 offset = box.offset() * glm::vec2(scale);
    const float turn = angle + glm::radians(box.angle());
    b2PolygonShape shape;
    shape.SetAsBox(size.x / 2, size.y / 2, center + b2Mul(b2Rot(angle), ToB2(offset)), turn);
    b2FixtureDef fd;
    fd.shape = &shape;
    Material(fd, box, n);
    body->CreateFixture(&fd);
  }
  void AddCircle(engine::Node& n, const engine::CircleCollider2D& circle) {
    b2Vec2 center;
    float angle = 0;
    b2Body* body = Holder(n, center, angle);
    const glm::vec3 scale = n.lossyScale();
    b2CircleShape shape;
    shape.m_radius = circle.radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    shape.m_p = center + b2Mul(b2Rot(angle), ToB2(circle.offset() * glm::vec2(scale)));
    b2FixtureDef fd;
    fd.shape = &shape;
    Material(fd, circle, n);
    body->CreateFixture(&fd);
  }

  std::unique_ptr<b2World> _world;
  std::map<engine::Rigidbody2D*, b2Body*> _bodies;
};

void StageFrame(benchmark::State& state) {
  SwingingStage stage;
  if (!stage.error().empty()) {
    state.SkipWithError(stage.error().c_str());
    return;
  }
  for (auto _ : state) engine::Loop::Step(kFrame);
  if (!stage.swinging()) state.SkipWithError("the hero let go while the frames ran");
  state.SetItemsProcessed(state.iterations());
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Current().bodyCount());
}

void StagePhysicsStep(benchmark::State& state) {
  SwingingStage stage;
  if (!stage.error().empty()) {
    state.SkipWithError(stage.error().c_str());
    return;
  }
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  for (auto _ : state) world.Advance(kFrame);
  if (!stage.swinging()) state.SkipWithError("the hero let go while the steps ran");
  state.SetItemsProcessed(state.iterations());
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
}

void BareBox2DStep(benchmark::State& state) {
  std::unique_ptr<BareWorld> world;
  {
    SwingingStage stage;
    if (!stage.error().empty()) {
      state.SkipWithError(stage.error().c_str());
      return;
    }
    world = std::make_unique<BareWorld>();
  }
  for (auto _ : state) world->Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["bodies"] = static_cast<double>(world->bodyCount());
}

// N runs of `run`, kept out of line so that callgrind can count inside it alone.
[[gnu::noinline]] void CountedRuns(const std::function<void()>& run, int n) {
  for (int i = 0; i < n; ++i) run();
}

int Count(const std::string& which, int n) {
  SwingingStage stage;
  if (!stage.error().empty()) {
    std::fprintf(stderr, "stage_bench: %s\n", stage.error().c_str());
    return 1;
  }
  if (which == "frame") {
    CountedRuns([] { engine::Loop::Step(kFrame); }, n);
  } else if (which == "physics") {
    CountedRuns([] { engine::PhysicsWorld::Current().Advance(kFrame); }, n);
  } else if (which == "bare") {
    BareWorld world;
    CountedRuns([&] { world.Step(); }, n);
  } else {
    std::fprintf(stderr, "stage_bench: --count frame|physics|bare N\n");
    return 2;
  }
  if (!stage.swinging()) {
    std::fprintf(stderr, "stage_bench: the hero let go while the runs ran\n");
    return 1;
  }
  return 0;
}

}  // namespace

BENCHMARK(StageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(StagePhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::Main(argc, argv, &Count); }
