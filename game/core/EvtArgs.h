#pragma once
// The arguments that travel with an event: a short array of small values, read by the
// listener with std::get / std::get_if at the index the event's table gives.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace game {

using EvtArg = std::variant<bool, int32_t, uint32_t, float, std::string>;
using EvtArgs = std::vector<EvtArg>;

}  // namespace game
