/*
 * Keeps the installed SDK and its listeners: Current creates the simulator when none is installed,
 * Use swaps the SDK, and Emit passes an event to the listeners subscribed at that time.
 */
#include "engine/platform/ads/AdSdk.h"

#include <algorithm>

#include "engine/platform/ads/DesktopAdSdk.h"

namespace engine {
namespace {
std::unique_ptr<AdSdk>& Installed() {
  static std::unique_ptr<AdSdk> sdk;
  return sdk;
}
}  // namespace

AdSdk& AdSdk::Current() {
  std::unique_ptr<AdSdk>& sdk = Installed();
  if (!sdk) sdk = std::make_unique<DesktopAdSdk>(AdFill::ready);
  return *sdk;
}

void AdSdk::Use(std::unique_ptr<AdSdk> sdk) { Installed() = std::move(sdk); }

void AdSdk::Subscribe(AdSdkListener* listener) {
  if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
    _listeners.push_back(listener);
}

void AdSdk::Unsubscribe(AdSdkListener* listener) { std::erase(_listeners, listener); }

void AdSdk::Emit(const AdEvent& event) {
  // A copy, so a listener may (un)subscribe while the event is going round.
  const std::vector<AdSdkListener*> listeners = _listeners;
  for (AdSdkListener* listener : listeners) {
    // Checked again before each call: an earlier listener may have unsubscribed this one, whose
    // pointer may then no longer be valid.
    if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end())
      event(*listener);
  }
}

}  // namespace engine
