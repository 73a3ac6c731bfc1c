#pragma once
// One finger on the screen as the game reads it for the current frame (Input::GetTouch).
#include <glm/vec2.hpp>

#include "engine/core/EnumName.h"

namespace engine {

// began and ended each last exactly one frame; moved or stationary in between; canceled
// (one frame) when the system took the finger away, e.g. the app went to the background.
VT_ENUM(TouchPhase, int32_t, began, moved, stationary, ended, canceled)

struct Touch {
  TouchPhase phase = TouchPhase::canceled;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom left, y up
  int fingerId = -1;         // smallest number free when the finger came down; stable while it is
};

}  // namespace engine
