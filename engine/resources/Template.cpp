/*
 * Turns stored JSON node trees into live scene nodes. A template is parsed into a shared object;
 * instantiating it walks the JSON with a builder that creates nodes and components at once and
 * queues the component fields as closures. Nested templates recurse through the same builder, and
 * the queue runs when the whole tree exists. A fault is thrown, then turned into one message while
 * the new roots are destroyed. Roots are woken only after a good build: an instance once it is
 * under its parent, a scene once the old roots have been given up.
 */
#include "engine/resources/Template.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The stack starts with the outermost file, so 16 levels of nesting inside it pass and the 17th is
// refused.
constexpr size_t kMaxNesting = 16;

// Not a std::exception, so Build can tell a fault that already names its place from one thrown by
// a setter, which gets the file name added.
struct BuildError {
  std::string message;
};

// The file a template's messages name.
std::string FileOf(const std::string& path) { return path + ".json"; }

// Where a value is written: the file, the JSON path in it, and the node that the file's
// node paths start at (null until the file's root node exists). Every error goes through it.
struct Site {
  std::string file;
  std::string at;
  Node* fileRoot = nullptr;

  Site operator/(std::string_view member) const {
    return {file, fmt::format("{}/{}", at, ShownText(member)), fileRoot};
  }
  Site operator/(size_t index) const { return {file, fmt::format("{}/{}", at, index), fileRoot}; }
  // Sets the root once, so nodes further down keep the root of their file. A nested template
  // starts from a fresh Site with a null root, so its paths start at its own root node.
  Site RootedAt(Node* root) const { return {file, at, fileRoot ? fileRoot : root}; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw BuildError{fmt::format("{}: {}: {}", file, at.empty() ? "/" : at, what)};
  }
  [[noreturn]] void Expected(const std::string& expected, const Json& value) const {
    Fail(fmt::format("expected {}, got {}", expected, ShownJson(value)));
  }
};

// The members a node may have; an instance of another template may have them all.
struct Member {
  std::string_view name;
  // True when a plain node may have it too. This is what refuses "overrides" on a node without
  // "template", and keeps both names out of the message for plain nodes.
  bool nodeToo;
};
constexpr Member kMembers[] = {{"template", false}, {"name", true},       {"active", true},
                               {"layer", true},     {"position", true},   {"rotation", true},
                               {"scale", true},     {"components", true}, {"children", true},
                               {"overrides", false}};

void CheckMembers(const Json& j, const Site& site, bool instance) {
  auto allowed = [&](const Member& m) { return instance || m.nodeToo; };
  for (auto& item : j.items()) {
    const std::string& key = item.key();
    if (std::any_of(std::begin(kMembers), std::end(kMembers),
                    [&](const Member& m) { return allowed(m) && m.name == key; }))
      continue;
    std::string names;
    for (const Member& m : kMembers)
      if (allowed(m)) names += fmt::format("{}{}", names.empty() ? "" : ", ", m.name);
    (site / key).Fail(fmt::format("unknown member (expected one of {})", names));
  }
}

// Builds an instance in two passes: first the whole node tree with its components (so every
// node path inside it can be resolved), then every component field, in the order the
// values were written: a nested file's own values, then the overrides of the files around
// it. Nothing wakes meanwhile (the scene is in a batch).
class Builder {
 public:
  // `stack`: the templates being expanded, outermost first, to refuse one that contains itself.
  explicit Builder(std::vector<std::string> stack) : _stack(std::move(stack)) {}

  // Builds the node described by `j` (a node or a nested instance) under `parent`.
  Node* BuildNode(const Json& j, const Site& site, Node* parent, const std::string& defaultName) {
    if (!j.is_object()) site.Fail("expected a node object");
    const bool instance = j.contains("template");
    CheckMembers(j, site, instance);
    // Expand builds the inner file completely and queues its fields first, so what is written in
    // this node is applied on top and wins. An instance does not use defaultName: its root already
    // got a name from the inner file or its path.
    Node* node = instance ? Expand(j, site, parent) : nullptr;
    if (j.contains("name") && !j["name"].is_string())
      (site / "name").Expected("a string", j["name"]);
    if (!node)
      node = Scene::Current().CreateNode(
          j.contains("name") ? j["name"].get<std::string>() : defaultName, parent);
    else if (j.contains("name"))
      node->name(j["name"].get<std::string>());
    Site here = site.RootedAt(node);
    ApplyNodeMembers(j, here, node);
    if (j.contains("components")) AddComponents(j["components"], here / "components", node);
    if (j.contains("children")) AddChildren(j["children"], here / "children", node);
    // Overrides come last, so their paths and component types are looked up in a tree that already
    // has the components and children added here.
    if (j.contains("overrides")) ApplyOverrides(j["overrides"], here / "overrides", node);
    return node;
  }

  // Runs in the order of queueing: if a nested template sets a field to 5 and an override sets it
  // to 8, the setter runs twice and 8 stays.
  void ReadFields() {
    for (auto& read : _fields) read();
  }

 private:
  // The root of the template that `j` names, built under `parent`.
  Node* Expand(const Json& j, const Site& site, Node* parent) {
    const Site at = site / "template";
    if (!j["template"].is_string()) at.Expected("a template path", j["template"]);
    std::string path = j["template"].get<std::string>();
    // If "b" is being expanded inside "a" and names "a" again, the message shows "a → b → a".
    // Paths are compared as written.
    if (auto it = std::find(_stack.begin(), _stack.end(), path); it != _stack.end()) {
      std::string chain;
      for (; it != _stack.end(); ++it) chain += ShownText(*it) + " → ";
      at.Fail(fmt::format("expected a template that does not contain itself ({}{})", chain,
                          ShownText(path)));
    }
    if (_stack.size() > kMaxNesting) at.Fail("templates nested too deep");
    std::string error;
    auto inner = Resources::TryLoad<Template>(path, &error);
    if (!inner) at.Fail("expected a template that loads: " + error);
    _held.push_back(inner);  // its JSON is read until the end of the build
    // For "stageObj/role" this gives "role". Without a slash rfind returns npos, and npos + 1
    // wraps to 0, so the whole path is the name.
    std::string innerName = inner->path().substr(inner->path().rfind('/') + 1);
    _stack.push_back(path);
    Node* node =
        BuildNode(inner->json(), Site{FileOf(inner->path()), "", nullptr}, parent, innerName);
    _stack.pop_back();
    return node;
  }

  // These values are applied at once, not queued. An absent member leaves the node's value alone,
  // so an instance keeps what its template set.
  void ApplyNodeMembers(const Json& j, const Site& site, Node* node) {
    BindContext ctx{site.file, node};
    std::string expected;
    if (j.contains("active")) {
      bool active = true;
      if (!FieldCodec<bool>::Read(j["active"], active, ctx, expected))
        (site / "active").Expected(expected, j["active"]);
      node->SetActive(active);
    }
    if (j.contains("layer")) {
      const Json& l = j["layer"];
      std::optional<int> index;
      // The range is tested on 64 bits before narrowing to int: 31 passes, while 32 and the
      // floating-point 3.0 do not.
      if (l.is_string())
        index = Layers::IndexOf(l.get<std::string>());
      else if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < 32)
        index = l.get<int>();
      if (!index) (site / "layer").Expected("a defined layer name or a number 0-31", l);
      node->layer(*index);
    }
    if (j.contains("position")) {
      glm::vec3 p{0};
      if (!FieldCodec<glm::vec3>::Read(j["position"], p, ctx, expected))
        (site / "position").Expected(expected, j["position"]);
      node->localPosition(p);
    }
    if (j.contains("rotation")) {
      const Json& r = j["rotation"];
      glm::vec3 e{0};
      // A single number turns about z: 90 gives (0, 0, 90).
      if (!(r.is_number() ? ReadFloat(r, e.z) : FieldCodec<glm::vec3>::Read(r, e, ctx, expected)))
        (site / "rotation")
            .Expected(fmt::format("degrees about z, or [x, y, z] degrees, from {} to {}",
                                  -kMaxAssetNumber, kMaxAssetNumber),
                      r);
      node->localEulerAngles(e);
    }
    if (j.contains("scale")) {
      const Json& s = j["scale"];
      // Starts at 1 so that a scale of two numbers leaves z at 1: [2, 3] gives (2, 3, 1), while
      // the plain number 2 gives (2, 2, 2).
      glm::vec3 v{1};
      bool ok = false;
      if (s.is_number()) {
        float k = 1;
        ok = ReadExtent(s, k);
        v = glm::vec3(k);
      } else {
        ok = s.is_array() && s.size() >= 2 && s.size() <= 3;
        for (size_t i = 0; ok && i < s.size(); ++i) ok = ReadExtent(s[i], v[i]);
      }
      if (!ok)
        (site / "scale")
            .Expected(fmt::format("a number or an array of 2 or 3 numbers, each a scale from {} "
                                  "to {} (either sign)",
                                  kMinExtent, kMaxExtent),
                      s);
      node->localScale(v);
    }
  }

  void AddComponents(const Json& list, const Site& site, Node* node) {
    if (!list.is_array()) site.Expected("an array of components", list);
    for (size_t i = 0; i < list.size(); ++i) {
      const Site at = site / i;
      const Json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        at.Expected("a component object with a \"type\"", c);
      const auto* info = FindType(c["type"].get<std::string>(), at / "type");
      // The queued fields keep a plain reference to the component, so it must stay on its node
      // until ReadFields has run.
      Component* comp = node->AddComponentObject(info->make());
      QueueFields(*info, *comp, c, at, true);
    }
  }

  static const ComponentRegistry::TypeInfo* FindType(const std::string& name, const Site& site) {
    const auto* info = ComponentRegistry::Find(name);
    if (!info)
      site.Fail(fmt::format("unknown component type \"{}\" (expected a registered component type)",
                            ShownText(name)));
    return info;
  }

  // Checks the field names now; their values are read once the tree is complete.
  void QueueFields(const ComponentRegistry::TypeInfo& info, Component& comp, const Json& c,
                   const Site& site, bool allowType) {
    for (auto& [key, value] : c.items()) {
      if (allowType && key == "type") continue;
      Site at = site / key;
      // Null stands for "enabled", which is handled here for all components and not looked up
      // among the registered fields. Otherwise it points into the registry entry, which must not
      // change until the fields are read.
      const ComponentRegistry::Setter* setter = nullptr;
      if (key != "enabled") {
        auto field = info.fields.find(key);
        if (field == info.fields.end()) {
          std::string names = "enabled";
          for (auto& [name, unused] : info.fields) names += ", " + name;
          at.Fail(fmt::format("unknown field of {} (expected one of: {})", info.name, names));
        }
        setter = &field->second;
      }
      const Json* v = &value;
      // Reading waits because a value may refer to a node that is built later. The context carries
      // the root of the file that wrote the value, so an outer file's override is read against the
      // outer tree, not the template's.
      _fields.push_back([setter, &comp, v, at = std::move(at)] {
        BindContext ctx{at.file, at.fileRoot};
        std::string expected;
        if (!setter) {
          bool on = true;
          if (!FieldCodec<bool>::Read(*v, on, ctx, expected)) at.Expected(expected, *v);
          comp.enabled(on);
        } else if (!(*setter)(comp, *v, ctx, expected)) {
          at.Expected(expected, *v);
        }
      });
    }
  }

  void AddChildren(const Json& list, const Site& site, Node* node) {
    if (!list.is_array()) site.Expected("an array of nodes", list);
    for (size_t i = 0; i < list.size(); ++i) BuildNode(list[i], site / i, node, "Node");
  }

  void ApplyOverrides(const Json& overrides, const Site& site, Node* instance) {
    if (!overrides.is_object()) site.Expected("an object of node paths", overrides);
    for (auto& [path, byType] : overrides.items()) {
      const Site at = site / path;
      Node* target = instance->Find(path);
      if (!target)
        at.Fail(fmt::format("expected a node path inside the instance, no node \"{}\"",
                            ShownText(path)));
      if (!byType.is_object()) at.Expected("an object of component types", byType);
      for (auto& [typeName, fields] : byType.items()) {
        const Site tat = at / typeName;
        const auto* info = FindType(typeName, tat);
        Component* comp = nullptr;
        for (auto& c : target->components()) {
          const Component& held = *c;
          // Compares the exact dynamic type, so a derived class does not match. With two
          // components of the same type the first one takes the override.
          if (std::type_index(typeid(held)) == info->type) {
            comp = c.get();
            break;
          }
        }
        if (!comp) tat.Fail(fmt::format("expected a node with a {} component", typeName));
        if (!fields.is_object()) tat.Expected("an object of fields", fields);
        QueueFields(*info, *comp, fields, tat, false);
      }
    }
  }

  std::vector<std::string> _stack;
  std::vector<std::function<void()>> _fields;
  // Queued closures point into this JSON, so it has to outlive ReadFields even if the cache drops
  // the template meanwhile.
  std::vector<std::shared_ptr<Template>> _held;
};

// Empty until AfterBuild is called, and Build skips the step while it is.
std::function<void(Node*)>& AfterBuildStep() {
  static std::function<void(Node*)> step;
  return step;
}

// Builds the roots, then reads their fields. On failure every root the build made is
// destroyed (none was woken, so no callback runs) and the message is returned.
std::vector<Node*> Build(const std::string& origin,
                         const std::function<std::vector<Node*>(Builder&)>& make,
                         std::string& message) {
  Scene& scene = Scene::Current();
  // When make throws, made stays empty, so the new roots are found by position: with 4 roots
  // before and 6 now, indexes 4 and 5 are destroyed.
  size_t before = scene.roots().size();
  Builder builder({origin});
  std::vector<Node*> made;
  scene.BeginBatch();
  try {
    made = make(builder);
    builder.ReadFields();
    if (const auto& step = AfterBuildStep())
      for (Node* n : made) step(n);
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

// Gives the message to the caller or to the log, not both. It returns false so that callers can
// report and return in one statement.
bool Report(const std::string& message, std::string* error) {
  if (error)
    *error = message;
  else
    Log("{}", message);
  return false;
}

}  // namespace

// Only reads and parses. Whether the JSON describes valid nodes shows when it is instantiated, so
// a template can load and still fail then.
std::shared_ptr<Template> Template::Load(const Resources::Request& r, std::string* error) {
  std::string text;
  std::string file = r.file.string() + ".json";
  std::string reason;
  if (!ReadFile(file, text, &reason)) {
    if (error) *error = ReadFailure("template", r.path, reason);
    return nullptr;
  }
  auto json = ParseJson(text, r.path + ".json", error);
  if (!json) return nullptr;
  return std::make_shared<Template>(r.path, std::move(*json));
}

Node* Template::Instantiate(Node* parent, bool worldPositionStays, std::string* error) const {
  std::string name = _path.substr(_path.rfind('/') + 1);
  std::string message;
  // Built as a scene root without a parent, since Build's cleanup looks only at roots; the parent
  // is set afterwards.
  auto made = Build(
      _path,
      [&](Builder& b) {
        return std::vector<Node*>{
            b.BuildNode(_root, Site{FileOf(_path), "", nullptr}, nullptr, name)};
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
  // Comes last, so that creation callbacks find the node under its parent with its fields set.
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
  // Taken before the build, because the new roots join the same scene and could not be told apart
  // afterwards. Persistent roots are left out and survive the change.
  std::vector<Node*> old;
  for (auto& root : current.roots())
    if (!current.IsPersistent(root.get())) old.push_back(root.get());
  auto made = Build(
      scene->path(),
      [&](Builder& b) {
        std::vector<Node*> roots;
        // Each root gets a fresh Site, so its node paths start at that root and errors read like
        // "/roots/0". An empty array gives no message and so counts as success: the old roots
        // still go.
        for (size_t i = 0; i < j["roots"].size(); ++i)
          roots.push_back(
              b.BuildNode(j["roots"][i], Site{file, "/roots", nullptr} / i, nullptr, "Node"));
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

// There is one step: a second call replaces the first, and an empty function turns it off.
void Template::AfterBuild(std::function<void(Node*)> step) { AfterBuildStep() = std::move(step); }

}  // namespace engine
