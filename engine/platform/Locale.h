#pragma once
// The languages the device's user prefers, most preferred first.
#include <string>
#include <vector>

namespace engine {

class Locale {
 public:
  // ISO 639 language codes ("zh", "en"), optionally with a country ("zh_CN"), in the user's
  // order of preference; empty when the platform does not say.
  static std::vector<std::string> Preferred();
};

}  // namespace engine
