/*
 * Holds the component types in one map by name, created on first use so that registration works
 * even during static initialisation.
 */
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::TypeInfo, std::less<>>& Types() {
  static std::map<std::string, ComponentRegistry::TypeInfo, std::less<>> types;
  return types;
}
}  // namespace

void ComponentRegistry::Insert(std::type_index, TypeInfo info) {
  std::string name = info.name;
  // A name registered again replaces the earlier type.
  Types()[name] = std::move(info);
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

}  // namespace engine
