/*
 * Packs glyph pictures left to right on shelves. A full row starts a new shelf below its tallest
 * glyph, a full page starts a new texture, and earlier pages are not filled further.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
constexpr int kGap = 1;
}

GlyphAtlas::Slot GlyphAtlas::Add(SDL_Surface* glyph) {
  const int w = glyph->w;
  const int h = glyph->h;
  if (w + kGap > kPageSize || h + kGap > kPageSize) return {};
  if (!_pages.empty() && _shelfX + w + kGap > kPageSize) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  // A new page also resets the shelf, since the shelf fields describe the last page only.
  if (_pages.empty() || _shelfY + h + kGap > kPageSize) {
    Texture page = _device.CreateTexture({kPageSize, kPageSize});
    if (page.Empty()) return {};
    _pages.push_back(std::move(page));
    _shelfX = _shelfY = _shelfHeight = 0;
  }
  const SDL_Rect place{_shelfX + kGap, _shelfY + kGap, w, h};
  SDL_LockSurface(glyph);
  SDL_UpdateTexture(_pages.back().Native(), &place, glyph->pixels, glyph->pitch);
  SDL_UnlockSurface(glyph);
  _shelfX += w + kGap;
  _shelfHeight = std::max(_shelfHeight, h + kGap);
  // Flips SDL's y-down place to y up: a glyph 20 high placed at y 1 gets 512 - 21 = 491.
  const float bottom = static_cast<float>(kPageSize - (place.y + h));
  return {static_cast<int>(_pages.size()) - 1,
          Rect{static_cast<float>(place.x), bottom, static_cast<float>(w), static_cast<float>(h)}};
}

void GlyphAtlas::Clear() {
  _pages.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
}

}  // namespace engine
