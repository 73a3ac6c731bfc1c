#pragma once
// The editor's screen is built in code (its palette follows the table of piece kinds): these
// make its UI nodes on the UI layer, in canvas units of the 750 x 1350 design screen.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

namespace EditorUi {

// A rectangle with the given anchors (both corners at `anchor` when the two are equal), its
// pivot at its centre unless given.
engine::RectTransform* Rect(const std::string& name, engine::Node* parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position,
                            glm::vec2 pivot = {0.5f, 0.5f});
// A picture on the node: the sprite at `path`, or a plain fill of `color` when empty.
engine::Image* Picture(engine::Node* node, const std::string& path, engine::Color color = {});
engine::Text* Label(engine::Node* node, const std::string& text, float fontSize,
                    engine::Color color = {0.12f, 0.14f, 0.25f, 1});
// A rounded button with a label, calling `click`.
engine::Button* LabelButton(const std::string& name, engine::Node* parent, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 position, const std::string& text,
                            std::function<void()> click);
// The sprite at `path`, or null (with the loader's log line).
std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path);

}  // namespace EditorUi

}  // namespace game
