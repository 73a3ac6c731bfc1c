#pragma once
// One row of the rank list: a rival's (or the player's) head picture, star count and rank
// number, on a background chosen in turn by rank. Rows of the scroll list learn their list
// and index through the calls "Init" and "ScrollCellIndex"; the player's own row is
// refreshed by the list directly. It owns nothing but its look.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/progress/RankCfg.h"

namespace engine {
class Image;
}

namespace game {

class RankList;
class ShadowText;

class RankItem : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RankItem>& t);

  void Init(RankList* rl);
  // Shows table row idx.
  void ScrollCellIndex(int idx);
  void Refresh(uint32_t rank, const RankCfg& data);

 private:
  friend class RankList;

  engine::Ref<engine::Image> _head;
  engine::Ref<ShadowText> _score;
  engine::Ref<ShadowText> _rank;
  engine::Ref<engine::Image> _bg;
  std::vector<std::shared_ptr<engine::Sprite>> _bgs;
  engine::Ref<RankList> _rankList;
};

}  // namespace game
