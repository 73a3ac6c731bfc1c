/*
 * Keeps the display shown during a stage in step with it through events. OnOpen registers the
 * handlers and then calls some of them directly with empty arguments, because the stage's start
 * events came before the panel. Time, rescues and progress are read from Stage and not from the
 * event, which is what makes those empty calls work; only the ad button and the settings handler
 * look at the arguments.
 */
#include "game/ui/StagePanel.h"

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Lang.h"
#include "game/progress/Options.h"
#include "game/services/Ad.h"
#include "game/services/AnalysisEvt.h"
#include "game/services/Audio.h"
#include "game/services/Flurry.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelArgs.h"
#include "game/ui/ShadowText.h"

namespace game {

void StagePanel::Describe(engine::TypeBuilder<StagePanel>& t) {
  t.Field("_levelClear", &StagePanel::_levelClear)
      .Field("_ad", &StagePanel::_ad)
      .Field("_adGray", &StagePanel::_adGray)
      .Field("_time", &StagePanel::_time)
      .Field("_buddy", &StagePanel::_buddy)
      .Field("_rescued", &StagePanel::_rescued)
      .Field("_unrescue", &StagePanel::_unrescue)
      .Field("_progress", &StagePanel::_progress)
      .Field("_pause", &StagePanel::_pause)
      .Field("_mirror", &StagePanel::_mirror);
}

void StagePanel::OnOpen(const EvtArgs&) {
  Listen(true);
  // Forgets the second last written, so the OnTimeChg call below writes the text even if the
  // number is the same, for instance after the language changed while the panel was closed.
  _shownSeconds.reset();
  OnStageBegin({});
  if (_ad) _ad->SetActive(false);
  // The stage sent its start events before it opened the panel.
  OnTimeChg({});
  OnBuddyRescue({});
  Mirror(Options::leftHanded());
}

void StagePanel::OnClose(const EvtArgs&) { Listen(false); }

// A panel destroyed without closing (the scene going away) leaves no registration behind.
void StagePanel::OnDestroy() { Listen(false); }

// Both halves must name the same events and handlers; one left out of the second would stay
// registered after the panel closes.
void StagePanel::Listen(bool on) {
  if (on) {
    EvtCenter::On(Evt::showStageAD, this, &StagePanel::OnShowStageAD);
    EvtCenter::On(Evt::stageTimeChg, this, &StagePanel::OnTimeChg);
    EvtCenter::On(Evt::stageBegin, this, &StagePanel::OnStageBegin);
    EvtCenter::On(Evt::stagePass, this, &StagePanel::OnStagePass);
    EvtCenter::On(Evt::buddyRescue, this, &StagePanel::OnBuddyRescue);
    EvtCenter::On(Evt::progressChg, this, &StagePanel::OnProgressChg);
    EvtCenter::On(Evt::settingChg, this, &StagePanel::OnSettingChg);
  } else {
    EvtCenter::Off(Evt::showStageAD, this, &StagePanel::OnShowStageAD);
    EvtCenter::Off(Evt::stageTimeChg, this, &StagePanel::OnTimeChg);
    EvtCenter::Off(Evt::stageBegin, this, &StagePanel::OnStageBegin);
    EvtCenter::Off(Evt::stagePass, this, &StagePanel::OnStagePass);
    EvtCenter::Off(Evt::buddyRescue, this, &StagePanel::OnBuddyRescue);
    EvtCenter::Off(Evt::progressChg, this, &StagePanel::OnProgressChg);
    EvtCenter::Off(Evt::settingChg, this, &StagePanel::OnSettingChg);
  }
}

// Undoes what OnStagePass did, so the celebration does not stay on screen into the next stage.
void StagePanel::OnStageBegin(const EvtArgs&) {
  if (_levelClear) _levelClear->SetActive(false);
  if (_pause) _pause->SetActive(true);
}

// Nothing to pause in a celebration.
void StagePanel::OnStagePass(const EvtArgs&) {
  if (_levelClear) _levelClear->SetActive(true);
  if (_pause) _pause->SetActive(false);
}

void StagePanel::OnSettingChg(const EvtArgs& paras) {
  if (Options::Changed(paras, DBKey::leftHanded)) {
    Mirror(Options::leftHanded());
  } else if (Options::Changed(paras, DBKey::lang)) {
    // The number is the same but the words around it are not, so the remembered second is dropped
    // to force a rewrite.
    _shownSeconds.reset();
    OnTimeChg({});
  }
}

void StagePanel::Mirror(bool left) {
  // Flipping twice restores the layout, so a repeated call with the same value would undo the
  // mirroring. Only a real change gets through.
  if (left == _mirrored) return;
  _mirrored = left;
  for (const auto& ref : _mirror) {
    engine::RectTransform* rect = ref.get();
    if (!rect) continue;
    // All values are read before any is written, because the new minimum comes from the old
    // maximum: anchors 0.1 to 0.3 become 0.7 to 0.9. With the pivot going from 0 to 1 and an x
    // offset from 20 to -20, the element keeps its distance from the opposite side. Heights are
    // untouched.
    const glm::vec2 min = rect->anchorMin(), max = rect->anchorMax(), pivot = rect->pivot();
    const glm::vec2 pos = rect->anchoredPosition();
    rect->anchorMin({1 - max.x, min.y});
    rect->anchorMax({1 - min.x, max.y});
    rect->pivot({1 - pivot.x, pivot.y});
    rect->anchoredPosition({-pos.x, pos.y});
  }
}

void StagePanel::OnTimeChg(const EvtArgs&) {
  if (!_time) return;
  // Whole seconds, cut down: 12.7 s reads 12.
  const auto seconds = static_cast<long long>(std::floor(static_cast<double>(Stage::time())));
  // The clock moves every frame; the text only changes once a second.
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  _time->text(Lang::Str(StrName::second, {std::to_string(seconds)}));
}

void StagePanel::OnBuddyRescue(const EvtArgs&) {
  const uint32_t all = Stage::allRescueNum();
  const uint32_t rescued = Stage::buddyRescueNum();
  // With five icons, three buddies in the stage and one rescued, icons 0 to 2 are shown, icon 0 as
  // rescued, and icons 3 and 4 are hidden. Buddies beyond the number of icons are not drawn.
  for (size_t i = 0; i < _buddy.size(); ++i) {
    engine::Image* icon = _buddy[i].get();
    if (!icon) continue;
    icon->node()->SetActive(i < all);
    icon->sprite(i < rescued ? _rescued : _unrescue);
  }
}

void StagePanel::OnProgressChg(const EvtArgs&) {
  if (_progress) _progress->value(Stage::progress());
}

void StagePanel::OnShowStageAD(const EvtArgs& paras) {
  engine::Node* ad = _ad.get();
  engine::Node* adGray = _adGray.get();
  const bool show = PanelArgs::Bool(paras, 0);
  if (!show) {
    if (ad) ad->SetActive(false);
    if (adGray) adGray->SetActive(false);
    return;
  }
  // The decision made at this restart stands until the button is hidden again.
  if ((ad && ad->activeSelf()) || (adGray && adGray->activeSelf())) return;
  if (ad) ad->SetActive(false);
  if (adGray) adGray->SetActive(false);
  // Asked once per showing: a video that becomes ready later does not turn the grey button into
  // the live one until the button has been hidden and shown again. Each showing is therefore
  // reported once.
  if (Ad::IsReady(AdType::video)) {
    if (ad) ad->SetActive(true);
    Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_skip_show_btn));
  } else {
    if (adGray) adGray->SetActive(true);
    Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_skip_show_nobtn));
  }
}

void StagePanel::OnClickPause() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Stage::Pause();
}

void StagePanel::OnClickAd() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  // The press is only handed on; the panel neither starts the video nor hides the button here.
  Stage::OnAdClick();
}

}  // namespace game
