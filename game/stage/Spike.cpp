/*
 * Reports a touching hero through Role::Hit; colliders without a Role are ignored.
 */
#include "game/stage/Spike.h"

#include "engine/physics/Collider2D.h"
#include "game/stage/Role.h"

namespace game {

void Spike::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other)
    if (Role* role = other->GetComponent<Role>()) role->Hit();
}

}  // namespace game
