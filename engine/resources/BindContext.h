#pragma once
// What a field needs while a template is being instantiated: the file it came from (for
// messages) and the root that node paths are relative to. Fields are read only once the
// whole node tree of the instance exists, so a node path can be resolved at once.
#include <string>

namespace engine {

class Node;

struct BindContext {
  std::string file;      // the file the value is written in
  Node* root = nullptr;  // node paths in that file are relative to its instance root
};

}  // namespace engine
