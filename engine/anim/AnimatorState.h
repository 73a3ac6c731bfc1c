#pragma once
// One named state of an Animator, as written in a template: a sequence of sprite frames
// shown at a fixed rate on the node's SpriteRenderer, and key tracks on the node's local
// position, scale, rotation (degrees about z) and colour alpha; looping or played once.
//
//   {"name": "wave", "loop": true, "fps": 4,
//    "frames": ["stageRes/role/3-wave1", "stageRes/role/3-wave2"],
//    "position": [[0, [0, 0]], [0.5, [0, 0.08]], [1, [0, 0]]],
//    "scale": [[0, 1], [0.25, [1.1, 0.9]]], "rotation": [[0, -8], [1, 8]],
//    "alpha": [[0, 1], [1, 0]], "length": 1}
//
// Positions are offsets [x, y] or [x, y, z] from wherever the node is placed (so a template
// root keeps the placement it is instantiated at); scales ([x, y(, z)], or a number for all
// three) and rotations are the node's own values.
// The length is the given "length", else the end of the last key or frame. A looping
// decoration of a screen that may stand still ("rounds": 4) comes to rest after that many
// rounds at the pose its rounds start with, so a still screen stops drawing.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/KeyTrack.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

struct AnimatorState {
  std::string name;
  bool loop = true;
  float fps = 10.0f;  // sprite frames per second
  std::vector<std::shared_ptr<const Sprite>> frames;
  KeyTrack<glm::vec3> position;  // offsets from the node's placement
  KeyTrack<glm::vec3> scale;
  KeyTrack<float> rotation;
  KeyTrack<float> alpha;
  float length = -1.0f;  // seconds; below 0: from the keys and frames
  int rounds = 0;        // a looping state rests after this many rounds; 0: it loops on

  // Seconds the state lasts (0 for a still pose).
  float Length() const;
};

template <>
struct FieldCodec<AnimatorState> {
  static bool Read(const Json& j, AnimatorState& out, BindContext& ctx, std::string& expected);
};

}  // namespace engine
