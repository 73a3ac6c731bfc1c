#pragma once
// The screens and languages the panel layout suites lay their templates out on: the desktop
// window, phones from 9:16 to 9:21 and a 3:4 tablet, in English and Chinese, each case named
// "916_cn" and the like.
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

inline auto Devices() {
  return testing::Values(Device{"window", {375, 675}}, Device{"9:16", {1080, 1920}},
                         Device{"9:19.5", {1080, 2340}}, Device{"9:21", {1080, 2520}},
                         Device{"3:4", {1536, 2048}});
}

inline auto LayoutScreens() {
  return testing::Combine(Devices(), testing::Values(game::LangName::eng, game::LangName::cn));
}

inline std::string DeviceName(const Device& device) {
  std::string name = device.what;
  std::erase(name, ':');
  std::erase(name, '.');
  return name;
}

inline std::string LayoutScreenName(const testing::TestParamInfo<LayoutParam>& info) {
  return DeviceName(std::get<0>(info.param)) + "_" +
         std::string(engine::EnumName(std::get<1>(info.param)));
}

}  // namespace paneltest
