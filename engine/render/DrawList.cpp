#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/FontCache.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

std::uint64_t Biased(int value) {
  return static_cast<std::uint32_t>(value) ^ 0x80000000u;  // order-preserving int -> unsigned
}

}  // namespace

void DrawList::Clear() {
  _items.clear();
  _texts.clear();
  _sorted.clear();
  _order.clear();
}

void DrawList::Add(const DrawKey& key) {
  const auto index = static_cast<std::uint64_t>(_sorted.size());
  _sorted.push_back({(Biased(key.sortingLayer) << 32) | Biased(key.sortingOrder),
                     (static_cast<std::uint64_t>(key.hierarchyIndex) << 32) | index});
}

void DrawList::AddSprite(const DrawKey& key, const Sprite& sprite, const SpriteDraw& draw) {
  Add(key);
  _items.push_back({&sprite, 0, draw});
}

void DrawList::AddText(const DrawKey& key, std::string_view text, glm::vec2 position,
                       const TextStyle& style) {
  Add(key);
  Item& item = _items.emplace_back();
  item.text = static_cast<std::uint32_t>(_texts.size());
  item.draw.position = position;
  _texts.push_back({text, style});
}

void DrawList::Sort() {
  // The adding index in the key makes std::sort (which never allocates, unlike
  // std::stable_sort) give the order a stable sort would.
  std::sort(_sorted.begin(), _sorted.end(), [](const SortEntry& a, const SortEntry& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  });
  _order.resize(_sorted.size());
  for (std::size_t i = 0; i < _sorted.size(); ++i) {
    _order[i] = static_cast<std::uint32_t>(_sorted[i].low & 0xFFFFFFFFu);
  }
}

void DrawList::Draw(RenderDevice& device) {
  Sort();
  for (const std::uint32_t index : _order) {
    const Item& item = _items[index];
    if (item.sprite != nullptr) {
      device.DrawSprite(*item.sprite, item.draw);
    } else {
      const Text& text = _texts[item.text];
      device.Fonts().Draw(text.text, item.draw.position, text.style);
    }
  }
}

}  // namespace engine
