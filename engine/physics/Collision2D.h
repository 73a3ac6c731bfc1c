#pragma once
// What a component hears when a physics contact with its node begins: the other side's
// collider, body and node, this side's own collider, the relative velocity at the moment
// the two first touched, and the contact points. Built by the physics world after the
// step; the pointers are valid for the duration of the callback only.
#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;     // the other side's collider
  Rigidbody2D* rigidbody = nullptr;   // the other side's body; null for a lone collider
  Node* node = nullptr;               // the other side's node (its collider's node)
  Collider2D* ownCollider = nullptr;  // this side's collider
  // The other side's velocity minus this side's, at the first contact point, just before
  // the solver acted on the impact (world units per second).
  glm::vec2 relativeVelocity{0};
  glm::vec2 normal{0};  // unit normal pointing from this side towards the other
  int contactCount = 0;
  std::array<glm::vec2, 2> contacts{};  // world points; the first contactCount are set
};

}  // namespace engine
