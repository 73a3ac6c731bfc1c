/*
 * Makes the editor's UI nodes from small steps that build on each other: a rectangle node first,
 * then a picture or a text added to it as a component. A labelled button is all of these together,
 * with the text on a child node of its own. Pictures and labels let the pointer through unless the
 * caller turns that on.
 */
#include "game/editor/EditorUi.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::EditorUi {

engine::RectTransform* Rect(const std::string& name, engine::Node* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position,
                            glm::vec2 pivot) {
  engine::Node* node = engine::Node::Create(name, parent);
  if (auto layer = engine::Layers::IndexOf("UI")) node->layer(*layer);
  auto* rect = node->AddComponent<engine::RectTransform>();
  // sizeDelta adds to the span between the anchors. With equal anchors it is the plain size; with
  // anchors (0, 0) and (1, 1) a size of (-16, -12) is the parent less 16 by 12.
  rect->anchorMin(anchorMin);
  rect->anchorMax(anchorMax);
  rect->pivot(pivot);
  rect->sizeDelta(size);
  rect->anchoredPosition(position);
  return rect;
}

std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path) {
  if (path.empty()) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}

engine::Image* Picture(engine::Node* node, const std::string& path, engine::Color color) {
  auto* image = node->AddComponent<engine::Image>();
  image->raycastTarget(false);
  image->color(color);
  if (auto sprite = SpriteAt(path)) image->sprite(sprite);
  return image;
}

engine::Text* Label(engine::Node* node, const std::string& text, float fontSize,
                    engine::Color color) {
  auto* label = node->AddComponent<engine::Text>();
  label->text(text);
  label->fontSize(fontSize);
  label->color(color);
  label->alignment(engine::TextAnchor::middleCenter);
  label->raycastTarget(false);
  return label;
}

engine::Button* LabelButton(const std::string& name, engine::Node* parent, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 position, const std::string& text,
                            std::function<void()> click) {
  engine::RectTransform* rect = Rect(name, parent, anchor, anchor, size, position);
  engine::Image* image = Picture(rect->node(), "ui/button/plain");
  image->type(engine::ImageType::sliced);
  image->border({40, 40, 40, 40});
  // Picture has switched this off, and the button needs its background to catch the click.
  image->raycastTarget(true);
  auto* button = rect->node()->AddComponent<engine::Button>();
  button->onClick.push_back(std::move(click));
  engine::RectTransform* label = Rect("label", rect->node(), {0, 0}, {1, 1}, {-16, -12}, {0, 4});
  // The smaller limit wins: a button of 102 x 100 gives min(36, 30.6), so the text is 30.6 high.
  Label(label->node(), text, std::min(size.y * 0.36f, size.x * 0.3f));
  return button;
}

}  // namespace game::EditorUi
