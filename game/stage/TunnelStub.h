#pragma once
// Authoring holder on every tunnel of a stage template: its shadow node.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class TunnelStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TunnelStub>& t) {
    t.Field("_shadow", &TunnelStub::_shadow);
  }

  engine::Ref<engine::Node> _shadow;
};

}  // namespace game
