#pragma once
// Host bridge backend for when there is no JVM: each call becomes a debug log line and goes
// no further. Keeps nothing.
#include "engine/platform/HostBridge.h"

namespace engine {

class LogHost final : public HostBridge {
 private:
  bool Finds(std::string_view) override { return false; }
  void Send(std::string_view className, std::string_view method,
            std::string_view stringArg) override;
  void Send(std::string_view className, std::string_view method, int64_t longArg) override;
};

}  // namespace engine
