/*
 * Splits a member list at its commas once, in the constructor, and answers lookups in both
 * directions by scanning the entries in declared order.
 */
#include "engine/core/EnumName.h"

#include <cstdlib>

namespace engine {
namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}
}  // namespace

// `next` follows the compiler's counting: "a, b = 5, c" gives 0, 5 and 6. The empty item after a
// trailing comma is skipped and uses up no value.
EnumTable::EnumTable(std::string_view members) {
  int64_t next = 0;
  while (!members.empty()) {
    size_t comma = members.find(',');
    std::string_view item = Trim(members.substr(0, comma));
    members = comma == std::string_view::npos ? std::string_view{} : members.substr(comma + 1);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string_view name = Trim(item.substr(0, eq));
    if (eq != std::string_view::npos) {
      std::string literal(Trim(item.substr(eq + 1)));
      next = std::strtoll(literal.c_str(), nullptr, 10);
    }
    _entries.push_back({std::string(name), next});
    ++next;
  }
}

// When two members share a value, the first declared wins. The view points into this table's entry
// and is valid as long as the table.
std::string_view EnumTable::NameOf(int64_t value) const {
  for (auto& e : _entries)
    if (e.value == value) return e.name;
  return {};
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
  for (auto& e : _entries)
    if (e.name == name) return e.value;
  return std::nullopt;
}

}  // namespace engine
