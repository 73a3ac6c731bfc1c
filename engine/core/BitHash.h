#pragma once
// FNV-1a over the exact bits of numbers, for comparing two runs of the simulation to the
// last bit (across builds and CPUs), not to a printed precision; and over bytes, to tell
// one version of a file from another.
#include <bit>
#include <cstdint>
#include <string_view>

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

// The same over bytes (a file, a code), byte by byte.
inline uint64_t HashBytes(uint64_t h, std::string_view bytes) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// 32 bits of a hash above, both halves folded in.
inline uint32_t FoldHash(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }

}  // namespace engine
