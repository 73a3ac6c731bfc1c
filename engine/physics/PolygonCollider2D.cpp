/*
 * Hands the polygon's corners, shifted by the offset, to the collider base as one shape, and
 * rebuilds when they are replaced.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::points(std::vector<glm::vec2> p) {
  _points = std::move(p);
  Rebuild();
}

void PolygonCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::polygon;
  for (glm::vec2 p : _points) s.points.push_back(p + offset());
  out.push_back(std::move(s));
}

}  // namespace engine
