/*
 * Keeps no timer: the node's own x scale is the progress, so zeroing it in OnEnable restarts the
 * growth.
 */
#include "game/stage/ScaleShow.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace game {

void ScaleShow::OnEnable() { node()->localScale(glm::vec3(0)); }

void ScaleShow::Update() {
  const float x = node()->localScale().x;
  if (x >= 1) return;
  // With 0.1 s, a 0.02 s frame adds 0.2; a time of 0 or less jumps to full size.
  const float factor = _time > 0 ? std::min(1.0f, x + engine::Time::deltaTime() / _time) : 1.0f;
  node()->localScale(glm::vec3(factor));
}

}  // namespace game
