#pragma once
// Cuts a simple polygon (either winding, convex or not) into counter-clockwise convex
// pieces that Box2D accepts: 3 to kMaxCorners corners each, no sliver, no duplicate
// corner. A polygon with no area, or one that crosses itself, gives what could be cut
// before the fault (possibly nothing).
#include <glm/glm.hpp>
#include <vector>

namespace engine {

inline constexpr int kMaxCorners = 8;

std::vector<std::vector<glm::vec2>> ConvexPieces(std::vector<glm::vec2> points, float weld);

}  // namespace engine
