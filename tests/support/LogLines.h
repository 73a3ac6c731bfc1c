#pragma once
// Records the lines the default logger writes while it lives, without their line ends.
// By default it sees what the logger lets through (info and up); a lower level is let through
// while it lives and the logger's own level comes back afterwards.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class LogLines {
 public:
  explicit LogLines(spdlog::level::level_enum from = spdlog::level::info)
      : _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)),
        _level(spdlog::default_logger()->level()) {
    _sink->set_pattern("%v");
    _sink->set_level(spdlog::level::trace);
    spdlog::default_logger()->sinks().push_back(_sink);
    if (from < _level) spdlog::default_logger()->set_level(from);
  }
  ~LogLines() {
    spdlog::default_logger()->set_level(_level);
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = _sink->last_formatted();
    for (std::string& line : lines) {
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    }
    return lines;
  }
  // How many lines hold `part` (every line for an empty part).
  size_t Count(const std::string& part = "") const {
    const std::vector<std::string> lines = Lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
  spdlog::level::level_enum _level;
};

}  // namespace testsupport
