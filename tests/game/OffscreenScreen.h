#pragma once
// An offscreen screen for the panel and stage suites: a headless render system of exactly
// these pixels, replacing whatever screen there was.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"

namespace boottest {

inline void StartOffscreen(glm::ivec2 pixels) {
  engine::RenderSystem::Stop();
  engine::RenderSystem::Options options;
  options.window.size = pixels;
  options.window.headless = true;
  options.targetSize = pixels;
  std::string error;
  ASSERT_TRUE(engine::RenderSystem::Start(options, &error)) << error;
  ASSERT_EQ(engine::RenderSystem::ScreenSize(), pixels);
}

}  // namespace boottest
