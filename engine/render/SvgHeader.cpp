#include "engine/render/SvgHeader.h"

#include <fast_float/fast_float.h>

#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kDpi = 96.0f;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A number at the start of `text` (consumed); none when there is none.
std::optional<float> TakeNumber(std::string_view& text) {
  // from_chars takes no leading '+', which SVG allows.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] = fast_float::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// A width or height in pixels: 0 when it does not count (a percentage, which the
// rasteriser takes as unset), none when it cannot be told without the rasteriser.
std::optional<float> Length(std::string_view text) {
  text = Trim(text);
  const std::optional<float> number = TakeNumber(text);
  if (!number) return std::nullopt;
  struct Unit {
    std::string_view name;
    float pixels;
  };
  static constexpr Unit kUnits[] = {{"", 1.0f},          {"px", 1.0f},         {"pt", kDpi / 72.0f},
                                    {"pc", kDpi / 6.0f}, {"mm", kDpi / 25.4f}, {"cm", kDpi / 2.54f},
                                    {"in", kDpi},        {"%", 0.0f}};
  for (const Unit& unit : kUnits)
    if (Trim(text) == unit.name) return *number * unit.pixels;
  return std::nullopt;
}

// The viewBox's width and height; none unless it is four numbers with a positive size.
std::optional<glm::vec2> ViewBoxSize(std::string_view text) {
  float values[4];
  for (float& value : values) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
    const std::optional<float> number = TakeNumber(text);
    if (!number) return std::nullopt;
    value = *number;
  }
  if (!Trim(text).empty() || !(values[2] > 0.0f) || !(values[3] > 0.0f)) return std::nullopt;
  return glm::vec2{values[2], values[3]};
}

// Skips the prolog (declaration, comments, doctype) up to the first element; returns its
// start tag's text after the name, or none unless that element is <svg>.
std::optional<std::string_view> RootAttributes(std::string_view svg) {
  std::size_t at = 0;
  while (true) {
    at = svg.find('<', at);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = svg.substr(at);
    if (rest.starts_with("<!--")) {
      at = svg.find("-->", at);
      if (at == std::string_view::npos) return std::nullopt;
      continue;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      at = svg.find('>', at);
      if (at == std::string_view::npos) return std::nullopt;
      continue;
    }
    if (!rest.starts_with("<svg") || rest.size() < 5 || !(IsSpace(rest[4]) || rest[4] == '>'))
      return std::nullopt;
    const std::size_t end = rest.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    return rest.substr(4, end - 4);
  }
}

}  // namespace

std::optional<glm::vec2> SvgHeader::NaturalSize(std::string_view svg) {
  const std::optional<std::string_view> tag = RootAttributes(svg);
  if (!tag) return std::nullopt;
  // A nested <svg> would set the size again when the rasteriser reaches it.
  const auto tagEnd = static_cast<std::size_t>(tag->data() + tag->size() - svg.data());
  if (svg.find("<svg", tagEnd) != std::string_view::npos) return std::nullopt;
  std::optional<float> width = 0.0f;
  std::optional<float> height = 0.0f;
  std::optional<glm::vec2> view;
  bool hasView = false;
  std::string_view text = *tag;
  while (true) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    if (text.empty() || text.front() == '/') break;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trim(text.substr(0, equals));
    text.remove_prefix(equals + 1);
    text = Trim(text);
    if (text.empty() || (text.front() != '"' && text.front() != '\'')) return std::nullopt;
    const std::size_t close = text.find(text.front(), 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view value = text.substr(1, close - 1);
    text.remove_prefix(close + 1);
    // A font size would change what em and ex mean; those are refused below anyway.
    if (name == "width") width = Length(value);
    if (name == "height") height = Length(value);
    if (name == "viewBox") {
      hasView = true;
      view = ViewBoxSize(value);
    }
  }
  if (!width || !height || (hasView && !view)) return std::nullopt;
  // The rasteriser's rule: an unset side is the viewBox's; with neither, the shapes' bounds
  // (which only rasterising knows).
  if (*width == 0.0f) width = view ? std::optional<float>(view->x) : std::nullopt;
  if (*height == 0.0f) height = view ? std::optional<float>(view->y) : std::nullopt;
  if (!width || !height || !(*width > 0.0f) || !(*height > 0.0f)) return std::nullopt;
  return glm::vec2{*width, *height};
}

}  // namespace engine
