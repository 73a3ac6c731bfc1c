/*
 * Reads colours and node references from template JSON, and finds components for the typed
 * references. Node paths are resolved at once against the context's root, so the nodes they name
 * must already exist.
 */
#include "engine/resources/FieldCodec.h"

#include <cstdlib>

#include "engine/scene/Node.h"

namespace engine {

bool FieldCodec<Color>::Read(const Json& j, Color& out, BindContext&, std::string& expected) {
  // Set up front so that each failing return below carries it; the message from ReadFloats is
  // discarded.
  expected = "a colour: [r, g, b(, a)] from 0 to 1, or \"#rrggbb(aa)\"";
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](size_t at) {
      return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f;
    };
    // "#ff8000" gives 1, about 0.502, 0 and an alpha of 1.
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  std::string ignored;
  if (!ReadFloats<4>(j, v, 3, ignored)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadNodePath(const Json& j, Node*& out, BindContext& ctx, std::string& expected) {
  // Cleared first, so null succeeds with no node and a failed lookup leaves none behind.
  out = nullptr;
  if (j.is_null()) return true;
  if (!j.is_string()) return expected = "a node path (string) or null", false;
  std::string path = j.get<std::string>();
  out = ctx.root ? ctx.root->Find(path) : nullptr;
  if (!out)
    return expected = fmt::format("a node path inside the template, no node \"{}\"", path), false;
  return true;
}

Component* FindComponentOn(const Node* node, bool (*match)(const Component*)) {
  for (auto& c : node->components())
    if (c->alive() && match(c.get())) return c.get();
  return nullptr;
}

bool FieldCodec<Ref<Node>>::Read(const Json& j, Ref<Node>& out, BindContext& ctx,
                                 std::string& expected) {
  Node* n = nullptr;
  // On failure the reference keeps its former value.
  if (!ReadNodePath(j, n, ctx, expected)) return false;
  out = n;
  return true;
}

}  // namespace engine
