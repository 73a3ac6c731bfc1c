/*
 * Fills the stage list and carries a tap on a row through to playing that stage or earning a star
 * on it. OnItemClick stores the row in _curItem, which the replay and video steps read later, so
 * it has to run before them. A finished video comes back through OnAdRet, which raises the star
 * count and redraws the row, the chooser and the total.
 */
#include "game/ui/StarPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Messages.h"
#include "engine/ui/ScrollList.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/progress/Cfg.h"
#include "game/progress/Chapter.h"
#include "game/progress/Game.h"
#include "game/progress/Lang.h"
#include "game/services/Ad.h"
#include "game/services/AnalysisEvt.h"
#include "game/services/Audio.h"
#include "game/services/Flurry.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/ShadowText.h"
#include "game/ui/StarItem.h"
#include "game/ui/Tip.h"

namespace game {

// _curItem, _adReady and _adShowed are left out, being state of one opening.
void StarPanel::Describe(engine::TypeBuilder<StarPanel>& t) {
  t.Field("_scroll", &StarPanel::_scroll)
      .Field("_curStar", &StarPanel::_curStar)
      .Field("_choose", &StarPanel::_choose)
      .Field("_stars", &StarPanel::_stars)
      .Field("_ad", &StarPanel::_ad)
      .Field("_gain", &StarPanel::_gain)
      .Field("_gray", &StarPanel::_gray);
}

void StarPanel::OnOpen(const EvtArgs&) {
  Audio::SetBG(AudioName::ui, 0.5f, true);
  if (_scroll) {
    _scroll->dataSource(this);
    const Setting* setting = Setting::Inst();
    // The count is the setting's maxStage, not Game::maxStage(), so stages not reached yet get
    // their locked rows too. Without a setting the list is empty.
    _scroll->totalCount(setting ? static_cast<int>(setting->maxStage) : 0);
    _scroll->Refill();
    // The current chapter's heading at the top: with a hundred rows, the stage played next is
    // rarely among the first.
    const uint32_t first = Chapter::FirstStage(Chapter::Of(Game::stage()));
    // Stage numbers start at 1 and rows at 0: a chapter starting at stage 11 scrolls by 10 row
    // pitches, a pitch being the row height plus the spacing. The subtraction is unsigned, so
    // first must be at least 1.
    _scroll->scrollPosition(static_cast<float>(first - 1) *
                            (_scroll->rowHeight() + _scroll->spacing()));
  }
  if (_choose) _choose->SetActive(false);
  RefreshStar();
}

void StarPanel::ProvideData(engine::Node* row, int idx) {
  // Init goes first, so that the row knows its panel by the time it shows a stage.
  engine::SendMessage(row, "Init", {this});
  engine::SendMessage(row, "ScrollCellIndex", {idx});
}

void StarPanel::OnItemClick(StarItem* item) {
  _curItem = item;
  const uint32_t s = Game::GetStageStar(item->_stage);
  if (s == 1 || s == 2) {
    Audio::PlayEffect(AudioName::anniu, 1.0f, false);
    RefreshChoose(s);
  } else {
    OnClickReplay();
  }
}

void StarPanel::OnLockedClick(StarItem* item) {
  // The furthest stage reached is the one to pass (stage 1 before anything was played).
  const uint32_t locked = item->stage();
  const uint32_t next = std::max(Game::maxStage(), 1u);
  // The maker captures the two numbers and not the row: Tip keeps it and calls it again on a
  // language change, when the row may show another stage or be gone.
  Tip::Float([locked, next] { return Lang::Str(StrName::stageLocked, {locked, next}); }, 0);
}

void StarPanel::RefreshStar() {
  if (_curStar) _curStar->text(fmt::format("{}/{}", Game::totalStar(), Game::maxStar()));
}

void StarPanel::RefreshChoose(uint32_t star) {
  if (_choose) _choose->SetActive(true);
  for (size_t i = 0; i < _stars.size(); ++i)
    if (_stars[i]) _stars[i]->sprite(i < star ? _gain : _gray);
  if (_ad) _ad->SetActive(star < 3);
  // Later choosers of the same opening reuse _adReady, which OnClickAd goes by, and send no second
  // event.
  if (!_adShowed) {
    _adReady = Ad::IsReady(AdType::video);
    Flurry::OnEvt(static_cast<int32_t>(_adReady ? AnalysisEvt::analysis_ad_by_star_show_btn
                                                : AnalysisEvt::analysis_ad_by_star_show_nobtn));
    _adShowed = true;
  }
}

void StarPanel::OnChooseClick() {
  if (_choose) _choose->SetActive(false);
}

void StarPanel::OnClickReplay() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  // Read before closing: closing destroys the rows.
  const uint32_t stage = _curItem ? _curItem->_stage : 0;
  Close();
  // Rows count stages from 1, so 0 can only mean that no row was chosen; the panel is closed all
  // the same.
  if (stage == 0) return;
  // The stage is set before the event goes out, so that its listeners find the chosen one.
  Game::stage(stage);
  EvtCenter::Emit(Evt::nextStage);
}

void StarPanel::OnClickAd() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  if (!_adReady) {
    Tip::Float([] { return Lang::Str(StrName::adNotReady); }, 0);
    return;
  }
  if (!_curItem) return;
  Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_star_video_btn));
  engine::Ref<StarPanel> self(this);
  Ad::Show(AdType::video, [self](AdRet ret) {
    // The panel may have been closed while the video played.
    if (StarPanel* panel = self.get()) panel->OnAdRet(ret);
  });
}

void StarPanel::OnAdRet(AdRet ret) {
  if (ret != AdRet::showed) return;
  Flurry::OnEvt(static_cast<int32_t>(AnalysisEvt::analysis_ad_by_star_video_finish));
  // The chosen row may have been recycled or destroyed meanwhile.
  StarItem* item = _curItem.get();
  if (!item) return;
  // The count is read afresh, not taken from the chooser. From 2 stars it stores 3, and
  // RefreshChoose(3) then hides the video button.
  const uint32_t s = Game::GetStageStar(item->_stage);
  Game::SetStageStar(item->_stage, s + 1);
  item->Refresh();
  RefreshChoose(s + 1);
  RefreshStar();
  if (const uint32_t skin = Cfg::GetNotifySkin(); skin != 0)
    PanelMgr::Open(PanelName::equipPanel, {skin});
}

void StarPanel::OnBack() {
  if (_choose && _choose->activeSelf()) {
    OnChooseClick();
  } else {
    OnClickClose();
  }
}

void StarPanel::OnClickClose() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  Close();
  PanelMgr::Open(PanelName::mainPanel);
}

}  // namespace game
