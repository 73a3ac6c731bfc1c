#include "engine/resources/Template.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kMaxNesting = 16;

struct BuildError {
  std::string message;
};

[[noreturn]] void Fail(const std::string& file, const std::string& jsonPath, const std::string& what) {
  throw BuildError{fmt::format("{}: {}: {}", file, jsonPath.empty() ? "/" : jsonPath, what)};
}

class Builder {
 public:
  explicit Builder(std::vector<std::function<bool(std::string&)>>& fixups) : _fixups(fixups) {}

  // Builds the node described by `j` (a node or a nested instance) under `parent`.
  Node* BuildNode(const Json& j, const std::string& file, const std::string& at, Node* parent,
                  Node* fileRoot, int depth, const std::string& defaultName) {
    if (!j.is_object()) Fail(file, at, "expected a node object");
    if (j.contains("template")) return BuildInstance(j, file, at, parent, fileRoot, depth);
    static const std::set<std::string, std::less<>> keys{"name", "active", "layer", "position",
                                                         "rotation", "scale", "components", "children"};
    for (auto& [k, v] : j.items())
      if (!keys.count(k)) Fail(file, at + "/" + k, "unknown member (expected one of name, active, layer, position, rotation, scale, components, children)");
    std::string name = defaultName;
    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(file, at + "/name", "expected a string");
      name = j["name"].get<std::string>();
    }
    Node* node = Scene::Current().CreateNode(name, parent);
    if (!fileRoot) fileRoot = node;
    ApplyNodeMembers(j, file, at, node);
    if (j.contains("components")) AddComponents(j["components"], file, at + "/components", node, fileRoot);
    if (j.contains("children")) AddChildren(j["children"], file, at + "/children", node, fileRoot, depth);
    return node;
  }

 private:
  Node* BuildInstance(const Json& j, const std::string& file, const std::string& at, Node* parent,
                      Node* fileRoot, int depth) {
    static const std::set<std::string, std::less<>> keys{"template", "name", "active", "layer", "position",
                                                         "rotation", "scale", "components", "children", "overrides"};
    for (auto& [k, v] : j.items())
      if (!keys.count(k)) Fail(file, at + "/" + k, "unknown member (expected template, name, active, layer, position, rotation, scale, components, children or overrides)");
    if (!j["template"].is_string()) Fail(file, at + "/template", "expected a template path");
    if (depth >= kMaxNesting) Fail(file, at + "/template", "templates nested too deep (does one include itself?)");
    std::string error;
    auto inner = Resources::TryLoad<Template>(j["template"].get<std::string>(), &error);
    if (!inner) Fail(file, at + "/template", "expected a template that loads: " + error);
    std::string innerName = inner->path().substr(inner->path().rfind('/') + 1);
    Node* node = BuildNode(inner->json(), inner->path(), "", parent, nullptr, depth + 1, innerName);
    if (!fileRoot) fileRoot = node;
    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(file, at + "/name", "expected a string");
      node->name(j["name"].get<std::string>());
    }
    ApplyNodeMembers(j, file, at, node);
    if (j.contains("components")) AddComponents(j["components"], file, at + "/components", node, fileRoot);
    if (j.contains("children")) AddChildren(j["children"], file, at + "/children", node, fileRoot, depth);
    if (j.contains("overrides")) ApplyOverrides(j["overrides"], file, at + "/overrides", node, fileRoot);
    return node;
  }

  void ApplyNodeMembers(const Json& j, const std::string& file, const std::string& at, Node* node) {
    BindContext ctx{file, node, &_fixups};
    std::string expected;
    if (j.contains("active")) {
      bool active = true;
      if (!FieldCodec<bool>::Read(j["active"], active, ctx, expected)) Fail(file, at + "/active", "expected " + expected);
      node->SetActive(active);
    }
    if (j.contains("layer")) {
      const Json& l = j["layer"];
      std::optional<int> index;
      if (l.is_string()) index = Layers::IndexOf(l.get<std::string>());
      else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) index = l.get<int>();
      if (!index) Fail(file, at + "/layer", "expected a defined layer name or a number 0-31");
      node->layer(*index);
    }
    if (j.contains("position")) {
      glm::vec3 p{0};
      if (!FieldCodec<glm::vec3>::Read(j["position"], p, ctx, expected)) Fail(file, at + "/position", "expected " + expected);
      node->localPosition(p);
    }
    if (j.contains("rotation")) {
      const Json& r = j["rotation"];
      glm::vec3 e{0};
      if (r.is_number()) e.z = r.get<float>();
      else if (!FieldCodec<glm::vec3>::Read(r, e, ctx, expected)) Fail(file, at + "/rotation", "expected degrees about z, or [x, y, z] degrees");
      node->localEulerAngles(e);
    }
    if (j.contains("scale")) {
      const Json& s = j["scale"];
      glm::vec3 v{1};
      if (s.is_number()) v = glm::vec3(s.get<float>());
      else if (FieldCodec<glm::vec3>::Read(s, v, ctx, expected)) {
        if (s.size() == 2) v.z = 1;
      } else {
        Fail(file, at + "/scale", "expected a number or an array of 2 or 3 numbers");
      }
      node->localScale(v);
    }
  }

  void AddComponents(const Json& list, const std::string& file, const std::string& at, Node* node, Node* fileRoot) {
    if (!list.is_array()) Fail(file, at, "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string cat = fmt::format("{}/{}", at, i);
      const Json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(file, cat, "expected a component object with a \"type\"");
      std::string typeName = c["type"].get<std::string>();
      const auto* info = ComponentRegistry::Find(typeName);
      if (!info) Fail(file, cat + "/type", fmt::format("unknown component type \"{}\"", typeName));
      Component* comp = node->AddComponentObject(info->make());
      SetFields(*info, *comp, c, file, cat, fileRoot, true);
    }
  }

  void SetFields(const ComponentRegistry::TypeInfo& info, Component& comp, const Json& c,
                 const std::string& file, const std::string& at, Node* fileRoot, bool allowType) {
    BindContext ctx{file, fileRoot, &_fixups};
    for (auto& [key, value] : c.items()) {
      if (allowType && key == "type") continue;
      std::string fat = at + "/" + key;
      if (key == "enabled") {
        std::string expected;
        bool on = true;
        if (!FieldCodec<bool>::Read(value, on, ctx, expected)) Fail(file, fat, "expected " + expected);
        comp.enabled(on);
        continue;
      }
      auto field = info.fields.find(key);
      if (field == info.fields.end()) Fail(file, fat, fmt::format("unknown field of {}", info.name));
      std::string expected;
      if (!field->second(comp, value, ctx, expected)) Fail(file, fat, "expected " + expected);
      // A deferred reference reports its own error later; remember where it was written.
      if (!_fixups.empty() && _fixupAt.size() < _fixups.size()) _fixupAt.resize(_fixups.size(), file + ": " + fat);
    }
  }

  void AddChildren(const Json& list, const std::string& file, const std::string& at, Node* node,
                   Node* fileRoot, int depth) {
    if (!list.is_array()) Fail(file, at, "expected an array of nodes");
    for (size_t i = 0; i < list.size(); ++i)
      BuildNode(list[i], file, fmt::format("{}/{}", at, i), node, fileRoot, depth, "Node");
  }

  void ApplyOverrides(const Json& overrides, const std::string& file, const std::string& at, Node* instance,
                      Node* fileRoot) {
    if (!overrides.is_object()) Fail(file, at, "expected an object of node paths");
    for (auto& [path, byType] : overrides.items()) {
      std::string pat = at + "/" + path;
      Node* target = instance->Find(path);
      if (!target) Fail(file, pat, fmt::format("expected a node path inside the instance, no node \"{}\"", path));
      if (!byType.is_object()) Fail(file, pat, "expected an object of component types");
      for (auto& [typeName, fields] : byType.items()) {
        std::string tat = pat + "/" + typeName;
        const auto* info = ComponentRegistry::Find(typeName);
        if (!info) Fail(file, tat, fmt::format("unknown component type \"{}\"", typeName));
        Component* comp = nullptr;
        for (auto& c : target->components()) {
          if (std::type_index(typeid(*c)) == info->type) {
            comp = c.get();
            break;
          }
        }
        if (!comp) Fail(file, tat, fmt::format("expected a node with a {} component", typeName));
        if (!fields.is_object()) Fail(file, tat, "expected an object of fields");
        SetFields(*info, *comp, fields, file, tat, fileRoot, false);
      }
    }
  }

  std::vector<std::function<bool(std::string&)>>& _fixups;

 public:
  std::vector<std::string> _fixupAt;
};

// Builds the roots, then binds the deferred references. On failure every root the build
// made is destroyed (none was woken, so no callback runs) and the message is returned.
std::vector<Node*> Build(const std::function<std::vector<Node*>(Builder&)>& make, std::string& message) {
  Scene& scene = Scene::Current();
  size_t before = scene.roots().size();
  std::vector<std::function<bool(std::string&)>> fixups;
  Builder builder(fixups);
  std::vector<Node*> made;
  scene.BeginBatch();
  try {
    made = make(builder);
    for (size_t i = 0; i < fixups.size() && message.empty(); ++i) {
      std::string what;
      if (!fixups[i](what))
        message = fmt::format("{}: {}", i < builder._fixupAt.size() ? builder._fixupAt[i] : "?", what);
    }
  } catch (const BuildError& e) {
    message = e.message;
  }
  scene.EndBatch();
  if (message.empty()) return made;
  std::vector<Node*> partial;
  for (size_t i = before; i < scene.roots().size(); ++i) partial.push_back(scene.roots()[i].get());
  for (Node* n : partial) Object::Destroy(n);
  return {};
}

bool Report(const std::string& message, std::string* error) {
  if (error) *error = message;
  else Log("{}", message);
  return false;
}

}  // namespace

std::shared_ptr<Template> Template::Load(const Resources::Request& r, std::string* error) {
  std::string text;
  std::string file = r.file.string() + ".json";
  if (!ReadFile(file, text)) {
    if (error) *error = fmt::format("template not found: \"{}\"", r.path);
    return nullptr;
  }
  auto json = ParseJson(text, r.path + ".json", error);
  if (!json) return nullptr;
  return std::make_shared<Template>(r.path, std::move(*json));
}

Node* Template::Instantiate(Node* parent, bool worldPositionStays, std::string* error) const {
  std::string name = _path.substr(_path.rfind('/') + 1);
  std::string message;
  auto made = Build([&](Builder& b) { return std::vector<Node*>{b.BuildNode(_root, _path, "", nullptr, nullptr, 0, name)}; },
                    message);
  if (made.empty()) return Report(message, error), nullptr;
  Node* root = made.front();
  if (parent) root->SetParent(parent, worldPositionStays);
  Scene::Current().Wake(root);
  return root;
}

bool Template::LoadScene(std::string_view path, std::string* error) {
  std::string message;
  auto scene = Resources::TryLoad<Template>(path, &message);
  if (!scene) return Report(message, error);
  const Json& j = scene->json();
  if (!j.is_object() || !j.contains("roots") || !j["roots"].is_array())
    return Report(fmt::format("{}: /: expected a scene object with a \"roots\" array", scene->path()), error);
  Scene::Current().UnloadNonPersistent();
  auto made = Build(
      [&](Builder& b) {
        std::vector<Node*> roots;
        for (size_t i = 0; i < j["roots"].size(); ++i)
          roots.push_back(b.BuildNode(j["roots"][i], scene->path(), fmt::format("/roots/{}", i), nullptr, nullptr, 0, "Node"));
        return roots;
      },
      message);
  if (!message.empty()) return Report(message, error);
  // Every creation phase of the scene runs before any start phase (starts wait for the frame).
  for (Node* n : made) Scene::Current().Wake(n);
  return true;
}

}  // namespace engine
