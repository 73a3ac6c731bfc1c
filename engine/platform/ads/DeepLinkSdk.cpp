/*
 * Keeps the deep-link back end in force: Current builds the desktop one whenever none is held, and
 * Use destroys the one it replaces.
 */
#include "engine/platform/ads/DeepLinkSdk.h"

#include "engine/platform/ads/DesktopDeepLinkSdk.h"

namespace engine {
namespace {
std::unique_ptr<DeepLinkSdk>& Installed() {
  static std::unique_ptr<DeepLinkSdk> sdk;
  return sdk;
}
}  // namespace

DeepLinkSdk& DeepLinkSdk::Current() {
  std::unique_ptr<DeepLinkSdk>& sdk = Installed();
  if (!sdk) sdk = std::make_unique<DesktopDeepLinkSdk>();
  return *sdk;
}

void DeepLinkSdk::Use(std::unique_ptr<DeepLinkSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace engine
