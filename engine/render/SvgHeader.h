#pragma once
// What an SVG document's root <svg> element says about its size, read from the text alone:
// the natural size in pixels as the rasteriser (nanosvg, 96 dpi) will resolve it from the
// width, height and viewBox attributes. Nothing is parsed beyond the root's start tag, so
// it costs next to nothing whatever the picture holds.
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace engine {

class SvgHeader {
 public:
  // The natural size in (fractional) pixels; none when the text does not settle it: no
  // usable width, height or viewBox, units that hang on fonts (em, ex), nested <svg>
  // elements, or anything this reader does not know. Then only rasterising tells.
  static std::optional<glm::vec2> NaturalSize(std::string_view svg);
};

}  // namespace engine
