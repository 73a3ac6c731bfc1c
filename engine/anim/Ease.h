#pragma once
// Easing curves of the tweens, by name (code and templates use the member names). The
// curves are tweeny's; `outQuad` is the default of every tween.
#include <cstdint>
#include <functional>

#include "engine/core/EnumName.h"

namespace engine {

VT_ENUM(Ease, int32_t, linear, inQuad, outQuad, inOutQuad, inCubic, outCubic, inOutCubic, outBack)

inline constexpr Ease kDefaultEase = Ease::outQuad;

// The curve in the form tweeny's `via` takes.
std::function<float(float, float, float)> EaseFunction(Ease ease);

}  // namespace engine
