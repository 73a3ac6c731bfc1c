#pragma once
// The success line of a stage: the hero passes when its x reaches the line's. It only puts
// its shadow and picture on the stage layer; the loader records its position.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/stage/SuccLineStub.h"

namespace game {

class SuccLine : public engine::Component, public SuccLineDesc {
 public:
  // Copies the SuccLineStub and moves both nodes, with their subtrees, to the stage layer.
  void Init();
};

}  // namespace game
