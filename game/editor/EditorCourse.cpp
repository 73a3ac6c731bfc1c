/*
 * Turns a draft into UI nodes and turns points on the view back into parts of the draft. Build
 * comes first and makes a content node with a grid layer and a drawn layer; Draw then refills the
 * drawn layer from the draft on every call and the grid only when its span changes. Scrolling
 * moves the content node alone, so nodes are placed by world position times kUnit and only ToWorld
 * and ToLocal take the scroll into account. HitAt and FromHandle read the same sizes and handle
 * places that Draw uses, so picking agrees with the picture.
 */
#include "game/editor/EditorCourse.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseFunc.h"
#include "game/editor/EditorUi.h"

namespace game {
namespace {

constexpr engine::Color kGrid{1, 1, 1, 0.22f};
constexpr engine::Color kAxis{1, 1, 1, 0.45f};
constexpr engine::Color kRing{1.0f, 0.78f, 0.2f, 1};
// Round pieces and the start are picked within this many units of their centre.
constexpr float kReach = 0.45f;
// The fail line reaches this far past the course's ends, as the stage draws it.
constexpr float kFailMargin = 24;

// Positive degrees turn counterclockwise: {1, 0} by 90 gives {0, 1}.
glm::vec2 Turned(glm::vec2 v, float degrees) {
  const float a = glm::radians(degrees);
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// The y scale lives in the piece's unparsed rest; when it is absent or not a number, the piece
// counts as 1 high.
float ScaleY(const EditPiece& p) {
  return p.rest.is_object() && p.rest.contains("scale") && p.rest["scale"].is_number()
             ? p.rest["scale"].get<float>()
             : 1.0f;
}

}  // namespace

void EditorCourse::Build(engine::RectTransform* view) {
  _view = view;
  _content =
      EditorUi::Rect("content", view->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0})->node();
  _grid =
      EditorUi::Rect("grid", _content.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0})->node();
  _drawn =
      EditorUi::Rect("drawn", _content.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0})->node();
}

// Takes the first SpriteRenderer in the template that names a sprite. A null result is cached as
// well, so a template that fails to load or has no sprite is not tried again on each redraw.
std::shared_ptr<const engine::Sprite> EditorCourse::SpriteOf(const std::string& tpl) const {
  auto it = _sprites.find(tpl);
  if (it != _sprites.end()) return it->second;
  std::shared_ptr<const engine::Sprite> sprite;
  std::string error;
  if (auto t = engine::Resources::TryLoad<engine::Template>(tpl, &error))
    for (const engine::Json& c : t->json().value("components", engine::Json::array()))
      if (c.is_object() && c.value("type", "") == "SpriteRenderer" && c.contains("sprite") &&
          c["sprite"].is_string()) {
        sprite = EditorUi::SpriteAt(c["sprite"].get<std::string>());
        break;
      }
  _sprites[tpl] = sprite;
  return sprite;
}

// Without a sprite a piece still gets a half unit square, so it keeps a size for drawing and
// picking.
glm::vec2 EditorCourse::SizeOf(const std::string& tpl) const {
  auto sprite = SpriteOf(tpl);
  return sprite ? sprite->WorldSize() : glm::vec2(0.5f);
}

// With the scroll at 3, a point 140 canvas units right of the centre is world x 3 + 140 / 70 = 5.
glm::vec2 EditorCourse::ToWorld(glm::vec2 local) const {
  return {_scrollX + local.x / kUnit, local.y / kUnit};
}

glm::vec2 EditorCourse::ToLocal(glm::vec2 world) const {
  return {(world.x - _scrollX) * kUnit, world.y * kUnit};
}

// The limit is kSlack past either end: a course from -2.5 to 14 scrolls between -12.5 and 24. The
// content shifts the opposite way, so scroll 3 puts it at -210.
void EditorCourse::Scroll(float x, const EditDraft& draft) {
  _scrollX =
      std::clamp(x, draft.start().x - EditDraft::kSlack, draft.successX() + EditDraft::kSlack);
  if (auto* rect = _content ? _content->GetComponent<engine::RectTransform>() : nullptr)
    rect->anchoredPosition({-_scrollX * kUnit, 0});
}

engine::Image* EditorCourse::Put(engine::Node* parent, const std::string& name,
                                 const std::shared_ptr<const engine::Sprite>& sprite,
                                 glm::vec2 world, glm::vec2 size, float turn) {
  // A negative scale would give a negative rectangle, hence the absolute size.
  engine::RectTransform* rect = EditorUi::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f},
                                               glm::abs(size) * kUnit, world * kUnit);
  if (turn != 0) rect->node()->localEulerAngles({0, 0, turn});
  auto* image = EditorUi::Picture(rect->node(), "");
  if (sprite) image->sprite(sprite);
  return image;
}

void EditorCourse::Draw(const EditDraft& draft, int selected) {
  if (!_grid || !_drawn) return;
  const float first = std::floor(draft.start().x - EditDraft::kSlack);
  const float last = std::ceil(draft.successX() + EditDraft::kSlack);
  const float height = 2 * EditDraft::kMaxHeight;
  // The ends are rounded outward to whole units, so a start moved from -2.5 to -2.25 keeps first
  // at -13 and the grid nodes stay.
  if (_gridSpan != glm::vec2(first, last)) {
    _gridSpan = {first, last};
    engine::Node* grid = _grid.get();
    BaseFunc::RemoveChildren(grid);
    for (float x = first; x <= last; x += 1)
      Put(grid, "x", nullptr, {x, 0}, {x == 0 ? 0.05f : 0.03f, height})
          ->color(x == 0 ? kAxis : kGrid);
    for (float y = -EditDraft::kMaxHeight; y <= EditDraft::kMaxHeight; y += 1)
      Put(grid, "y", nullptr, {(first + last) / 2, y}, {last - first, y == 0 ? 0.05f : 0.03f})
          ->color(y == 0 ? kAxis : kGrid);
  }
  engine::Node* drawn = _drawn.get();
  BaseFunc::RemoveChildren(drawn);
  const float course = draft.successX() - draft.start().x;
  // Centred on the course and widened by the margin on both sides: from -2.5 to 14 the centre is
  // 5.75 and the width 16.5 + 48 = 64.5.
  Put(drawn, "failLine", EditorUi::SpriteAt("stageRes/line/fail"),
      {draft.start().x + course / 2, draft.failY()}, {course + 2 * kFailMargin, 1.2f});
  Put(drawn, "succLine", EditorUi::SpriteAt("stageRes/line/succ"), {draft.successX(), 0},
      {0.4f, height});
  Put(drawn, "succFlag", EditorUi::SpriteAt("stageRes/line/succFlag"),
      {draft.successX() + 0.45f, 1.5f}, {0.7f, 0.5f});
  if (draft.guide())
    Put(drawn, "guide", SpriteOf("stageObj/guide"), *draft.guide(), SizeOf("stageObj/guide"));
  Put(drawn, "start", EditorUi::SpriteAt("stageRes/role/1-jump"), draft.start(), {0.8f, 0.8f});
  const auto& pieces = draft.pieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const EditPiece& p = pieces[i];
    const glm::vec2 size = SizeOf(p.tpl) * glm::vec2(p.length, ScaleY(p));
    // Put before the piece and 0.16 larger in each direction, which leaves a rim of 0.08 around
    // it.
    if (static_cast<int>(i) == selected)
      Put(drawn, "ring", nullptr, p.pos, glm::abs(size) + glm::vec2(0.16f), p.turn)->color(kRing);
    Put(drawn, fmt::format("piece{}", i), SpriteOf(p.tpl), p.pos, size, p.turn);
  }
  if (selected >= 0 && static_cast<size_t>(selected) < pieces.size() &&
      HasHandle(pieces[selected].tpl)) {
    const EditPiece& p = pieces[selected];
    // The hook slides either way from its place, so the bar is twice the travel: travel 2 draws 4
    // units centred on the piece, with the handle at one end.
    if (EditDraft::Slides(p.tpl))
      Put(drawn, "travel", nullptr, p.pos, {2 * EditDraft::Travel(p), 0.08f},
          EditDraft::TravelAngle(p))
          ->color(kRing);
    const glm::vec2 at = HandleAt(p);
    Put(drawn, "handle", EditorUi::SpriteAt("stageRes/hook/selected"), at, {0.6f, 0.6f})
        ->color(kRing);
  }
  // The draft's ends may have moved since the last scroll, so the old position is clamped again.
  Scroll(_scrollX, draft);
}

bool EditorCourse::HasHandle(const std::string& tpl) {
  return EditDraft::Stretches(tpl) || EditDraft::Slides(tpl);
}

// A bar's handle sits 0.3 beyond its right end, along its turn. FromHandle takes off the same 0.3,
// so the two must change together.
glm::vec2 EditorCourse::HandleAt(const EditPiece& piece) const {
  if (EditDraft::Slides(piece.tpl))
    return piece.pos + Turned({EditDraft::Travel(piece), 0}, EditDraft::TravelAngle(piece));
  const float half = SizeOf(piece.tpl).x * piece.length / 2;
  return piece.pos + Turned({half + 0.3f, 0}, piece.turn);
}

// The inverse of HandleAt. A bar 2 wide at length 3 has its handle 3 + 0.3 from the centre, and 2
// * (3.3 - 0.3) / 2 gives 3 again. The results are neither snapped nor held to the draft's limits,
// and a bar's handle dragged within 0.3 of the centre gives length 0.
void EditorCourse::FromHandle(const EditPiece& piece, glm::vec2 world, float& length,
                              float& turn) const {
  const glm::vec2 v = world - piece.pos;
  turn = glm::degrees(std::atan2(v.y, v.x));
  if (EditDraft::Slides(piece.tpl)) {
    length = std::hypot(v.x, v.y);
    return;
  }
  // Keeps the division below from blowing up on a sprite with little or no width.
  const float width = std::max(SizeOf(piece.tpl).x, 0.1f);
  length = std::max(0.0f, 2 * (std::hypot(v.x, v.y) - 0.3f)) / width;
  turn = glm::degrees(std::atan2(v.y, v.x));
}

EditorCourse::Hit EditorCourse::HitAt(const EditDraft& draft, glm::vec2 world, int selected) const {
  const auto& pieces = draft.pieces();
  if (selected >= 0 && static_cast<size_t>(selected) < pieces.size() &&
      HasHandle(pieces[selected].tpl)) {
    const glm::vec2 d = world - HandleAt(pieces[selected]);
    if (std::hypot(d.x, d.y) <= kReach) return {Part::handle, selected};
  }
  // Backward, because later pieces are drawn after earlier ones and should be picked first where
  // they overlap.
  for (size_t n = pieces.size(); n-- > 0;) {
    const EditPiece& p = pieces[n];
    const glm::vec2 half = glm::abs(SizeOf(p.tpl) * glm::vec2(p.length, ScaleY(p))) / 2.0f;
    // Turning the point back by the piece's turn lets a plain box test serve for turned bars. Each
    // half side counts as at least kReach, so a bar 0.2 high can still be picked 0.45 from its
    // middle line.
    const glm::vec2 d = Turned(world - p.pos, -p.turn);
    if (std::fabs(d.x) <= std::max(half.x, kReach) && std::fabs(d.y) <= std::max(half.y, kReach))
      return {Part::piece, static_cast<int>(n)};
  }
  const glm::vec2 s = world - draft.start();
  if (std::hypot(s.x, s.y) <= kReach) return {Part::start, -1};
  // Only x matters here, so the success line can be picked at any height.
  if (std::fabs(world.x - draft.successX()) <= kReach) return {Part::success, -1};
  return {};
}

}  // namespace game
