#pragma once
// The deep-link SDK, started once at boot with no arguments and no callback. Owns the back
// end in force: DesktopDeepLinkSdk until Use installs another. Main thread only.
#include <memory>

namespace engine {

class DeepLinkSdk {
 public:
  virtual ~DeepLinkSdk() = default;

  static DeepLinkSdk& Current();
  static void Use(std::unique_ptr<DeepLinkSdk> sdk);

  virtual void Start() = 0;
};

}  // namespace engine
