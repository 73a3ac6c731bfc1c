#pragma once
// The store's file as SQLite finds it on the disk: opened for writing (checked, migrated to
// this build's schema, switched to WAL) or only for reading, its rows read out, what can
// still be salvaged from a damaged one, and moving it aside. It decides nothing: what to do
// when a file fails is PrefStore's.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PrefWriter.h"

namespace SQLite {
class Database;
}

namespace engine {

class PrefFile {
 public:
  struct Rows {
    std::vector<PrefChange> rows;
    // Keys whose stored value is not what the store keeps (a real, a text in the integer
    // column, an integer beyond 32 bits, a key that is no text): they read as absent.
    std::vector<std::string> unreadable;
    // The runs table: a change per stored run (table runs, stage and bytes).
    std::vector<PrefChange> runs;
    // The documents table: a change per stored document.
    std::vector<PrefChange> documents;
  };
  struct Opened {
    std::unique_ptr<SQLite::Database> db;
    Rows rows;
    std::string note;  // something the log should hear of, though the store is fine
  };
  struct Failure {
    enum Kind { transient, readOnly, newer, unusable };
    std::string reason;
    Kind kind;
  };
  using Result = std::variant<Opened, Failure>;

  // Opens the store for writing, checking and migrating it before the switch to WAL, so
  // nothing writes to a file that gets moved aside, and under a lock that another copy of the
  // game opening it at the same moment waits for.
  static Result OpenWritable(const std::string& path);
  // Opens the store without writing anything to it, its -wal included even where no -shm
  // can be made beside it (a read-only folder, a full disk); the note says so when the -wal
  // could not be read at all. `alone` reads the main file as it is, without its -wal
  // (SQLite's immutable mode).
  static Result OpenReading(const std::string& path, bool alone);
  // The rows that can still be read from a damaged store, its -wal included: a scan in
  // rowid order that jumps further and further over what it cannot read, then every key
  // that the key's index still lists, looked up one by one.
  static Rows Salvage(const std::string& path);
  // "<path>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3"... when a store went bad twice that
  // second.
  static std::string AsideName(const std::string& path);
  // Moves the files of a store with the given suffixes together, so they stay a set; the
  // reason when one cannot be moved.
  static std::optional<std::string> MoveAside(const std::string& path, const std::string& aside,
                                              std::initializer_list<const char*> suffixes);
};

}  // namespace engine
