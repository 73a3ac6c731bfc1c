#pragma once
// Authoring holder on a stage's success line: its shadow and picture nodes. SuccLine::Init
// copies it whole.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

// What the success line's template says about it.
struct SuccLineDesc {
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_shadow", &SuccLineDesc::_shadow).Field("_sprite", &SuccLineDesc::_sprite);
  }

  engine::Ref<engine::Node> _shadow;
  engine::Ref<engine::Node> _sprite;
};

class SuccLineStub : public engine::Component, public SuccLineDesc {
 public:
  static void Describe(engine::TypeBuilder<SuccLineStub>& t) { DescribeFields(t); }
};

}  // namespace game
