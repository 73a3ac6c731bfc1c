/*
 * Fills the rank panel at opening and serves its rows. The scroll list asks ProvideData for a
 * cell's content, which messages the row, and the row calls back GetData for its entry and rank.
 * The player's own row bypasses this path.
 */
#include "game/ui/RankList.h"

#include "engine/ui/Messages.h"
#include "engine/ui/ScrollList.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "game/services/Audio.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/RankItem.h"

namespace game {

void RankList::Describe(engine::TypeBuilder<RankList>& t) {
  t.Field("_me", &RankList::_me).Field("_scroll", &RankList::_scroll);
}

void RankList::OnOpen(const EvtArgs&) {
  const auto rank = static_cast<uint32_t>(Cfg::GetRank(Game::totalStar()));
  Audio::SetBG(AudioName::ui, 0.5f, true);
  if (_scroll) {
    _scroll->dataSource(this);
    _scroll->totalCount(Cfg::RankNum());
    _scroll->Refill();
  }
  if (_me) {
    _me->_rankList = this;
    RankCfg me;
    me.head = Game::curSkin();
    me.star = Game::totalStar();
    _me->Refresh(rank, me);
  }
}

void RankList::OnClickClose() {
  Audio::PlayEffect(AudioName::anniu, 1.0f, false);
  PanelMgr::Close(name());
  PanelMgr::Open(PanelName::mainPanel);
}

// Init must come first: ScrollCellIndex does nothing in a row that has no list yet.
void RankList::ProvideData(engine::Node* cell, int idx) {
  engine::SendMessage(cell, "Init", {this});
  engine::SendMessage(cell, "ScrollCellIndex", {idx});
}

RankCfg RankList::GetData(int idx, uint32_t& rank) const {
  RankCfg entry;
  Cfg::GetRankData(idx, entry);
  rank = static_cast<uint32_t>(idx) + 1;
  // With 60 stars, a rival at index 2 with 50 shows rank 4, not 3; equal totals shift too.
  if (Game::totalStar() >= entry.star) rank += 1;
  return entry;
}

}  // namespace game
