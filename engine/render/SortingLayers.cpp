/*
 * Turns layer names into drawing positions by linear search over a list without repeats, fixed at
 * construction.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers(const std::vector<std::string>& names) {
  if (std::find(names.begin(), names.end(), kDefault) == names.end()) {
    _names.emplace_back(kDefault);
  }
  for (const std::string& name : names) {
    if (std::find(_names.begin(), _names.end(), name) == _names.end()) _names.push_back(name);
  }
  // Find cannot come back empty here, since the default name is in the list by now: {"A",
  // "Default", "A"} keeps A, Default and gives 1.
  _defaultOrder = *Find(kDefault);
}

std::optional<int> SortingLayers::Find(std::string_view name) const {
  const auto it = std::find(_names.begin(), _names.end(), name);
  if (it == _names.end()) return std::nullopt;
  return static_cast<int>(it - _names.begin());
}

int SortingLayers::Order(std::string_view name) const { return Find(name).value_or(_defaultOrder); }

}  // namespace engine
