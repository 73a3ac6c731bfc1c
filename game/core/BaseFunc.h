#pragma once
// The small scene helpers every part of the game shares: components added when missing,
// emptying a node, layers and sprite sorting by name, finding or making a named node,
// instantiating a template with a clean local placement, and today's date number. Static
// only, and it keeps no state. Where a node is taken, a component may be given instead and
// means its node.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/core/LayerName.h"
#include "game/core/SortLayerName.h"

namespace engine {
class Camera;
class Node;
class Template;
}  // namespace engine

namespace game {

class BaseFunc {
 public:
  // The node's T, added when it has none.
  template <typename T>
  static T* AddMissComponent(engine::Node* node) {
    return static_cast<T*>(AddMiss(
        node, [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
        [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); }));
  }
  template <typename T>
  static T* AddMissComponent(engine::Component* component) {
    return component ? AddMissComponent<T>(component->node()) : nullptr;
  }

  // Deactivates, detaches and destroys every child: the node is empty at once.
  static void RemoveChildren(engine::Node* node);
  static void RemoveChildren(engine::Component* component);

  // Puts the node (with `recursive`, its whole subtree) on the named layer; None and a
  // name that is not a defined layer change nothing.
  static void ChgLayer(engine::Node* node, LayerName layer, bool recursive);
  static void ChgLayer(engine::Component* component, LayerName layer, bool recursive);

  // Sets the sorting through the node's RenderLayer (added when missing); with
  // `recursive` also for each direct child, not deeper.
  static void ChgRenderLayer(engine::Node* node, int32_t orderInLayer, SortLayerName layer,
                             bool recursive);
  // The component's node alone.
  static void ChgRenderLayer(engine::Component* component, int32_t orderInLayer,
                             SortLayerName layer);

  // World size of the sprite the node's SpriteRenderer shows: its pixel rect over its pixels
  // per unit, the node's scale not applied; (0, 0) without a sprite renderer or sprite.
  static glm::vec2 GetSpriteSize(engine::Node* node);
  static glm::vec2 GetSpriteSize(engine::Component* component);

  // The world point straight above the node at the top edge of the screen, raised by
  // `delta`; a null camera means the main one. Without any camera, the node's own position
  // raised by `delta`; (0, 0, 0) for no node.
  static glm::vec3 ScreenTopPos(engine::Node* node, engine::Camera* camera, float delta);
  static glm::vec3 ScreenTopPos(engine::Component* component, engine::Camera* camera, float delta);

  // The active node with this name; else, with `newIfNotExist`, a new empty one at the
  // scene root (surviving scene changes with `dontDestroyOnLoad`); else null.
  static engine::Node* FindNode(std::string_view name, bool newIfNotExist, bool dontDestroyOnLoad);

  // A new instance of the template under `parent` at zero local position and rotation
  // and unit scale; unless `layer` is None, the whole instance goes on that layer. Null
  // (with one log line) when the template is missing or fails to build.
  static engine::Node* NormalizeInit(const engine::Template* tpl, engine::Node* parent,
                                     LayerName layer);
  static engine::Node* NormalizeInit(const std::shared_ptr<engine::Template>& tpl,
                                     engine::Node* parent, LayerName layer);

  // Today's local date as year * 10^6 + month * 100 + day (the lastOnlineDate form).
  static int32_t NowDate();

  // Node::AddComponentObject, for code that only names Node.
  static engine::Component* AddComponentObject(engine::Node* node,
                                               std::unique_ptr<engine::Component> component);

 private:
  // AddMissComponent without its type: the node's first live component that `is` accepts,
  // else a new one from `make`.
  static engine::Component* AddMiss(engine::Node* node, bool (*is)(const engine::Component*),
                                    std::unique_ptr<engine::Component> (*make)());
};

}  // namespace game
