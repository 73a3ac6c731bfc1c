#pragma once
// Pages of glyph pictures on one render device: each glyph is copied once into a free place
// of a 512 x 512 texture (rows of shelves, one pixel apart so filtering never bleeds), and
// text is drawn as pieces of those pages. A page is added when the last one is full.
#include <cstddef>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

class RenderDevice;

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 512;

  struct Slot {
    int page = -1;  // -1: not placed (too large, or no texture)
    Rect source;    // texture pixels, y up from the page's bottom-left corner
  };

  explicit GlyphAtlas(RenderDevice& device) : _device(device) {}

  // Copies an ARGB8888 surface into the atlas.
  Slot Add(SDL_Surface* glyph);
  const Texture& Page(int page) const { return _pages[static_cast<std::size_t>(page)]; }
  std::size_t PageCount() const { return _pages.size(); }
  void Clear();

 private:
  RenderDevice& _device;
  std::vector<Texture> _pages;
  // The open shelf of the last page, in SDL's y-down page pixels.
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
};

}  // namespace engine
