/*
 * Turns a hit on a tunnel into a slide along it and tells a hero about the contact.
 */
#include "game/stage/Tunnel.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stage/Role.h"
#include "game/stage/TunnelStub.h"

namespace game {

void Tunnel::Init() {
  if (const TunnelStub* stub = GetComponent<TunnelStub>()) static_cast<TunnelDesc&>(*this) = *stub;
}

void Tunnel::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (engine::Rigidbody2D* body = collision.rigidbody) {
    const glm::vec3 v(body->velocity(), 0);
    const glm::vec3 up = node()->rotation() * glm::vec3(0, 1, 0);
    // Removes the part along the tunnel's own up, a unit vector: unrotated, a velocity of (3, -4)
    // becomes (3, 0).
    const glm::vec3 along = v - glm::dot(v, up) * up;
    body->velocity({along.x, along.y});
  }
  if (collision.node)
    if (Role* role = collision.node->GetComponent<Role>()) role->OnContact();
}

}  // namespace game
