#pragma once
// One walk of a canvas's tree: every node with a RectTransform in its active subtree, in
// depth-first (drawing) order, each with the clipping rectangle it is drawn inside (that of
// the nearest scroll list above it that clips). Built by the canvas for each frame's drawing
// and input; it holds raw pointers, valid until the scene changes.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Node;
class RectTransform;

class CanvasElements {
 public:
  struct Clip {
    const RectTransform* rect = nullptr;
    int parent = -1;  // the clip this one lies inside, -1 for none
  };
  struct Element {
    Node* node = nullptr;
    RectTransform* rect = nullptr;
    int clip = -1;  // index in clips(), -1 for none
  };

  void Build(Node* root);
  const std::vector<Element>& elements() const { return _elements; }
  const std::vector<Clip>& clips() const { return _clips; }
  // Whether a world point falls inside clip `clip` and every clip around it.
  bool InsideClip(int clip, glm::vec3 world) const;

 private:
  void Walk(Node* node, int clip);

  std::vector<Element> _elements;
  std::vector<Clip> _clips;
};

}  // namespace engine
