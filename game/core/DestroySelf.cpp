/*
 * Hands its own node, and itself with it, to the engine's timed destroy.
 */
#include "game/core/DestroySelf.h"

#include "engine/scene/Node.h"

namespace game {

void DestroySelf::Go(float time) { engine::Object::Destroy(node(), time); }

}  // namespace game
