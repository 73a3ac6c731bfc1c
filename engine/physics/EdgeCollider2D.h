#pragma once
// An edge collider: an open chain of line segments through `points`, solid from both
// sides and without area (on a dynamic body it adds no mass of its own).
#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<EdgeCollider2D>& t) {
    DescribeCollider(t);
    t.Setter<std::vector<glm::vec2>>("points", &EdgeCollider2D::points);
  }

  const std::vector<glm::vec2>& points() const { return _points; }
  void points(std::vector<glm::vec2> p);

 protected:
  void Shapes(std::vector<ColliderShape>& out) const override;

 private:
  std::vector<glm::vec2> _points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
