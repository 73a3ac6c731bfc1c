#pragma once
// The panel tests' offscreen screen: a headless render system of exactly these pixels,
// replacing whatever screen there was.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"

namespace paneltest {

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

}  // namespace paneltest
