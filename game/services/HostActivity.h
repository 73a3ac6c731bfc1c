#pragma once
// The host Android activity that receives analytics ids and vibration requests.
#include <string_view>

namespace game {

struct HostActivity {
  // com.kelbo.Vantorel.AppActivity, in the slash form the host bridge takes.
  static constexpr std::string_view className = "com/kelbo/Vantorel/AppActivity";
};

}  // namespace game
