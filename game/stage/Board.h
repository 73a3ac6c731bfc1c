#pragma once
// A bouncing board. Placeholder with the operations the stage calls; the stage pieces
// replace it (Init then also takes the physics materials and the broken-board sprite).
#include "engine/scene/Component.h"

namespace game {

class Board : public engine::Component {
 public:
  void Init() {}
  // Back to its starting state after a failure.
  void Reset() {}
};

}  // namespace game
