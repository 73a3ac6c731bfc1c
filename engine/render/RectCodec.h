#pragma once
// Template fields of type Rect: [x, y, width, height], e.g. a camera's viewport.
#include "engine/render/Rect.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<Rect> {
  static bool Read(const Json& j, Rect& out, BindContext&, std::string& expected) {
    float v[4] = {0, 0, 0, 0};
    if (!ReadFloats<4>(j, v, 4, expected)) return false;
    out = Rect{v[0], v[1], v[2], v[3]};
    return true;
  }
};

}  // namespace engine
