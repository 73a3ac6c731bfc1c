/*
 * Keeps a table from method name to entries, one per component type, and uses it to call methods
 * on a node's components. Add fills the table; Send and Handles both resolve a component through
 * Find, so they agree on who answers, though Handles does not look at arguments.
 */
#include "engine/ui/Messages.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

std::map<std::string, std::vector<Messages::Entry>, std::less<>>& Messages::Table() {
  static std::map<std::string, std::vector<Entry>, std::less<>> table;
  return table;
}

void Messages::Add(std::string name, Entry entry) {
  std::vector<Entry>& entries = Table()[std::move(name)];
  // Registering a type again replaces its entry in place, so it keeps its position, which decides
  // between base classes in Find.
  for (Entry& e : entries) {
    if (e.type == entry.type) {
      e = std::move(entry);
      return;
    }
  }
  entries.push_back(std::move(entry));
}

const Messages::Entry* Messages::Find(std::string_view name, Component& component) {
  const auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  // The registration of the component's own class wins over one of a base class; among
  // base classes the first registered answers.
  const Entry* base = nullptr;
  for (const Entry& e : it->second) {
    if (e.type == std::type_index(typeid(component))) return &e;
    if (!base && e.accepts(component)) base = &e;
  }
  return base;
}

int Messages::Send(Node* node, std::string_view name, const MessageArgs& args) {
  if (!node || !node->alive()) return 0;
  // A method may add or destroy components of the node: walk a copy, by handle.
  std::vector<Ref<Component>> components;
  components.reserve(node->components().size());
  for (const auto& c : node->components()) components.emplace_back(c.get());
  int called = 0;
  // Components added during the send are not in the copy and get no call; ones destroyed meanwhile
  // read as null and are skipped.
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c) continue;
    const Entry* entry = Find(name, *c);
    if (!entry) continue;
    // Only calls whose arguments fit are counted: with two answering components and one mismatch,
    // the result is 1.
    if (entry->call(*c, args)) {
      ++called;
    } else {
      Log("message {} to node \"{}\": the {} argument(s) sent do not fit the method's {}", name,
          node->name(), args.size(), entry->arity);
    }
  }
  return called;
}

bool Messages::Handles(const Node* node, std::string_view name) {
  if (!node || !node->alive()) return false;
  for (const auto& c : node->components()) {
    if (c->alive() && Find(name, *c)) return true;
  }
  return false;
}

void Messages::Clear() { Table().clear(); }

}  // namespace engine
