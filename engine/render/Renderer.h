#pragma once
// Base of every component that draws in the world (sprites, text meshes, particles): its
// sorting layer (by name, from the configured list) and its order inside that layer. Draw
// order is sorting layer, then sorting order, then hierarchy order.
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return _sortingLayerName; }
  void sortingLayerName(std::string v) { _sortingLayerName = std::move(v); }
  int sortingOrder() const { return _sortingOrder; }
  void sortingOrder(int v) { _sortingOrder = v; }

  template <typename T>
  static void DescribeRenderer(TypeBuilder<T>& t) {
    // Fields of a derived renderer's template: "sortingLayer" and "sortingOrder".
    t.template Setter<std::string>("sortingLayer", &Renderer::sortingLayerName)
        .template Setter<int>("sortingOrder", &Renderer::sortingOrder);
  }

 private:
  std::string _sortingLayerName = "Default";
  int _sortingOrder = 0;
};

}  // namespace engine
