/*
 * Turns a scroll list index into a stage number and paints the row from what Game and Chapter say
 * about that stage. Init has to come before a tap can do more than sound, and ScrollCellIndex
 * before the row shows a real stage. Taps go back to the panel with the row itself as the
 * argument.
 */
#include "game/ui/StarItem.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Chapter.h"
#include "game/progress/Game.h"
#include "game/services/Audio.h"
#include "game/ui/StarPanel.h"

namespace game {

// _panel and _stage are left out: Init and ScrollCellIndex set them at run time.
void StarItem::Describe(engine::TypeBuilder<StarItem>& t) {
  t.Field("_bg", &StarItem::_bg)
      .Field("_text", &StarItem::_text)
      .Field("_starRoot", &StarItem::_starRoot)
      .Field("_chapter", &StarItem::_chapter)
      .Field("_chapterNum", &StarItem::_chapterNum)
      .Field("_chapterName", &StarItem::_chapterName)
      .Field("_stars", &StarItem::_stars)
      .Field("_normal", &StarItem::_normal)
      .Field("_lock", &StarItem::_lock)
      .Field("_gain", &StarItem::_gain)
      .Field("_gray", &StarItem::_gray)
      .Field("_normalColor", &StarItem::_normalColor)
      .Field("_grayColor", &StarItem::_grayColor);
}

void StarItem::Init(StarPanel* panel) { _panel = panel; }

void StarItem::ScrollCellIndex(int idx) {
  _stage = static_cast<uint32_t>(idx) + 1;
  Refresh();
}

// With maxStage() at 5, stage 5 is open and stage 6 locked.
bool StarItem::locked() const { return _stage > Game::maxStage() && _stage != 1; }

void StarItem::Refresh() {
  const bool locked = this->locked();
  if (_bg) _bg->sprite(locked ? _lock : _normal);
  if (_text) _text->text(std::to_string(_stage));
  // A locked row keeps the star sprites of the stage it showed before, so their root has to be
  // hidden.
  if (_starRoot) _starRoot->SetActive(!locked);
  const bool heading = Chapter::IsFirstStage(_stage);
  if (_chapter) _chapter->SetActive(heading);
  if (heading) {
    const uint32_t chapter = Chapter::Of(_stage);
    if (_chapterNum) _chapterNum->text(Chapter::Number(chapter));
    if (_chapterName) _chapterName->text(Chapter::Name(chapter));
  }
  if (locked) {
    if (_text) _text->color(_grayColor);
  } else {
    // With 2 stars, images 0 and 1 get _gain and image 2 gets _gray.
    const uint32_t s = Game::GetStageStar(_stage);
    for (size_t i = 0; i < _stars.size(); ++i)
      if (_stars[i]) _stars[i]->sprite(i < s ? _gain : _gray);
    if (_text) _text->color(_normalColor);
  }
}

void StarItem::OnClick() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  if (!_panel) return;
  // A locked row takes the tap too, so that it can say what opens it.
  if (locked()) {
    _panel->OnLockedClick(this);
  } else {
    _panel->OnItemClick(this);
  }
}

}  // namespace game
