/*
 * Collects one frame's sprites, texts and viewport clips as items of a single kind of record, then
 * plays them to a render device in key order. The adding methods only append; sorting moves a
 * separate list of indices, so the items themselves stay in adding order. Draw sorts by itself,
 * while Order is up to date only after a Sort or Draw that follows the last addition. Fingerprint
 * reads the items unsorted and can be taken before drawing to compare one frame with another.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/BitHash.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderDevice.h"

namespace engine {

void DrawList::Clear() {
  // The two go together: _order holds indices into _items.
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
  // Sprite stays null and clip false, which is how Fingerprint and Draw tell a text from the other
  // kinds.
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
  // A clip borrows the draw's fields: position is the rectangle's corner and size its extent.
  item.draw.position = {pixels.x, pixels.y};
  item.draw.size = {pixels.width, pixels.height};
}

void DrawList::Sort() {
  _order.resize(_items.size());
  for (std::uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
  // The adding index as the last key makes std::sort (which never allocates, unlike
  // std::stable_sort) give the order a stable sort would.
  std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
    // The first differing field decides: (layer 0, order 5) draws before (layer 1, order 0).
    const DrawKey& ka = _items[a].key;
    const DrawKey& kb = _items[b].key;
    return std::tie(ka.sortingLayer, ka.sortingOrder, ka.hierarchyIndex, a) <
           std::tie(kb.sortingLayer, kb.sortingOrder, kb.hierarchyIndex, b);
  });
}

namespace {

std::uint64_t HashInt(std::uint64_t h, std::uint64_t v) {
  return HashBits(HashBits(h, static_cast<std::uint32_t>(v)), static_cast<std::uint32_t>(v >> 32));
}

// A picture at rest is often recomputed with a last-bit wobble (a pose lerped between two
// equal ones, a scale of a stopped animation): steps far below what a pixel or a colour
// channel shows do not count as a change.
std::uint64_t HashFine(std::uint64_t h, float v, float steps) {
  // Rounds to the nearest step: at 64 steps, 10.004 gives 640.256 and so 640, as 10.0 does, while
  // 10.01 gives 641.
  return HashInt(h, static_cast<std::uint64_t>(std::llround(static_cast<double>(v) * steps)));
}

std::uint64_t HashVec(std::uint64_t h, glm::vec2 v) {
  constexpr float kPixelSteps = 64.0f;
  return HashFine(HashFine(h, v.x, kPixelSteps), v.y, kPixelSteps);
}

std::uint64_t HashColor(std::uint64_t h, const Color& c) {
  constexpr float kChannelSteps = 4096.0f;
  for (const float channel : {c.r, c.g, c.b, c.a}) h = HashFine(h, channel, kChannelSteps);
  return h;
}

}  // namespace

std::uint64_t DrawList::Fingerprint(std::uint64_t h) const {
  // Adding order counts here, so the same picture added in another order gets another print.
  h = HashInt(h, _items.size());
  for (const Item& item : _items) {
    h = HashInt(h, static_cast<std::uint32_t>(item.key.sortingLayer));
    h = HashInt(h, static_cast<std::uint32_t>(item.key.sortingOrder));
    h = HashInt(h, item.key.hierarchyIndex);
    h = HashInt(h, item.clip ? 1 : 0);
    const SpriteDraw& d = item.draw;
    h = HashVec(HashVec(h, d.position), d.size);
    h = HashFine(h, d.rotation, 256.0f);
    // The flips take bits 0 and 1 and the mode starts at bit 2: both flips with mode 1 give 7.
    h = HashInt(h, (d.flipX ? 1u : 0u) | (d.flipY ? 2u : 0u) | static_cast<unsigned>(d.mode) << 2);
    h = HashColor(h, d.color);
    h = HashVec(h, d.tileSize);
    h = HashFine(h, d.textureScale, 4096.0f);
    if (item.sprite != nullptr) {
      const Sprite& s = *item.sprite;
      // The image counts by address, so new pixels inside the same image object leave the print
      // unchanged.
      h = HashInt(h, reinterpret_cast<std::uintptr_t>(s.Image().get()));
      const Rect& r = s.PixelRect();
      h = HashVec(HashVec(h, {r.x, r.y}), {r.width, r.height});
      h = HashVec(HashFine(h, s.PixelsPerUnit(), 4096.0f), s.Pivot() * 4096.0f);
      const glm::vec4 b = s.Border();
      h = HashVec(HashVec(h, {b.x, b.y}), {b.z, b.w});
    } else if (!item.clip) {
      // The length goes in ahead of the bytes, marking where the text ends.
      h = HashBytes(HashInt(h, item.text.size()), item.text);
      const TextStyle& t = item.style;
      h = HashColor(HashFine(h, t.size, 64.0f), t.color);
      h = HashInt(h, static_cast<unsigned>(t.alignX) | static_cast<unsigned>(t.alignY) << 4);
      h = HashFine(HashVec(h, {t.maxWidth, 0.0f}), t.lineSpacing, 4096.0f);
    }
  }
  return h;
}

void DrawList::Draw(RenderDevice& device) {
  Sort();
  for (const std::uint32_t index : _order) {
    const Item& item = _items[index];
    if (item.sprite != nullptr) {
      device.DrawSprite(*item.sprite, item.draw);
    } else if (item.clip) {
      // This viewport holds until the next clip in drawing order; the loop restores nothing at its
      // end.
      device.SetViewport(
          {item.draw.position.x, item.draw.position.y, item.draw.size.x, item.draw.size.y});
    } else {
      device.Fonts().Draw(item.text, item.draw.position, item.style);
    }
  }
}

}  // namespace engine
