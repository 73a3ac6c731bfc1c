#pragma once
// Named node layers (0-31), as a camera's culling mask sees them. The game defines the
// names it uses at start-up; "Default" is layer 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
 public:
  // Replaces the layer names; index i is layer i. Index 0 is always "Default".
  static void Define(std::vector<std::string> names);
  static std::optional<int> IndexOf(std::string_view name);
  static std::string_view NameOf(int layer);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
