/*
 * Turns node transforms into poses and placements that Box2D can take: WorldPose supplies a body's
 * position and angle, and LocalToBody expresses a node's geometry relative to such a pose.
 */
#include "engine/physics/Box2DConvert.h"

#include "engine/scene/Node.h"

namespace engine {

Pose2D WorldPose(const Node& node) {
  Pose2D pose{glm::vec2(node.position()), AngleAboutZ(node.rotation())};
  // NaN fails this test too and is replaced before the clamp: (NaN, 3e8) becomes (0, 1e8).
  if (!WithinPhysics(pose.position))
    pose.position = glm::clamp(glm::vec2(std::isnan(pose.position.x) ? 0 : pose.position.x,
                                         std::isnan(pose.position.y) ? 0 : pose.position.y),
                               -kMaxPhysicsCoordinate, kMaxPhysicsCoordinate);
  if (!std::isfinite(pose.angle)) pose.angle = 0;
  return pose;
}

Affine2D LocalToBody(const Node& node, const Pose2D& bodyPose) {
  glm::mat4 m = node.localToWorld();
  glm::mat2 worldLinear{glm::vec2(m[0]), glm::vec2(m[1])};
  glm::vec2 worldOffset(m[3]);
  // Turning by the negative angle undoes the body's rotation: at 90 degrees, (0, 2) becomes (2,
  // 0).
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
