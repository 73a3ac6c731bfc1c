#pragma once
// Base of every component that draws in the world (sprites, text meshes, particles): its
// sorting layer (by name, from the configured list) and its order inside that layer. Draw
// order is sorting layer, then sorting order, then hierarchy order.
//
// A renderer draws by adding items to the frame's DrawList in Collect; the render system
// calls it once per camera that sees the node's layer, while the renderer is enabled and its
// node active. A new kind of renderer needs nothing more than overriding Collect.
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawList;
class OrthoCamera;
struct DrawKey;

class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return _sortingLayerName; }
  void sortingLayerName(std::string v) { _sortingLayerName = std::move(v); }
  int sortingOrder() const { return _sortingOrder; }
  void sortingOrder(int v) { _sortingOrder = v; }

  // Adds this frame's items for `camera` under `key` (its sorting layer, order and hierarchy
  // index, filled in by the render system). Whatever is added must stay alive and unchanged
  // until the list is drawn, later in the same render phase. No game code runs in between.
  // Draws nothing by default.
  virtual void Collect(DrawList& list, const OrthoCamera& camera, DrawKey key);
  // True for a renderer drawn over every camera in screen pixels (a screen-space canvas):
  // cameras skip it and every renderer under its node, and one overlay pass after the last
  // camera draws them all with a camera whose world units are pixels.
  virtual bool overlay() const { return false; }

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
