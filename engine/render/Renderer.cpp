/*
 * By default a renderer adds nothing to the draw list.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DrawList.h"

namespace engine {

void Renderer::Collect(DrawList&, const OrthoCamera&, DrawKey) {}

}  // namespace engine
