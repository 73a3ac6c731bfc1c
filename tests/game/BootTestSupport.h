#pragma once
// Helpers for the suites of the boot, progress and stage: a throw-away asset folder, a fresh
// preference store, and the trace lines recorded while a case runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace boottest {

namespace fs = std::filesystem;

// An asset folder of its own, made the resource root while it lives; the real assets are the
// root again afterwards.
class TempAssets {
 public:
  TempAssets() : _root(testsupport::MakeTempDir("assets")) {
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(_root);
  }
  ~TempAssets() {
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(testsupport::AssetsDir());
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
    fs::create_symlink(testsupport::AssetsDir() / relative, _root / relative);
  }
  // Copies a file of the real assets.
  void CopyReal(const std::string& relative) const {
    fs::create_directories((_root / relative).parent_path());
    fs::copy_file(testsupport::AssetsDir() / relative, _root / relative,
                  fs::copy_options::overwrite_existing);
  }
  const fs::path& root() const { return _root; }

 private:
  fs::path _root;
};

// A fresh install: an empty preference store in a folder of its own, for as long as it lives.
class TempPrefs {
 public:
  TempPrefs() : _dir(testsupport::MakeTempDir("prefs")) { engine::PrefStore::Open(_dir.string()); }
  ~TempPrefs() {
    engine::PrefStore::Close();
    fs::remove_all(_dir);
  }
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

 private:
  fs::path _dir;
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
