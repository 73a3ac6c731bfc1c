/*
 * Maps layer names to bit positions through one shared table that Define replaces whole.
 */
#include "engine/scene/Layers.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void Layers::Define(std::vector<std::string> names) {
  // {"UI"} becomes {"Default", "UI"}, so UI is layer 1.
  if (names.empty() || names[0] != "Default") names.insert(names.begin(), "Default");
  // Cut after the insertion, which keeps every index within the 32 bits Mask can shift into.
  if (names.size() > 32) names.resize(32);
  Names() = std::move(names);
}

std::optional<int> Layers::IndexOf(std::string_view name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::string_view Layers::NameOf(int layer) {
  auto& names = Names();
  // The view points into the table, so a later Define invalidates it.
  return layer >= 0 && layer < static_cast<int>(names.size()) ? std::string_view(names[layer])
                                                              : std::string_view{};
}

// Unknown names add no bit; layers 0 and 1 give 1 | 2 = 3.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names)
    if (auto i = IndexOf(n)) mask |= 1u << *i;
  return mask;
}

}  // namespace engine
