#pragma once
// Spawns short-lived effect nodes from templates, above all the stage-pass effect. Each
// effect removes itself after its time; the generator does not track them. A singleton
// component whose pass template is set on the scene's instance.
#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/Object.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class EffectGenerator : public MonoSingleton<EffectGenerator> {
 public:
  static void Describe(engine::TypeBuilder<EffectGenerator>& t) {
    t.Field("_passTemplate", &EffectGenerator::_passTemplate);
  }

  // The pass effect at `pos`'s world position under `parent`, for Setting::passTime; with the
  // player's calm motion on, only its burst, without the flying pieces.
  static void GenPassEffect(engine::Node* pos, engine::Node* parent);
  // An instance of `tpl` at `pos`'s world position under `parent` (the generator's own node
  // when that is none or destroyed), destroyed `time` seconds later. Nothing (null) for no
  // template.
  static engine::Node* GenEffect(engine::Node* pos, float time,
                                 const std::shared_ptr<engine::Template>& tpl,
                                 engine::Node* parent);
  // Removes every effect spawned under the generator's own node.
  static void Clean();

 private:
  std::shared_ptr<engine::Template> _passTemplate;
};

}  // namespace game
