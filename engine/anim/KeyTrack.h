#pragma once
// One animated value of an animator state: keys of (time in seconds, value), in rising time
// order, sampled with linear interpolation; before the first key it holds the first value,
// after the last the last one.
#include <cstddef>
#include <vector>

namespace engine {

template <typename V>
struct KeyTrack {
  std::vector<float> times;
  std::vector<V> values;

  bool Empty() const { return times.empty(); }
  float End() const { return times.empty() ? 0.0f : times.back(); }

  V Sample(float t) const {
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    std::size_t i = 1;
    while (times[i] < t) ++i;  // times[i - 1] < t <= times[i]
    const float span = times[i] - times[i - 1];
    const float f = span > 0.0f ? (t - times[i - 1]) / span : 1.0f;
    return values[i - 1] + (values[i] - values[i - 1]) * f;
  }
};

}  // namespace engine
