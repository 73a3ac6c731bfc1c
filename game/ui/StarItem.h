#pragma once
// One row of the stage select list: a stage's number, its stars, whether it is locked
// (beyond the furthest stage reached), and on a chapter's first stage the chapter's heading. The
// scroll list makes and reuses the rows; the panel tells a row which stage it shows through the
// calls "Init" and "ScrollCellIndex". A tap goes to the panel, which answers a locked row with
// what opens it. It owns nothing but its look.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class StarPanel;

class StarItem : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<StarItem>& t);

  void Init(StarPanel* panel);
  // Shows stage idx + 1.
  void ScrollCellIndex(int idx);
  void Refresh();
  // The row's button.
  void OnClick();

  uint32_t stage() const { return _stage; }
  // Beyond the furthest stage reached; stage 1 is open even before anything was passed.
  bool locked() const;

 private:
  friend class StarPanel;

  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Node> _starRoot;
  engine::Ref<engine::Node> _chapter;  // the heading, shown on a chapter's first stage
  engine::Ref<engine::Text> _chapterNum;
  engine::Ref<engine::Text> _chapterName;
  std::vector<engine::Ref<engine::Image>> _stars;
  std::shared_ptr<engine::Sprite> _normal;
  std::shared_ptr<engine::Sprite> _lock;
  std::shared_ptr<engine::Sprite> _gain;
  std::shared_ptr<engine::Sprite> _gray;
  engine::Color _normalColor;
  engine::Color _grayColor;
  engine::Ref<StarPanel> _panel;
  uint32_t _stage = 0;
};

}  // namespace game
