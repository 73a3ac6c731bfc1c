#pragma once
// Shared pieces of the render tests: an offscreen device of a chosen size, solid sprites,
// test data paths and pixel comparisons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Window.h"
#include "tests/support/TestPaths.h"

namespace engine::test {

using testsupport::TestData;

// The sprite sheet at tests/data/<relative> (no extension), loaded as Resources would.
inline std::shared_ptr<SpriteSheet> LoadSheet(const std::string& relative,
                                              std::string* error = nullptr) {
  return SpriteSheet::Load(Resources::Request{relative, TestData(relative)}, error);
}

// A headless window with a render target of `size` pixels.
struct OffscreenDevice {
  explicit OffscreenDevice(glm::ivec2 size, const std::string& driver = {})
      : window(Window::Options{.size = size, .headless = true}),
        device(window, RenderDevice::Options{.targetSize = size, .driver = driver}) {}

  Window window;
  RenderDevice device;
};

inline constexpr Color kBlackColor{0, 0, 0, 1};

inline Rgba8 ToRgba8(Color c) {
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A sprite of one colour, `size` pixels, 100 pixels per unit.
inline Sprite SolidSprite(Color color, glm::ivec2 size = {4, 4}, glm::vec2 pivot = {0.5f, 0.5f}) {
  const Rgba8 c = ToRgba8(color);
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < size.x * size.y; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  return Sprite(SpriteImage::FromPixels(size, std::move(rgba), "solid"), 100.0f, pivot);
}

// Colour channels within `tolerance` (alpha not compared: targets are opaque after a clear).
inline ::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
  const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kBlack{0, 0, 0, 255};
inline constexpr Rgba8 kWhite{255, 255, 255, 255};

}  // namespace engine::test
