#include "engine/platform/LogHost.h"

#include <spdlog/spdlog.h>

namespace engine {

// Debug level: a vibration comes with every board contact, too many lines for the default log.
void LogHost::Send(std::string_view className, std::string_view method,
                   std::string_view stringArg) {
  spdlog::debug("host {}.{}(\"{}\")", className, method, stringArg);
}

void LogHost::Send(std::string_view className, std::string_view method, int64_t longArg) {
  spdlog::debug("host {}.{}({})", className, method, longArg);
}

}  // namespace engine
