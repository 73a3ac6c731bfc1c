#pragma once
// A stored node hierarchy (a .json file under the assets folder) that is instantiated into
// the scene: nodes with name, active flag, layer, placement, components with their fields,
// children, and nested instances of other templates with overrides. Scenes use the same
// format with several roots. Any fault fails the whole instantiation with one error that
// names the file, the JSON path and what was expected.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

class Node;

class Template {
 public:
  Template(std::string path, Json root) : _path(std::move(path)), _root(std::move(root)) {}
  static std::shared_ptr<Template> Load(const Resources::Request& request, std::string* error);

  const std::string& path() const { return _path; }
  const Json& json() const { return _root; }

  // A new instance. Under `parent` with `worldPositionStays` the template's placement is
  // kept as the world placement, otherwise it becomes the local one. Null (and `error`, or
  // one log line when `error` is null) on failure; nothing is left in the scene then.
  // Errors name the file ("path.json"), the JSON path in it and what was expected.
  Node* Instantiate(Node* parent = nullptr, bool worldPositionStays = true,
                    std::string* error = nullptr) const;

  // Loads a scene file ({"roots": [...]}) in place of the current scene's non-persistent
  // roots; its creation phases all run before any start phase. False (and `error`, or one
  // log line) on failure, and the current scene stays as it was.
  static bool LoadScene(std::string_view path, std::string* error = nullptr);

  // Runs on every root a build made, once all its fields are read (the UI lays out there, so
  // a subtree is laid out once, not after each field). Set by the engine's registration.
  static void AfterBuild(std::function<void(Node*)> step);

 private:
  std::string _path;
  Json _root;
};

}  // namespace engine
