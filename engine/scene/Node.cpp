/*
 * Keeps the node tree, its cached world transforms and active flags, and runs the callbacks that
 * follow a change. A change of activation or parent updates the tree and the flags first, and only
 * then does ActivationChanged call components, because those callbacks may change the same tree. A
 * pose write saves the pose the tick began with, stores the new local value, marks the subtree
 * dirty and then tells the watchers; world reads recompute on demand through the parents.
 * Destruction delivers OnDisable, then OnDestroy, then marks the objects dead and hands the
 * unlinked node to the scene.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

// A node made during a tick appears where that tick leaves it.
Node::Node(std::string name, Scene* scene)
    : _name(std::move(name)), _scene(scene), _poseTick(Time::tickCount()) {}
Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
  return Scene::Current().CreateNode(std::move(name), parent);
}

void Node::RefreshActive() {
  // A subtree being destroyed reads inactive, so nothing in it wakes during its callbacks.
  const bool now = _activeSelf && !_destroying && (!_parent || _parent->_activeInHierarchy);
  // An unchanged flag ends the walk, because the children take only this flag from their parent.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  for (auto& child : _children) child->RefreshActive();
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Under an inactive parent the switch changes nothing in effect, so no callbacks follow; the
  // node wakes when the parent does.
  bool parentActive = !_parent || _parent->activeInHierarchy();
  _activeSelf = active;
  RefreshActive();
  _scene->StructureChanged();
  if (parentActive && !_destroying) ActivationChanged(active);
}

void Node::ComponentsOf(std::vector<Ref<Component>>& out) const {
  out.clear();
  out.reserve(_components.size());
  for (auto& c : _components) out.emplace_back(c.get());
}

void Node::ActivationChanged(bool nowActive) {
  // A template being built wakes as a whole once it is complete (Scene::Wake).
  if (nowActive && _scene->inBatch()) return;
  // Callbacks may add or destroy components and children: walk a copy, by handle.
  // Components added meanwhile woke themselves (or stay asleep) in AddComponentObject.
  std::vector<Ref<Component>> comps;
  ComponentsOf(comps);
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    if (nowActive) {
      // A callback switched the node off again; that nested change has already run its own pass,
      // so the remaining components must not wake.
      if (!activeInHierarchy()) return;
      c->Wake();
    } else {
      if (activeInHierarchy()) return;  // a callback activated it again
      if (c->_enableCalled) {
        // Cleared first, so a nested deactivation from inside OnDisable finds nothing left to
        // deliver.
        c->_enableCalled = false;
        c->OnDisable();
      }
    }
  }
  std::vector<Ref<Node>> kids;
  kids.reserve(_children.size());
  for (auto& child : _children) kids.emplace_back(child.get());
  // Each child is checked again when its turn comes, since callbacks may have destroyed, moved or
  // deactivated it. A child with its own switch off was inactive before and stays so.
  for (auto& ref : kids)
    if (Node* child = ref.get(); child && child->_parent == this && child->_activeSelf)
      child->ActivationChanged(nowActive);
}

Component* Node::AddComponentObject(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The node pointer and ownership are set before Wake, because Awake may already use the node and
  // look up its components.
  c->_node = this;
  _components.push_back(std::move(component));
  _scene->StructureChanged();
  if (_destroying) {
    c->_destroying = true;
    // The dead component stays in the list, so the node still owns what the returned pointer
    // refers to.
    c->MarkDestroyed();
    return c;
  }
  if (!_scene->inBatch() && activeInHierarchy()) c->Wake();
  return c;
}

// --- hierarchy ---

std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
  return _parent ? _parent->_children : _scene->_roots;
}

std::unique_ptr<Node> Node::TakeFromSiblings() {
  auto& list = Siblings();
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  // Moved out before the erase, which would otherwise delete the node.
  auto self = std::move(*it);
  list.erase(it);
  return self;
}

int Node::siblingIndex() const {
  auto& list = Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = Siblings();
  int from = siblingIndex();
  if (from < 0 || list.empty()) return;
  // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
  _scene->StructureChanged();
}

// A node counts as its own child here, and SetParent relies on that to refuse parenting a node to
// itself.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->_parent)
    if (n == ancestor) return true;
  return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  // A dying node would free a live one with it (or be kept alive by it): refuse both.
  if (_destroying || (parent && parent->_destroying)) return;
  if (parent == _parent || (parent && parent->IsChildOf(this))) return;
  // World values are read while the old parent is still linked; after the move they would come
  // from the new one.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasActive = activeInHierarchy();

  std::unique_ptr<Node> self = TakeFromSiblings();
  _parent = parent;
  if (parent)
    parent->_children.push_back(std::move(self));
  else
    _scene->_roots.push_back(std::move(self));
  _scene->StructureChanged();
  RefreshActive();

  // The pose before and after are in different parents' spaces: nothing to sweep between.
  SnapDrawnPose();
  if (worldPositionStays) {
    glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
    _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    _localRotation = parent ? glm::inverse(parent->rotation()) * worldRot : worldRot;
    // Divided per axis: world scale 2 under a parent of scale 4 needs local scale 0.5.
    _localScale = worldScale / parentScale;
  }
  // Needed even when the placement is kept, because the cached matrices below came through the old
  // parent.
  WorldMoved();
  TransformChanged();
  bool nowActive = activeInHierarchy();
  // Comes last, so woken components see the new parent and the final pose.
  if (wasActive != nowActive) ActivationChanged(nowActive);
}

Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty and "." parts are skipped, so "a//b/./c" finds the same node as "a/b/c".
    if (part.empty() || part == ".") continue;
    const Node* next = nullptr;
    for (auto& child : n->_children)
      if (child->alive() && child->_name == part) {
        next = child.get();
        break;
      }
    // The first live child with a matching name is final: there is no going back to try a later
    // sibling of the same name.
    if (!next) return nullptr;
    n = next;
  }
  return const_cast<Node*>(n);
}

// --- transform ---

void Node::localPosition(glm::vec3 v) {
  // Must come before the write, or the pose to draw from is lost.
  KeepTickPose();
  _localPosition = v;
  WorldMoved();
  TransformChanged();
}
void Node::localRotation(glm::quat q) {
  KeepTickPose();
  _localRotation = q;
  WorldMoved();
  TransformChanged();
}
glm::vec3 Node::localEulerAngles() const { return glm::degrees(glm::eulerAngles(_localRotation)); }
void Node::localEulerAngles(glm::vec3 degrees) { localRotation(glm::quat(glm::radians(degrees))); }
void Node::localScale(glm::vec3 v) {
  KeepTickPose();
  _localScale = v;
  WorldMoved();
  TransformChanged();
}

void Node::WorldMoved() {
  if (_worldDirty) return;  // and so is everything below
  _worldDirty = true;
  for (auto& child : _children) child->WorldMoved();
}

void Node::RefreshWorld() const {
  if (!_worldDirty) return;
  const glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) *
                          glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1), _localScale);
  if (_parent) {
    // The parent is refreshed first. A clean node under a dirty one would be missed by WorldMoved,
    // which stops at a dirty node, and would keep stale values.
    _parent->RefreshWorld();
    _world = _parent->_world * local;
    _worldRotation = _parent->_worldRotation * _localRotation;
    _worldScale = _parent->_worldScale * _localScale;
  } else {
    _world = local;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _worldDirty = false;
  // The inverse is left until worldToLocal asks for it, so nodes that are only read forwards never
  // pay for it.
  _inverseDirty = true;
}

glm::mat4 Node::localToWorld() const { return world(); }
glm::mat4 Node::worldToLocal() const {
  RefreshWorld();
  if (_inverseDirty) {
    _worldInverse = glm::inverse(_world);
    _inverseDirty = false;
  }
  return _worldInverse;
}
glm::vec3 Node::TransformPoint(glm::vec3 p) const { return glm::vec3(world() * glm::vec4(p, 1)); }
glm::vec3 Node::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}

glm::vec3 Node::position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}
void Node::position(glm::vec3 v) {
  KeepTickPose();
  _localPosition = _parent ? _parent->InverseTransformPoint(v) : v;
  WorldMoved();
  TransformChanged();
}
glm::quat Node::rotation() const {
  RefreshWorld();
  return _worldRotation;
}
void Node::rotation(glm::quat q) {
  KeepTickPose();
  // World rotation is parent times local, so the parent's part is taken off on the left: 90
  // degrees about z under a parent at 30 gives a local 60.
  _localRotation = _parent ? glm::inverse(_parent->rotation()) * q : q;
  WorldMoved();
  TransformChanged();
}
glm::vec3 Node::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Node::eulerAngles(glm::vec3 degrees) { rotation(glm::quat(glm::radians(degrees))); }
glm::vec3 Node::lossyScale() const {
  RefreshWorld();
  return _worldScale;
}

void Node::SetWorldPose(glm::vec3 pos, glm::quat rot, bool notify) {
  KeepTickPose();
  _localPosition = _parent ? _parent->InverseTransformPoint(pos) : pos;
  _localRotation = _parent ? glm::inverse(_parent->rotation()) * rot : rot;
  WorldMoved();
  if (notify) TransformChanged();
}

void Node::KeepTickPose() {
  const uint64_t tick = Time::tickCount();
  // Only the first change in a tick saves the pose: x going 0, 1, 3 within one tick keeps 0, and
  // the drawing sweeps from 0 to 3.
  if (_poseTick == tick) return;
  _poseTick = tick;
  _poseSnapped = false;
  _tickPosition = _localPosition;
  _tickRotation = _localRotation;
  _tickScale = _localScale;
}

void Node::SnapDrawnPose() {
  // Claiming the tick makes KeepTickPose return early, so later moves in the same tick are drawn
  // at once too.
  _poseTick = Time::tickCount();
  _poseSnapped = true;
}

bool Node::Interpolates() const { return _poseTick == Time::tickCount() && !_poseSnapped; }

glm::mat4 Node::drawnToWorld() const {
  const float f = Time::tickFraction();
  bool moved = false;
  for (const Node* n = this; n != nullptr && !moved; n = n->_parent) moved = n->Interpolates();
  // With the tick fully shown, or nothing moved from here up to the root, the cached world matrix
  // is already the drawn one.
  if (f >= 1.0f || !moved) return world();
  const glm::mat4 parent = _parent ? _parent->drawnToWorld() : glm::mat4(1);
  // This node held still but an ancestor moved: its current local pose rides on the parent's drawn
  // matrix.
  if (!Interpolates()) {
    const glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) *
                            glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1), _localScale);
    return parent * local;
  }
  // Blends local poses, not world ones: x moved from 0 to 4 at fraction 0.25 is drawn at 1 in the
  // parent's space.
  const glm::mat4 local = glm::translate(glm::mat4(1), glm::mix(_tickPosition, _localPosition, f)) *
                          glm::mat4_cast(glm::slerp(_tickRotation, _localRotation, f)) *
                          glm::scale(glm::mat4(1), glm::mix(_tickScale, _localScale, f));
  return parent * local;
}

void Node::TransformChanged() {
  // Indexes: a watcher may add components or children. Components that have not woken yet
  // (a template being built) are told nothing; they read the transform when they wake.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_watchTransform && c->_awoken && c->alive()) c->OnTransformChanged();
  }
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->TransformChanged();
}

// --- destruction ---

void Node::DestroyNow() {
  if (_destroying) return;
  // Flagged first: a callback below that destroys this node again (or anything in it) finds
  // it already on its way out.
  bool wasActive = activeInHierarchy();
  _destroying = true;
  RefreshActive();
  _scene->StructureChanged();
  if (wasActive) ActivationChanged(false);
  // The list grows while it is walked by index, which puts parents before their children and flags
  // every node before the first OnDestroy runs.
  std::vector<Node*> subtree{this};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto& child : subtree[i]->_children) {
      child->_destroying = true;
      subtree.push_back(child.get());
    }
  std::vector<Ref<Component>> comps;
  for (Node* n : subtree) {
    n->ComponentsOf(comps);
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || c->_destroying) continue;
      c->_destroying = true;
      // A component that never had Awake gets no OnDestroy either.
      if (c->_awoken) c->OnDestroy();
    }
  }
  // A separate pass, so that during the OnDestroy calls above the nodes of the subtree are not yet
  // marked dead.
  for (Node* n : subtree) {
    for (auto& c : n->_components) {
      Routines::StopAllOf(c.get());
      c->MarkDestroyed();
    }
    n->MarkDestroyed();
  }
  // Must precede clearing _parent, which Siblings uses to choose the list to search.
  std::unique_ptr<Node> self = TakeFromSiblings();
  _parent = nullptr;
  WorldMoved();
  if (self) _scene->Bury(std::move(self));
}

void Node::DestroyComponentNow(Component* c) {
  if (!c->alive() || c->_destroying) return;
  // Set before the callbacks, so destroying the component again from OnDisable or OnDestroy
  // returns at the top.
  c->_destroying = true;
  if (c->_enableCalled) {
    c->_enableCalled = false;
    c->OnDisable();
  }
  if (c->_awoken) c->OnDestroy();
  Routines::StopAllOf(c);
  c->MarkDestroyed();
  // Searched only now, because the callbacks may have added or removed components and shifted
  // positions.
  auto it =
      std::find_if(_components.begin(), _components.end(), [&](auto& p) { return p.get() == c; });
  if (it == _components.end()) return;
  auto owned = std::move(*it);
  _components.erase(it);
  _scene->StructureChanged();
  // Ownership passes to the scene instead of ending with this local pointer.
  _scene->Bury(std::move(owned));
}

}  // namespace engine
