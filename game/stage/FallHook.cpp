#include "game/stage/FallHook.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/stage/Hook.h"

namespace game {

void FallHook::Reset() {
  _counting = false;
  _gone = false;
  node()->SetActive(true);
}

void FallHook::Update() {
  const uint64_t steps = engine::PhysicsWorld::Current().stepCount();
  if (!_counting) {
    const Hook* hook = GetComponent<Hook>();
    if (!hook || hook->state() != HookState::hooked) return;
    _counting = true;
    _hookedStep = steps;
    return;
  }
  // A new world (the scene was reset) counts from zero again.
  if (steps < _hookedStep) _hookedStep = steps;
  const double step = engine::Time::fixedDeltaTime();
  if (step <= 0) return;
  // Whole steps, so the moment does not hang on how the seconds round.
  const auto holdSteps = static_cast<uint64_t>(std::llround(std::max(0.0, _hold / step)));
  if (steps - _hookedStep < holdSteps) return;
  _gone = true;
  engine::Trace::Write("hook", "gone " + node()->name());
  node()->SetActive(false);
}

}  // namespace game
