#pragma once
// Reads the untyped arguments of a panel's open or close, or of an event, as the value the
// receiver expects. A value of another kind, or a missing one, reads as the caller's default,
// so a mistaken caller never brings a panel down.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <variant>

#include "game/core/EvtArgs.h"

namespace game {

class PanelArgs {
 public:
  // A bool as itself, a number as "not zero"; a string as `def`.
  static bool Bool(const EvtArgs& paras, size_t index, bool def = false) {
    if (index >= paras.size()) return def;
    return std::visit(
        [def](const auto& v) -> bool {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool>)
            return v;
          else if constexpr (std::is_arithmetic_v<V>)
            return v != 0;
          else
            return def;
        },
        paras[index]);
  }

  // A whole number from 0 to 2^32 - 1 (a float is taken down to a whole one); anything else,
  // negative numbers and bools included, as `def`.
  static uint32_t U32(const EvtArgs& paras, size_t index, uint32_t def = 0) {
    if (index >= paras.size()) return def;
    return std::visit(
        [def](const auto& v) -> uint32_t {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, uint32_t>) {
            return v;
          } else if constexpr (std::is_same_v<V, int32_t>) {
            return v < 0 ? def : static_cast<uint32_t>(v);
          } else if constexpr (std::is_same_v<V, float>) {
            constexpr float kTop = static_cast<float>(std::numeric_limits<uint32_t>::max());
            return std::isfinite(v) && v >= 0 && v < kTop ? static_cast<uint32_t>(std::floor(v))
                                                          : def;
          } else {
            return def;
          }
        },
        paras[index]);
  }
};

}  // namespace game
