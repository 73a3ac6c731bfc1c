#pragma once
// One frame's sprites and world texts, drawn in sorting order: by sorting layer position,
// then sorting order, then a hierarchy index the caller supplies (e.g. the node's depth-first
// index), then the order they were added. Its buffers are kept between frames, so a frame
// that draws no more than the last one allocates nothing. It holds pointers: a sprite and a
// text must stay alive and unchanged until Draw.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/TextStyle.h"

namespace engine {

class RenderDevice;

struct DrawKey {
  int sortingLayer = 0;              // SortingLayers::Order of the renderer's sorting layer
  int sortingOrder = 0;              // the renderer's order in its layer
  std::uint32_t hierarchyIndex = 0;  // lower draws first among equal layer and order
};

class DrawList {
 public:
  // Empties the list, keeping its buffers.
  void Clear();
  void AddSprite(const DrawKey& key, const Sprite& sprite, const SpriteDraw& draw);
  void AddText(const DrawKey& key, std::string_view text, glm::vec2 position,
               const TextStyle& style);
  // From here in drawing order, draws are clipped to these target pixels (a scroll list's
  // rectangle); a later clip replaces it. The caller adds a clip back to the camera's pixel
  // rectangle when it is done, under the same key.
  void AddClip(const DrawKey& key, const Rect& pixels);
  // Sorts, then draws every item on the device.
  void Draw(RenderDevice& device);

  std::size_t Size() const { return _items.size(); }
  // Indices of the items (in adding order) in drawing order; Draw sorts, Sort alone too.
  void Sort();
  const std::vector<std::uint32_t>& Order() const { return _order; }
  // Folds everything Draw would put on the screen into `h`: two lists with the same print
  // draw the same picture, as long as their sprites' images are the same objects.
  std::uint64_t Fingerprint(std::uint64_t h) const;

 private:
  struct Item {
    DrawKey key;
    const Sprite* sprite = nullptr;  // null for a text or a clip
    bool clip = false;               // a clip to draw.position, draw.size
    SpriteDraw draw;
    std::string_view text;
    TextStyle style;
  };

  std::vector<Item> _items;
  std::vector<std::uint32_t> _order;
};

}  // namespace engine
