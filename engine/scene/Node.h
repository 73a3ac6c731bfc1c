#pragma once
// An element of the scene tree: name, active flag, layer, transform (local position,
// rotation, scale; world values derived through the parents), ordered children and
// components. A node owns its children and components; the scene owns the root nodes.
// World transforms and the active-in-hierarchy flag are kept cached: a change to a node
// marks its subtree, and reads recompute only what was marked, in the same arithmetic as a
// walk up the parents would.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;

class Node : public Object {
 public:
  // A new node at the root of the current scene, or under `parent` (local placement zero).
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  const std::string& name() const { return _name; }
  void name(std::string v) { _name = std::move(v); }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  int layer() const { return _layer; }
  void layer(int v) { _layer = v; }

  // Hierarchy.
  Node* parent() const { return _parent; }
  // Moves the node under `parent` (nullptr: to the scene root), as the last child. With
  // `worldPositionStays` the world placement is kept, otherwise the local one. Ignored when
  // either node is destroyed or being destroyed, or when it would make a cycle.
  void SetParent(Node* parent, bool worldPositionStays = true);
  size_t childCount() const { return _children.size(); }
  // Null past the last child.
  Node* GetChild(size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
  }
  const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Descendant by path "a/b/c" (names of children, inactive ones included); "" is this node.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node* ancestor) const;

  // Local transform. Rotation angles are degrees (Euler x, y, z; the game turns about z).
  glm::vec3 localPosition() const { return _localPosition; }
  void localPosition(glm::vec3 v);
  glm::quat localRotation() const { return _localRotation; }
  void localRotation(glm::quat q);
  glm::vec3 localEulerAngles() const;
  void localEulerAngles(glm::vec3 degrees);
  glm::vec3 localScale() const { return _localScale; }
  void localScale(glm::vec3 v);

  // World transform.
  glm::vec3 position() const;
  void position(glm::vec3 v);
  glm::quat rotation() const;
  void rotation(glm::quat q);
  glm::vec3 eulerAngles() const;
  void eulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  // The world transform as the current display frame draws it: between the pose this node
  // and its parents had after the tick before last and the one they have now, by
  // Time::tickFraction(). Drawing only: play reads localToWorld, so it is the same at every
  // display rate.
  glm::mat4 drawnToWorld() const;
  glm::vec3 drawnPosition() const { return glm::vec3(drawnToWorld()[3]); }
  // This tick's move is drawn at once, not swept across the frames that show it: a jump
  // (a restart, a teleport), a node just made.
  void SnapDrawnPose();

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetOrAddComponent();
  // First T on this node or a descendant, depth first; inactive nodes only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Takes ownership of a component made elsewhere (the template loader). On a node that is
  // destroyed or being destroyed the component is dead at once and never woken.
  Component* AddComponentObject(std::unique_ptr<Component> component);

  // Sets the world placement without telling transform watchers (physics writes back).
  void SetWorldPose(glm::vec3 position, glm::quat rotation, bool notify);

 private:
  friend class Scene;
  friend class Object;
  explicit Node(std::string name, Scene* scene);
  // The list this node is in: its parent's children, or the scene's roots.
  std::vector<std::unique_ptr<Node>>& Siblings() const;
  // Takes the node out of that list and hands over its ownership; null when it is not in it.
  std::unique_ptr<Node> TakeFromSiblings();
  void TransformChanged();
  // Before a change of the local pose: keeps the pose the last tick left, once per tick.
  void KeepTickPose();
  // Whether this node's drawn pose differs from its pose now (it moved in the current tick).
  bool Interpolates() const;
  // Marks the world transform of this node and its subtree for recomputing.
  void WorldMoved();
  void RefreshWorld() const;
  const glm::mat4& world() const {
    RefreshWorld();
    return _world;
  }
  // Recomputes the cached active-in-hierarchy flag here and below, where it changed.
  void RefreshActive();
  void ActivationChanged(bool nowActive);
  void ComponentsOf(std::vector<Ref<Component>>& out) const;
  void DestroyNow();
  void DestroyComponentNow(Component* component);

  std::string _name;
  Scene* _scene = nullptr;
  Node* _parent = nullptr;
  bool _activeSelf = true;
  bool _destroying = false;
  int _layer = 0;
  glm::vec3 _localPosition{0};
  glm::quat _localRotation{1, 0, 0, 0};
  glm::vec3 _localScale{1};
  // The local pose at the end of the tick before _poseTick, kept by the first change in that
  // tick; a snapped pose is drawn as it is now.
  uint64_t _poseTick = 0;
  bool _poseSnapped = true;
  glm::vec3 _tickPosition{0};
  glm::quat _tickRotation{1, 0, 0, 0};
  glm::vec3 _tickScale{1};
  bool _activeInHierarchy = true;
  // The world transform, valid while !_worldDirty; a dirty node's subtree is dirty too.
  mutable bool _worldDirty = true;
  mutable bool _inverseDirty = true;
  mutable glm::mat4 _world{1};
  mutable glm::mat4 _worldInverse{1};
  mutable glm::quat _worldRotation{1, 0, 0, 0};
  mutable glm::vec3 _worldScale{1};
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

// --- templates ---

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AddComponentObject(std::move(c));
  return raw;
}

template <typename T>
T* Node::GetComponent() const {
  for (auto& c : _components)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
T* Node::GetOrAddComponent() {
  if (T* t = GetComponent<T>()) return t;
  return AddComponent<T>();
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : _children)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : _components)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
