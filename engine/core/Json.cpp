#include "engine/core/Json.h"

#include <fmt/format.h>

namespace engine {
namespace {

int LineOf(std::string_view text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Deepest nesting outside strings; stops at the first byte past the limit.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}')
      --depth;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view origin, std::string* error) {
  if (size_t at = TooDeepAt(text); at != std::string_view::npos) {
    if (error)
      *error = fmt::format("{}:{}: nesting deeper than {} levels", origin, LineOf(text, at),
                           kMaxJsonDepth);
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    if (error)
      *error = fmt::format("{}:{}: {}", origin, LineOf(text, e.byte ? e.byte - 1 : 0), e.what());
    return std::nullopt;
  }
}

}  // namespace engine
