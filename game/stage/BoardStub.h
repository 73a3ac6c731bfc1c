#pragma once
// Authoring holder on every board of a stage template: shadow node, the five pictures of a
// board and the picture of an unhit breakable one, the node under which hit and break
// animations play, whether it breaks, and its physics material. Board::Init copies it whole.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/stage/StagePhysicsMaterial.h"

namespace game {

// What a board template says about its board, declared once for the holder and the board.
struct BoardDesc {
  template <typename T>
  static void DescribeFields(engine::TypeBuilder<T>& t) {
    t.Field("_shadow", &BoardDesc::_shadow)
        .Field("_normal", &BoardDesc::_normal)
        .Field("_small", &BoardDesc::_small)
        .Field("_mid", &BoardDesc::_mid)
        .Field("_big", &BoardDesc::_big)
        .Field("_back", &BoardDesc::_back)
        .Field("_broken", &BoardDesc::_broken)
        .Field("_ani", &BoardDesc::_ani)
        .Field("_canBroken", &BoardDesc::_canBroken)
        .Field("_material", &BoardDesc::_material);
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

class BoardStub : public engine::Component, public BoardDesc {
 public:
  static void Describe(engine::TypeBuilder<BoardStub>& t) { DescribeFields(t); }
};

}  // namespace game
