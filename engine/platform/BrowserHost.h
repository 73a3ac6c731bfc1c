#pragma once
// Host bridge backend of the browser build: each call goes to the method of the same name of
// the page's `window.vantorelHost` object (`onFlurryEvt(name)`, `vibrate(ms)`); a page with no
// such object or method gets nothing, quietly. The Java class name has no meaning here.
#include "engine/platform/HostBridge.h"

namespace engine {

class BrowserHost final : public HostBridge {
 private:
  // No class path to look in: a page reaches no Java class.
  bool Finds(std::string_view) override { return false; }
  void Send(std::string_view className, std::string_view method,
            std::string_view stringArg) override;
  void Send(std::string_view className, std::string_view method, int64_t longArg) override;
};

}  // namespace engine
