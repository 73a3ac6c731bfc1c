#pragma once
// A hook that gives way: `_hold` seconds after the hero first hooks it (held on or let go
// since), it is gone with its shadow, and a hero hanging from it falls free; the stage's
// restart puts it back. Its clock counts the physics world's fixed steps, so a replay loses
// it on the same step. Sits beside a Hook on a node of the hook root, which the stage loader
// sets up; the hero neither selects nor hangs from a hook whose node is inactive.
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace game {

class FallHook : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FallHook>& t) { t.Field("_hold", &FallHook::_hold); }

  // Back in place and whole, its clock not started.
  void Reset();
  // Whether it has given way since the last Reset.
  bool gone() const { return _gone; }

  void Update() override;

  float _hold = 1;  // seconds from the first hook to giving way

 private:
  uint64_t _hookedStep = 0;
  bool _counting = false;
  bool _gone = false;
};

}  // namespace game
