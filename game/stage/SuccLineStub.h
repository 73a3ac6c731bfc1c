#pragma once
// Authoring holder on a stage's success line: its shadow and picture nodes.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class SuccLineStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SuccLineStub>& t) {
    t.Field("_shadow", &SuccLineStub::_shadow).Field("_sprite", &SuccLineStub::_sprite);
  }

  engine::Ref<engine::Node> _shadow;
  engine::Ref<engine::Node> _sprite;
};

}  // namespace game
