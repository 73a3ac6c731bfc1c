#pragma once
// Component types by the name templates use, each with its fields bound by name. A type
// describes its own fields in a static Describe(TypeBuilder<T>&), so private members stay
// private; each layer registers its types in one file.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  // Reads one field from JSON into a component; false with `expected` set on a bad value.
  using Setter = std::function<bool(Component&, const Json&, BindContext&, std::string& expected)>;
  struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::map<std::string, Setter, std::less<>> fields;
  };

  template <typename C>
  static void Add(std::string name);
  static const TypeInfo* Find(std::string_view name);

 private:
  static void Insert(std::type_index type, TypeInfo info);
};

// What the numbers of a field may be: any number of the world, or a size or scale (whose
// magnitude Box2D and the renderer need within ReadExtent's limits).
enum class FieldBound { number, extent };

template <typename C>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentRegistry::TypeInfo& info) : _info(info) {}

  // `member` may belong to a base of C: a description struct shared by a stub and its piece.
  template <typename V, typename B>
  requires std::is_base_of_v<B, C> TypeBuilder& Field(std::string name, V B::*member,
                                                      FieldBound bound = FieldBound::number) {
    _info.fields[std::move(name)] = [member, bound](Component& c, const Json& j, BindContext& ctx,
                                                    std::string& expected) {
      if (bound == FieldBound::extent && !WithinExtent(j))
        return expected = ExtentExpected(), false;
      return FieldCodec<V>::Read(j, static_cast<C&>(c).*member, ctx, expected);
    };
    return *this;
  }

  // A value handed to a setter (for fields with side effects, such as a sprite's size).
  template <typename V>
  TypeBuilder& Setter(std::string name, void (C::*setter)(V),
                      FieldBound bound = FieldBound::number) {
    using Value = std::remove_cvref_t<V>;
    _info.fields[std::move(name)] = [setter, bound](Component& c, const Json& j, BindContext& ctx,
                                                    std::string& expected) {
      if (bound == FieldBound::extent && !WithinExtent(j))
        return expected = ExtentExpected(), false;
      Value v{};
      if (!FieldCodec<Value>::Read(j, v, ctx, expected)) return false;
      (static_cast<C&>(c).*setter)(std::move(v));
      return true;
    };
    return *this;
  }

 private:
  ComponentRegistry::TypeInfo& _info;
};

template <typename C>
void ComponentRegistry::Add(std::string name) {
  TypeInfo info;
  info.name = name;
  info.type = typeid(C);
  info.make = [] { return std::make_unique<C>(); };
  if constexpr (requires(TypeBuilder<C> & b) { C::Describe(b); }) {
    TypeBuilder<C> builder(info);
    C::Describe(builder);
  }
  Insert(typeid(C), std::move(info));
}

}  // namespace engine
