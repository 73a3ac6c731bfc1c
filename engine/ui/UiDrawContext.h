#pragma once
// What a UI graphic draws with while its canvas collects a frame: the frame's list, the
// camera that turns world points into screen pixels, the canvas's sort key and its reference
// pixels per unit.
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"

namespace engine {

struct UiDrawContext {
  DrawList& list;
  const OrthoCamera& camera;
  DrawKey key;
  float referencePixelsPerUnit = 100.0f;
};

}  // namespace engine
