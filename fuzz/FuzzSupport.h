#pragma once
// What every fuzz target shares: log lines are formatted as in the game but dropped (so the
// formatting runs without flooding the terminal), and the shipped assets are the resource
// root, found as the game finds them ($VANTOREL_ASSETS, else the source tree's).
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameRoot.h"
#include "engine/Engine.h"
#include "engine/resources/Resources.h"

namespace fuzz {

inline void QuietLog() {
  auto logger =
      std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_st>());
  logger->set_level(spdlog::level::trace);
  spdlog::set_default_logger(logger);
}

// The engine's and the game's component types, the assets as the root, quiet logging.
inline void StartEngine() {
  QuietLog();
  engine::Resources::SetRoot(engine::Resources::FindDefaultRoot());
  engine::RegisterEngineComponents();
  app::RegisterGame();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
