#pragma once
// An RGBA colour, four floats from 0 to 1.
namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
