#pragma once
// The one JSON reader of the project, and plain records to and from compact JSON.
// Every reader goes through ParseJson, which refuses nesting deeper than kMaxJsonDepth
// (nlohmann's recursive dump, copy and destruction would overflow the stack on it).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

inline constexpr int kMaxJsonDepth = 64;

// Parses `text`; on failure returns nothing and sets `error` to "ORIGIN:LINE: what".
std::optional<Json> ParseJson(std::string_view text, std::string_view origin, std::string* error);

// Compact JSON text (no whitespace) of a record that has a to_json.
template <typename T>
std::string ToJsonText(const T& record) {
  return Json(record).dump();
}

// Reads a record from JSON text; a member missing from the text keeps the field's value
// (declare records with VT_RECORD so this holds). False and `error` set on bad input.
template <typename T>
bool FromJsonText(std::string_view text, T& record, std::string_view origin, std::string* error) {
  auto j = ParseJson(text, origin, error);
  if (!j) return false;
  try {
    j->get_to(record);
  } catch (const Json::exception& e) {
    if (error) *error = std::string(origin) + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine

// Plain record <-> JSON object, member names = field names, missing members keep defaults.
#define VT_RECORD(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)
