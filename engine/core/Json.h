#pragma once
// The one JSON reader of the project, and plain records to and from compact JSON.
// Every reader goes through ParseJson, which refuses nesting deeper than kMaxJsonDepth
// (nlohmann's recursive dump, copy and destruction would overflow the stack on it) and
// numbers beyond the range of a double.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::json;

inline constexpr int kMaxJsonDepth = 64;

// Parses `text`; on failure returns nothing and sets `error` to "ORIGIN:LINE: what".
std::optional<Json> ParseJson(std::string_view text, std::string_view origin, std::string* error);

// Numbers of assets and options are kept within this magnitude: the world is far smaller,
// and beyond it Box2D's asserts and the renderer's conversions give way.
inline constexpr float kMaxAssetNumber = 1e4f;
// Sizes and scales of assets are kept within these magnitudes.
inline constexpr float kMinExtent = 1e-3f;
inline constexpr float kMaxExtent = 1e3f;

// A number from -kMaxAssetNumber to kMaxAssetNumber into `out`; false (and `out` unchanged)
// for anything else, NaN and infinity included.
bool ReadFloat(const Json& j, float& out);
// The same for a size or a scale: a magnitude from kMinExtent to kMaxExtent (either sign).
bool ReadExtent(const Json& j, float& out);

// A value as a message shows it: its compact JSON, cut after 40 characters.
std::string ShownJson(const Json& value);
// A text (a path, a name, a typed value) as a one-line message shows it: control bytes as
// \xNN, cut after `shown` characters with its length given, so a huge one is never logged whole.
std::string ShownText(std::string_view text, size_t shown = 60);

// Compact JSON text (no whitespace) of a record that has a to_json. Bytes of a string that
// are not UTF-8 are written as U+FFFD rather than thrown at the caller.
template <typename T>
std::string ToJsonText(const T& record) {
  return Json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace json_detail {

// The member being read while a record is read, for the message of a refused value.
class MemberScope {
 public:
  explicit MemberScope(std::string_view name);
  explicit MemberScope(size_t index);
  ~MemberScope();
  MemberScope(const MemberScope&) = delete;
  MemberScope& operator=(const MemberScope&) = delete;

 private:
  size_t _size;
};

// The origin a record is read from, for the messages of its refused values.
class OriginScope {
 public:
  explicit OriginScope(std::string_view origin);
  ~OriginScope();
  OriginScope(const OriginScope&) = delete;
  OriginScope& operator=(const OriginScope&) = delete;

 private:
  std::string _before;
};

// One log line: "ORIGIN: /member/path: VALUE refused (expected EXPECTED); using the default".
void Refuse(const Json& value, std::string_view expected);
// Records are JSON objects; anything else fails the whole read.
void RequireObject(const Json& j);

template <typename T>
struct IsVector : std::false_type {};
template <typename E>
struct IsVector<std::vector<E>> : std::true_type {};

// Reads one value. A number of the wrong kind (negative, fractional or true/false for an
// unsigned field, beyond the field's range) is refused with one line and false; a value of
// another type altogether fails the whole read (nlohmann throws).
template <typename T>
bool ReadValue(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    j.get_to(out);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number() && !j.is_boolean()) {
      j.get_to(out);  // throws the type error
      return true;
    }
    constexpr auto kMin = static_cast<int64_t>(std::numeric_limits<T>::min());
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<T>::max());
    bool fits = false;
    if (j.is_number_unsigned())
      fits = j.get<uint64_t>() <= kMax;
    else if (j.is_number_integer())
      fits = j.get<int64_t>() >= kMin &&
             (j.get<int64_t>() < 0 || static_cast<uint64_t>(j.get<int64_t>()) <= kMax);
    if (!fits) {
      Refuse(j, std::is_signed_v<T>
                    ? "a whole number that fits " + std::to_string(sizeof(T) * 8) + " bits"
                    : "a whole number from 0 to " + std::to_string(kMax));
      return false;
    }
    out = j.get<T>();
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_boolean()) return Refuse(j, "a number"), false;
    T v{};
    j.get_to(v);
    if (!std::isfinite(v)) return Refuse(j, "a finite number"), false;
    out = v;
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) {
      j.get_to(out);  // throws the type error
      return true;
    }
    // A refused element is left out, so the others still count.
    T values;
    for (size_t i = 0; i < j.size(); ++i) {
      MemberScope at(i);
      typename T::value_type v{};
      if (ReadValue(j[i], v)) values.push_back(std::move(v));
    }
    out = std::move(values);
    return true;
  } else {
    j.get_to(out);
    return true;
  }
}

// A member of a record: missing or refused, it keeps the default-constructed record's value.
template <typename T>
void ReadMember(const Json& j, std::string_view name, T& out, const T& def) {
  auto it = j.find(name);
  if (it == j.end()) {
    out = def;
    return;
  }
  MemberScope at(name);
  if (!ReadValue(*it, out)) out = def;
}

}  // namespace json_detail

// Reads a record from JSON text; a member missing from the text takes the value a
// default-constructed record has (declare records with VT_RECORD, and give every field a
// default member initialiser). A number of the wrong kind for its field (such as -4 or 2.9
// for an unsigned one) takes the default too, with one log line naming the origin, the
// member and the value; an element of a list is left out instead. False and `error` set on
// text that is not JSON or a value of another type altogether.
template <typename T>
bool FromJsonText(std::string_view text, T& record, std::string_view origin, std::string* error) {
  auto j = ParseJson(text, origin, error);
  if (!j) return false;
  json_detail::OriginScope scope(origin);
  try {
    j->get_to(record);
  } catch (const std::exception& e) {
    if (error) *error = std::string(origin) + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine

#define VT_JSON_READ_MEMBER(member) \
  ::engine::json_detail::ReadMember(vtJson, #member, vtRecord.member, vtDefaults.member);

// Plain record <-> JSON object, member names = field names, missing members take the
// defaults of a default-constructed record (so every field needs an initialiser).
#define VT_RECORD(Type, ...)                                                            \
  inline void to_json(::nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))            \
  }                                                                                     \
  inline void from_json(const ::nlohmann::json& vtJson, Type& vtRecord) {               \
    ::engine::json_detail::RequireObject(vtJson);                                       \
    const Type vtDefaults{};                                                            \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VT_JSON_READ_MEMBER, __VA_ARGS__))         \
  }
