#pragma once
// The persistent preference store: integers and strings by case-sensitive key, kept in one
// SQLite database "prefs.sqlite" in the data folder and written through at every set. It owns
// the database connection; it knows no keys, defaults or encodings (those are the callers').
// A store that cannot be used is moved aside and replaced; if no file can be used at all the
// values live in memory for the run. It never throws to its callers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace SQLite {
class Database;
}

namespace engine {

class PrefStore {
 public:
  // A store in memory only, gone when it is destroyed.
  PrefStore();
  // Opens prefs.sqlite in dataDir, creating the folder and the file when missing.
  explicit PrefStore(const std::string& dataDir);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Replaces the process-wide store by one on dataDir. False when it had to fall back to memory.
  static bool Open(const std::string& dataDir);
  static void Close();
  // The process-wide store; an in-memory one (with a log line) until Open is called.
  static PrefStore& Main();
  // The platform's per-user data folder of the application `app` made by `organisation`
  // (the game passes its own names), created if missing.
  static std::string DefaultDataDir(const std::string& organisation, const std::string& app);

  int32_t GetInt(std::string_view key, int32_t def) const;
  // Stores val as the key's integer; any string under the key is dropped.
  void SetInt(std::string_view key, int32_t val);
  std::string GetString(std::string_view key, std::string_view def) const;
  // Stores val as the key's string; any integer under the key is dropped.
  void SetString(std::string_view key, std::string_view val);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // True when the values reach a file, false when they live in memory only.
  bool IsPersistent() const { return !_path.empty(); }
  // The database file, empty for a store in memory.
  const std::string& Path() const { return _path; }

 private:
  void OpenInMemory();

  std::unique_ptr<SQLite::Database> _db;
  std::string _path;
};

}  // namespace engine
