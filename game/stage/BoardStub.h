#pragma once
// Authoring holder on every board of a stage template: shadow node, the five pictures of a
// board and the picture of an unhit breakable one, the node under which hit and break
// animations play, whether it breaks, and its physics material. Board::Init copies them.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/stage/StagePhysicsMaterial.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class BoardStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BoardStub>& t) {
    t.Field("_shadow", &BoardStub::_shadow)
        .Field("_normal", &BoardStub::_normal)
        .Field("_small", &BoardStub::_small)
        .Field("_mid", &BoardStub::_mid)
        .Field("_big", &BoardStub::_big)
        .Field("_back", &BoardStub::_back)
        .Field("_broken", &BoardStub::_broken)
        .Field("_ani", &BoardStub::_ani)
        .Field("_canBroken", &BoardStub::_canBroken)
        .Field("_material", &BoardStub::_material);
  }

  engine::Ref<engine::Node> _shadow;
  std::shared_ptr<const engine::Sprite> _normal;
  std::shared_ptr<const engine::Sprite> _small;
  std::shared_ptr<const engine::Sprite> _mid;
  std::shared_ptr<const engine::Sprite> _big;
  std::shared_ptr<const engine::Sprite> _back;
  std::shared_ptr<const engine::Sprite> _broken;
  engine::Ref<engine::Node> _ani;
  bool _canBroken = false;
  StagePhysicsMaterial _material = StagePhysicsMaterial::none;  // none: board2
};

}  // namespace game
