#pragma once
// Conversions between the engine's glm types and Box2D's, and the 2D pose of a node.
// Internal to engine/physics: the only headers that may include Box2D.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Affine2D.h"

namespace engine {

class Node;

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

// The turn about z of a rotation, in radians: where it takes the x axis, seen from +z.
inline float AngleAboutZ(const glm::quat& q) {
  glm::vec3 x = q * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

inline glm::quat RotationAboutZ(float radians) {
  return glm::angleAxis(radians, glm::vec3(0, 0, 1));
}

// The same from Box2D's rotation (cosine and sine of the angle), without trigonometry: the
// half-angle quaternion, its w kept positive.
inline glm::quat RotationAboutZ(const b2Rot& r) {
  float w = std::sqrt(std::max(0.0f, (1 + r.c) * 0.5f));
  if (w < 1e-4f) return {0, 0, 0, r.s >= 0 ? 1.0f : -1.0f};
  return {w, 0, 0, r.s / (2 * w)};
}

// A node's world placement in the plane: position and turn about z.
struct Pose2D {
  glm::vec2 position{0};
  float angle = 0;  // radians
};

// Box2D asserts on a coordinate that is not finite. Templates keep their own numbers far
// inside this, but nesting multiplies scales, so what reaches Box2D is held here as well.
inline constexpr float kMaxPhysicsCoordinate = 1e8f;

inline bool WithinPhysics(float v) { return std::abs(v) <= kMaxPhysicsCoordinate; }  // NaN: no
inline bool WithinPhysics(glm::vec2 v) { return WithinPhysics(v.x) && WithinPhysics(v.y); }

// The node's world pose in the plane, held within what Box2D can take.
Pose2D WorldPose(const Node& node);

// Maps points of `node`'s local space (scale included) into the frame of a body placed at
// `bodyPose`: what a collider's shape goes through to become a fixture.
Affine2D LocalToBody(const Node& node, const Pose2D& bodyPose);

}  // namespace engine
