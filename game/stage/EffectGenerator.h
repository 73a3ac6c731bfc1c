#pragma once
// Makes the play effects. Placeholder with the call the pass makes; the shadows and effects
// replace it.
#include "engine/scene/Node.h"
#include "game/core/MonoSingleton.h"

namespace game {

class EffectGenerator : public MonoSingleton<EffectGenerator> {
 public:
  // The pass celebration at `pos`'s world position, under `parent`.
  static void GenPassEffect(engine::Node* /*pos*/, engine::Node* /*parent*/) {}
};

}  // namespace game
