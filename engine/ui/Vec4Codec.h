#pragma once
// Template fields of type glm::vec4: four numbers, e.g. an image's 9-slice border
// [left, bottom, right, top].
#include <glm/vec4.hpp>

#include "engine/resources/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<glm::vec4> {
  static bool Read(const Json& j, glm::vec4& out, BindContext&, std::string& expected) {
    glm::vec4 v{0.0f};
    if (!ReadFloats<4>(j, &v.x, 4, expected)) return false;
    out = v;
    return true;
  }
};

}  // namespace engine
