#pragma once
// The rank list panel: the configured rank table as a recycling scroll list of rows
// (RankItem), with the player placed among the rivals by star total, and the player's own
// row fixed outside the list. Rivals the player equals or beats show one place lower, which
// leaves the player's rank free. Nothing is stored; the list is rebuilt at every opening.
#include <cstdint>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollDataSource.h"
#include "game/progress/RankCfg.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Node;
class ScrollList;
}  // namespace engine

namespace game {

class RankItem;

class RankList : public PanelBase, public engine::ScrollDataSource {
 public:
  static void Describe(engine::TypeBuilder<RankList>& t);

  void OnOpen(const EvtArgs& paras) override;
  void OnClickClose();
  void OnBack() override { OnClickClose(); }
  // Sends "Init" and "ScrollCellIndex" to the row's components.
  void ProvideData(engine::Node* cell, int idx) override;
  // Entry idx of the table and the rank to show for it.
  RankCfg GetData(int idx, uint32_t& rank) const;

 private:
  engine::Ref<RankItem> _me;
  engine::Ref<engine::ScrollList> _scroll;
};

}  // namespace game
