/*
 * Draws a skin cell from the player's progress and hands taps to the panel. Refresh picks the look
 * from ownership first, then from whether the skin can be unlocked, then from the type of the
 * unmet requirement. The selection frame is separate: Refresh leaves it alone and the panel sets
 * it through Sel.
 */
#include "game/ui/SkinItem.h"

#include <fmt/format.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/services/Audio.h"
#include "game/ui/SkinPanel.h"

namespace game {
namespace {

std::shared_ptr<engine::Sprite> SkinSprite(const std::string& name) {
  return engine::Resources::Load<engine::Sprite>("ui/skinPanel/" + name);
}

}  // namespace

void SkinItem::Describe(engine::TypeBuilder<SkinItem>& t) {
  t.Field("_bg", &SkinItem::_bg)
      .Field("_head", &SkinItem::_head)
      .Field("_icon", &SkinItem::_icon)
      .Field("_sel", &SkinItem::_sel);
}

void SkinItem::Refresh(SkinPanel* panel, uint32_t skin) {
  _panel = panel;
  _skin = skin;
  const bool owned = Game::IsOwnSkin(skin);
  if (_icon) _icon->node()->SetActive(!owned);

  std::string bg = "itemBG-normal";
  std::string icon;
  if (!owned) {
    // Tested before the requirement type, so a met requirement shows the video look whichever type
    // it was.
    if (Game::CanUnlockSkin(skin)) {
      bg = "itemBG-ad";
      icon = "item-ad";
    } else {
      switch (Cfg::GetSkinUnlockInfo(skin).type) {
        case SkinUnlockType::level:
          bg = "itemBG-unlock";
          icon = "item-unlock";
          break;
        case SkinUnlockType::star:
          bg = "itemBG-unlockStar";
          icon = "item-unlockStar";
          break;
        case SkinUnlockType::loginDay:
          bg = "itemBG-unlockLoginDay";
          icon = "item-unlockLoginDay";
          break;
      }
    }
    // Runs only for skins not owned; an owned skin's badge is hidden and keeps its old sprite.
    if (_icon) _icon->sprite(SkinSprite(icon));
  }
  if (_bg) _bg->sprite(SkinSprite(bg));
  if (_head) _head->sprite(SkinSprite(fmt::format("{}-head", skin)));
}

void SkinItem::Sel(bool sel) {
  if (_sel) _sel->SetActive(sel);
}

// Leaves the frame to the panel, which also has to clear the previous cell's.
void SkinItem::OnClick() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  if (_panel) _panel->OnSelChg(this);
}

}  // namespace game
