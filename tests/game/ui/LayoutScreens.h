#pragma once
// The screens and languages the panel layout suites lay their templates out on: from the
// desktop window to 9:21, in English and Chinese, each case named "916_cn" and the like.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>
#include <tuple>

#include "engine/core/EnumName.h"
#include "game/progress/LangName.h"

namespace paneltest {

struct Device {
  const char* what;
  glm::ivec2 pixels;
};

using LayoutParam = std::tuple<Device, game::LangName>;

inline auto LayoutScreens() {
  return testing::Combine(
      testing::Values(Device{"window", {375, 675}}, Device{"9:16", {1080, 1920}},
                      Device{"9:21", {1080, 2520}}),
      testing::Values(game::LangName::eng, game::LangName::cn));
}

inline std::string LayoutScreenName(const testing::TestParamInfo<LayoutParam>& info) {
  std::string name = std::get<0>(info.param).what;
  std::erase(name, ':');
  return name + "_" + std::string(engine::EnumName(std::get<1>(info.param)));
}

}  // namespace paneltest
