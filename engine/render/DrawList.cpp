/*
 * Collects sprites, texts and clips as items of one kind of record, then replays them on a device
 * in key order. Sorting rearranges a list of indices, not the larger items. Draw() sorts by itself
 * but does not empty the list, so Clear() has to come before the next frame's adds.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/render/FontCache.h"
#include "engine/render/RenderDevice.h"

namespace engine {

void DrawList::Clear() {
  _items.clear();
  _order.clear();
}

void DrawList::AddSprite(const DrawKey& key, const Sprite& sprite, const SpriteDraw& draw) {
  Item& item = _items.emplace_back();
  item.key = key;
  item.sprite = &sprite;
  item.draw = draw;
}

void DrawList::AddText(const DrawKey& key, std::string_view text, glm::vec2 position,
                       const TextStyle& style) {
  Item& item = _items.emplace_back();
  item.key = key;
  item.text = text;
  item.draw.position = position;
  item.style = style;
}

void DrawList::AddClip(const DrawKey& key, const Rect& pixels) {
  Item& item = _items.emplace_back();
  item.key = key;
  item.clip = true;
  // A clip borrows the sprite fields to carry its rectangle; Draw() puts the four numbers back
  // together.
  item.draw.position = {pixels.x, pixels.y};
  item.draw.size = {pixels.width, pixels.height};
}

void DrawList::Sort() {
  _order.resize(_items.size());
  for (std::uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
  // The adding index as the last key makes std::sort (which never allocates, unlike
  // std::stable_sort) give the order a stable sort would.
  std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
    const DrawKey& ka = _items[a].key;
    const DrawKey& kb = _items[b].key;
    // Items with (layer, order) of (1, 0), (0, 7), (0, 7) and equal hierarchy indices give the
    // order 1, 2, 0.
    return std::tie(ka.sortingLayer, ka.sortingOrder, ka.hierarchyIndex, a) <
           std::tie(kb.sortingLayer, kb.sortingOrder, kb.hierarchyIndex, b);
  });
}

void DrawList::Draw(RenderDevice& device) {
  Sort();
  for (const std::uint32_t index : _order) {
    const Item& item = _items[index];
    if (item.sprite != nullptr) {
      device.DrawSprite(*item.sprite, item.draw);
    } else if (item.clip) {
      // Changes device state for the items after it, so its place in the order matters.
      device.SetViewport(
          {item.draw.position.x, item.draw.position.y, item.draw.size.x, item.draw.size.y});
    } else {
      device.Fonts().Draw(item.text, item.draw.position, item.style);
    }
  }
}

}  // namespace engine
