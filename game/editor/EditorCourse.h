#pragma once
// The course as the editor draws it: the pieces with their own sprites, the start, the
// success and fail lines, on a grid of whole units, inside the view rectangle, scrolled
// sideways. It maps the view's points to the world's and finds what lies under a point. Its
// nodes are the view's children; it holds them by handles only.
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/editor/EditDraft.h"

namespace engine {
class Image;
class Node;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class EditorCourse {
 public:
  // Canvas units a world unit takes.
  static constexpr float kUnit = 70;

  enum class Part { none, piece, handle, start, success };
  struct Hit {
    Part part = Part::none;
    int piece = -1;
  };

  void Build(engine::RectTransform* view);
  // Everything again, for `draft`, `selected` (-1: none) showing its handle when it has one.
  void Draw(const EditDraft& draft, int selected);
  // Scrolls so that world x `x` is at the view's centre; the course's ends stay within reach.
  void Scroll(float x, const EditDraft& draft);
  float scrollX() const { return _scrollX; }

  // A point of the view's rectangle (its centre at 0, 0) in the world, and back.
  glm::vec2 ToWorld(glm::vec2 local) const;
  glm::vec2 ToLocal(glm::vec2 world) const;
  // The topmost part under `world`: the selected piece's handle first, then the pieces, the
  // start and the success line.
  Hit HitAt(const EditDraft& draft, glm::vec2 world, int selected) const;
  // Whether pieces of `tpl` have a handle: bars, and slide hooks (how far and which way).
  static bool HasHandle(const std::string& tpl);
  // Where a piece's handle is, in the world: at the right end of a bar, at the end of a slide
  // hook's travel.
  glm::vec2 HandleAt(const EditPiece& piece) const;
  // A bar's length and turn (a slide hook's travel and direction) for its handle dragged to
  // `world`.
  void FromHandle(const EditPiece& piece, glm::vec2 world, float& length, float& turn) const;
  // The sprite a template is drawn with, and its size in world units at length 1.
  std::shared_ptr<const engine::Sprite> SpriteOf(const std::string& tpl) const;
  glm::vec2 SizeOf(const std::string& tpl) const;

 private:
  engine::Image* Put(engine::Node* parent, const std::string& name,
                     const std::shared_ptr<const engine::Sprite>& sprite, glm::vec2 world,
                     glm::vec2 size, float turn = 0);

  engine::Ref<engine::RectTransform> _view;
  engine::Ref<engine::Node> _content;  // scrolled: world x 0 at its origin
  engine::Ref<engine::Node> _grid;     // made again only when the course's ends move
  engine::Ref<engine::Node> _drawn;    // the lines and the pieces
  glm::vec2 _gridSpan{0};
  float _scrollX = 0;
  mutable std::map<std::string, std::shared_ptr<const engine::Sprite>> _sprites;
};

}  // namespace game
