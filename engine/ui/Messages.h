#pragma once
// Calls delivered by method name to the components of a node, as the UI and its data sources
// use them ("Init", "ScrollCellIndex", a button's "onClickMessage"). A component type opts in
// by registering its methods once, next to its registration with the template loader:
//   Messages::Register<RankItem>("ScrollCellIndex", &RankItem::ScrollCellIndex);
// A registration holds for the type and every class derived from it; a derived class that
// registers the same name takes the call instead (for its own objects). A name nobody
// registered does nothing.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/ui/MessageArg.h"

namespace engine {

class Messages {
 public:
  template <typename T, typename R, typename... P>
  requires std::is_base_of_v<Component, T>
  static void Register(std::string name, R (T::*method)(P...));

  // Calls the method `name` on every live component of `node` that has one, in component
  // order, with `args`. A component whose method wants other arguments is skipped with a log
  // line. Returns how many components were called.
  static int Send(Node* node, std::string_view name, const MessageArgs& args = {});
  // Whether some live component of `node` has a method `name`.
  static bool Handles(const Node* node, std::string_view name);
  // Forgets every registration (tests).
  static void Clear();

 private:
  struct Entry {
    std::type_index type = typeid(void);
    std::size_t arity = 0;
    std::function<bool(Component&)> accepts;
    // False when the arguments do not fit the method.
    std::function<bool(Component&, const MessageArgs&)> call;
  };
  static std::map<std::string, std::vector<Entry>, std::less<>>& Table();
  static void Add(std::string name, Entry entry);
  static const Entry* Find(std::string_view name, Component& component);
};

// Messages::Send under the name the UI code knows it by.
inline int SendMessage(Node* node, std::string_view name, const MessageArgs& args = {}) {
  return Messages::Send(node, name, args);
}

template <typename T, typename R, typename... P>
requires std::is_base_of_v<Component, T>
void Messages::Register(std::string name, R (T::*method)(P...)) {
  Entry entry;
  entry.type = typeid(T);
  entry.arity = sizeof...(P);
  entry.accepts = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
  entry.call = [method](Component& c, const MessageArgs& args) {
    if (args.size() != sizeof...(P)) return false;
    std::tuple<std::remove_cvref_t<P>...> values;
    const bool fits = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (args[I].To(std::get<I>(values)) && ...);
    }
    (std::index_sequence_for<P...>{});
    if (!fits) return false;
    T& target = static_cast<T&>(*dynamic_cast<T*>(&c));
    std::apply([&](auto&... v) { (target.*method)(v...); }, values);
    return true;
  };
  Add(std::move(name), std::move(entry));
}

}  // namespace engine
