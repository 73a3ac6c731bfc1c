#pragma once
// Commits the preference store's changes to its database on a thread of its own, so that no
// frame waits on the disk. Changes queued up to an EndBatch (the end of a frame) are
// committed in one transaction, and never together with part of the next batch; a batch
// that stays open longer than kMaxBatchDelay is committed anyway, so a change is on the
// disk within about 30 ms of being queued. A commit
// that fails keeps its changes queued and tries again later. It owns the connection from
// construction on: the thread is the only one to use it. Queue, EndBatch, Flush and
// TakeErrors are for one thread (the main thread); nothing here logs, since the log is not
// the writer thread's to use. A page has no threads: there each batch is committed on the
// main thread as it ends (into memory, then stored in the browser's database by WebStorage).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace SQLite {
class Database;
}

namespace engine {

// The store's tables: values by key, recorded runs by stage number, and documents by id.
enum class PrefTable { prefs, runs, documents };

// A text the store keeps whole under an id of its own: its kind and what the text means are
// the caller's (a draft of a stage is one).
struct PrefDocument {
  int64_t id = 0;
  std::string kind;
  std::string name;
  std::string body;
  int64_t updatedMs = 0;  // when it was last put: milliseconds since 1970
};

// A row as the store wants it; no value at all deletes the row. A row of the runs table has
// no key: intValue holds its stage number and strValue its bytes.
struct PrefChange {
  std::string key;
  std::optional<int32_t> intValue;
  std::optional<std::string> strValue;
  bool erase = false;
  PrefTable table = PrefTable::prefs;
  // Set for a value that only rises: an integer the file holds that is greater, and at most
  // this, stays (another copy of the game may have stored it meanwhile).
  std::optional<int32_t> keepUpTo = std::nullopt;
  // The row of the documents table; with erase, only its id counts.
  PrefDocument document = {};
};

class PrefWriter {
 public:
  static constexpr std::chrono::milliseconds kMaxBatchDelay{20};
  // How long a failed commit waits before its changes are tried again.
  static constexpr std::chrono::milliseconds kRetryDelay{1000};
#if defined(__EMSCRIPTEN__)
  static constexpr bool kOwnThread = false;
#else
  static constexpr bool kOwnThread = true;
#endif

  explicit PrefWriter(std::unique_ptr<SQLite::Database> db);
  // Commits what is queued (one last try), then closes the connection.
  ~PrefWriter();
  PrefWriter(const PrefWriter&) = delete;
  PrefWriter& operator=(const PrefWriter&) = delete;

  void Queue(PrefChange change);
  // What was queued so far makes one batch, committed now.
  void EndBatch();
  // Commits everything queued and waits for it. False when the commit failed (the changes
  // stay queued).
  bool Flush();
  // The reasons of failed commits since the last call, one text per run of failures.
  std::vector<std::string> TakeErrors();

 private:
  void Run();
  // Without a thread of its own: commits what is queued on the caller's thread. `asked`: now,
  // whatever a failed commit's retry time; `last`: its failure is reported in any case.
  void CommitHere(bool asked, bool last);
  // Commits the batch in one transaction; the reason when it failed.
  std::optional<std::string> Commit(const std::vector<PrefChange>& batch);

  std::unique_ptr<SQLite::Database> _db;
  std::mutex _mutex;
  std::condition_variable _wake;  // the writer: something to do
  std::condition_variable _done;  // Flush: an attempt finished
  // Everything below up to _thread is guarded by _mutex.
  std::vector<PrefChange> _queued;
  std::chrono::steady_clock::time_point _queuedSince;
  size_t _ended = 0;  // how many of the queued changes belong to ended batches
  bool _flushWanted = false;
  bool _stopping = false;
  bool _retrying = false;  // the queue holds changes whose commit failed
  bool _lastOk = true;
  uint64_t _attemptsStarted = 0;
  uint64_t _attemptsFinished = 0;
  std::vector<std::string> _errors;
  std::thread _thread;  // last: it starts once everything above exists
};

}  // namespace engine
