#pragma once
// A circle collider. Under a non-uniform scale the radius follows the larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<CircleCollider2D>& t) {
    DescribeCollider(t);
    t.Setter<float>("radius", &CircleCollider2D::radius, FieldBound::extent);
  }

  float radius() const { return _radius; }
  void radius(float r);

 protected:
  void Shapes(std::vector<ColliderShape>& out) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
