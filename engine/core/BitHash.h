#pragma once
// FNV-1a over the exact bits of numbers, for comparing two runs of the simulation to the
// last bit (across builds and CPUs), not to a printed precision.
#include <bit>
#include <cstdint>

namespace engine {

inline constexpr uint64_t kBitHashSeed = 14695981039346656037ull;

inline uint64_t HashBits(uint64_t h, uint32_t bits) {
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xffu;
    h *= 1099511628211ull;
  }
  return h;
}

inline uint64_t HashBits(uint64_t h, float f) { return HashBits(h, std::bit_cast<uint32_t>(f)); }

}  // namespace engine
