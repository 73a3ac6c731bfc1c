/*
 * Writes sorting order and layer to the node's renderer; waking and both SetLayer forms go through
 * Apply, which alone touches the renderer.
 */
#include "game/core/RenderLayer.h"

#include <string>

#include "engine/render/Renderer.h"

namespace game {

void RenderLayer::Awake() {
  if (!_setExplicitly) Apply(_orderInLayer, _sortingLayer);
}

void RenderLayer::SetLayer(int32_t orderInLayer, SortLayerName layer) {
  _setExplicitly = true;
  Apply(orderInLayer, layer);
}

// Leaves _setExplicitly alone, so an Awake that comes later applies the fields again.
void RenderLayer::SetLayer() { Apply(_orderInLayer, _sortingLayer); }

void RenderLayer::Apply(int32_t orderInLayer, SortLayerName layer) {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  renderer->sortingOrder(orderInLayer);
  if (layer != SortLayerName::None)
    renderer->sortingLayerName(std::string(engine::EnumName(layer)));
}

}  // namespace game
