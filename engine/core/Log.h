#pragma once
// Debug log lines and the trace sink. Log lines go to stderr through spdlog; trace lines
// ("FRAME KIND DETAIL", one per happening) go to stdout when tracing is on, and to an
// in-memory recorder that tests read. Printed lines are handed on in batches: a game played
// headless writes thousands of frames a second, and a write per line into a pipe costs more
// than the frames themselves.
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Log line, e.g. Log("no strs cfg: {}", name): something a player or a tester should see
// (what was refused, what is missing, what the game does instead). Printed by default.
template <typename... Args>
void Log(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::info(fmt, std::forward<Args>(args)...);
}

// Debug log line: the chatter of a run that goes as it should (the ad SDK's steps, a device
// that is absent as on any headless machine). Printed only with --verbose.
template <typename... Args>
void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::debug(fmt, std::forward<Args>(args)...);
}

class Trace {
 public:
  // Turns printing of trace lines to stdout on or off (--trace).
  static void Enable(bool on);
  static bool Enabled();
  // Writes "FRAME KIND DETAIL", FRAME being the engine's frame counter.
  static void Write(std::string_view kind, std::string_view detail);
  // Hands the printed lines on when the oldest not yet handed on is kFlushMs old (the app
  // calls it after every frame), or at once with `now`.
  static constexpr int kFlushMs = 10;
  static void Flush(bool now = false);
  // Keeps every written line in memory (printing or not) until StopRecording.
  static void StartRecording();
  static void StopRecording();
  static const std::vector<std::string>& Recorded();
};

}  // namespace engine
