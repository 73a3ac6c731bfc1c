#pragma once
// The settings panel (settingPanel), over the home panel or the pause panel: a switch per
// on/off setting of the player (SettingToggle rows: music, sound effects, vibration,
// left-handed layout, calm motion and the best-run ghost) and the
// text language as three choices (the device's, English, Chinese), the chosen one drawn as
// `_selected`, the others as `_normal`. Every change is stored and takes effect at once.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Image;
}

namespace engine {
class Node;
}  // namespace engine

namespace game {

class SettingPanel : public PanelBase {
 public:
  // The best run's ghost is in the game: its switch is shown.
  static constexpr bool kGhostShown = true;

  static void Describe(engine::TypeBuilder<SettingPanel>& t);

  void OnOpen(const EvtArgs& paras) override;
  void OnClose(const EvtArgs& paras) override;
  void OnDestroy() override;
  void OnSettingChg(const EvtArgs& paras);

  // Buttons.
  void OnClickLangDevice();
  void OnClickLangEng();
  void OnClickLangCn();
  void OnClickClose();

 private:
  void ChooseLang(const char* lang);
  void DrawLang();

  engine::Ref<engine::Node> _ghostRow;
  // The language choices: the device's, English, Chinese.
  std::vector<engine::Ref<engine::Image>> _langs;
  std::shared_ptr<const engine::Sprite> _selected;
  std::shared_ptr<const engine::Sprite> _normal;
};

}  // namespace game
