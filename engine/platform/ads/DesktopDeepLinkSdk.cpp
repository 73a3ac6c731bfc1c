/*
 * Start writes one debug line and changes no state, however often called.
 */
#include "engine/platform/ads/DesktopDeepLinkSdk.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopDeepLinkSdk::Start() {
  Debug("deep link: started (desktop: no deep-link SDK, nothing to do)");
}

}  // namespace engine
