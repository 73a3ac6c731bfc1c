#pragma once
// A 2D affine map p -> linear * p + offset: how a collider's local shape lands in the
// frame of its body (scale, turn and shift together).
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

struct Affine2D {
  glm::mat2 linear{1};
  glm::vec2 offset{0};

  glm::vec2 operator()(glm::vec2 p) const { return linear * p + offset; }
  bool NearlyEquals(const Affine2D& o, float eps = 1e-5f) const {
    auto near = [eps](glm::vec2 a, glm::vec2 b) {
      return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
    };
    return near(linear[0], o.linear[0]) && near(linear[1], o.linear[1]) && near(offset, o.offset);
  }
};

}  // namespace engine
