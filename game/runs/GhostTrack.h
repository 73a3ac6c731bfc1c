#pragma once
// The path of a run's hero, one pose a tick, packed small for the store: positions to a
// hundredth of a world unit (a design pixel) and turns to a tenth of a degree, each as its
// change since the tick before, so a typical tick takes three or four bytes. The ghost draws
// from it; play never reads it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where the hero's shown picture was on one tick, and which it was.
struct GhostPose {
  glm::vec2 pos{0};   // world units
  float angle = 0;    // degrees about z
  uint8_t pic = 0;    // RolePic
  bool flip = false;  // mirrored along x
};

class GhostTrack {
 public:
  // Longer tracks are not kept (an hour of ticks, as a run code).
  static constexpr size_t kMaxPoses = 60 * 60 * 60;

  // The pose of the next tick.
  void Add(const GhostPose& pose);
  size_t size() const { return _count; }
  void Clear();
  const std::string& bytes() const { return _out; }

  // The poses packed in `bytes`, as quantised; nothing when they are not a sound track.
  static std::optional<std::vector<GhostPose>> Decode(std::string_view bytes);

 private:
  std::string _out;
  size_t _count = 0;
  glm::ivec2 _pos{0};
  int32_t _angle = 0;
  int32_t _look = -1;
};

}  // namespace game
