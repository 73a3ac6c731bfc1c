#pragma once
// How a component field is read from a template's JSON value. One codec per value kind:
// numbers (range-checked), bools, strings, vectors, colours, named enums, arrays, node and
// component references by path inside the template, and resources by path. Each codec
// returns false with `expected` describing what the value should have been.
#include <fmt/format.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumName.h"
#include "engine/core/Json.h"
#include "engine/resources/BindContext.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Node;

template <typename V>
struct FieldCodec;

template <typename V>
requires std::is_integral_v<V> &&(!std::is_same_v<V, bool>)struct FieldCodec<V> {
  static bool Read(const Json& j, V& out, BindContext&, std::string& expected) {
    bool ok = j.is_number_integer() || j.is_number_unsigned();
    if (ok && j.is_number_unsigned()) {
      ok = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<V>::max());
    } else if (ok) {
      int64_t v = j.get<int64_t>();
      ok = v >= static_cast<int64_t>(std::numeric_limits<V>::min()) &&
           (v < 0 ||
            static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<V>::max()));
    }
    if (!ok) {
      expected = std::is_signed_v<V>
                     ? fmt::format("a whole number that fits {} bits", sizeof(V) * 8)
                     : fmt::format("a non-negative whole number that fits {} bits", sizeof(V) * 8);
      return false;
    }
    out = j.get<V>();
    return true;
  }
};

// What a number of the world may be: see kMaxAssetNumber.
inline std::string NumberExpected() {
  return fmt::format("a number from {} to {}", -kMaxAssetNumber, kMaxAssetNumber);
}
inline std::string ExtentExpected() {
  return fmt::format("a size from {} to {} (either sign)", kMinExtent, kMaxExtent);
}

// Every number in `j` (a number or nested arrays of them) is a size or scale; other values
// are left to the field's codec.
inline bool WithinExtent(const Json& j) {
  float ignored = 0;
  if (j.is_number()) return ReadExtent(j, ignored);
  if (!j.is_array()) return true;
  return std::all_of(j.begin(), j.end(), [](const Json& e) { return WithinExtent(e); });
}

template <typename V>
requires std::is_floating_point_v<V>
struct FieldCodec<V> {
  static bool Read(const Json& j, V& out, BindContext&, std::string& expected) {
    float v = 0;
    if (!ReadFloat(j, v)) return expected = NumberExpected(), false;
    out = v;
    return true;
  }
};

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, BindContext&, std::string& expected) {
    if (!j.is_boolean()) return expected = "true or false", false;
    out = j.get<bool>();
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, BindContext&, std::string& expected) {
    if (!j.is_string()) return expected = "a string", false;
    out = j.get<std::string>();
    return true;
  }
};

template <int N>
bool ReadFloats(const Json& j, float* out, int minCount, std::string& expected) {
  float v[N];
  bool ok =
      j.is_array() && static_cast<int>(j.size()) >= minCount && static_cast<int>(j.size()) <= N;
  for (size_t i = 0; ok && i < j.size(); ++i) ok = ReadFloat(j[i], v[i]);
  if (!ok) {
    expected = minCount == N ? fmt::format("an array of {} numbers", N)
                             : fmt::format("an array of {} to {} numbers", minCount, N);
    expected += fmt::format(" from {} to {}", -kMaxAssetNumber, kMaxAssetNumber);
    return false;
  }
  std::copy(v, v + j.size(), out);
  return true;
}

template <>
struct FieldCodec<glm::vec2> {
  static bool Read(const Json& j, glm::vec2& out, BindContext&, std::string& expected) {
    return ReadFloats<2>(j, &out.x, 2, expected);
  }
};

template <>
struct FieldCodec<glm::vec3> {
  static bool Read(const Json& j, glm::vec3& out, BindContext&, std::string& expected) {
    glm::vec3 v{0};
    if (!ReadFloats<3>(j, &v.x, 2, expected)) return false;
    out = v;
    return true;
  }
};

// [r, g, b] or [r, g, b, a] with 0-1 values, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& out, BindContext&, std::string& expected);
};

template <typename E>
requires NamedEnum<E>
struct FieldCodec<E> {
  static bool Read(const Json& j, E& out, BindContext&, std::string& expected) {
    if (j.is_string())
      if (auto v = EnumParse<E>(j.get<std::string>())) return out = *v, true;
    expected = "one of:";
    for (auto& e : EnumTableOf(E{}).entries()) expected += " " + e.name;
    return false;
  }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
  static bool Read(const Json& j, std::vector<V>& out, BindContext& ctx, std::string& expected) {
    if (!j.is_array()) return expected = "an array", false;
    std::vector<V> values(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<V>::Read(j[i], values[i], ctx, expected)) {
        expected = fmt::format("[{}]: {}", i, expected);
        return false;
      }
    out = std::move(values);
    return true;
  }
};

// A node of the same template by path from its root ("" or "." for the root itself). The
// path is resolved out of line, so that this header only names Node.
bool ReadNodePath(const Json& j, Node*& out, BindContext& ctx, std::string& expected);
// The first live component of `node` that `match` accepts (GetComponent's order).
Component* FindComponentOn(const Node* node, bool (*match)(const Component*));

template <>
struct FieldCodec<Ref<Node>> {
  static bool Read(const Json& j, Ref<Node>& out, BindContext& ctx, std::string& expected);
};

template <typename T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& out, BindContext& ctx, std::string& expected) {
    Node* n = nullptr;
    if (!ReadNodePath(j, n, ctx, expected)) return false;
    if (!n) return out.reset(), true;
    Component* c =
        FindComponentOn(n, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    if (!c)
      return expected = fmt::format("a node with the referenced component at \"{}\"",
                                    j.get<std::string>()),
             false;
    out = static_cast<T*>(c);
    return true;
  }
};

// A resource by path; null for none.
template <typename R>
struct FieldCodec<std::shared_ptr<R>> {
  static bool Read(const Json& j, std::shared_ptr<R>& out, BindContext&, std::string& expected) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return expected = "a resource path (string) or null", false;
    std::string error;
    auto r = Resources::TryLoad<R>(j.get<std::string>(), &error);
    if (!r) return expected = "a resource path that loads (" + error + ")", false;
    out = std::move(r);
    return true;
  }
};

}  // namespace engine
