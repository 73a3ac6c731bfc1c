#pragma once
// Text on a render device with SDL_ttf: one opened font per pixel size and a glyph atlas in
// which every (size, code point) is rendered once, white, and tinted when drawn, so a text
// that changes every frame makes no new texture. Measures and draws UTF-8 strings (Latin and
// Chinese from one font), aligned about an anchor point and optionally wrapped to a width.
// Owned by its RenderDevice; positions are target pixels, origin bottom-left, y up.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class RenderDevice;

class FontCache {
 public:
  static constexpr int kMaxSize = 256;
  // The font file's name, in the assets' fonts/ folder or the system's.
  static constexpr const char* kFontFileName = "wqy-microhei.ttc";

  explicit FontCache(RenderDevice& device);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font to use from now on (glyphs of the previous one are dropped). False, with a log
  // line, when it cannot be opened; the previous font stays.
  bool SetFontFile(const std::string& file);
  const std::string& FontFile() const { return _fontFile; }
  // First of <assetsDir>/fonts/, <Resources::Root()>/fonts/ and /usr/share/fonts/truetype/wqy/
  // that holds the font; empty when none does.
  static std::string FindFontFile(const std::string& assetsDir = {});

  // Pixels of the laid-out block (widest line, lines × line height); (0, 0) for "".
  glm::vec2 Measure(std::string_view text, const TextStyle& style);
  // Width the text wants unwrapped (its widest line).
  float PreferredWidth(std::string_view text, float size);
  // Pixels from one line's top to the next's at this size.
  float LineHeight(float size);
  void Draw(std::string_view text, glm::vec2 position, const TextStyle& style);

  std::size_t GlyphCount() const { return _glyphs.size(); }
  std::size_t AtlasPages() const { return _atlas.PageCount(); }
  // Drops the atlas (after a lost GPU context); glyphs are rendered again when next used.
  void ReleaseTextures();

 private:
  struct Glyph {
    GlyphAtlas::Slot slot;
    float offsetX = 0.0f;  // from the pen to the picture's left edge
    float advance = 0.0f;
  };

  TTF_Font* FontOf(int size);
  const Glyph& GlyphOf(int size, char32_t codepoint);
  float Advance(int size, char32_t previous, char32_t codepoint);
  // Lays out into _layout; false when there is no font.
  bool Layout(std::string_view text, int size, float maxWidth);
  void CloseFonts();
  static int PixelSize(float size);

  RenderDevice& _device;
  GlyphAtlas _atlas;
  std::string _fontFile;
  bool _reportedMissing = false;
  std::unordered_map<int, TTF_Font*> _fonts;
  std::unordered_map<std::uint64_t, Glyph> _glyphs;
  TextLayout _layout;
};

}  // namespace engine
