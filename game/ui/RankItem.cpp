/*
 * Fills one row of the rank list. A row in the scroll list gets its list through Init and then an
 * index through ScrollCellIndex, which asks the list for the entry and the rank to show and passes
 * both to Refresh.
 */
#include "game/ui/RankItem.h"

#include <fmt/format.h>

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/progress/Lang.h"
#include "game/ui/RankList.h"
#include "game/ui/ShadowText.h"

namespace game {

void RankItem::Describe(engine::TypeBuilder<RankItem>& t) {
  t.Field("_head", &RankItem::_head)
      .Field("_score", &RankItem::_score)
      .Field("_rank", &RankItem::_rank)
      .Field("_bg", &RankItem::_bg)
      .Field("_bgs", &RankItem::_bgs);
}

void RankItem::Init(RankList* rl) { _rankList = rl; }

void RankItem::ScrollCellIndex(int idx) {
  if (!_rankList) return;
  uint32_t rank = 0;
  const RankCfg entry = _rankList->GetData(idx, rank);
  Refresh(rank, entry);
}

// With three backgrounds, rank 4 takes index 3 % 3 = 0, the first one again. A part that is not
// set is skipped.
void RankItem::Refresh(uint32_t rank, const RankCfg& data) {
  // Backgrounds repeat in turn from rank 1; a rank of 0 (none) takes the first.
  if (_bg && !_bgs.empty()) _bg->sprite(_bgs[(rank == 0 ? 0 : rank - 1) % _bgs.size()]);
  if (_score) _score->text(std::to_string(data.star));
  if (_rank) _rank->text(Lang::Str(StrName::rankNo, {rank}));
  if (_head)
    _head->sprite(
        engine::Resources::Load<engine::Sprite>(fmt::format("ui/skinPanel/{}-head", data.head)));
}

}  // namespace game
