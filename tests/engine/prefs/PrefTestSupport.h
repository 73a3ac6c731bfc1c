#pragma once
// Helpers for the preference store's suites: a data folder of the case's own, files as bytes,
// a key as another connection reads it, and the file permissions a player has (a root test
// process would write read-only files regardless). The log lines and the sqlite3 tool are the
// shared ones.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/LogLines.h"
#include "tests/support/Sqlite3.h"
#include "tests/support/TempDir.h"

namespace prefstest {

namespace fs = std::filesystem;

using testsupport::LogLines;
using testsupport::Sqlite3;

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The key's integer as another connection reads it from the file now; nothing when absent.
inline std::optional<int> StoredInt(const fs::path& db, const std::string& key) {
  sqlite3* handle = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    const std::string sql = "SELECT int_value FROM prefs WHERE key = ?";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &query, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(handle);
  return value;
}

// While it lives, this thread (and the threads and processes it starts) obeys file
// permissions even as root, as a player's game does: the capabilities that override them
// leave the effective set, and come back at the end.
class PlayerPermissions {
 public:
  PlayerPermissions() {
    if (syscall(SYS_capget, &_header, _saved) != 0) return;
    __user_cap_data_struct lowered[2] = {_saved[0], _saved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    _lowered = syscall(SYS_capset, &_header, lowered) == 0;
  }
  ~PlayerPermissions() {
    if (_lowered) syscall(SYS_capset, &_header, _saved);
  }
  PlayerPermissions(const PlayerPermissions&) = delete;
  PlayerPermissions& operator=(const PlayerPermissions&) = delete;

 private:
  __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _saved[2]{};
  bool _lowered = false;
};

// A data folder of the case's own, removed afterwards.
class PrefsFolder : public testing::Test {
 protected:
  void SetUp() override {
    _dir = testsupport::MakeTempDir("prefs");
    ASSERT_FALSE(_dir.empty());
    _db = _dir / "prefs.sqlite";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(_dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(_dir, ec);
  }

  // The store files moved aside as "prefs.sqlite.corrupt-YYYYMMDD-HHMMSS[-N]".
  std::vector<fs::path> MovedAside() const {
    static const std::regex kName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path _dir;
  fs::path _db;
};

}  // namespace prefstest
