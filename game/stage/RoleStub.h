#pragma once
// Authoring holder on the root of the hero template: the five pose nodes, the shadow node
// and the node that holds the trail. Role::Init copies them.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class RoleStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RoleStub>& t) {
    t.Field("_jump", &RoleStub::_jump)
        .Field("_ball", &RoleStub::_ball)
        .Field("_swing", &RoleStub::_swing)
        .Field("_hang", &RoleStub::_hang)
        .Field("_back", &RoleStub::_back)
        .Field("_shadow", &RoleStub::_shadow)
        .Field("_tail", &RoleStub::_tail);
  }

  engine::Ref<engine::Node> _jump;
  engine::Ref<engine::Node> _ball;
  engine::Ref<engine::Node> _swing;
  engine::Ref<engine::Node> _hang;
  engine::Ref<engine::Node> _back;
  engine::Ref<engine::Node> _shadow;
  engine::Ref<engine::Node> _tail;
};

}  // namespace game
