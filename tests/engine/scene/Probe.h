#pragma once
// A test component that writes each lifecycle callback it receives to one shared log
// ("tag.Callback") and can run an action inside any callback, so a test can destroy,
// activate or add things at the exact moment it wants to check. Its fields cover every
// kind the template loader reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumName.h"
#include "engine/core/Loop.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/TestPaths.h"

namespace probe {

VT_ENUM(Mode, int32_t, idle, run = 5, jump)

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public engine::Component {
 public:
  std::string tag = "p";
  int count = 0;
  float speed = 0;
  glm::vec3 offset{0};
  engine::Color tint;
  Mode mode = Mode::idle;
  engine::Ref<engine::Node> other;
  engine::Ref<Probe> peer;
  std::vector<engine::Ref<engine::Node>> targets;
  std::shared_ptr<engine::TextAsset> text;
  // Set through a setter, as fields with side effects are.
  engine::Ref<engine::Node> target() const { return _target; }
  void target(engine::Ref<engine::Node> v) { _target = std::move(v); }

  // Actions run inside the named callback, after it is logged.
  std::map<std::string, std::function<void()>> on;

  static void Describe(engine::TypeBuilder<Probe>& t) {
    t.Field("tag", &Probe::tag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("mode", &Probe::mode)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("targets", &Probe::targets)
        .Field("text", &Probe::text)
        .Setter<engine::Ref<engine::Node>>("target", &Probe::target);
  }
  static void Register() { engine::ComponentRegistry::Add<Probe>("Probe"); }

  // Probes in memory, destroyed or not: shows when the scene really frees them.
  static inline int alive = 0;
  explicit Probe(std::string tag_ = "p") : tag(std::move(tag_)) { ++alive; }
  ~Probe() override { --alive; }

  void Awake() override { Hit("Awake"); }
  void OnEnable() override { Hit("OnEnable"); }
  void Start() override { Hit("Start"); }
  void Update() override { Hit("Update"); }
  void LateUpdate() override { Hit("LateUpdate"); }
  void OnDisable() override { Hit("OnDisable"); }
  void OnDestroy() override { Hit("OnDestroy"); }

 private:
  void Hit(const std::string& what) {
    Log().push_back(tag + "." + what);
    if (auto it = on.find(what); it != on.end()) {
      auto action = it->second;  // the action may replace itself
      action();
    }
  }
  engine::Ref<engine::Node> _target;
};

// The log lines of one callback kind, in order ("Start" → {"a.Start", "b.Start"}).
inline std::vector<std::string> Only(const std::string& what) {
  std::vector<std::string> out;
  for (auto& line : Log())
    if (line.size() > what.size() && line.ends_with("." + what)) out.push_back(line);
  return out;
}

// A fresh scene, clock and log, with the test data folder as the resource root.
class Fresh : public testing::Test {
 protected:
  void SetUp() override {
    engine::Scene::Reset();
    engine::Time::Reset();
    engine::Resources::SetRoot(testsupport::TestData("engine"));
    Probe::Register();
    Log().clear();
  }
  void TearDown() override { engine::Scene::Reset(); }
  static void Frame(float dt = 1 / 60.0f) { engine::Loop::Step(dt); }
};

}  // namespace probe
