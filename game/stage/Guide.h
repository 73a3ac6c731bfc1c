#pragma once
// A stage piece. Placeholder with the operation stage loading calls; the stage pieces
// replace it.
#include "engine/scene/Component.h"

namespace game {

class Guide : public engine::Component {
 public:
  void Init() {}
};

}  // namespace game
