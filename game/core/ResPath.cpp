/*
 * Builds resource paths by putting a fixed folder before the unchecked name: "x" gives "prefab/x".
 */
#include "game/core/ResPath.h"

namespace game {

std::string ResPath::toTemplatePath(std::string_view s) { return "prefab/" + std::string(s); }

std::string ResPath::toAnimationPath(std::string_view s) {
  return "animation/Prefabs/" + std::string(s);
}

}  // namespace game
