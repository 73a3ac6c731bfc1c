#pragma once
// What a field needs while a template is being instantiated: the file it came from (for
// messages), the root that node paths are relative to, and the references to resolve once
// the whole tree exists.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

struct BindContext {
  std::string file;   // resource path of the file the value is written in
  Node* root = nullptr;  // node paths in that file are relative to its instance root
  // Run after the tree is built; each returns false and sets the error when it cannot bind.
  std::vector<std::function<bool(std::string& error)>>* fixups = nullptr;
};

}  // namespace engine
