#pragma once
// Lets the stage tests stand in for the ad service and watch the panels the stage opens, and
// read the referee's pacing counters.
#include <functional>
#include <utility>
#include <vector>

#include "game/services/Ad.h"
#include "game/stage/Stage.h"
#include "game/ui/PanelMgr.h"

namespace game {

struct StageTestAccess {
  // Every Ad::Show call goes to `show` until Restore.
  static void ShowAd(Stage::AdShow show) { Stage::_showAd = std::move(show); }
  // Every panel the stage opens is also handed to `seen`.
  static void WatchPanels(std::function<void(PanelName, const EvtArgs&)> seen) {
    Stage::_openPanel = [seen = std::move(seen)](PanelName name, const EvtArgs& args) {
      seen(name, args);
      return PanelMgr::Open(name, args);
    };
  }
  static void Restore() {
    Stage::_showAd = &Ad::Show;
    Stage::_openPanel = &PanelMgr::Open;
  }
  static uint32_t deadCnt(const Stage& s) { return s._deadCnt; }
  static uint32_t stageCnt(const Stage& s) { return s._stageCnt; }
  static bool timing(const Stage& s) { return s._attempt == AttemptState::playing; }
  static Role* role(const Stage& s) { return s._role.get(); }
};

}  // namespace game
