#pragma once
// The stored form of the owned skins: {"skins":[1,4]}, ids in the order they were gained.
#include <cstdint>
#include <vector>

#include "engine/core/Json.h"

namespace game {

struct SerialOwnSkin {
  std::vector<uint32_t> skins;
};
VT_RECORD(SerialOwnSkin, skins)

}  // namespace game
