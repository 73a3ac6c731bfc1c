#pragma once
// A buddy to be rescued. Placeholder with the operations the stage calls; the stage pieces
// replace it.
#include "engine/scene/Component.h"

namespace game {

class Buddy : public engine::Component {
 public:
  void Init() {}
  // Back to waiting after a failure.
  void Reset() {}
};

}  // namespace game
