#pragma once
// A polygon collider: one simple polygon (convex or not, either winding) given by its
// corners in the node's local space. A concave one is cut into triangles.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<PolygonCollider2D>& t) {
    DescribeCollider(t);
    t.Setter<std::vector<glm::vec2>>("points", &PolygonCollider2D::points);
  }

  const std::vector<glm::vec2>& points() const { return _points; }
  void points(std::vector<glm::vec2> p);

 protected:
  void Shapes(std::vector<ColliderShape>& out) const override;

 private:
  std::vector<glm::vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
