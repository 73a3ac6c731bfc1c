/*
 * Loads the whole SQLite store into maps and answers reads from them; each change goes into the
 * maps and, if there is a writer, into its queue. Opening tries the file for writing, then for
 * reading, then without its -wal where it had one, and replaces it only as a last resort. A null
 * _writer marks a store whose changes stay in memory, so the methods that change values test it
 * before queueing. For the process-wide store, loop hooks close a batch at the end of each frame
 * and flush on a pause.
 */
#include "engine/prefs/PrefStore.h"

#include <SDL.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/prefs/PrefFile.h"
#include "engine/prefs/PrefWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
// How many keys a log line names before it only counts the rest.
constexpr size_t kKeysNamed = 8;

// The list stays short however many keys there are: 10 keys give the first 8, separated by commas,
// and then " and 2 more".
std::string KeyList(const std::vector<std::string>& keys) {
  std::string list;
  for (size_t i = 0; i < keys.size() && i < kKeysNamed; ++i) list += (i ? ", " : "") + keys[i];
  if (keys.size() > kKeysNamed) list += fmt::format(" and {} more", keys.size() - kKeysNamed);
  return list;
}

// A local static exists from its first use on, whatever the order in which static objects
// elsewhere are built.
std::unique_ptr<PrefStore>& MainSlot() {
  static std::unique_ptr<PrefStore> slot;
  return slot;
}

// Counts from 1, so no store gets the id 0.
std::atomic<uint64_t> gNextId{1};
int gEndFrameHook = 0;
int gPauseHook = 0;

// Both ids go back to 0 so that a second call cannot remove a hook by a stale id. Open calls this
// even when no hook was added before.
void RemoveHooks() {
  Loop::RemoveHook(gEndFrameHook);
  Loop::RemoveHook(gPauseHook);
  gEndFrameHook = gPauseHook = 0;
}

}  // namespace

PrefStore::PrefStore() : _id(gNextId++) {}

PrefStore::PrefStore(const std::string& dataDir) : PrefStore(dataDir, Access::write) {}

// With Access::look a missing file ends the work without a log line. A failed read leaves _path
// empty and _readOnly false, so such a store looks just like one made in memory.
PrefStore::PrefStore(const std::string& dataDir, Access access) : _id(gNextId++) {
  if (access == Access::write) {
    OpenForWriting(dataDir);
    return;
  }
  const std::string path = (fs::path(dataDir) / kFileName).string();
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  PrefFile::Result reading = PrefFile::OpenReading(path, false);
  auto* opened = std::get_if<PrefFile::Opened>(&reading);
  if (!opened) {
    Log("prefs: cannot read {} ({}); this run starts from nothing and writes nothing", path,
        std::get<PrefFile::Failure>(reading).reason);
    return;
  }
  if (!opened->note.empty()) Log("prefs: {} {}", path, opened->note);
  Take(opened->rows, false);
  _path = path;
  _readOnly = true;
}

void PrefStore::OpenForWriting(const std::string& dataDir) {
  const std::string path = (fs::path(dataDir) / kFileName).string();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log("prefs: cannot create folder {} ({}); keeping preferences in memory this run", dataDir,
        ec.message());
    return;
  }
  // These facts are gathered before OpenWritable, which may create or change the files they
  // describe. symlink_status looks at the link itself, so a link whose target is missing still
  // counts as existing.
  const bool existed = fs::exists(fs::symlink_status(path, ec));
  // A link to a place that cannot be made is no store, and no reason to give up saving.
  const bool dangling = fs::is_symlink(path, ec) && !fs::exists(path, ec);
  const bool empty = fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0;
  const bool hadWal = fs::exists(path + "-wal", ec);

  PrefFile::Result attempt = PrefFile::OpenWritable(path);
  if (auto* opened = std::get_if<PrefFile::Opened>(&attempt)) {
    Start(path, *opened, true);
    if (empty) opened->note = "was an empty file; started a fresh store in it";
    if (!opened->note.empty()) Log("prefs: {} {}", path, opened->note);
    return;
  }
  const PrefFile::Failure failure = std::get<PrefFile::Failure>(attempt);
  const bool transient = failure.kind == PrefFile::Failure::transient;
  // A disk that refuses to write (full, failing) or a file that is not ours to change still
  // holds the player's progress.
  const bool readable = transient || failure.kind == PrefFile::Failure::newer ||
                        (failure.kind == PrefFile::Failure::readOnly && !dangling);
  // A failure that rules out reading counts as unusable at once; for the other kinds OpenReading
  // gives the verdict below. A newer store that can be read is thus used as it is, while a
  // read-only failure on a dangling link is not tried again.
  bool unusable = !readable;
  if (existed && readable) {
    PrefFile::Result reading = PrefFile::OpenReading(path, false);
    if (auto* opened = std::get_if<PrefFile::Opened>(&reading)) {
      Start(path, *opened, false);
      Log("prefs: {} cannot be written ({}); read it as it is{}, and changes made this run "
          "cannot be saved",
          path, failure.reason, opened->note.empty() ? "" : " but " + opened->note);
      return;
    }
    unusable = std::get<PrefFile::Failure>(reading).kind == PrefFile::Failure::unusable;
  }
  // Only a file that proves unusable for reading as well goes aside.
  if (!existed || transient || !unusable) {
    // A transient failure ends here even if reading found the file unusable, because the trouble
    // may have passed by the next start.
    Log("prefs: cannot open {} ({}); keeping preferences in memory this run, file left as it is",
        path, failure.reason);
    return;
  }
  // The milder repair comes first: it gives up only the -wal, whereas StartAfresh moves the whole
  // store away.
  if (hadWal && KeepWithoutWal(path, failure.reason)) return;
  StartAfresh(path, failure.reason);
}

bool PrefStore::KeepWithoutWal(const std::string& path, const std::string& reason) {
  // Nothing is moved until the main file has proved readable by itself. The result is a temporary,
  // so the database it opened is closed again before the files are touched.
  if (!std::holds_alternative<PrefFile::Opened>(PrefFile::OpenReading(path, true))) return false;
  const std::string aside = PrefFile::AsideName(path);
  // MoveAside returns a reason only when it fails, so a value here means failure.
  if (PrefFile::MoveAside(path, aside, {"-wal", "-shm"})) return false;
  PrefFile::Result attempt = PrefFile::OpenWritable(path);
  auto* opened = std::get_if<PrefFile::Opened>(&attempt);
  if (!opened) return false;
  Start(path, *opened, true);
  Log("prefs: {} could not be used with its -wal ({}); moved the -wal to {}-wal and kept the "
      "store",
      path, reason, aside);
  return true;
}

void PrefStore::StartAfresh(const std::string& path, const std::string& reason) {
  // Salvage looks for the store under path, so it has to run before the files are moved.
  PrefFile::Rows salvaged = PrefFile::Salvage(path);
  const std::string aside = PrefFile::AsideName(path);
  if (std::optional<std::string> error = PrefFile::MoveAside(path, aside, {"", "-wal", "-shm"})) {
    Log("prefs: cannot use {} ({}) nor move it to {} ({}); keeping preferences in memory this run",
        path, reason, aside, *error);
    // There is no writer at this point, so the rows can only go into memory; passing true would
    // use a null _writer.
    Take(salvaged, false);
    return;
  }
  PrefFile::Result attempt = PrefFile::OpenWritable(path);
  auto* fresh = std::get_if<PrefFile::Opened>(&attempt);
  if (!fresh) {
    Log("prefs: moved unusable {} to {} ({}) but cannot start a fresh one ({}); keeping "
        "preferences in memory this run",
        path, aside, reason, std::get<PrefFile::Failure>(attempt).reason);
    Take(salvaged, false);
    return;
  }
  // Start has to come before Take, because it creates the writer that Take queues the salvaged
  // rows to. Flush then waits for them to be stored and tells the log line whether that worked.
  Start(path, *fresh, true);
  Take(salvaged, true);
  const bool kept = _writer->Flush();
  // Take has moved the contents of the rows away but not shortened the vector, so this still tells
  // whether any were salvaged.
  if (salvaged.rows.empty()) {
    Log("prefs: {} could not be used ({}); moved it to {} and started a fresh store", path, reason,
        aside);
  } else {
    Log("prefs: {} could not be used ({}); moved it to {} and started a fresh store with the {} "
        "values still readable{}",
        path, reason, aside, _values.size(), kept ? "" : " (not yet stored)");
  }
}

// For writing, the database passes from opened to the PrefWriter; for reading it stays in opened
// and closes with the caller's result. The rows are not queued, since they come from this very
// file.
void PrefStore::Start(const std::string& path, PrefFile::Opened& opened, bool writable) {
  Take(opened.rows, false);
  _path = path;
  if (writable) {
    _writer = std::make_unique<PrefWriter>(std::move(opened.db));
  } else {
    _readOnly = true;
  }
  if (!opened.rows.unreadable.empty()) {
    Log("prefs: {} holds {} values of another kind than stored ({}); they read as absent and "
        "stay in the file until set again",
        path, opened.rows.unreadable.size(), KeyList(opened.rows.unreadable));
  }
}

// Memory gets its copy first, because queueing moves the row away. A run row must carry both
// intValue and strValue, which are read unchecked, and store may be true only once _writer exists.
// If a key or id occurs twice, the later row wins.
void PrefStore::Take(PrefFile::Rows& rows, bool store) {
  for (std::vector<PrefChange>* list : {&rows.rows, &rows.runs, &rows.documents}) {
    for (PrefChange& row : *list) {
      if (row.table == PrefTable::documents) {
        _documents[row.document.id] = row.document;
      } else if (row.table == PrefTable::runs) {
        _runs[*row.intValue] = *row.strValue;
      } else {
        _values[row.key] = Value{row.intValue, row.strValue};
      }
      if (store) _writer->Queue(std::move(row));
    }
  }
}

// The errors are taken after Flush, so that those of this closing attempt are logged too.
PrefStore::~PrefStore() {
  if (!_writer) return;
  const bool stored = _writer->Flush();
  LogWriterErrors();
  if (!stored) Log("prefs: closing {} with changes the disk refused; they are lost", _path);
  _writer.reset();
}

// The old store is destroyed before the new one is built: its destructor commits what is still
// queued, so the new store reads those changes when both use the same file. A plain assignment
// would build the new one first. The hooks look the store up at each call and hold no pointer to
// it.
bool PrefStore::Open(const std::string& dataDir, Access access) {
  RemoveHooks();
  MainSlot().reset();
  MainSlot() = std::make_unique<PrefStore>(dataDir, access);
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

// The fallback is made once and gets no hooks. A later Open replaces it, and what was set in it is
// gone.
PrefStore& PrefStore::Main() {
  std::unique_ptr<PrefStore>& slot = MainSlot();
  if (!slot) {
    Log("prefs: store used before it was opened; keeping preferences in memory");
    slot = std::make_unique<PrefStore>();
  }
  return *slot;
}

std::string PrefStore::DefaultDataDir(const std::string& organisation, const std::string& app) {
  // SDL allocates the returned string, so it must go back through SDL_free. Trailing slashes are
  // cut, "/a/b/" becoming "/a/b", but a lone "/" stays.
  if (char* pref = SDL_GetPrefPath(organisation.c_str(), app.c_str())) {
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
  // Without a path from SDL, HOME is the base, or the current folder when HOME is unset or empty:
  // HOME "/home/u" and app "demo" give "/home/u/.local/share/demo".
  const char* home = std::getenv("HOME");
  return (fs::path(home != nullptr && *home != '\0' ? home : ".") / ".local/share" / app).string();
}

// A key that holds a string has no intValue and gives def as well, although HasKey is true for it.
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

// The pointer leads into the map, so a later SetRun for the same stage changes the string behind
// it.
const std::string* PrefStore::GetRun(int32_t stage) const {
  auto found = _runs.find(stage);
  return found != _runs.end() ? &found->second : nullptr;
}

// The change gets a copy of data because the map takes the original afterwards.
void PrefStore::SetRun(int32_t stage, std::string data) {
  if (_writer) {
    PrefChange change{{}, stage, data};
    change.table = PrefTable::runs;
    _writer->Queue(std::move(change));
  }
  _runs[stage] = std::move(data);
}

std::vector<PrefDocument> PrefStore::Documents(std::string_view kind) const {
  std::vector<PrefDocument> found;
  for (const auto& [id, document] : _documents) {
    if (document.kind == kind) found.push_back(document);
  }
  // Documents with equal stamps are ordered by the higher id, so the order is the same on each
  // call.
  std::sort(found.begin(), found.end(), [](const PrefDocument& a, const PrefDocument& b) {
    return a.updatedMs != b.updatedMs ? a.updatedMs > b.updatedMs : a.id > b.id;
  });
  return found;
}

const PrefDocument* PrefStore::GetDocument(int64_t id) const {
  auto found = _documents.find(id);
  return found != _documents.end() ? &found->second : nullptr;
}

int64_t PrefStore::PutDocument(PrefDocument document) {
  // Stamps rise with every put, so the last put is the newest even within a millisecond.
  const int64_t now = _lastStamp = std::max(
      _lastStamp + 1, static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count()));
  if (document.id <= 0) {
    // Ids from the clock: another copy of the game on the same file, which cannot see this
    // one's new documents, does not pick the same id unless in the same millisecond.
    const int64_t next = _documents.empty() ? 1 : _documents.rbegin()->first + 1;
    // The greater of the two is free in this map and follows the clock where it can: with the
    // stamp at 1000, a highest id of 7 gives 1000, and a highest id of 1005 gives 1006.
    document.id = std::max(next, now);
  }
  document.updatedMs = now;
  const int64_t id = document.id;
  if (_writer) {
    PrefChange change;
    change.table = PrefTable::documents;
    change.document = document;
    _writer->Queue(std::move(change));
  }
  _documents[id] = std::move(document);
  return id;
}

bool PrefStore::DeleteDocument(int64_t id) {
  auto found = _documents.find(id);
  if (found == _documents.end()) return false;
  _documents.erase(found);
  if (_writer) {
    PrefChange change;
    change.table = PrefTable::documents;
    change.erase = true;
    change.document.id = id;
    _writer->Queue(std::move(change));
  }
  return true;
}

// Applies to memory the rule that the writer applies again to the file. With val 10 and most 20, a
// held 12 stays, while a held 25 is beyond most and gives way to 10. A held string gives way too.
void PrefStore::RaiseInt(std::string_view key, int32_t val, int32_t most) {
  auto found = _values.find(key);
  if (found != _values.end()) {
    const std::optional<int32_t> now = found->second.intValue;
    if (now && *now > val && *now <= most) val = *now;
  }
  Put(key, Value{val, std::nullopt}, most);
}

// The change is built from copies before value is moved into the map. keepUpTo goes only to the
// writer, so a caller must have settled the value for memory beforehand, as RaiseInt does.
void PrefStore::Put(std::string_view key, Value value, std::optional<int32_t> keepUpTo) {
  if (_writer) {
    PrefChange change{std::string(key), value.intValue, value.strValue};
    change.keepUpTo = keepUpTo;
    _writer->Queue(std::move(change));
  }
  auto found = _values.find(key);
  if (found != _values.end()) {
    found->second = std::move(value);
  } else {
    _values.emplace(std::string(key), std::move(value));
  }
}

// EndBatch does not wait for the writer's thread, so an error logged here may come from an earlier
// frame's commit.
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

// Needs a _writer, which each caller checks first. TakeErrors empties the list, so an error is
// logged once.
void PrefStore::LogWriterErrors() {
  for (const std::string& error : _writer->TakeErrors()) {
    Log("prefs: {} ({}); kept in memory, trying again", error, _path);
  }
}

}  // namespace engine
