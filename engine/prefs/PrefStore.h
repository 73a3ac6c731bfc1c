#pragma once
// The persistent preference store: integers and strings by case-sensitive key, kept in one
// SQLite database "prefs.sqlite" in the data folder. Every value is read into memory when
// the store opens, so reads never touch the disk and see a set at once; sets go to a writer
// thread (PrefWriter) that commits each frame's sets in one transaction, at the end of the
// frame and within about 30 ms at the latest. It knows no keys, defaults or encodings (those
// are the callers'). A store that is not ours or is damaged is moved aside and replaced,
// keeping the values that could still be read; a read-only or newer store, or one on a disk
// that refuses to write, is used read-only; if no file can be used at all the values live in
// memory for the run. Two copies of the game may use one file at once (SQLite's locks keep
// it whole, RaiseInt keeps progress from going back). It never throws to its callers. For
// the main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefFile.h"

namespace engine {

class PrefStore {
 public:
  // A store in memory only, gone when it is destroyed.
  PrefStore();
  // Opens prefs.sqlite in dataDir, creating the folder and the file when missing.
  explicit PrefStore(const std::string& dataDir);
  // With `look`: reads the store in dataDir, if there is one, and writes nothing to the disk;
  // sets live in memory (a replay plays on the player's settings without changing them).
  enum class Access { write, look };
  PrefStore(const std::string& dataDir, Access access);
  // Commits what is still queued and waits for it.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Replaces the process-wide store by one on dataDir, which from then on commits at the end
  // of every frame and flushes when the loop pauses. False when it had to fall back to
  // memory.
  static bool Open(const std::string& dataDir, Access access = Access::write);
  static void Close();
  // The process-wide store; an in-memory one (with a log line) until Open is called.
  static PrefStore& Main();
  // The platform's per-user data folder of the application `app` made by `organisation`
  // (the game passes its own names), created if missing.
  static std::string DefaultDataDir(const std::string& organisation, const std::string& app);

  int32_t GetInt(std::string_view key, int32_t def) const;
  // Stores val as the key's integer; any string under the key is dropped.
  void SetInt(std::string_view key, int32_t val);
  // For a value that only rises (progress): stores val unless the key holds a greater
  // integer of at most `most`, here or in the file, where another copy of the game running
  // on the same folder may have stored it meanwhile.
  void RaiseInt(std::string_view key, int32_t val, int32_t most);
  std::string GetString(std::string_view key, std::string_view def) const;
  // Stores val as the key's string; any integer under the key is dropped.
  void SetString(std::string_view key, std::string_view val);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Recorded runs, kept as opaque bytes by stage number in a table of their own; what the
  // bytes mean is the caller's. Null when the stage has none.
  const std::string* GetRun(int32_t stage) const;
  // Stores the run of `stage`, replacing the one before; queued like every set.
  void SetRun(int32_t stage, std::string data);

  // Documents: texts kept whole by id in a table of their own, each of a kind, with a name;
  // what they hold is the caller's. Those of `kind`, the last put first.
  std::vector<PrefDocument> Documents(std::string_view kind) const;
  // Null when there is no document `id`.
  const PrefDocument* GetDocument(int64_t id) const;
  // Stores the document, stamped with the time now, under its id or a new one when it is 0;
  // queued like every set (Flush to have it on the disk). Returns the id.
  int64_t PutDocument(PrefDocument document);
  // False when there was no document `id`.
  bool DeleteDocument(int64_t id);

  // The sets made so far form one transaction, committed now without waiting for it.
  void EndFrame();
  // Commits every set made so far and waits until it is on the disk. False when it could
  // not be stored (the values stay in memory, and the writer tries again) or when the store
  // has no file to write.
  bool Flush();

  // True when the values reach a file, false when they live in memory only.
  bool IsPersistent() const { return _writer != nullptr; }
  // True when the values were read from a file that this run must not write.
  bool IsReadOnly() const { return _readOnly; }
  // The database file, empty for a store in memory.
  const std::string& Path() const { return _path; }
  // Distinct for every store made in this process, so callers can tell a reopened store.
  uint64_t Id() const { return _id; }

 private:
  struct Value {
    std::optional<int32_t> intValue;
    std::optional<std::string> strValue;
  };
  using Values = std::map<std::string, Value, std::less<>>;

  // The constructor's work for Access::write, and its ways with a file that fails.
  void OpenForWriting(const std::string& dataDir);
  // A sound file spoilt by its -wal: the -wal goes aside and the store is used. False when
  // that cannot be done.
  bool KeepWithoutWal(const std::string& path, const std::string& reason);
  // Moves an unusable file aside and starts a fresh store with what could still be read.
  void StartAfresh(const std::string& path, const std::string& reason);
  // Uses the opened file: for writing through the writer thread, or read-only.
  void Start(const std::string& path, PrefFile::Opened& opened, bool writable);
  // The rows into memory; with `store`, queued for the writer as well.
  void Take(PrefFile::Rows& rows, bool store);
  void Put(std::string_view key, Value value, std::optional<int32_t> keepUpTo = std::nullopt);
  void LogWriterErrors();

  Values _values;
  std::map<int32_t, std::string> _runs;
  std::map<int64_t, PrefDocument> _documents;
  int64_t _lastStamp = 0;  // of the last document put
  std::unique_ptr<PrefWriter> _writer;
  std::string _path;
  bool _readOnly = false;
  uint64_t _id;
};

}  // namespace engine
