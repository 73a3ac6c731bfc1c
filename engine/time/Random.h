#pragma once
// The game's one source of randomness, seeded once (--seed), so a run with the same input
// and seed is the same every time.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // A whole number in [min, max) (Unity-style: max exclusive); min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max].
  static float Range(float min, float max);

 private:
  static std::mt19937_64& Engine();
};

}  // namespace engine
