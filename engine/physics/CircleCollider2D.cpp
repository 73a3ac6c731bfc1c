/*
 * Describes one circle in node space from a radius held at zero or above, refitting after each
 * change.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::radius(float r) {
  _radius = std::max(r, 0.0f);
  Rebuild();
}

void CircleCollider2D::Shapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::circle;
  s.center = offset();
  s.radius = _radius;
  out.push_back(std::move(s));
}

}  // namespace engine
