#pragma once
// Authoring holder on the root of the hero template: the five pose nodes, the shadow node
// and the node that holds the trail. Role::Init copies it whole.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

// What the hero template says about the hero's nodes.
struct RoleDesc {
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_jump", &RoleDesc::_jump)
        .Field("_ball", &RoleDesc::_ball)
        .Field("_swing", &RoleDesc::_swing)
        .Field("_hang", &RoleDesc::_hang)
        .Field("_back", &RoleDesc::_back)
        .Field("_shadow", &RoleDesc::_shadow)
        .Field("_tail", &RoleDesc::_tail);
  }

  engine::Ref<engine::Node> _jump;
  engine::Ref<engine::Node> _ball;
  engine::Ref<engine::Node> _swing;
  engine::Ref<engine::Node> _hang;
  engine::Ref<engine::Node> _back;
  engine::Ref<engine::Node> _shadow;
  engine::Ref<engine::Node> _tail;
};

class RoleStub : public engine::Component, public RoleDesc {
 public:
  static void Describe(engine::TypeBuilder<RoleStub>& t) { DescribeFields(t); }
};

}  // namespace game
