#pragma once
// Enumeration members mapped to their declared names and back. Member names double as
// keys (preference keys, layer names, clip names…), so the names come from the same text
// the compiler reads: VT_ENUM declares the enum and keeps its member list as a string.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parsed member list "a, b = 5, c" with the values the compiler gives them.
class EnumTable {
 public:
  struct Entry {
    std::string name;
    int64_t value;
  };
  explicit EnumTable(std::string_view members);
  const std::vector<Entry>& entries() const { return _entries; }
  std::string_view NameOf(int64_t value) const;
  std::optional<int64_t> ValueOf(std::string_view name) const;

 private:
  std::vector<Entry> _entries;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumTableOf(e);
};

// The declared name of a member ("" for a value that names no member).
template <NamedEnum E>
std::string_view EnumName(E value) {
  return EnumTableOf(E{}).NameOf(static_cast<int64_t>(value));
}

// The member with this exact (case-sensitive) name.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
  auto v = EnumTableOf(E{}).ValueOf(name);
  if (!v) return std::nullopt;
  return static_cast<E>(*v);
}

template <NamedEnum E>
std::vector<E> EnumMembers() {
  std::vector<E> out;
  for (auto& e : EnumTableOf(E{}).entries()) out.push_back(static_cast<E>(e.value));
  return out;
}

}  // namespace engine

// Declares `enum class Name : Underlying { members }` at namespace scope, with its names.
// Explicit values must be plain decimal literals.
#define VT_ENUM(Name, Underlying, ...)                    \
  enum class Name : Underlying { __VA_ARGS__ };           \
  inline const ::engine::EnumTable& EnumTableOf(Name) {   \
    static const ::engine::EnumTable table(#__VA_ARGS__); \
    return table;                                         \
  }
