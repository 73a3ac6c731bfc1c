#pragma once
// Conversions between the engine's glm types and Box2D's, and the 2D pose of a node.
// Internal to engine/physics: the only headers that may include Box2D.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Affine2D.h"
#include "engine/scene/Node.h"

namespace engine {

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

inline Pose2D WorldPose(const Node& node) {
  Pose2D pose{glm::vec2(node.position()), AngleAboutZ(node.rotation())};
  if (!WithinPhysics(pose.position))
    pose.position = glm::clamp(glm::vec2(std::isnan(pose.position.x) ? 0 : pose.position.x,
                                         std::isnan(pose.position.y) ? 0 : pose.position.y),
                               -kMaxPhysicsCoordinate, kMaxPhysicsCoordinate);
  if (!std::isfinite(pose.angle)) pose.angle = 0;
  return pose;
}

// Maps points of `node`'s local space (scale included) into the frame of a body placed at
// `bodyPose`: what a collider's shape goes through to become a fixture.
inline Affine2D LocalToBody(const Node& node, const Pose2D& bodyPose) {
  glm::mat4 m = node.localToWorld();
  glm::mat2 worldLinear{glm::vec2(m[0]), glm::vec2(m[1])};
  glm::vec2 worldOffset(m[3]);
  float c = std::cos(-bodyPose.angle), s = std::sin(-bodyPose.angle);
  glm::mat2 unrotate{glm::vec2(c, s), glm::vec2(-s, c)};
  Affine2D placement{unrotate * worldLinear, unrotate * (worldOffset - bodyPose.position)};
  // Beyond what Box2D can hold, the shape collapses to a point: it gets no fixture.
  if (!WithinPhysics(placement.linear[0]) || !WithinPhysics(placement.linear[1]) ||
      !WithinPhysics(placement.offset))
    placement = Affine2D{glm::mat2(0), glm::vec2(0)};
  return placement;
}

}  // namespace engine
