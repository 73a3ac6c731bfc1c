#pragma once
// A headless render system of exactly these pixels for the suites that draw or lay out,
// replacing whatever screen there was; `driver` picks the SDL renderer (empty: the default).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"

namespace testsupport {

inline void StartOffscreen(glm::ivec2 pixels, const std::string& driver = {}) {
  engine::RenderSystem::Stop();
  engine::RenderSystem::Options options;
  options.window.size = pixels;
  options.window.headless = true;
  options.targetSize = pixels;
  options.driver = driver;
  std::string error;
  ASSERT_TRUE(engine::RenderSystem::Start(options, &error)) << error;
  ASSERT_EQ(engine::RenderSystem::ScreenSize(), pixels);
}

}  // namespace testsupport
