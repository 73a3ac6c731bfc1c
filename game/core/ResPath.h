#pragma once
// The two resource folders that names are looked up in: panel templates and animation
// templates. Static only.
#include <string>
#include <string_view>

namespace game {

class ResPath {
 public:
  // "prefab/NAME"
  static std::string toTemplatePath(std::string_view s);
  // "animation/Prefabs/NAME"
  static std::string toAnimationPath(std::string_view s);
};

}  // namespace game
