/*
 * Null-tolerant helpers that change nodes in place. The overloads taking a component or a shared
 * template pointer unwrap it and forward to the version that does the work. Layers are set by
 * resolving the enum's name to an index once and then walking the subtree, while sprite sorting is
 * handed to a RenderLayer component on each node concerned.
 */
#include "game/core/BaseFunc.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/LocalDate.h"
#include "game/core/RenderLayer.h"

namespace game {

engine::Component* BaseFunc::AddComponentObject(engine::Node* node,
                                                std::unique_ptr<engine::Component> component) {
  return node->AddComponentObject(std::move(component));
}

engine::Component* BaseFunc::AddMiss(engine::Node* node, bool (*is)(const engine::Component*),
                                     std::unique_ptr<engine::Component> (*make)()) {
  if (!node) return nullptr;
  // Components no longer alive may still be in the list. They are skipped, so the caller gets a
  // usable one even if a new one has to be made.
  for (auto& c : node->components())
    if (c->alive() && is(c.get())) return c.get();
  return node->AddComponentObject(make());
}

void BaseFunc::RemoveChildren(engine::Node* node) {
  if (!node || !node->alive()) return;
  // Child 0 is taken on every turn because each removal moves the rest down. The check at the end
  // of the loop stops it from spinning forever on a child that stays.
  while (node->childCount() > 0) {
    engine::Node* child = node->GetChild(0);
    child->SetActive(false);
    // Destroy detaches at once; the count drops before the next turn.
    engine::Object::Destroy(child);
    if (node->childCount() > 0 && node->GetChild(0) == child) break;  // could not be removed
  }
}

void BaseFunc::RemoveChildren(engine::Component* component) {
  if (component) RemoveChildren(component->node());
}

namespace {
// Expects a node that is not null and an index already resolved; ChgLayer checks both.
void SetLayerDeep(engine::Node* node, int index, bool recursive) {
  node->layer(index);
  if (!recursive) return;
  for (auto& child : node->children()) SetLayerDeep(child.get(), index, true);
}
}  // namespace

void BaseFunc::ChgLayer(engine::Node* node, LayerName layer, bool recursive) {
  if (!node || layer == LayerName::None) return;
  // The enumerator's spelling is the lookup key, so renaming a LayerName member without the engine
  // layer turns the call into a silent no-op.
  std::optional<int> index = engine::Layers::IndexOf(engine::EnumName(layer));
  if (!index) return;
  SetLayerDeep(node, *index, recursive);
}

void BaseFunc::ChgLayer(engine::Component* component, LayerName layer, bool recursive) {
  if (component) ChgLayer(component->node(), layer, recursive);
}

void BaseFunc::ChgRenderLayer(engine::Node* node, int32_t orderInLayer, SortLayerName layer,
                              bool recursive) {
  if (!node) return;
  AddMissComponent<RenderLayer>(node)->SetLayer(orderInLayer, layer);
  if (!recursive) return;
  // Children get the same order as the node itself, with no offset between them.
  for (size_t i = 0; i < node->childCount(); ++i)
    AddMissComponent<RenderLayer>(node->GetChild(i))->SetLayer(orderInLayer, layer);
}

void BaseFunc::ChgRenderLayer(engine::Component* component, int32_t orderInLayer,
                              SortLayerName layer) {
  if (component) ChgRenderLayer(component->node(), orderInLayer, layer, false);
}

engine::Node* BaseFunc::FindNode(std::string_view name, bool newIfNotExist,
                                 bool dontDestroyOnLoad) {
  engine::Scene& scene = engine::Scene::Current();
  // Only active nodes are searched, so with newIfNotExist an inactive node of this name does not
  // prevent a second one. A node found here is returned as it is, and dontDestroyOnLoad applies
  // only to a new one.
  if (engine::Node* found = scene.FindActive(name)) return found;
  if (!newIfNotExist) return nullptr;
  engine::Node* node = engine::Node::Create(std::string(name));
  if (dontDestroyOnLoad) scene.DontDestroyOnLoad(node);
  return node;
}

engine::Node* BaseFunc::NormalizeInit(const engine::Template* tpl, engine::Node* parent,
                                      LayerName layer) {
  if (!tpl) {
    engine::Log("NormalizeInit: no template");
    return nullptr;
  }
  engine::Node* inst = tpl->Instantiate(parent, false);
  if (!inst) return nullptr;
  // Replaces whatever placement the template's root carried. The quaternion takes w first, so (1,
  // 0, 0, 0) is no rotation.
  inst->localScale(glm::vec3(1));
  inst->localPosition(glm::vec3(0));
  inst->localRotation(glm::quat(1, 0, 0, 0));
  if (layer != LayerName::None) ChgLayer(inst, layer, true);
  return inst;
}

engine::Node* BaseFunc::NormalizeInit(const std::shared_ptr<engine::Template>& tpl,
                                      engine::Node* parent, LayerName layer) {
  return NormalizeInit(tpl.get(), parent, layer);
}

// 15 March 2024 gives 2024 * 1000000 + 3 * 100 + 15 = 2024000315, so later days compare greater
// until the value wraps.
int32_t BaseFunc::NowDate() {
  engine::Date d = engine::LocalDate::Today();
  // Worked out in 64 bits: a year past 2147 wraps instead of overflowing.
  int64_t date = int64_t{d.year} * 1000000 + d.month * 100 + d.day;
  // 1 January 2148 would be 2148000101, above the int32_t maximum of 2147483647, and comes out as
  // -2146967195.
  return static_cast<int32_t>(date);
}

}  // namespace game
