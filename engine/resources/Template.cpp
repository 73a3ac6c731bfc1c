#include "engine/resources/Template.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr size_t kMaxNesting = 16;

struct BuildError {
  std::string message;
};

[[noreturn]] void Fail(const std::string& file, const std::string& jsonPath,
                       const std::string& what) {
  throw BuildError{fmt::format("{}: {}: {}", file, jsonPath.empty() ? "/" : jsonPath, what)};
}

// The file a template's messages name.
std::string FileOf(const std::string& path) { return path + ".json"; }

// Builds an instance in two passes: first the whole node tree with its components (so every
// node path inside it can be resolved), then every component field, in the order the
// values were written: a nested file's own values, then the overrides of the files around
// it. Nothing wakes meanwhile (the scene is in a batch).
class Builder {
 public:
  // `stack`: the templates being expanded, outermost first, to refuse one that contains itself.
  explicit Builder(std::vector<std::string> stack) : _stack(std::move(stack)) {}

  // Builds the node described by `j` (a node or a nested instance) under `parent`.
  Node* BuildNode(const Json& j, const std::string& file, const std::string& at, Node* parent,
                  Node* fileRoot, const std::string& defaultName) {
    if (!j.is_object()) Fail(file, at, "expected a node object");
    if (j.contains("template")) return BuildInstance(j, file, at, parent, fileRoot);
    static const std::set<std::string, std::less<>> keys{
        "name", "active", "layer", "position", "rotation", "scale", "components", "children"};
    for (auto& [k, v] : j.items())
      if (!keys.count(k))
        Fail(file, at + "/" + k,
             "unknown member (expected one of name, active, layer, position, rotation, scale, "
             "components, children)");
    std::string name = defaultName;
    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(file, at + "/name", "expected a string");
      name = j["name"].get<std::string>();
    }
    Node* node = Scene::Current().CreateNode(name, parent);
    if (!fileRoot) fileRoot = node;
    ApplyNodeMembers(j, file, at, node);
    if (j.contains("components"))
      AddComponents(j["components"], file, at + "/components", node, fileRoot);
    if (j.contains("children")) AddChildren(j["children"], file, at + "/children", node, fileRoot);
    return node;
  }

  void ReadFields() {
    for (auto& read : _fields) read();
  }

 private:
  Node* BuildInstance(const Json& j, const std::string& file, const std::string& at, Node* parent,
                      Node* fileRoot) {
    static const std::set<std::string, std::less<>> keys{
        "template", "name",  "active",     "layer",    "position",
        "rotation", "scale", "components", "children", "overrides"};
    for (auto& [k, v] : j.items())
      if (!keys.count(k))
        Fail(file, at + "/" + k,
             "unknown member (expected template, name, active, layer, position, rotation, scale, "
             "components, children or overrides)");
    if (!j["template"].is_string()) Fail(file, at + "/template", "expected a template path");
    std::string path = j["template"].get<std::string>();
    if (auto it = std::find(_stack.begin(), _stack.end(), path); it != _stack.end()) {
      std::string chain;
      for (; it != _stack.end(); ++it) chain += *it + " → ";
      Fail(file, at + "/template",
           fmt::format("expected a template that does not contain itself ({}{})", chain, path));
    }
    if (_stack.size() > kMaxNesting) Fail(file, at + "/template", "templates nested too deep");
    std::string error;
    auto inner = Resources::TryLoad<Template>(path, &error);
    if (!inner) Fail(file, at + "/template", "expected a template that loads: " + error);
    _held.push_back(inner);  // its JSON is read until the end of the build
    std::string innerName = inner->path().substr(inner->path().rfind('/') + 1);
    _stack.push_back(path);
    Node* node = BuildNode(inner->json(), FileOf(inner->path()), "", parent, nullptr, innerName);
    _stack.pop_back();
    if (!fileRoot) fileRoot = node;
    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(file, at + "/name", "expected a string");
      node->name(j["name"].get<std::string>());
    }
    ApplyNodeMembers(j, file, at, node);
    if (j.contains("components"))
      AddComponents(j["components"], file, at + "/components", node, fileRoot);
    if (j.contains("children")) AddChildren(j["children"], file, at + "/children", node, fileRoot);
    if (j.contains("overrides"))
      ApplyOverrides(j["overrides"], file, at + "/overrides", node, fileRoot);
    return node;
  }

  void ApplyNodeMembers(const Json& j, const std::string& file, const std::string& at, Node* node) {
    BindContext ctx{file, node};
    std::string expected;
    if (j.contains("active")) {
      bool active = true;
      if (!FieldCodec<bool>::Read(j["active"], active, ctx, expected))
        Fail(file, at + "/active", "expected " + expected);
      node->SetActive(active);
    }
    if (j.contains("layer")) {
      const Json& l = j["layer"];
      std::optional<int> index;
      if (l.is_string())
        index = Layers::IndexOf(l.get<std::string>());
      else if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < 32)
        index = l.get<int>();
      if (!index) Fail(file, at + "/layer", "expected a defined layer name or a number 0-31");
      node->layer(*index);
    }
    if (j.contains("position")) {
      glm::vec3 p{0};
      if (!FieldCodec<glm::vec3>::Read(j["position"], p, ctx, expected))
        Fail(file, at + "/position", "expected " + expected);
      node->localPosition(p);
    }
    if (j.contains("rotation")) {
      const Json& r = j["rotation"];
      glm::vec3 e{0};
      if (r.is_number())
        e.z = r.get<float>();
      else if (!FieldCodec<glm::vec3>::Read(r, e, ctx, expected))
        Fail(file, at + "/rotation", "expected degrees about z, or [x, y, z] degrees");
      node->localEulerAngles(e);
    }
    if (j.contains("scale")) {
      const Json& s = j["scale"];
      glm::vec3 v{1};
      if (s.is_number())
        v = glm::vec3(s.get<float>());
      else if (FieldCodec<glm::vec3>::Read(s, v, ctx, expected)) {
        if (s.size() == 2) v.z = 1;
      } else {
        Fail(file, at + "/scale", "expected a number or an array of 2 or 3 numbers");
      }
      node->localScale(v);
    }
  }

  void AddComponents(const Json& list, const std::string& file, const std::string& at, Node* node,
                     Node* fileRoot) {
    if (!list.is_array()) Fail(file, at, "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string cat = fmt::format("{}/{}", at, i);
      const Json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(file, cat, "expected a component object with a \"type\"");
      std::string typeName = c["type"].get<std::string>();
      const auto* info = ComponentRegistry::Find(typeName);
      if (!info)
        Fail(file, cat + "/type",
             fmt::format("unknown component type \"{}\" (expected a registered component type)",
                         typeName));
      Component* comp = node->AddComponentObject(info->make());
      QueueFields(*info, *comp, c, file, cat, fileRoot, true);
    }
  }

  // Checks the field names now; their values are read once the tree is complete.
  void QueueFields(const ComponentRegistry::TypeInfo& info, Component& comp, const Json& c,
                   const std::string& file, const std::string& at, Node* fileRoot, bool allowType) {
    for (auto& [key, value] : c.items()) {
      if (allowType && key == "type") continue;
      std::string fat = at + "/" + key;
      const ComponentRegistry::Setter* setter = nullptr;
      if (key != "enabled") {
        auto field = info.fields.find(key);
        if (field == info.fields.end()) {
          std::string names = "enabled";
          for (auto& [name, unused] : info.fields) names += ", " + name;
          Fail(file, fat,
               fmt::format("unknown field of {} (expected one of: {})", info.name, names));
        }
        setter = &field->second;
      }
      const Json* v = &value;
      _fields.push_back([setter, &comp, v, file, fat, fileRoot] {
        BindContext ctx{file, fileRoot};
        std::string expected;
        if (!setter) {
          bool on = true;
          if (!FieldCodec<bool>::Read(*v, on, ctx, expected))
            Fail(file, fat, "expected " + expected);
          comp.enabled(on);
        } else if (!(*setter)(comp, *v, ctx, expected)) {
          Fail(file, fat, "expected " + expected);
        }
      });
    }
  }

  void AddChildren(const Json& list, const std::string& file, const std::string& at, Node* node,
                   Node* fileRoot) {
    if (!list.is_array()) Fail(file, at, "expected an array of nodes");
    for (size_t i = 0; i < list.size(); ++i)
      BuildNode(list[i], file, fmt::format("{}/{}", at, i), node, fileRoot, "Node");
  }

  void ApplyOverrides(const Json& overrides, const std::string& file, const std::string& at,
                      Node* instance, Node* fileRoot) {
    if (!overrides.is_object()) Fail(file, at, "expected an object of node paths");
    for (auto& [path, byType] : overrides.items()) {
      std::string pat = at + "/" + path;
      Node* target = instance->Find(path);
      if (!target)
        Fail(file, pat,
             fmt::format("expected a node path inside the instance, no node \"{}\"", path));
      if (!byType.is_object()) Fail(file, pat, "expected an object of component types");
      for (auto& [typeName, fields] : byType.items()) {
        std::string tat = pat + "/" + typeName;
        const auto* info = ComponentRegistry::Find(typeName);
        if (!info)
          Fail(file, tat,
               fmt::format("unknown component type \"{}\" (expected a registered component type)",
                           typeName));
        Component* comp = nullptr;
        for (auto& c : target->components()) {
          if (std::type_index(typeid(*c)) == info->type) {
            comp = c.get();
            break;
          }
        }
        if (!comp) Fail(file, tat, fmt::format("expected a node with a {} component", typeName));
        if (!fields.is_object()) Fail(file, tat, "expected an object of fields");
        QueueFields(*info, *comp, fields, file, tat, fileRoot, false);
      }
    }
  }

  std::vector<std::string> _stack;
  std::vector<std::function<void()>> _fields;
  std::vector<std::shared_ptr<Template>> _held;
};

// Builds the roots, then reads their fields. On failure every root the build made is
// destroyed (none was woken, so no callback runs) and the message is returned.
std::vector<Node*> Build(const std::string& origin,
                         const std::function<std::vector<Node*>(Builder&)>& make,
                         std::string& message) {
  Scene& scene = Scene::Current();
  size_t before = scene.roots().size();
  Builder builder({origin});
  std::vector<Node*> made;
  scene.BeginBatch();
  try {
    made = make(builder);
    builder.ReadFields();
    for (Node* n : made) RectTransform::LayoutPending(n);
  } catch (const BuildError& e) {
    message = e.message;
  } catch (const std::exception& e) {  // from a component's own setter
    message = fmt::format("{}: {}", FileOf(origin), e.what());
  }
  scene.EndBatch();
  if (message.empty()) return made;
  std::vector<Node*> partial;
  for (size_t i = before; i < scene.roots().size(); ++i) partial.push_back(scene.roots()[i].get());
  for (Node* n : partial) Object::Destroy(n);
  return {};
}

bool Report(const std::string& message, std::string* error) {
  if (error)
    *error = message;
  else
    Log("{}", message);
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
  auto made = Build(
      _path,
      [&](Builder& b) {
        return std::vector<Node*>{b.BuildNode(_root, FileOf(_path), "", nullptr, nullptr, name)};
      },
      message);
  if (made.empty()) return Report(message, error), nullptr;
  Node* root = made.front();
  if (parent) {
    root->SetParent(parent, worldPositionStays);
    if (root->parent() != parent) {  // the parent is destroyed or being destroyed
      Object::Destroy(root);
      return Report(FileOf(_path) + ": /: expected a live parent to instantiate under", error),
             nullptr;
    }
  }
  Scene::Current().Wake(root);
  return root;
}

bool Template::LoadScene(std::string_view path, std::string* error) {
  std::string message;
  auto scene = Resources::TryLoad<Template>(path, &message);
  if (!scene) return Report(message, error);
  const Json& j = scene->json();
  const std::string file = FileOf(scene->path());
  if (!j.is_object() || !j.contains("roots") || !j["roots"].is_array())
    return Report(file + ": /: expected a scene object with a \"roots\" array", error);
  Scene& current = Scene::Current();
  std::vector<Node*> old;
  for (auto& root : current.roots())
    if (!current.IsPersistent(root.get())) old.push_back(root.get());
  auto made = Build(
      scene->path(),
      [&](Builder& b) {
        std::vector<Node*> roots;
        for (size_t i = 0; i < j["roots"].size(); ++i)
          roots.push_back(b.BuildNode(j["roots"][i], file, fmt::format("/roots/{}", i), nullptr,
                                      nullptr, "Node"));
        return roots;
      },
      message);
  // A scene that fails to build leaves the one in place untouched.
  if (!message.empty()) return Report(message, error);
  for (Node* n : old) Object::Destroy(n);
  // Every creation phase of the scene runs before any start phase (starts wait for the frame).
  for (Node* n : made) current.Wake(n);
  return true;
}

}  // namespace engine
