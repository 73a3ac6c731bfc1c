#pragma once
// The facade the game calls for ads: whether one is ready, and showing one with exactly one
// outcome for the caller. adShow is emitted before any ad is requested and adHide just
// before the outcome reaches the caller.
#include <functional>

#include "game/core/MonoSingleton.h"
#include "game/services/AdType.h"

namespace game {

class Ad : public MonoSingleton<Ad> {
 public:
  static bool IsReady(AdType type);
  static void Show(AdType type, std::function<void(AdRet)> callback);
};

}  // namespace game
