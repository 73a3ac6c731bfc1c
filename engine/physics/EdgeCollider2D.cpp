/*
 * Supplies the collider's outline as one open chain, shifted by the offset, and rebuilds it when
 * the points change.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::points(std::vector<glm::vec2> p) {
  _points = std::move(p);
  Rebuild();
}

void EdgeCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::chain;
  for (glm::vec2 p : _points) s.points.push_back(p + offset());
  out.push_back(std::move(s));
}

}  // namespace engine
