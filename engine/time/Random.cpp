/*
 * Draws all numbers from one shared engine, so the order of calls affects the results.
 */
#include "engine/time/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(0x5eed);
  return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Engine());
}

}  // namespace engine
