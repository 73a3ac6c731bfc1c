/*
 * Formats a trace line once and sends it to stdout, to an in-memory list or to both, by two
 * independent switches.
 */
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/time/Time.h"

namespace engine {
namespace {
bool gEnabled = false;
bool gRecording = false;
std::vector<std::string> gRecorded;
}  // namespace

void Trace::Enable(bool on) { gEnabled = on; }
bool Trace::Enabled() { return gEnabled; }

void Trace::Write(std::string_view kind, std::string_view detail) {
  if (!gEnabled && !gRecording) return;
  // Without a detail no trailing space is left: "12 jump".
  std::string line = detail.empty() ? fmt::format("{} {}", Time::tickCount(), kind)
                                    : fmt::format("{} {} {}", Time::tickCount(), kind, detail);
  if (gEnabled) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  // Moved last, since the printing above still reads the line.
  if (gRecording) gRecorded.push_back(std::move(line));
}

void Trace::StartRecording() {
  gRecording = true;
  gRecorded.clear();
}
// Keeps the lines for Recorded; the next StartRecording clears them.
void Trace::StopRecording() { gRecording = false; }
const std::vector<std::string>& Trace::Recorded() { return gRecorded; }

}  // namespace engine
