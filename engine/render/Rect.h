#pragma once
// An axis-aligned rectangle: (x, y) is its lower-left corner in a y-up frame (target pixels,
// world units or a normalised viewport), except where a use says otherwise.

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float Right() const { return x + width; }
  float Top() const { return y + height; }
  bool Contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
