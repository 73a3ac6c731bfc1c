#pragma once
// The deep-link SDK on desktop, where no link can open the game: Start only logs. Keeps nothing.
#include "engine/platform/ads/DeepLinkSdk.h"

namespace engine {

class DesktopDeepLinkSdk final : public DeepLinkSdk {
 public:
  void Start() override;
};

}  // namespace engine
