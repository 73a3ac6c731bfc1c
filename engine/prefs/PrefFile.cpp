#include "engine/prefs/PrefFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Waiting out another connection's lock beats treating the store as broken.
constexpr int kBusyTimeoutMs = 1000;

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
// Recorded runs: opaque bytes by stage number.
void CreateRunsTable(SQLite::Database& db) {
  db.exec("CREATE TABLE runs(stage INTEGER PRIMARY KEY, data BLOB NOT NULL)");
}
// Documents: texts kept whole by id, each of a kind of the caller's.
void CreateDocumentsTable(SQLite::Database& db) {
  db.exec(
      "CREATE TABLE documents(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, name TEXT NOT NULL, "
      "body TEXT NOT NULL, updated_ms INTEGER NOT NULL)");
}
using Migration = void (*)(SQLite::Database&);
constexpr Migration kMigrations[] = {&CreatePrefsTable, &CreateRunsTable, &CreateDocumentsTable};
// The first versions that have the runs table and the documents table.
constexpr int kRunsVersion = 2;
constexpr int kDocumentsVersion = 3;
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

struct Column {
  std::string_view name, type;
  int primaryKey;
};
constexpr Column kPrefsColumns[] = {
    {"key", "TEXT", 1}, {"int_value", "INTEGER", 0}, {"str_value", "TEXT", 0}};
constexpr Column kRunsColumns[] = {{"stage", "INTEGER", 1}, {"data", "BLOB", 0}};
constexpr Column kDocumentsColumns[] = {{"id", "INTEGER", 1},
                                        {"kind", "TEXT", 0},
                                        {"name", "TEXT", 0},
                                        {"body", "TEXT", 0},
                                        {"updated_ms", "INTEGER", 0}};

// Whether `table` has exactly these columns (types as declared by hand count too, in any
// case).
template <size_t N>
bool HasColumns(SQLite::Database& db, const char* table, const Column (&columns)[N]) {
  SQLite::Statement info(db, fmt::format("PRAGMA table_info({})", table));
  size_t count = 0;
  for (; info.executeStep(); ++count) {
    if (count >= N || info.getColumn(1).getString() != columns[count].name ||
        !SameWord(info.getColumn(2).getString(), columns[count].type) ||
        info.getColumn(5).getInt() != columns[count].primaryKey) {
      return false;
    }
  }
  return count == N;
}

// Whether the prefs table has the columns this build reads and writes.
bool HasOurLayout(SQLite::Database& db) { return HasColumns(db, "prefs", kPrefsColumns); }

// Whether the tables of schema `version` are there with our columns.
bool HasOurTables(SQLite::Database& db, int version) {
  return db.tableExists("prefs") && HasOurLayout(db) &&
         (version < kRunsVersion ||
          (db.tableExists("runs") && HasColumns(db, "runs", kRunsColumns))) &&
         (version < kDocumentsVersion ||
          (db.tableExists("documents") && HasColumns(db, "documents", kDocumentsColumns)));
}

// Nothing but our tables of schema `version` (and the index of the prefs key) is in the file.
bool OnlyOurTables(SQLite::Database& db, int version) {
  const char* tables = version < kRunsVersion        ? "('prefs')"
                       : version < kDocumentsVersion ? "('prefs', 'runs')"
                                                     : "('prefs', 'runs', 'documents')";
  return db.execAndGet(fmt::format("SELECT count(*) FROM sqlite_master WHERE tbl_name NOT IN {} "
                                   "OR type NOT IN ('table', 'index')",
                                   tables))
                 .getInt() == 0 &&
         HasOurTables(db, version);
}

// Brings the store to this build's schema, inside the caller's transaction. Returns a note
// for the log when it adopted an unversioned store of our own layout (made by an early
// build, or by hand).
std::string Migrate(SQLite::Database& db) {
  int version = db.execAndGet("PRAGMA user_version").getInt();
  if (version > kSchemaVersion) {
    throw Newer(fmt::format("schema version {} is newer than {}", version, kSchemaVersion));
  }
  // No build writes one: the header is damaged, or another program set it.
  if (version < 0) throw Unusable(fmt::format("schema version {} is none of ours", version));
  std::string note;
  if (version == 0 && db.execAndGet("SELECT count(*) FROM sqlite_master").getInt() > 0) {
    // Version 0 with tables in it is someone else's database, unless it is exactly ours.
    if (!OnlyOurTables(db, 1)) throw Unusable("holds tables of another program");
    version = 1;
    note = "was an unversioned store of our own layout; adopted it as version 1";
  }
  // Checked before a migration changes the file: one that is not ours goes aside as it was.
  if (version >= 1 && !HasOurLayout(db)) throw Unusable("prefs table has another layout");
  if (version >= 1 && !HasOurTables(db, version)) {
    throw Unusable("runs or documents table has another layout");
  }
  if (version < kSchemaVersion) {
    for (; version < kSchemaVersion; ++version) kMigrations[version](db);
    db.exec(fmt::format("PRAGMA user_version = {}", version));
  }
  if (!HasOurLayout(db)) throw Unusable("prefs table has another layout");
  if (!HasOurTables(db, version)) throw Unusable("runs or documents table has another layout");
  return note;
}

using Rows = PrefFile::Rows;
using Opened = PrefFile::Opened;
using OpenFailure = PrefFile::Failure;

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

// Adds the runs of the table whose stage is a 32-bit integer and whose data are bytes.
void ReadRuns(SQLite::Database& db, Rows& out) {
  SQLite::Statement query(db, "SELECT stage, data FROM runs");
  while (query.executeStep()) {
    const SQLite::Column stage = query.getColumn(0), data = query.getColumn(1);
    if (!stage.isInteger() || stage.getInt64() < INT32_MIN || stage.getInt64() > INT32_MAX ||
        !(data.isBlob() || data.isText())) {
      out.unreadable.push_back(fmt::format("the run of stage {}", stage.getString()));
      continue;
    }
    PrefChange run{{}, static_cast<int32_t>(stage.getInt64()), data.getString()};
    run.table = PrefTable::runs;
    out.runs.push_back(std::move(run));
  }
}

// Adds the documents whose columns hold what they are declared to.
void ReadDocuments(SQLite::Database& db, Rows& out) {
  SQLite::Statement query(db, "SELECT id, kind, name, body, updated_ms FROM documents");
  while (query.executeStep()) {
    const SQLite::Column id = query.getColumn(0), kind = query.getColumn(1),
                         name = query.getColumn(2), body = query.getColumn(3),
                         updated = query.getColumn(4);
    if (!id.isInteger() || !kind.isText() || !name.isText() || !(body.isText() || body.isBlob()) ||
        !updated.isInteger()) {
      out.unreadable.push_back(fmt::format("document {}", id.getString()));
      continue;
    }
    PrefChange row;
    row.table = PrefTable::documents;
    row.document = {id.getInt64(), kind.getString(), name.getString(), body.getString(),
                    updated.getInt64()};
    out.documents.push_back(std::move(row));
  }
}

Rows ReadRows(SQLite::Database& db, int version) {
  Rows out;
  SQLite::Statement query(db, "SELECT key, int_value, str_value FROM prefs");
  while (query.executeStep()) AddRow(out, query);
  if (version >= kRunsVersion) ReadRuns(db, out);
  if (version >= kDocumentsVersion) ReadDocuments(db, out);
  return out;
}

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

// Switching to WAL upgrades a read lock, which SQLite does without waiting (that could
// deadlock): another copy of the game reading at that moment makes it fail at once. It is
// tried again for as long as a lock is waited for.
void SwitchToWal(SQLite::Database& db) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    try {
      db.exec("PRAGMA journal_mode = WAL");
      return;
    } catch (const SQLite::Exception& e) {
      if ((e.getErrorCode() & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= until) {
        throw;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void QuickCheck(SQLite::Database& db) {
  std::string check = db.execAndGet("PRAGMA quick_check").getString();
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // keeps the report one log line
    throw Unusable("quick_check: " + check);
  }
}

bool AnyExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec)) || fs::exists(path + "-wal", ec) ||
         fs::exists(path + "-shm", ec);
}

}  // namespace

PrefFile::Rows PrefFile::Salvage(const std::string& path) {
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
    // A run is worth much less than progress: the runs that read at once, or none.
    try {
      if (db.tableExists("runs") && HasColumns(db, "runs", kRunsColumns)) {
        Rows runs;
        ReadRuns(db, runs);
        out.runs = std::move(runs.runs);
      }
    } catch (const SQLite::Exception&) {
    }
    // Documents, like runs: those that read at once.
    try {
      if (db.tableExists("documents") && HasColumns(db, "documents", kDocumentsColumns)) {
        Rows documents;
        ReadDocuments(db, documents);
        out.documents = std::move(documents.documents);
      }
    } catch (const SQLite::Exception&) {
    }
  } catch (const SQLite::Exception&) {
  }
  return out;
}

PrefFile::Result PrefFile::OpenWritable(const std::string& path) {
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
    Opened opened;
    {
      // Checked and migrated under one write lock: a second copy of the game starting on the
      // same new folder waits, then finds a sound store, never one half made.
      SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
      QuickCheck(*db);
      opened.note = Migrate(*db);
      transaction.commit();
    }
    SwitchToWal(*db);
    if (db->execAndGet("PRAGMA journal_mode").getString() != "wal") {
      return OpenFailure{"cannot switch to WAL", OpenFailure::readOnly};
    }
    opened.rows = ReadRows(*db, kSchemaVersion);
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

PrefFile::Result PrefFile::OpenReading(const std::string& path, bool alone) {
  // As SQLite shares the file between connections; then, where no -shm can be made beside it
  // (a read-only folder, a full disk), by this connection alone with the -wal's index in its
  // own memory; at last the main file without its -wal.
  enum class Way { shared, unshared, mainFileOnly };
  constexpr Way kWays[] = {Way::shared, Way::unshared, Way::mainFileOnly};
  std::string unreadWal;
  for (size_t i = alone ? std::size(kWays) - 1 : 0; i < std::size(kWays); ++i) {
    const Way way = kWays[i];
    try {
      const char* query = way == Way::shared     ? "?mode=ro"
                          : way == Way::unshared ? "?mode=ro&vfs=unix-none"
                                                 : "?immutable=1";
      auto db = std::make_unique<SQLite::Database>(
          "file:" + path + query, SQLite::OPEN_READONLY | SQLite::OPEN_URI, kBusyTimeoutMs);
      // Without locks there is no shared index: the connection keeps one to itself.
      if (way == Way::unshared) db->exec("PRAGMA locking_mode = EXCLUSIVE");
      QuickCheck(*db);
      const int version = db->execAndGet("PRAGMA user_version").getInt();
      const bool empty = db->execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0;
      Opened opened;
      if (version < 0) throw Unusable(fmt::format("schema version {} is none of ours", version));
      if (version <= kSchemaVersion && !empty && !OnlyOurTables(*db, std::max(version, 1))) {
        throw Unusable(version == 0 ? "holds tables of another program"
                                    : "prefs table has another layout");
      }
      if (!empty && db->tableExists("prefs") && HasOurLayout(*db)) {
        // A newer store's runs may be of another kind: only progress is read from it.
        opened.rows = ReadRows(*db, version <= kSchemaVersion ? version : 0);
      }
      std::error_code ec;
      if (way == Way::mainFileOnly && !alone && fs::exists(path + "-wal", ec)) {
        opened.note = "its -wal could not be read (" + unreadWal + ")";
      }
      opened.db = std::move(db);
      return opened;
    } catch (const Unusable& e) {
      return OpenFailure{e.what(), OpenFailure::unusable};
    } catch (const SQLite::Exception& e) {
      const int code = e.getErrorCode() & 0xff;
      // Another connection is writing: what a lockless read finds may be half of it.
      if (way == Way::mainFileOnly || code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        return Failed(e);
      }
      unreadWal = e.what();
    }
  }
  return OpenFailure{"cannot be read", OpenFailure::unusable};
}

std::string PrefFile::AsideName(const std::string& path) {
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

std::optional<std::string> PrefFile::MoveAside(const std::string& path, const std::string& aside,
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

}  // namespace engine
