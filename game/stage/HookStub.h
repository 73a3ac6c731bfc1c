#pragma once
// Authoring holder on every hook of a stage template: its shadow node, its selection marker
// and its two pictures. Hook::Init copies them.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class HookStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<HookStub>& t) {
    t.Field("_shadow", &HookStub::_shadow)
        .Field("_selected", &HookStub::_selected)
        .Field("_normal", &HookStub::_normal)
        .Field("_hooked", &HookStub::_hooked);
  }

  engine::Ref<engine::Node> _shadow;
  engine::Ref<engine::Node> _selected;  // marker with an Animator; shown only while selected
  std::shared_ptr<const engine::Sprite> _normal;
  std::shared_ptr<const engine::Sprite> _hooked;
};

}  // namespace game
