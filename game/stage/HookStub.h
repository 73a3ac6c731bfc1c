#pragma once
// Authoring holder on every hook of a stage template: its shadow node, its selection marker
// and its two pictures. Hook::Init copies it whole.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

// What a hook template says about its hook, declared once for the holder and the hook.
struct HookDesc {
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_shadow", &HookDesc::_shadow)
        .Field("_selected", &HookDesc::_selected)
        .Field("_normal", &HookDesc::_normal)
        .Field("_hooked", &HookDesc::_hooked);
  }

  engine::Ref<engine::Node> _shadow;
  engine::Ref<engine::Node> _selected;  // marker with an Animator; shown only while selected
  std::shared_ptr<const engine::Sprite> _normal;
  std::shared_ptr<const engine::Sprite> _hooked;
};

class HookStub : public engine::Component, public HookDesc {
 public:
  static void Describe(engine::TypeBuilder<HookStub>& t) { DescribeFields(t); }
};

}  // namespace game
