#pragma once
// One row of the settings panel: shows whether the player's on/off setting `_key` is on
// (sprite `_on`) or off (`_off`) on its switch image `_switch`, and flips it when the row's
// button is pressed ("OnClick"). It follows changes made elsewhere too. It owns nothing.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/core/DBKey.h"
#include "game/core/EvtArgs.h"

namespace game {

class SettingToggle : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SettingToggle>& t) {
    t.Field("_key", &SettingToggle::_key)
        .Field("_switch", &SettingToggle::_switch)
        .Field("_on", &SettingToggle::_on)
        .Field("_off", &SettingToggle::_off);
  }

  DBKey key() const { return _key; }
  // Whether the toggle shows its setting on.
  bool shownOn() const { return _shownOn; }

  void Awake() override;
  void OnDestroy() override;
  void OnClick();
  void OnSettingChg(const EvtArgs& paras);

 private:
  void Draw();

  DBKey _key = DBKey::audio;
  engine::Ref<engine::Image> _switch;
  std::shared_ptr<const engine::Sprite> _on;
  std::shared_ptr<const engine::Sprite> _off;
  bool _shownOn = false;
};

}  // namespace game
