#pragma once
// Authoring holder on every tunnel of a stage template: its shadow node. Tunnel::Init copies
// it whole.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

// What a tunnel template says about its tunnel.
struct TunnelDesc {
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_shadow", &TunnelDesc::_shadow);
  }

  engine::Ref<engine::Node> _shadow;
};

class TunnelStub : public engine::Component, public TunnelDesc {
 public:
  static void Describe(engine::TypeBuilder<TunnelStub>& t) { DescribeFields(t); }
};

}  // namespace game
