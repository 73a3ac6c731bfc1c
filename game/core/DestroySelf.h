#pragma once
// Removes its own node after a delay of game time.
#include "engine/scene/Component.h"

namespace game {

class DestroySelf : public engine::Component {
 public:
  // Destroys the node `time` game seconds from now (at once for 0).
  void Go(float time);
};

}  // namespace game
