/*
 * Gathers changes in a queue and commits them in batches, each batch in one SQLite transaction.
 * With kOwnThread the commits happen in Run on a thread of its own, woken by Queue, EndBatch,
 * Flush and the destructor; otherwise CommitHere does them inside the caller's EndBatch, Flush or
 * destructor. The mutex guards the queue, the flags and the attempt counters that Flush waits on,
 * but is released during a commit. A failed batch goes back to the front of the queue, so changes
 * keep their order.
 */
#include "engine/prefs/PrefWriter.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/platform/WebStorage.h"

namespace engine {

// The thread starts in the body, when the members it uses have all been built.
PrefWriter::PrefWriter(std::unique_ptr<SQLite::Database> db) : _db(std::move(db)) {
  if constexpr (kOwnThread) _thread = std::thread([this] { Run(); });
}

// The flag is set under the mutex, so the thread cannot miss it between testing its condition and
// going to sleep. Run still attempts what is queued, and join keeps the database alive until it
// has finished.
PrefWriter::~PrefWriter() {
  if constexpr (!kOwnThread) {
    CommitHere(true, true);
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  _thread.join();
}

void PrefWriter::Queue(PrefChange change) {
  bool first = false;
  {
    std::lock_guard lock(_mutex);
    first = _queued.empty();
    if (first) _queuedSince = std::chrono::steady_clock::now();
    _queued.push_back(std::move(change));
  }
  // Only the first change of a batch starts the writer's clock; the rest need no wake-up.
  if (first) _wake.notify_one();
}

void PrefWriter::EndBatch() {
  {
    std::lock_guard lock(_mutex);
    // _ended counts the changes at the front of the queue that belong to ended batches. With 3
    // queued and _ended at 3 nothing has been added since, so there is nothing to wake the writer
    // for.
    if (_queued.size() == _ended) return;
    _ended = _queued.size();
  }
  if constexpr (!kOwnThread) return CommitHere(false, false);
  _wake.notify_one();
}

bool PrefWriter::Flush() {
  if constexpr (!kOwnThread) {
    CommitHere(true, false);
    return _lastOk;
  }
  std::unique_lock lock(_mutex);
  const bool running = _attemptsStarted != _attemptsFinished;
  if (_queued.empty() && !running) return _lastOk;
  // The attempt that takes what is queued now: the one after the running one, if any.
  const uint64_t target = _queued.empty() ? _attemptsStarted : _attemptsStarted + 1;
  _flushWanted = true;
  _wake.notify_one();
  _done.wait(lock, [&] { return _attemptsFinished >= target; });
  return _lastOk;
}

std::vector<std::string> PrefWriter::TakeErrors() {
  std::lock_guard lock(_mutex);
  return std::exchange(_errors, {});
}

void PrefWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stopping || !_queued.empty(); });
    if (_queued.empty()) return;  // stopping with nothing left
    // A failed batch waits for its retry time, or for someone who needs it on the disk.
    const auto due = _queuedSince + (_retrying ? kRetryDelay : kMaxBatchDelay);
    _wake.wait_until(lock, due,
                     [&] { return _stopping || _flushWanted || (_ended > 0 && !_retrying); });
    const bool all = _stopping || _flushWanted || std::chrono::steady_clock::now() >= due;
    if (!all && (_ended == 0 || _retrying)) continue;
    // An ended batch goes without the changes queued after it, so the frame under way is
    // not committed in part; everything goes when it is due or asked for.
    std::vector<PrefChange> batch;
    if (all || _ended == _queued.size()) {
      batch = std::exchange(_queued, {});
    } else {
      const auto end = _queued.begin() + static_cast<std::ptrdiff_t>(_ended);
      batch.assign(std::make_move_iterator(_queued.begin()), std::make_move_iterator(end));
      _queued.erase(_queued.begin(), end);
      // The changes left behind get a new clock: with 5 queued and 3 ended, the last 2 may wait up
      // to kMaxBatchDelay from here.
      _queuedSince = std::chrono::steady_clock::now();
    }
    _ended = 0;
    _flushWanted = false;
    const bool last = _stopping;
    // Counted before the lock is released, so a Flush that comes in during the commit sees an
    // attempt running. Committing unlocked keeps Queue from waiting for the disk.
    ++_attemptsStarted;
    lock.unlock();
    std::optional<std::string> error = Commit(batch);
    lock.lock();
    ++_attemptsFinished;
    _lastOk = !error;
    if (error) {
      // Of several failures in a row only the first is reported, and the one at shutdown; the
      // retries between them would only repeat it.
      if (!_retrying || last) _errors.push_back(*error);
      // Older than anything queued meanwhile, so they go first and a newer value wins.
      batch.insert(batch.end(), std::make_move_iterator(_queued.begin()),
                   std::make_move_iterator(_queued.end()));
      _queued = std::move(batch);
      _queuedSince = std::chrono::steady_clock::now();
      _ended = 0;
    }
    _retrying = error.has_value();
    _done.notify_all();
    if (last && error) return;  // the owner reports what stays unstored
  }
}

// Runs on the caller's thread and takes no lock. asked skips the wait after a failure, and last
// reports an error even if one was reported before. Nothing can be queued during the commit, so a
// failed batch simply becomes the queue again.
void PrefWriter::CommitHere(bool asked, bool last) {
  if (_queued.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  if (_retrying && !asked && now < _queuedSince + kRetryDelay) return;
  std::vector<PrefChange> batch = std::exchange(_queued, {});
  _ended = 0;
  ++_attemptsStarted;
  const std::optional<std::string> error = Commit(batch);
  ++_attemptsFinished;
  _lastOk = !error;
  if (error) {
    if (!_retrying || last) _errors.push_back(*error);
    _queued = std::move(batch);
    _queuedSince = now;
  } else {
    WebStorage::Persist();
  }
  _retrying = error.has_value();
}

// Stores the whole batch or nothing: an exception leaves the transaction uncommitted, and its
// destructor rolls it back. The batch is not altered, so the caller can queue it again. Changes
// run in order, so the last one to a key wins.
std::optional<std::string> PrefWriter::Commit(const std::vector<PrefChange>& batch) {
  try {
    SQLite::Transaction transaction(*_db);
    SQLite::Statement upsert(
        *_db, "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES(?, ?, ?)");
    SQLite::Statement erase(*_db, "DELETE FROM prefs WHERE key = ?");
    // The comparison uses the value in the file at commit time, so it sees what another process
    // stored. With ?2 = 10 and ?3 = 20, a stored 12 stays, while 25, a text or NULL becomes 10.
    SQLite::Statement raise(*_db,
                            "INSERT INTO prefs(key, int_value) VALUES(?1, ?2) ON CONFLICT(key) DO "
                            "UPDATE SET str_value = NULL, int_value = CASE WHEN typeof(int_value) "
                            "= 'integer' AND int_value > ?2 AND int_value <= ?3 THEN int_value "
                            "ELSE ?2 END");
    SQLite::Statement run(*_db, "INSERT OR REPLACE INTO runs(stage, data) VALUES(?, ?)");
    SQLite::Statement put(*_db,
                          "INSERT OR REPLACE INTO documents(id, kind, name, body, updated_ms) "
                          "VALUES(?, ?, ?, ?, ?)");
    SQLite::Statement remove(*_db, "DELETE FROM documents WHERE id = ?");
    for (const PrefChange& change : batch) {
      if (change.table == PrefTable::documents) {
        const PrefDocument& d = change.document;
        SQLite::Statement& statement = change.erase ? remove : put;
        statement.reset();
        statement.clearBindings();
        statement.bind(1, d.id);
        if (!change.erase) {
          statement.bind(2, d.kind);
          statement.bind(3, d.name);
          statement.bind(4, d.body);
          statement.bind(5, d.updatedMs);
        }
        statement.exec();
        continue;
      }
      if (change.table == PrefTable::runs) {
        run.reset();
        run.clearBindings();
        run.bind(1, change.intValue.value_or(0));
        const std::string& data = change.strValue ? *change.strValue : std::string();
        run.bind(2, data.data(), static_cast<int>(data.size()));
        run.exec();
        continue;
      }
      SQLite::Statement& statement = change.erase ? erase : change.keepUpTo ? raise : upsert;
      // A reset keeps the old bindings. Without clearing them, an integer stored after a string
      // would take over that string as its str_value.
      statement.reset();
      statement.clearBindings();
      statement.bind(1, change.key);
      // The third parameter is the upper limit in raise but the string in upsert, so a change with
      // keepUpTo must carry no strValue, which would overwrite the limit below.
      if (change.keepUpTo) statement.bind(3, *change.keepUpTo);
      if (!change.erase) {
        if (change.intValue) statement.bind(2, *change.intValue);
        if (change.strValue) statement.bind(3, *change.strValue);
      }
      statement.exec();
    }
    transaction.commit();
    return std::nullopt;
  } catch (const SQLite::Exception& e) {
    std::vector<std::string> keys;
    for (const PrefChange& change : batch) {
      const std::string key = change.table == PrefTable::runs
                                  ? fmt::format("the run of stage {}", change.intValue.value_or(0))
                              : change.table == PrefTable::documents
                                  ? fmt::format("document {}", change.document.id)
                                  : change.key;
      // A key changed several times in the batch is named once.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return fmt::format("cannot store {}: {}", fmt::join(keys, ", "), e.what());
  }
}

}  // namespace engine
