/*
 * Fills one template as either of two views, chosen by whether the opening brought arguments, and
 * turns button taps into another panel or into play. DrawProgress serves both the opening and a
 * change of language, which arrives through a listener added in OnOpen and taken away in OnClose
 * and OnDestroy. Handlers that leave home close this panel first, while the settings, the quit
 * question and the new-skin notice open over it. Starting play means emitting nextStage, and for a
 * stage code the decoded stage is handed to SharedPlay beforehand.
 */
#include "game/ui/MainPanel.h"

#include <fmt/format.h>

#include <string>

#include "engine/platform/Clipboard.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/core/BaseFunc.h"
#include "game/core/DBKey.h"
#include "game/core/EvtCenter.h"
#include "game/core/InForce.h"
#include "game/core/ResPath.h"
#include "game/progress/Cfg.h"
#include "game/progress/Chapter.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/progress/Options.h"
#include "game/services/AnalysisEvt.h"
#include "game/services/Audio.h"
#include "game/services/Flurry.h"
#include "game/share/StageCode.h"
#include "game/stage/SharedPlay.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/ShadowText.h"
#include "game/ui/Tip.h"

namespace game {

void MainPanel::Describe(engine::TypeBuilder<MainPanel>& t) {
  t.Field("_homeNode", &MainPanel::_homeNode)
      .Field("_passNode", &MainPanel::_passNode)
      .Field("_progress", &MainPanel::_progress)
      .Field("_curStar", &MainPanel::_curStar)
      .Field("_chapter", &MainPanel::_chapter)
      .Field("_role", &MainPanel::_role)
      .Field("_backdrop", &MainPanel::_backdrop)
      .Field("_make", &MainPanel::_make)
      .Field("_playCode", &MainPanel::_playCode);
}

void MainPanel::OnOpen(const EvtArgs& paras) {
  // The flag is static because the panel that raised it is destroyed before home opens again.
  // SharedPlay is cleared only when a code was started from here.
  if (_playingCode) {
    SharedPlay::Clear();
    _playingCode = false;
  }
  Game::RefreshLoginDay();
  // Only the presence of an argument counts, not its value.
  const bool pass = !paras.empty();
  if (_homeNode) _homeNode->SetActive(!pass);
  if (_passNode) _passNode->SetActive(pass);

  if (_curStar) _curStar->text(fmt::format("{0}/{1}", Game::totalStar(), Game::maxStar()));
  DrawProgress();
  EvtCenter::On(Evt::settingChg, this, &MainPanel::OnSettingChg);

  if (pass) {
    // The notice lands on top of this panel, which goes behind before the celebration below
    // is built: it shows when the notice closes.
    CheckShowEquip();
    Audio::SetBG(AudioName::pass, 0.5f, false);
    if (engine::Node* role = _role.get()) {
      // Emptied first, so that celebrations do not pile up under the node. With skin 3 worn, the
      // template asked for below is "3_passx".
      BaseFunc::RemoveChildren(role);
      auto tpl = engine::Resources::Load<engine::Template>(
          ResPath::toAnimationPath(fmt::format("{0}_passx", Game::curSkin())));
      BaseFunc::NormalizeInit(tpl, role, LayerName::UI);
    }
  } else {
    Audio::SetBG(AudioName::ui, 0.5f, true);
    Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_home_show));
  }
}

void MainPanel::OnClose(const EvtArgs&) {
  EvtCenter::Off(Evt::settingChg, this, &MainPanel::OnSettingChg);
}

// Covers a panel destroyed without being closed, where OnClose does not run and the listener would
// outlast the panel. After an ordinary close the listener is already gone by now.
void MainPanel::OnDestroy() { EvtCenter::Off(Evt::settingChg, this, &MainPanel::OnSettingChg); }

// Reads every value and string afresh, so it can run again at any time. The star total is left to
// OnOpen, since its digits do not depend on the language.
void MainPanel::DrawProgress() {
  const uint32_t maxStage = SettingInForce().maxStage;
  if (_progress) _progress->text(Lang::Str(StrName::progress, {Game::stage(), maxStage}));
  const uint32_t chapter = Chapter::Of(Game::stage());
  // Without a background for the chapter, the backdrop keeps the picture it has.
  if (auto bg = Stage::ChapterBackground(chapter); bg && _backdrop) _backdrop->sprite(bg);
  if (_chapter)
    _chapter->text(
        Lang::Str(StrName::chapterTitle, {Chapter::Number(chapter), Chapter::Name(chapter)}));
  // These labels are set here and not in OnOpen so that they follow a change of language too.
  if (_make) _make->text(Lang::Str("homeMake"));
  if (_playCode) _playCode->text(Lang::Str("homePlayCode"));
}

void MainPanel::OnSettingChg(const EvtArgs& paras) {
  if (Options::Changed(paras, DBKey::lang)) DrawProgress();
}

void MainPanel::OnBack() { PanelMgr::Open(PanelName::quitPanel); }

void MainPanel::OnGoBehind() {
  if (_role) _role->SetActive(false);
}

void MainPanel::OnGoFront() {
  if (_role) _role->SetActive(true);
}

// Skin 0 means that there is nothing to announce. OnOpen does not use the result: the pass view is
// built either way.
bool MainPanel::CheckShowEquip() {
  const uint32_t skin = Cfg::GetNotifySkin();
  if (skin == 0) return false;
  PanelMgr::Open(PanelName::equipPanel, {skin});
  return true;
}

void MainPanel::OnClickStart() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_start_btn));
  // Close has this panel's node destroyed, so what follows uses only static calls and no member.
  // The other handlers that close first keep to the same order.
  Close();
  EvtCenter::Emit(Evt::nextStage);
}

bool MainPanel::Press(PanelButton button) {
  if (button != PanelButton::start) return false;
  OnClickStart();
  return true;
}

void MainPanel::OnClickStar() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Close();
  PanelMgr::Open(PanelName::starPanel);
}

void MainPanel::OnClickSkin() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Close();
  PanelMgr::Open(PanelName::skinPanel);
}

void MainPanel::OnClickSetting() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  // This panel stays open underneath, so a language chosen in the settings still reaches
  // OnSettingChg and is seen as soon as they close.
  PanelMgr::Open(PanelName::settingPanel);
}

void MainPanel::OnClickRankList() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Close();
  PanelMgr::Open(PanelName::rankList);
}

void MainPanel::OnClickMake() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Close();
  PanelMgr::Open(PanelName::editorPanel);
}

void MainPanel::OnClickPlayCode() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  const std::optional<std::string> text = engine::ClipboardText();
  // An empty clipboard and one with only blanks or line breaks get the same "no code" tip, and the
  // decoder is not asked. Both failures return before Close, so the player stays on the home
  // panel.
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
    Tip::Float(Lang::Str("homeNoCode"), 0);
    return;
  }
  std::string error;
  std::optional<SharedStage> stage = StageCode::Decode(*text, &error);
  if (!stage) {
    Tip::Float(Lang::Str("homeBadCode", {error}), 0);
    return;
  }
  // The stage must be in place before nextStage goes out, so that whoever starts play on that
  // event finds it. It is moved from, so `stage` must not be read afterwards.
  SharedPlay::Use(std::move(*stage));
  _playingCode = true;
  Close();
  EvtCenter::Emit(Evt::nextStage);
}

}  // namespace game
