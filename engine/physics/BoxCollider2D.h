#pragma once
// A rectangle collider: `size` across, centred on `offset`, turned by `angle` degrees
// within the node.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& t) {
    DescribeCollider(t);
    t.Setter<glm::vec2>("size", &BoxCollider2D::size, FieldBound::extent)
        .Setter<float>("angle", &BoxCollider2D::angle);
  }

  glm::vec2 size() const { return _size; }
  void size(glm::vec2 s);
  float angle() const { return _angle; }
  void angle(float degrees);

 protected:
  void Shapes(std::vector<ColliderShape>& out) const override;

 private:
  glm::vec2 _size{1, 1};
  float _angle = 0;
};

}  // namespace engine
