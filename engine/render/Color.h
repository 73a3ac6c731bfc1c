#pragma once
// An RGBA colour with float channels in 0..1, as the settings and templates write them.
#include <cstdint>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // A channel as a byte, clamped and rounded.
  static constexpr std::uint8_t ToByte(float channel) {
    const float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
  }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
