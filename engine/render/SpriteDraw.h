#pragma once
// Where and how one sprite is drawn, in target pixels (origin bottom-left, y up).
#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class DrawMode {
  simple,  // the sprite is stretched to `size`
  tiled,   // the sprite repeats at `tileSize` across `size`, from the quad's bottom-left corner
};

struct SpriteDraw {
  glm::vec2 position{0.0f, 0.0f};  // pixels: where the sprite's pivot lands
  glm::vec2 size{0.0f, 0.0f};      // pixels: drawn size; (0, 0) = the sprite's pixel rect; a
                                   // negative component mirrors along that axis
  float rotation = 0.0f;           // degrees counter-clockwise about the pivot
  bool flipX = false;              // mirror about the pivot's vertical line
  bool flipY = false;              // mirror about the pivot's horizontal line
  Color color = Color{};           // multiplies the picture; alpha blends
  DrawMode mode = DrawMode::simple;
  glm::vec2 tileSize{0.0f, 0.0f};  // pixels of one repetition in tiled mode; (0, 0) = pixel rect
  float textureScale = 0.0f;       // texture pixels per natural picture pixel to draw from; 0 =
                                   // from the drawn size (pieces of one 9-slice image share one)
};

}  // namespace engine
