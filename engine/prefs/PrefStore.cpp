#include "engine/prefs/PrefStore.h"

#include <SDL.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/prefs/PrefWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
// Waiting out another connection's lock beats treating the store as broken.
constexpr int kBusyTimeoutMs = 1000;
// How many keys a log line names before it only counts the rest.
constexpr size_t kKeysNamed = 8;

// A file that SQLite reads but that is not a store this build can use.
class Unusable : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A store written by a later build: readable, perhaps, but not ours to change.
class Newer : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// kMigrations[v] takes a store from schema version v to v + 1; a new version appends a step.
void CreatePrefsTable(SQLite::Database& db) {
  db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)");
}
using Migration = void (*)(SQLite::Database&);
constexpr Migration kMigrations[] = {&CreatePrefsTable};
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// Whether the prefs table has the columns this build reads and writes (types as declared by
// hand count too, in any case).
bool HasOurLayout(SQLite::Database& db) {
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
        !SameWord(info.getColumn(2).getString(), kColumns[count].type) ||
        info.getColumn(5).getInt() != kColumns[count].primaryKey) {
      return false;
    }
  }
  return count == std::size(kColumns);
}

// Nothing but the prefs table (and the index of its key) is in the file.
bool OnlyPrefsTable(SQLite::Database& db) {
  return db.execAndGet(
               "SELECT count(*) FROM sqlite_master WHERE tbl_name != 'prefs' OR "
               "type NOT IN ('table', 'index')")
                 .getInt() == 0 &&
         db.tableExists("prefs") && HasOurLayout(db);
}

// Brings the store to this build's schema. Returns a note for the log when it adopted an
// unversioned store of our own layout (made by an early build, or by hand).
std::string Migrate(SQLite::Database& db) {
  int version = db.execAndGet("PRAGMA user_version").getInt();
  if (version > kSchemaVersion) {
    throw Newer(fmt::format("schema version {} is newer than {}", version, kSchemaVersion));
  }
  std::string note;
  if (version == 0 && db.execAndGet("SELECT count(*) FROM sqlite_master").getInt() > 0) {
    // Version 0 with tables in it is someone else's database, unless it is exactly ours.
    if (!OnlyPrefsTable(db)) throw Unusable("holds tables of another program");
    db.exec(fmt::format("PRAGMA user_version = {}", 1));
    version = 1;
    note = "was an unversioned store of our own layout; adopted it as version 1";
  }
  for (; version < kSchemaVersion; ++version) {
    SQLite::Transaction transaction(db);
    kMigrations[version](db);
    db.exec(fmt::format("PRAGMA user_version = {}", version + 1));
    transaction.commit();
  }
  if (!HasOurLayout(db)) throw Unusable("prefs table has another layout");
  return note;
}

// Keys named in a log line: the first few, then how many more.
std::string KeyList(const std::vector<std::string>& keys) {
  std::string list;
  for (size_t i = 0; i < keys.size() && i < kKeysNamed; ++i) list += (i ? ", " : "") + keys[i];
  if (keys.size() > kKeysNamed) list += fmt::format(" and {} more", keys.size() - kKeysNamed);
  return list;
}

struct Rows {
  std::vector<PrefChange> rows;
  // Keys whose stored value is not what the store keeps (a real, a text in the integer
  // column, an integer beyond 32 bits, a key that is no text): they read as absent.
  std::vector<std::string> unreadable;
};

// Adds the row of the statement's first three columns (key, int_value, str_value).
// Returns the key, or nothing when the row has no text key.
std::optional<std::string> AddRow(Rows& out, SQLite::Statement& row) {
  const SQLite::Column key = row.getColumn(0), i = row.getColumn(1), s = row.getColumn(2);
  if (!key.isText()) {
    out.unreadable.push_back(key.isNull() ? "(no key)" : key.getString());
    return std::nullopt;
  }
  PrefChange change{key.getString(), std::nullopt, std::nullopt};
  if (i.isInteger() && i.getInt64() >= INT32_MIN && i.getInt64() <= INT32_MAX) {
    change.intValue = static_cast<int32_t>(i.getInt64());
  } else if (!i.isNull()) {
    out.unreadable.push_back(change.key);
  }
  if (s.isText() || s.isBlob()) change.strValue = s.getString();
  out.rows.push_back(std::move(change));
  return out.rows.back().key;
}

Rows ReadRows(SQLite::Database& db) {
  Rows out;
  SQLite::Statement query(db, "SELECT key, int_value, str_value FROM prefs");
  while (query.executeStep()) AddRow(out, query);
  return out;
}

// The rows that can still be read from a damaged store, its -wal included: a scan in rowid
// order that jumps further and further over what it cannot read, then every key that the
// key's index still lists, looked up one by one.
Rows Salvage(const std::string& path) {
  constexpr int kJumps = 64;
  constexpr int64_t kFurthestJump = int64_t{1} << 40;
  Rows out;
  std::set<std::string> found;
  try {
    SQLite::Database db("file:" + path + "?mode=ro", SQLite::OPEN_READONLY | SQLite::OPEN_URI,
                        kBusyTimeoutMs);
    int64_t after = INT64_MIN;
    for (int64_t jump = 1, tries = 0; tries < kJumps; ++tries) {
      try {
        SQLite::Statement scan(
            db,
            "SELECT key, int_value, str_value, rowid FROM prefs WHERE rowid > ? ORDER BY rowid");
        scan.bind(1, after);
        while (scan.executeStep()) {
          after = scan.getColumn(3).getInt64();
          jump = 1;
          if (std::optional<std::string> key = AddRow(out, scan)) found.insert(*key);
        }
        break;
      } catch (const SQLite::Exception&) {
        if (jump > kFurthestJump || after > INT64_MAX - jump) break;
        after += jump;
        jump *= 2;
      }
    }
    std::vector<std::string> keys;
    try {
      SQLite::Statement list(db, "SELECT key FROM prefs WHERE typeof(key) = 'text' ORDER BY key");
      while (list.executeStep()) keys.push_back(list.getColumn(0).getString());
    } catch (const SQLite::Exception&) {
    }
    for (const std::string& key : keys) {
      if (found.count(key) != 0) continue;
      try {
        SQLite::Statement row(db, "SELECT key, int_value, str_value FROM prefs WHERE key = ?");
        row.bind(1, key);
        if (row.executeStep()) AddRow(out, row);
      } catch (const SQLite::Exception&) {
      }
    }
  } catch (const SQLite::Exception&) {
  }
  return out;
}

struct Opened {
  std::unique_ptr<SQLite::Database> db;
  Rows rows;
  std::string note;  // something the log should hear of, though the store is fine
};

struct OpenFailure {
  enum Kind { transient, readOnly, newer, unusable };
  std::string reason;
  Kind kind;
};

OpenFailure Failed(const SQLite::Exception& e) {
  const int code = e.getErrorCode() & 0xff;
  // A lock, a full disk or an I/O error: the file itself may well be fine.
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM ||
      code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_INTERRUPT) {
    return {e.what(), OpenFailure::transient};
  }
  // No right to write the file or its folder (a journal, a -wal): it can still be read.
  if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
      code == SQLITE_AUTH) {
    return {e.what(), OpenFailure::readOnly};
  }
  return {e.what(), OpenFailure::unusable};
}

void QuickCheck(SQLite::Database& db) {
  std::string check = db.execAndGet("PRAGMA quick_check").getString();
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // keeps the report one log line
    throw Unusable("quick_check: " + check);
  }
}

// Opens the store for writing, checks and migrates it before switching to WAL, so nothing
// writes to a file that gets moved aside.
std::variant<Opened, OpenFailure> OpenWritable(const std::string& path) {
  try {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw Unusable("is a folder");
    auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                 kBusyTimeoutMs);
    // Closing a connection that read a -wal checkpoints and deletes it; a store about to be
    // moved aside must keep its -wal as it was, so that waits until the store proved sound.
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to reading a file it may not write; that is no store to write to.
    if (sqlite3_db_readonly(db->getHandle(), "main") == 1) {
      return OpenFailure{"the file is read-only", OpenFailure::readOnly};
    }
    db->exec("PRAGMA synchronous = FULL");
    QuickCheck(*db);
    Opened opened;
    opened.note = Migrate(*db);
    db->exec("PRAGMA journal_mode = WAL");
    if (db->execAndGet("PRAGMA journal_mode").getString() != "wal") {
      return OpenFailure{"cannot switch to WAL", OpenFailure::readOnly};
    }
    opened.rows = ReadRows(*db);
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened.db = std::move(db);
    return opened;
  } catch (const Unusable& e) {
    return OpenFailure{e.what(), OpenFailure::unusable};
  } catch (const Newer& e) {
    return OpenFailure{e.what(), OpenFailure::newer};
  } catch (const SQLite::Exception& e) {
    return Failed(e);
  }
}

// Opens the store without writing anything to it or beside it. `alone` reads the main file
// as it is, without its -wal (SQLite's immutable mode), as it does too when a read-only
// folder leaves no room for the -shm.
std::variant<Opened, OpenFailure> OpenReading(const std::string& path, bool alone) {
  for (const bool immutable : {alone, true}) {
    try {
      const std::string uri = "file:" + path + (immutable ? "?immutable=1" : "?mode=ro");
      auto db = std::make_unique<SQLite::Database>(uri, SQLite::OPEN_READONLY | SQLite::OPEN_URI,
                                                   kBusyTimeoutMs);
      QuickCheck(*db);
      const int version = db->execAndGet("PRAGMA user_version").getInt();
      const bool empty = db->execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0;
      Opened opened;
      if (version <= kSchemaVersion && !empty && !OnlyPrefsTable(*db)) {
        throw Unusable(version == 0 ? "holds tables of another program"
                                    : "prefs table has another layout");
      }
      if (!empty && db->tableExists("prefs") && HasOurLayout(*db)) {
        opened.rows = ReadRows(*db);
      }
      opened.db = std::move(db);
      return opened;
    } catch (const Unusable& e) {
      return OpenFailure{e.what(), OpenFailure::unusable};
    } catch (const SQLite::Exception& e) {
      if (immutable) return Failed(e);
    }
  }
  return OpenFailure{"cannot be read", OpenFailure::unusable};
}

bool AnyExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec)) || fs::exists(path + "-wal", ec) ||
         fs::exists(path + "-shm", ec);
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

// Moves the files of a store with the given suffixes together, so they stay a set.
std::optional<std::string> MoveAside(const std::string& path, const std::string& aside,
                                     std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) {
    std::error_code ec;
    const std::string from = path + suffix;
    if (*suffix != '\0' && !fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) return from + ": " + ec.message();
  }
  return std::nullopt;
}

std::unique_ptr<PrefStore>& MainSlot() {
  static std::unique_ptr<PrefStore> slot;
  return slot;
}

std::atomic<uint64_t> gNextId{1};
int gEndFrameHook = 0;
int gPauseHook = 0;

void RemoveHooks() {
  Loop::RemoveHook(gEndFrameHook);
  Loop::RemoveHook(gPauseHook);
  gEndFrameHook = gPauseHook = 0;
}

}  // namespace

PrefStore::PrefStore() : _id(gNextId++) {}

PrefStore::PrefStore(const std::string& dataDir) : _id(gNextId++) {
  const std::string path = (fs::path(dataDir) / kFileName).string();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log("prefs: cannot create folder {} ({}); keeping preferences in memory this run", dataDir,
        ec.message());
    return;
  }
  const bool existed = fs::exists(fs::symlink_status(path, ec));
  // A link to a place that cannot be made is no store, and no reason to give up saving.
  const bool dangling = fs::is_symlink(path, ec) && !fs::exists(path, ec);
  const bool empty = fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0;
  const bool hadWal = fs::exists(path + "-wal", ec);
  auto start = [&](Opened& opened, bool writable) {
    for (PrefChange& row : opened.rows.rows) {
      _values[row.key] = Value{row.intValue, std::move(row.strValue)};
    }
    _path = path;
    if (writable) {
      _writer = std::make_unique<PrefWriter>(std::move(opened.db));
    } else {
      _readOnly = true;
    }
    if (!opened.rows.unreadable.empty()) {
      Log("prefs: {} holds {} values of another kind than stored ({}); they read as absent "
          "and stay in the file until set again",
          path, opened.rows.unreadable.size(), KeyList(opened.rows.unreadable));
    }
  };

  std::variant<Opened, OpenFailure> attempt = OpenWritable(path);
  if (auto* opened = std::get_if<Opened>(&attempt)) {
    start(*opened, true);
    if (empty) opened->note = "was an empty file; started a fresh store in it";
    if (!opened->note.empty()) Log("prefs: {} {}", path, opened->note);
    return;
  }
  const OpenFailure failure = std::get<OpenFailure>(attempt);
  if (failure.kind == OpenFailure::transient || !existed) {
    Log("prefs: cannot open {} ({}); keeping preferences in memory this run, file left as it is",
        path, failure.reason);
    return;
  }
  if ((failure.kind == OpenFailure::readOnly && !dangling) || failure.kind == OpenFailure::newer) {
    std::variant<Opened, OpenFailure> reading = OpenReading(path, false);
    if (auto* opened = std::get_if<Opened>(&reading)) {
      start(*opened, false);
      Log("prefs: {} cannot be written ({}); using it read-only, progress made this run is "
          "kept in memory only",
          path, failure.reason);
      return;
    }
    if (std::get<OpenFailure>(reading).kind != OpenFailure::unusable) {
      Log("prefs: cannot open {} ({}); keeping preferences in memory this run, file left as "
          "it is",
          path, failure.reason);
      return;
    }
  }

  // A -wal that spoils a sound file (another database's, or damaged) goes aside alone.
  if (hadWal && std::holds_alternative<Opened>(OpenReading(path, true))) {
    const std::string aside = AsideName(path);
    if (!MoveAside(path, aside, {"-wal", "-shm"})) {
      attempt = OpenWritable(path);
      if (auto* opened = std::get_if<Opened>(&attempt)) {
        start(*opened, true);
        Log("prefs: {} could not be used with its -wal ({}); moved the -wal to {}-wal and "
            "kept the store",
            path, failure.reason, aside);
        return;
      }
    }
  }

  Rows salvaged = Salvage(path);
  const std::string aside = AsideName(path);
  if (std::optional<std::string> error = MoveAside(path, aside, {"", "-wal", "-shm"})) {
    Log("prefs: cannot use {} ({}) nor move it to {} ({}); keeping preferences in memory this run",
        path, failure.reason, aside, *error);
    for (PrefChange& row : salvaged.rows) _values[row.key] = Value{row.intValue, row.strValue};
    return;
  }
  attempt = OpenWritable(path);
  auto* fresh = std::get_if<Opened>(&attempt);
  if (!fresh) {
    Log("prefs: moved unusable {} to {} ({}) but cannot start a fresh one ({}); keeping "
        "preferences in memory this run",
        path, aside, failure.reason, std::get<OpenFailure>(attempt).reason);
    for (PrefChange& row : salvaged.rows) _values[row.key] = Value{row.intValue, row.strValue};
    return;
  }
  start(*fresh, true);
  for (PrefChange& row : salvaged.rows) {
    _values[row.key] = Value{row.intValue, row.strValue};
    _writer->Queue(std::move(row));
  }
  const bool kept = _writer->Flush();
  if (salvaged.rows.empty()) {
    Log("prefs: {} could not be used ({}); moved it to {} and started a fresh store", path,
        failure.reason, aside);
  } else {
    Log("prefs: {} could not be used ({}); moved it to {} and started a fresh store with the "
        "{} values still readable{}",
        path, failure.reason, aside, _values.size(), kept ? "" : " (not yet stored)");
  }
}

PrefStore::~PrefStore() {
  if (!_writer) return;
  const bool stored = _writer->Flush();
  LogWriterErrors();
  if (!stored) Log("prefs: closing {} with changes the disk refused; they are lost", _path);
  _writer.reset();
}

bool PrefStore::Open(const std::string& dataDir) {
  RemoveHooks();
  MainSlot().reset();
  MainSlot() = std::make_unique<PrefStore>(dataDir);
  gEndFrameHook = Loop::AddHook(LoopPhase::endFrame, [] {
    if (MainSlot()) MainSlot()->EndFrame();
  });
  gPauseHook = Loop::AddHook(LoopPhase::pause, [] {
    if (MainSlot()) MainSlot()->Flush();
  });
  return MainSlot()->IsPersistent();
}

void PrefStore::Close() {
  RemoveHooks();
  MainSlot().reset();
}

PrefStore& PrefStore::Main() {
  std::unique_ptr<PrefStore>& slot = MainSlot();
  if (!slot) {
    Log("prefs: store used before it was opened; keeping preferences in memory");
    slot = std::make_unique<PrefStore>();
  }
  return *slot;
}

std::string PrefStore::DefaultDataDir() {
  if (char* pref = SDL_GetPrefPath("kelbo", "Vantorel")) {
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
  const char* home = std::getenv("HOME");
  return (fs::path(home != nullptr && *home != '\0' ? home : ".") / ".local/share/Vantorel")
      .string();
}

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const {
  auto found = _values.find(key);
  return found != _values.end() && found->second.intValue ? *found->second.intValue : def;
}

void PrefStore::SetInt(std::string_view key, int32_t val) { Put(key, Value{val, std::nullopt}); }

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  auto found = _values.find(key);
  return found != _values.end() && found->second.strValue ? *found->second.strValue
                                                          : std::string(def);
}

void PrefStore::SetString(std::string_view key, std::string_view val) {
  Put(key, Value{std::nullopt, std::string(val)});
}

bool PrefStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PrefStore::DeleteKey(std::string_view key) {
  auto found = _values.find(key);
  if (found == _values.end()) return;
  _values.erase(found);
  if (_writer) _writer->Queue(PrefChange{std::string(key), std::nullopt, std::nullopt, true});
}

void PrefStore::Put(std::string_view key, Value value) {
  if (_writer) _writer->Queue(PrefChange{std::string(key), value.intValue, value.strValue});
  auto found = _values.find(key);
  if (found != _values.end()) {
    found->second = std::move(value);
  } else {
    _values.emplace(std::string(key), std::move(value));
  }
}

void PrefStore::EndFrame() {
  if (!_writer) return;
  _writer->EndBatch();
  LogWriterErrors();
}

bool PrefStore::Flush() {
  if (!_writer) return false;
  const bool stored = _writer->Flush();
  LogWriterErrors();
  return stored;
}

void PrefStore::LogWriterErrors() {
  for (const std::string& error : _writer->TakeErrors()) {
    Log("prefs: {} ({}); kept in memory, trying again", error, _path);
  }
}

}  // namespace engine
