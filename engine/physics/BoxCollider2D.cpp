/*
 * Keeps a rectangle's size and turn, and hands its four corners in node space to the shared
 * collider code, refitting after each change.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void BoxCollider2D::size(glm::vec2 s) {
  _size = glm::abs(s);
  Rebuild();
}

void BoxCollider2D::angle(float degrees) {
  _angle = degrees;
  Rebuild();
}

void BoxCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  float a = glm::radians(_angle);
  // Half-edges turned by the angle: size (2, 1) at 90 degrees gives ux (0, 1) and uy (-0.5, 0).
  glm::vec2 ux = glm::vec2(std::cos(a), std::sin(a)) * (_size.x * 0.5f);
  glm::vec2 uy = glm::vec2(-std::sin(a), std::cos(a)) * (_size.y * 0.5f);
  glm::vec2 c = offset();
  ColliderShape s;
  s.kind = ColliderShape::Kind::polygon;
  s.points = {c - ux - uy, c + ux - uy, c + ux + uy, c - ux + uy};
  out.push_back(std::move(s));
}

}  // namespace engine
