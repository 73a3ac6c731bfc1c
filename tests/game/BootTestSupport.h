#pragma once
// Helpers for the suites of the boot, progress and stage: a throw-away asset folder, a fresh
// preference store, and the log lines written while a case runs.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"

namespace boottest {

namespace fs = std::filesystem;

inline fs::path RealAssets() { return fs::path(std::getenv("VANTOREL_ASSETS")); }

inline fs::path MakeTempDir(const std::string& prefix) {
  std::string pattern = testing::TempDir() + prefix + "-XXXXXX";
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
  return pattern;
}

// An asset folder of its own, made the resource root while it lives; the real assets are the
// root again afterwards.
class TempAssets {
 public:
  TempAssets() : _root(MakeTempDir("assets")) {
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(_root);
  }
  ~TempAssets() {
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(RealAssets());
    fs::remove_all(_root);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes `text` to root/relative, making folders as needed.
  void Write(const std::string& relative, const std::string& text) const {
    fs::path file = _root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Links a file or folder of the real assets in.
  void LinkReal(const std::string& relative) const {
    fs::create_directories((_root / relative).parent_path());
    fs::create_symlink(RealAssets() / relative, _root / relative);
  }
  // Copies a file of the real assets.
  void CopyReal(const std::string& relative) const {
    fs::create_directories((_root / relative).parent_path());
    fs::copy_file(RealAssets() / relative, _root / relative, fs::copy_options::overwrite_existing);
  }
  const fs::path& root() const { return _root; }

 private:
  fs::path _root;
};

// A fresh install: an empty preference store in a folder of its own, for as long as it lives.
class TempPrefs {
 public:
  TempPrefs() : _dir(MakeTempDir("prefs")) { engine::PrefStore::Open(_dir.string()); }
  ~TempPrefs() {
    engine::PrefStore::Close();
    fs::remove_all(_dir);
  }
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

 private:
  fs::path _dir;
};

// Every log line written while it lives.
class LogLines {
 public:
  LogLines() : _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    _sink->set_pattern("%v");
    _sink->set_level(spdlog::level::trace);
    spdlog::default_logger()->sinks().push_back(_sink);
  }
  ~LogLines() { spdlog::default_logger()->sinks().pop_back(); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> lines() const { return _sink->last_formatted(); }
  // How many lines hold `part`.
  size_t Count(const std::string& part) const {
    size_t n = 0;
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos;
    return n;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
};

// The trace lines recorded so far without their frame numbers ("stage pass 1 2").
inline std::vector<std::string> TraceLines(const std::string& kindPrefix = "") {
  std::vector<std::string> out;
  for (const std::string& line : engine::Trace::Recorded()) {
    std::string rest = line.substr(line.find(' ') + 1);
    if (rest.rfind(kindPrefix, 0) == 0) out.push_back(rest);
  }
  return out;
}

}  // namespace boottest
