/*
 * Turns UTF-8 text into tinted quads cut from atlas pages. Measure and Draw round the size to
 * whole pixels and lay the text out into the shared _layout, which takes its steps from Advance
 * and so fills the glyph cache on the way; Draw then walks the resulting lines with the same
 * kerning and advances. Fonts and glyphs are made on first use and kept, failures included, until
 * SetFontFile drops both or ReleaseTextures drops the glyphs.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// The size fills the upper 32 bits and the code point the lower ones, so no two pairs collide:
// size 16 with 'A' (0x41) gives 0x1000000041.
std::uint64_t GlyphKey(int size, char32_t codepoint) {
  return (static_cast<std::uint64_t>(size) << 32) | codepoint;
}

}  // namespace

FontCache::FontCache(RenderDevice& device) : _device(device), _atlas(device) {
  if (TTF_Init() != 0) Log("cannot start SDL_ttf: {}", TTF_GetError());
  _fontFile = FindFontFile();
}

FontCache::~FontCache() {
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  CloseFonts();
  TTF_Quit();
}

std::string FontCache::FindFontFile(const std::string& assetsDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (!assetsDir.empty()) candidates.push_back(fs::path(assetsDir) / "fonts" / kFontFileName);
  candidates.push_back(Resources::Root() / "fonts" / kFontFileName);
  candidates.push_back(fs::path("/usr/share/fonts/truetype/wqy") / kFontFileName);
  for (const fs::path& candidate : candidates) {
    // With an error_code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate.string();
  }
  return {};
}

bool FontCache::SetFontFile(const std::string& file) {
  // The trial opening comes before anything is dropped, so a bad file leaves the old font and its
  // glyphs usable.
  TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
  if (probe == nullptr) {
    Log("cannot open font {}: {}", file, TTF_GetError());
    return false;
  }
  TTF_CloseFont(probe);
  CloseFonts();
  // Cached glyphs hold page numbers of the atlas, so both are emptied together; a glyph left
  // behind would name a page that is gone.
  _glyphs.clear();
  _atlas.Clear();
  _fontFile = file;
  _reportedMissing = false;
  return true;
}

void FontCache::CloseFonts() {
  for (auto& [size, font] : _fonts) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  _fonts.clear();
}

void FontCache::ReleaseTextures() {
  // The opened fonts stay, as they hold no textures; only the pictures have to be made again.
  _glyphs.clear();
  _atlas.Clear();
}

int FontCache::PixelSize(float size) {
  // Rounds to the nearest whole pixel and keeps the result in 1..kMaxSize: 15.5 becomes 16, 0.4
  // becomes 1 and 300 becomes 256.
  return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxSize);
}

TTF_Font* FontCache::FontOf(int size) {
  if (const auto it = _fonts.find(size); it != _fonts.end()) return it->second;
  TTF_Font* font = nullptr;
  if (!_fontFile.empty()) font = TTF_OpenFont(_fontFile.c_str(), size);
  if (font == nullptr && !_reportedMissing) {
    Log("no font for text: {} ({})", _fontFile.empty() ? kFontFileName : _fontFile, TTF_GetError());
    _reportedMissing = true;
  }
  // A failed opening is stored as null too, so the file is not tried again for this size on every
  // call.
  _fonts.emplace(size, font);
  return font;
}

const FontCache::Glyph& FontCache::GlyphOf(int size, char32_t codepoint) {
  const std::uint64_t key = GlyphKey(size, codepoint);
  if (const auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  // The entry exists before anything can fail, so each early return below leaves a cached glyph
  // with page -1 that is not retried. The reference stays valid as the map grows, since
  // unordered_map does not move its elements.
  Glyph& glyph = _glyphs[key];
  TTF_Font* font = FontOf(size);
  if (font == nullptr) return glyph;
  // A character the font lacks shows as '?' rather than an empty box or nothing.
  const Uint32 shown = TTF_GlyphIsProvided32(font, codepoint) ? codepoint : U'?';
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, shown, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
  glyph.advance = static_cast<float>(advance);
  // SDL_ttf puts the pen at x = -min(0, minX) of the glyph's picture, the baseline at ascent.
  glyph.offsetX = static_cast<float>(std::min(0, minX));
  // Blanks keep their advance but take no atlas space; Draw skips the picture and still moves the
  // pen.
  if (codepoint == U' ' || codepoint == U'\t' || codepoint == 0x3000) return glyph;
  SDL_Surface* picture = TTF_RenderGlyph32_Blended(font, shown, SDL_Color{255, 255, 255, 255});
  if (picture == nullptr) return glyph;
  // The atlas copies the bytes as they are into ARGB8888 pages, so any other format has to be
  // converted first.
  if (picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    picture = converted;
    if (picture == nullptr) return glyph;
  }
  glyph.slot = _atlas.Add(picture);
  // Add has copied the pixels by now, so the surface is freed whether or not a place was found.
  SDL_FreeSurface(picture);
  return glyph;
}

float FontCache::Advance(int size, char32_t previous, char32_t codepoint) {
  float advance = GlyphOf(size, codepoint).advance;
  // A previous of 0 means there is no left neighbour, so no kerning applies.
  if (previous != 0) {
    TTF_Font* font = FontOf(size);
    if (font != nullptr)
      advance += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint));
  }
  return advance;
}

bool FontCache::Layout(std::string_view text, int size, float maxWidth) {
  if (FontOf(size) == nullptr) return false;
  _layout.Build(text, maxWidth, [this, size](char32_t previous, char32_t codepoint) {
    return Advance(size, previous, codepoint);
  });
  return true;
}

float FontCache::LineHeight(float size) {
  TTF_Font* font = FontOf(PixelSize(size));
  return font == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(font));
}

glm::vec2 FontCache::Measure(std::string_view text, const TextStyle& style) {
  const int size = PixelSize(style.size);
  if (!Layout(text, size, style.maxWidth) || _layout.Lines().empty()) return {0.0f, 0.0f};
  TTF_Font* font = FontOf(size);
  const float lines = static_cast<float>(_layout.Lines().size());
  // Line spacing stretches only the steps between lines, and the last line counts with its full
  // font height: 3 lines with a skip of 20, spacing 1 and font height 18 give 2 * 20 + 18 = 58.
  const float height =
      (lines - 1.0f) * static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing +
      static_cast<float>(TTF_FontHeight(font));
  return {_layout.Width(), height};
}

float FontCache::PreferredWidth(std::string_view text, float size) {
  TextStyle style;
  style.size = size;
  return Measure(text, style).x;
}

void FontCache::Draw(std::string_view text, glm::vec2 position, const TextStyle& style) {
  const glm::vec2 block = Measure(text, style);  // lays out into _layout
  // Without a font or any lines the block is (0, 0), so past this point FontOf returns an opened
  // font.
  if (block.y <= 0.0f) return;
  const int size = PixelSize(style.size);
  TTF_Font* font = FontOf(size);
  const float lineStep = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
  float top = position.y;
  // Finds the block's top edge from the anchor, y up: for a block 58 high at y 100, middle gives
  // 129 and bottom gives 158.
  if (style.alignY == VerticalAlign::middle) top += block.y * 0.5f;
  if (style.alignY == VerticalAlign::bottom) top += block.y;

  SpriteDraw piece;
  piece.color = style.color;
  const std::vector<char32_t>& codepoints = _layout.Codepoints();
  for (const TextLayout::Line& line : _layout.Lines()) {
    float x = position.x;
    if (style.alignX == HorizontalAlign::center) x -= line.width * 0.5f;
    if (style.alignX == HorizontalAlign::right) x -= line.width;
    // Whole pixels keep glyphs as sharp as they were rendered.
    x = std::round(x);
    const float lineTop = std::round(top);
    for (std::size_t k = line.begin; k < line.end; ++k) {
      // Kerning restarts on each line, so a wrapped line's first glyph is not pulled towards the
      // last one of the line before.
      const char32_t previous = k == line.begin ? 0 : codepoints[k - 1];
      if (previous != 0)
        x += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codepoints[k]));
      const Glyph& glyph = GlyphOf(size, codepoints[k]);
      if (glyph.slot.page >= 0) {
        const Rect& source = glyph.slot.source;
        // The position is the picture's lower-left corner, matching the zero pivot below, so the
        // picture hangs down from the line's top.
        piece.position = {x + glyph.offsetX, lineTop - source.height};
        piece.size = {source.width, source.height};
        _device.DrawTexture(_atlas.Page(glyph.slot.page), source, piece, {0.0f, 0.0f});
      }
      x += glyph.advance;
    }
    top -= lineStep;
  }
}

}  // namespace engine
