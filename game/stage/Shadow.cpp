/*
 * Turns its own node into a moving silhouette of a target: Init takes the renderer and fixes tint
 * and offset, setTarget swaps the sprite, and LateUpdate then copies the target's pose and
 * mirroring each frame.
 */
#include "game/stage/Shadow.h"

#include "engine/scene/Node.h"
#include "game/core/InForce.h"

namespace game {

void Shadow::Init(glm::vec2 offset) {
  _render = node()->GetOrAddComponent<engine::SpriteRenderer>();
  _render->color(SettingInForce().shadowColor);
  // Worked out once: an offset of {0.1, -0.2} under a parent scaled by 2 is kept as {0.2, -0.4}.
  const glm::vec3 parentScale = node()->parent() ? node()->parent()->localScale() : glm::vec3(1);
  _offset = {offset.x * parentScale.x, offset.y * parentScale.y};
}

void Shadow::setTarget(engine::Node* target) {
  if (target && _render)
    if (auto* r = target->GetComponent<engine::SpriteRenderer>()) _render->sprite(r->sprite());
  _target = target;
  UpdatePos();
}

void Shadow::LateUpdate() { UpdatePos(); }

void Shadow::UpdatePos() {
  engine::Node* target = _target.get();
  if (!target) return;
  node()->rotation(target->rotation());
  node()->localScale(target->localScale());
  // Added in world axes, so the shadow falls the same way however the target turns.
  node()->position(target->position() + glm::vec3(_offset.x, _offset.y, 0));
  if (!_render) return;
  if (auto* r = target->GetComponent<engine::SpriteRenderer>()) {
    _render->flipX(r->flipX());
    _render->flipY(r->flipY());
  }
}

}  // namespace game
