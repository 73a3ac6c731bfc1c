#pragma once
// The configured sorting layers, in drawing order (the first is drawn first, underneath).
// "Default" is always one of them: put at the front when the list does not name it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  static constexpr std::string_view kDefault = "Default";

  SortingLayers() : SortingLayers(std::vector<std::string>{}) {}
  // Repeated names count once, at their first place.
  explicit SortingLayers(const std::vector<std::string>& names);

  // Drawing position of the layer; an unknown name gets the position of "Default".
  int Order(std::string_view name) const;
  // Drawing position of the layer, or nothing when it is not configured.
  std::optional<int> Find(std::string_view name) const;
  const std::vector<std::string>& Names() const { return _names; }

 private:
  std::vector<std::string> _names;
  int _defaultOrder = 0;
};

}  // namespace engine
