#include "engine/prefs/PrefStore.h"

#include <SDL.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
// Waiting out another connection's lock beats treating the store as broken.
constexpr int kBusyTimeoutMs = 1000;

// A file that SQLite reads but that is not a store this build can use.
class Unusable : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// kMigrations[v] takes a store from schema version v to v + 1; a new version appends a step.
void CreatePrefsTable(SQLite::Database& db) {
  db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)");
}
using Migration = void (*)(SQLite::Database&);
constexpr Migration kMigrations[] = {&CreatePrefsTable};
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

void Migrate(SQLite::Database& db) {
  int version = db.execAndGet("PRAGMA user_version").getInt();
  if (version > kSchemaVersion) {
    throw Unusable(fmt::format("schema version {} is newer than {}", version, kSchemaVersion));
  }
  // Version 0 with tables in it is someone else's database, not a new one.
  if (version == 0 && db.execAndGet("SELECT count(*) FROM sqlite_master").getInt() > 0) {
    throw Unusable("holds tables of another program");
  }
  for (; version < kSchemaVersion; ++version) {
    SQLite::Transaction transaction(db);
    kMigrations[version](db);
    db.exec(fmt::format("PRAGMA user_version = {}", version + 1));
    transaction.commit();
  }
}

void CheckLayout(SQLite::Database& db) {
  struct Column {
    std::string_view name, type;
    int primaryKey;
  };
  static constexpr Column kColumns[] = {
      {"key", "TEXT", 1}, {"int_value", "INTEGER", 0}, {"str_value", "TEXT", 0}};
  SQLite::Statement info(db, "PRAGMA table_info(prefs)");
  size_t count = 0;
  for (; info.executeStep(); ++count) {
    if (count >= std::size(kColumns) || info.getColumn(1).getString() != kColumns[count].name ||
        info.getColumn(2).getString() != kColumns[count].type ||
        info.getColumn(5).getInt() != kColumns[count].primaryKey) {
      break;
    }
  }
  if (count != std::size(kColumns)) throw Unusable("prefs table has another layout");
}

struct OpenFailure {
  std::string reason;
  bool transient;  // a lock, a full disk or an I/O error: the file itself may well be fine
};

// Checks and migrates before switching to WAL, so nothing writes to a file that gets moved.
std::optional<OpenFailure> TryOpen(const std::string& path, std::unique_ptr<SQLite::Database>& db) {
  try {
    auto opened = std::make_unique<SQLite::Database>(
        path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
    // Closing a connection that read a -wal checkpoints and deletes it; a store about to be
    // moved aside must keep its -wal as it was, so that waits until the store proved sound.
    sqlite3_db_config(opened->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    opened->exec("PRAGMA synchronous = FULL");
    std::string check = opened->execAndGet("PRAGMA quick_check").getString();
    if (check != "ok") {
      std::replace(check.begin(), check.end(), '\n', ' ');  // keeps the report one log line
      throw Unusable("quick_check: " + check);
    }
    Migrate(*opened);
    CheckLayout(*opened);
    opened->exec("PRAGMA journal_mode = WAL");
    sqlite3_db_config(opened->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db = std::move(opened);
    return std::nullopt;
  } catch (const Unusable& e) {
    return OpenFailure{e.what(), false};
  } catch (const SQLite::Exception& e) {
    const int code = e.getErrorCode() & 0xff;
    const bool transient = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM ||
                           code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_INTERRUPT;
    return OpenFailure{e.what(), transient};
  }
}

bool AnyExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec) || fs::exists(path + "-wal", ec) || fs::exists(path + "-shm", ec);
}

// "<path>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3"... when a store went bad twice that second.
std::string AsideName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  for (int n = 2; AnyExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the database and its -wal and -shm companions together, so they stay a pair.
std::optional<std::string> MoveAside(const std::string& path, const std::string& aside) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    const std::string from = path + suffix;
    if (*suffix != '\0' && !fs::exists(from, ec)) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) return from + ": " + ec.message();
  }
  return std::nullopt;
}

template <typename Bind>
void Write(SQLite::Database* db, std::string_view key, const char* sql, Bind bindValue) {
  if (!db) return;
  try {
    SQLite::Statement statement(*db, sql);
    statement.bind(1, std::string(key));
    bindValue(statement);
    statement.exec();
  } catch (const SQLite::Exception& e) {
    Log("prefs: cannot store {}: {}", key, e.what());
  }
}

// The first column of the key's row through get, or def when there is no row or it is NULL.
template <typename T, typename Get>
T Read(const SQLite::Database* db, std::string_view key, const char* sql, T def, Get get) {
  if (!db) return def;
  try {
    SQLite::Statement query(*db, sql);
    query.bind(1, std::string(key));
    if (query.executeStep() && !query.getColumn(0).isNull()) return get(query.getColumn(0));
  } catch (const SQLite::Exception& e) {
    Log("prefs: cannot read {}: {}", key, e.what());
  }
  return def;
}

std::unique_ptr<PrefStore>& MainSlot() {
  static std::unique_ptr<PrefStore> slot;
  return slot;
}

}  // namespace

PrefStore::PrefStore() { OpenInMemory(); }

void PrefStore::OpenInMemory() {
  _path.clear();
  try {
    _db = std::make_unique<SQLite::Database>(":memory:",
                                             SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    Migrate(*_db);
  } catch (const std::exception& e) {
    Log("prefs: cannot create a store in memory ({}); preferences will not be kept", e.what());
    _db.reset();
  }
}

PrefStore::PrefStore(const std::string& dataDir) {
  const std::string path = (fs::path(dataDir) / kFileName).string();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log("prefs: cannot create folder {} ({}); keeping preferences in memory this run", dataDir,
        ec.message());
    OpenInMemory();
    return;
  }
  const bool existed = fs::exists(path, ec);
  std::optional<OpenFailure> failure = TryOpen(path, _db);
  if (!failure) {
    _path = path;
    return;
  }
  if (failure->transient || !existed) {
    Log("prefs: cannot open {} ({}); keeping preferences in memory this run, file left as it is",
        path, failure->reason);
    OpenInMemory();
    return;
  }
  const std::string aside = AsideName(path);
  if (std::optional<std::string> error = MoveAside(path, aside)) {
    Log("prefs: cannot use {} ({}) nor move it to {} ({}); keeping preferences in memory this run",
        path, failure->reason, aside, *error);
    OpenInMemory();
    return;
  }
  if (std::optional<OpenFailure> fresh = TryOpen(path, _db)) {
    Log("prefs: moved unusable {} to {} ({}) but cannot start a fresh one ({}); keeping "
        "preferences in memory this run",
        path, aside, failure->reason, fresh->reason);
    OpenInMemory();
    return;
  }
  _path = path;
  Log("prefs: {} could not be used ({}); moved it to {} and started a fresh store", path,
      failure->reason, aside);
}

PrefStore::~PrefStore() = default;

bool PrefStore::Open(const std::string& dataDir) {
  MainSlot().reset();
  MainSlot() = std::make_unique<PrefStore>(dataDir);
  return MainSlot()->IsPersistent();
}

void PrefStore::Close() { MainSlot().reset(); }

PrefStore& PrefStore::Main() {
  std::unique_ptr<PrefStore>& slot = MainSlot();
  if (!slot) {
    Log("prefs: store used before it was opened; keeping preferences in memory");
    slot = std::make_unique<PrefStore>();
  }
  return *slot;
}

std::string PrefStore::DefaultDataDir(const std::string& organisation, const std::string& app) {
  if (char* pref = SDL_GetPrefPath(organisation.c_str(), app.c_str())) {
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
  const char* home = std::getenv("HOME");
  return (fs::path(home != nullptr && *home != '\0' ? home : ".") / ".local/share" / app).string();
}

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const {
  return Read(_db.get(), key, "SELECT int_value FROM prefs WHERE key = ?", def,
              [](const SQLite::Column& c) { return static_cast<int32_t>(c.getInt()); });
}

void PrefStore::SetInt(std::string_view key, int32_t val) {
  Write(_db.get(), key,
        "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES(?, ?, NULL)",
        [val](SQLite::Statement& s) { s.bind(2, val); });
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  return Read(_db.get(), key, "SELECT str_value FROM prefs WHERE key = ?", std::string(def),
              [](const SQLite::Column& c) { return c.getString(); });
}

void PrefStore::SetString(std::string_view key, std::string_view val) {
  Write(_db.get(), key,
        "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES(?, NULL, ?)",
        [val](SQLite::Statement& s) { s.bind(2, std::string(val)); });
}

bool PrefStore::HasKey(std::string_view key) const {
  return Read(_db.get(), key, "SELECT 1 FROM prefs WHERE key = ?", false,
              [](const SQLite::Column&) { return true; });
}

void PrefStore::DeleteKey(std::string_view key) {
  Write(_db.get(), key, "DELETE FROM prefs WHERE key = ?", [](SQLite::Statement&) {});
}

}  // namespace engine
