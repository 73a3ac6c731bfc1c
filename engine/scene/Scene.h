#pragma once
// The scene in play: owns the root nodes, drives the component lifecycle frame by frame,
// and frees destroyed objects at the end of the frame. Persistent root nodes survive a
// scene change. There is one current scene; tests reset it between cases.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Node;

class Scene {
 public:
  static Scene& Current();
  // Destroys the current scene and everything in it (with callbacks) and starts an empty
  // one; also ends every routine.
  static void Reset();

  // A new node at the root or under `parent`; under a node that is being destroyed it is
  // dead at birth (its handles read empty) and freed with that node.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  const std::vector<std::unique_ptr<Node>>& roots() const { return _roots; }

  // The first active node with this name, depth first over the roots.
  Node* FindActive(std::string_view name) const;
  // The first live component of type T on an active node.
  template <typename T>
  T* FindComponent() const;
  // Grows on every node, component and activation change: an answer found in the tree is
  // good while it stays the same.
  uint64_t structureVersion() const { return _structureVersion; }

  // Marks a root node to survive scene changes (a child is moved to the root first).
  void DontDestroyOnLoad(Node* node);
  bool IsPersistent(const Node* node) const;
  // Scene change: destroys every root node that is not persistent.
  void UnloadNonPersistent();

  // Frame phases, called by the main loop in this order.
  void RunStarts();
  void Update();
  void LateUpdate();
  void EndFrame();
  void BroadcastPause(bool paused);

  // While a template is being built its components are not woken; Wake does it after.
  void BeginBatch() { ++_batch; }
  void EndBatch() { --_batch; }
  bool inBatch() const { return _batch > 0; }
  void Wake(Node* root);

  ~Scene();

 private:
  friend class Node;
  friend class Object;
  friend class Component;
  Scene() = default;
  void QueueStart(Component* c) { _pendingStarts.emplace_back(c); }
  void Bury(std::unique_ptr<Node> node);
  void Bury(std::unique_ptr<Component> c);
  void ScheduleDestroy(Object* object, float delaySeconds);
  void CollectActive(std::vector<Component*>& out) const;
  // Every node, component and activation change: the frame list is collected again, and
  // lookups search again.
  void StructureChanged() { ++_structureVersion; }
  // The components of active nodes, depth first, as the updates walk them.
  const std::vector<Component*>& FrameList();
  // The first live component that `match` accepts in an active subtree, roots in order,
  // each depth first (Node::GetComponentInChildren's order).
  Component* FindFirst(bool (*match)(const Component*)) const;

  std::vector<std::unique_ptr<Node>> _roots;
  std::vector<const Node*> _persistent;
  std::vector<Ref<Component>> _pendingStarts;
  std::vector<std::unique_ptr<Node>> _graveNodes;
  std::vector<std::unique_ptr<Component>> _graveComponents;
  struct Delayed {
    Ref<Object> object;
    double dueTime;
  };
  std::vector<Delayed> _delayed;
  uint64_t _structureVersion = 1;
  std::vector<Component*> _frameList;
  uint64_t _frameListVersion = 0;
  // FindComponent's last answer per type, good while the tree is as it was then.
  struct Found {
    uint64_t version = 0;
    Component* component = nullptr;
  };
  mutable std::unordered_map<std::type_index, Found> _found;
  int _batch = 0;
};

template <typename T>
T* Scene::FindComponent() const {
  Found& found = _found[std::type_index(typeid(T))];
  if (found.version == _structureVersion) return static_cast<T*>(found.component);
  T* t = static_cast<T*>(
      FindFirst([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
  found = {_structureVersion, t};
  return t;
}

}  // namespace engine
