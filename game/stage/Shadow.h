#pragma once
// Makes its own sprite node the shadow of another sprite node: the same sprite (taken when
// the target is set), pose, scale and mirroring, tinted with the shadow colour and shifted
// by a fixed offset. Used for the moving hero; the fixed pieces' shadows are placed once by
// the stage loader instead. It does not own its target.
#include <glm/vec2.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class Shadow : public engine::Component {
 public:
  // Takes the own renderer and tints it; `offset` (world units) is scaled by the parent's
  // local scale.
  void Init(glm::vec2 offset);
  // Shadows `target` from now on (copying its present sprite) and follows it at once.
  void setTarget(engine::Node* target);

  // After the physics step, so the shadow sits where the target is drawn.
  void LateUpdate() override;

 private:
  void UpdatePos();

  engine::Ref<engine::Node> _target;
  glm::vec2 _offset{0, 0};
  engine::Ref<engine::SpriteRenderer> _render;
};

}  // namespace game
