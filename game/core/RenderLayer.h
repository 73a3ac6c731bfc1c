#pragma once
// Pins the sorting of the node's renderer (of any kind): its order, and its sorting layer
// unless the layer is None. It acts when it wakes and whenever SetLayer is called; later
// changes made by others are not undone. A node without a renderer is left alone.
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "game/core/SortLayerName.h"

namespace game {

class RenderLayer : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RenderLayer>& t) {
    t.Field("_orderInLayer", &RenderLayer::_orderInLayer)
        .Field("_sortingLayer", &RenderLayer::_sortingLayer);
  }

  // Applies the given sorting; the component's own fields stay as they are.
  void SetLayer(int32_t orderInLayer, SortLayerName layer);
  // Applies the component's fields.
  void SetLayer();

  void Awake() override;

 private:
  void Apply(int32_t orderInLayer, SortLayerName layer);

  int32_t _orderInLayer = 0;
  SortLayerName _sortingLayer = SortLayerName::None;
  // A component added to an inactive node wakes later; an explicit SetLayer made before
  // that must not be overwritten by the fields when it does.
  bool _setExplicitly = false;
};

}  // namespace game
