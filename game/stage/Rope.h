#pragma once
// The hero's rope. Placeholder with the operation the stage calls at boot; the rope and
// hooks replace it.
#include "engine/scene/Component.h"

namespace game {

class Rope : public engine::Component {
 public:
  void Init() {}
};

}  // namespace game
