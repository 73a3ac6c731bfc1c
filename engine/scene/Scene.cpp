/*
 * Keeps the current scene and runs its nodes and components through the steps registered with
 * Loop. Woken components wait in a queue until RunStarts starts them, and the two update passes
 * then walk a cached list of components on active nodes. Destroyed objects go to grave lists and
 * keep their memory until EndFrame, so raw pointers held during a walk stay valid. The structure
 * version tells when cached lists and lookups are out of date.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Loop.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
std::unique_ptr<Scene>& CurrentSlot() {
  static std::unique_ptr<Scene> scene;
  return scene;
}

// The scene's phases of every frame, whichever scene is current then.
void TakeLoopPhases() {
  Loop::SetStep(LoopPhase::starts, [] { Scene::Current().RunStarts(); });
  Loop::SetStep(LoopPhase::update, [] { Scene::Current().Update(); });
  Loop::SetStep(LoopPhase::lateUpdate, [] { Scene::Current().LateUpdate(); });
  Loop::SetStep(LoopPhase::freeDestroyed, [] { Scene::Current().EndFrame(); });
  Loop::SetPauseListener([](bool paused) { Scene::Current().BroadcastPause(paused); });
}
}  // namespace

Scene& Scene::Current() {
  auto& slot = CurrentSlot();
  if (!slot) {
    slot.reset(new Scene());
    TakeLoopPhases();
  }
  return *slot;
}

void Scene::Reset() {
  auto& slot = CurrentSlot();
  if (slot) {
    // With the persistent list emptied first, the unload takes every root. EndFrame then frees
    // them while this scene is still the current one, so callbacks that ask for Current() do not
    // reach the new scene.
    slot->_persistent.clear();
    slot->UnloadNonPersistent();
    slot->EndFrame();
  }
  Routines::Clear();
  slot.reset(new Scene());
  TakeLoopPhases();
}

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string name, Node* parent) {
  auto node = std::unique_ptr<Node>(new Node(std::move(name), this));
  Node* raw = node.get();
  if (parent && parent->_destroying) {
    // Under a dying node: dead at birth, freed with it.
    raw->_destroying = true;
    raw->MarkDestroyed();
  }
  if (parent) {
    raw->_parent = parent;
    parent->_children.push_back(std::move(node));
  } else {
    _roots.push_back(std::move(node));
  }
  raw->RefreshActive();
  StructureChanged();
  return raw;
}

void Scene::Bury(std::unique_ptr<Node> node) { _graveNodes.push_back(std::move(node)); }
void Scene::Bury(std::unique_ptr<Component> c) { _graveComponents.push_back(std::move(c)); }

namespace {
Component* FirstIn(const Node& node, bool (*match)(const Component*)) {
  if (!node.activeInHierarchy()) return nullptr;
  for (auto& c : node.components())
    if (c->alive() && match(c.get())) return c.get();
  for (auto& child : node.children())
    if (Component* c = FirstIn(*child, match)) return c;
  return nullptr;
}
}  // namespace

Component* Scene::FindFirst(bool (*match)(const Component*)) const {
  for (auto& root : _roots)
    if (Component* c = FirstIn(*root, match)) return c;
  return nullptr;
}

Node* Scene::FindActive(std::string_view name) const {
  std::vector<const Node*> stack;
  // Pushed in reverse so the first root is popped first: roots A, B with A's children A1, A2 are
  // visited as A, A1, A2, B.
  for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // The node's own flag is enough here, since the children of an inactive node are not pushed.
    if (!n->alive() || !n->activeSelf()) continue;
    if (n->name() == name) return const_cast<Node*>(n);
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
      stack.push_back(it->get());
  }
  return nullptr;
}

void Scene::DontDestroyOnLoad(Node* node) {
  if (!node || !node->alive()) return;
  if (node->parent()) node->SetParent(nullptr, true);
  if (!IsPersistent(node)) _persistent.push_back(node);
}

// Matches only the registered node itself; a descendant of a persistent root answers false.
bool Scene::IsPersistent(const Node* node) const {
  return std::find(_persistent.begin(), _persistent.end(), node) != _persistent.end();
}

void Scene::UnloadNonPersistent() {
  // Gathered before destroying, because a destroyed root is detached from the list walked here.
  std::vector<Node*> doomed;
  for (auto& root : _roots)
    if (!IsPersistent(root.get())) doomed.push_back(root.get());
  for (Node* n : doomed) n->DestroyNow();
}

void Scene::Wake(Node* root) {
  if (root && root->activeInHierarchy()) root->ActivationChanged(true);
}

void Scene::RunStarts() {
  // Starts may add components whose starts run in this same pass.
  for (size_t i = 0; i < _pendingStarts.size();) {
    Component* c = _pendingStarts[i].get();
    // A component can be queued twice, for example when woken while disabled and again when
    // enabled; the entry left after its Start is dropped here.
    if (!c || c->_started) {
      _pendingStarts.erase(_pendingStarts.begin() + i);
      continue;
    }
    if (!c->isActiveAndEnabled()) {
      ++i;
      continue;
    }
    // Marked and taken out of the queue before the call, since Start may wake components and so
    // grow the queue. The index stays put: with A disabled in A, B, C, B runs from index 1 and C
    // slides into that place.
    c->_started = true;
    _pendingStarts.erase(_pendingStarts.begin() + i);
    c->Start();
  }
}

void Scene::CollectActive(std::vector<Component*>& out) const {
  out.clear();
  std::vector<const Node*> stack;
  for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (!n->activeSelf()) continue;
    for (auto& c : n->components())
      if (c->alive()) out.push_back(c.get());
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
      stack.push_back(it->get());
  }
}

const std::vector<Component*>& Scene::FrameList() {
  // The versions begin at 1 and 0, so the first call always collects. A change made during a walk
  // only raises the version; the list is rebuilt at the next call, not under the running loop.
  if (_frameListVersion != _structureVersion) {
    CollectActive(_frameList);
    _frameListVersion = _structureVersion;
  }
  return _frameList;
}

void Scene::Update() {
  // Checked again for each component, because an earlier Update in this walk may have disabled or
  // destroyed it.
  for (Component* c : FrameList())
    if (!c->_noUpdate && c->_started && c->isActiveAndEnabled()) c->Update();
}

void Scene::LateUpdate() {
  for (Component* c : FrameList())
    if (!c->_noLateUpdate && c->_started && c->isActiveAndEnabled()) c->LateUpdate();
}

void Scene::BroadcastPause(bool paused) {
  // Its own list: a pause may come while an update walks _frameList.
  std::vector<Component*> list;
  CollectActive(list);
  for (Component* c : list)
    if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::ScheduleDestroy(Object* object, float delaySeconds) {
  // Held by Ref, so an object destroyed sooner leaves an empty entry that EndFrame drops. A delay
  // of 2 asked for at game time 10 falls due in the first EndFrame at 12 or later.
  _delayed.push_back({Ref<Object>(object), Time::time() + delaySeconds});
}

void Scene::EndFrame() {
  const double now = Time::time();
  for (size_t i = 0; i < _delayed.size();) {
    if (!_delayed[i].object) {
      _delayed.erase(_delayed.begin() + i);
    } else if (_delayed[i].dueTime <= now) {
      Object* o = _delayed[i].object.get();
      // Erased before destroying, as callbacks may schedule more and move the entries.
      _delayed.erase(_delayed.begin() + i);
      Object::Destroy(o);
    } else {
      ++i;
    }
  }
  std::erase_if(_pendingStarts, [](auto& r) { return !r; });
  // Must come before the graves are emptied: these are raw pointers, and alive() reads the node's
  // memory.
  std::erase_if(_persistent, [](const Node* n) { return !n->alive(); });
  // Freeing a node may free more; swap out first so the lists stay valid.
  while (!_graveNodes.empty() || !_graveComponents.empty()) {
    auto nodes = std::move(_graveNodes);
    auto comps = std::move(_graveComponents);
    _graveNodes.clear();
    _graveComponents.clear();
  }
}

// A delay of zero or less destroys at once. A component that is not on a node is left untouched,
// and so is an object already dead.
void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    if (delaySeconds > 0)
      node->_scene->ScheduleDestroy(node, delaySeconds);
    else
      node->DestroyNow();
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (!c->node()) return;
    if (delaySeconds > 0)
      c->node()->_scene->ScheduleDestroy(c, delaySeconds);
    else
      c->node()->DestroyComponentNow(c);
  }
}

}  // namespace engine
