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

// Compact JSON text (no whitespace) of a record that has a to_json. Bytes of a string that
// are not UTF-8 are written as U+FFFD rather than thrown at the caller.
template <typename T>
std::string ToJsonText(const T& record) {
  return Json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads a record from JSON text; a member missing from the text takes the value a
// default-constructed record has (declare records with VT_RECORD, and give every field a
// default member initialiser). False and `error` set on bad input.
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

// Plain record <-> JSON object, member names = field names, missing members take the
// defaults of a default-constructed record (so every field needs an initialiser).
#define VT_RECORD(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)
