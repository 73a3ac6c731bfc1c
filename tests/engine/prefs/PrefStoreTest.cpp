/*
 * Changes a store and then judges it from outside, through a second store or the sqlite3 tool,
 * since the store that made a change also answers from memory. A set is readable at once and
 * reaches the file later: by itself, at a frame's end, on a flush, on a pause or on close. Open,
 * Main and Close work on one store shared by the process, so a test that opens it also closes it.
 * Cases that limit, mount or kill run in a forked child, which reports through its exit status
 * because its failed checks would not reach the parent.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace engine {
namespace {

using namespace prefstest;

using PrefStoreTest = PrefsFolder;

TEST_F(PrefStoreTest, ValuesSurviveCloseAndReopen) {
  {
    // The block ends the store's life before the reopening; no flush is called, so closing alone
    // must save everything.
    PrefStore store(_dir);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("stage", 7);
    store.SetInt("stage", 8);
    store.SetInt("low", INT32_MIN);
    store.SetInt("high", INT32_MAX);
    store.SetString("ownSkins", R"({"skins":[1,4]})");
    store.SetString("blank", "");
    store.SetString("name", "英雄 hero");
    store.SetInt("gone", 1);
    // Set and deleted before any flush: the key must not come back from the file.
    store.DeleteKey("gone");
  }
  ASSERT_TRUE(PrefStore::Open(_dir));
  const PrefStore& store = PrefStore::Main();
  EXPECT_EQ(store.GetInt("stage", 0), 8);
  EXPECT_EQ(store.GetInt("low", 0), INT32_MIN);
  EXPECT_EQ(store.GetInt("high", 0), INT32_MAX);
  EXPECT_EQ(store.GetString("ownSkins", ""), R"({"skins":[1,4]})");
  EXPECT_TRUE(store.HasKey("blank"));
  // The default differs from the stored text, so an empty string is told apart from a missing one.
  EXPECT_EQ(store.GetString("blank", "absent"), "");
  EXPECT_EQ(store.GetString("name", ""), "英雄 hero");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("gone", -3), -3);
  // The main store outlives the test's scope, so it is closed by hand before the folder goes to
  // another test.
  PrefStore::Close();
}

TEST_F(PrefStoreTest, KeysAreCaseSensitiveAndTypesDoNotMix) {
  PrefStore store(_dir);
  store.SetInt("maxStage", 5);
  store.SetInt("maxstage", 6);
  EXPECT_EQ(store.GetInt("maxStage", -1), 5);
  EXPECT_EQ(store.GetInt("maxstage", -1), 6);
  EXPECT_FALSE(store.HasKey("MAXSTAGE"));

  store.SetString("mixed", "12");
  // Text that looks like a number is not converted: the default comes back.
  EXPECT_EQ(store.GetInt("mixed", -1), -1);
  store.SetInt("mixed", 3);
  EXPECT_EQ(store.GetInt("mixed", -1), 3);
  // A key holds one kind at a time. Setting 3 dropped the "12", so the string getter gives its
  // default, and the next set drops the 3 in turn.
  EXPECT_EQ(store.GetString("mixed", "def"), "def");
  store.SetString("mixed", "back");
  EXPECT_EQ(store.GetInt("mixed", -1), -1);
  EXPECT_EQ(store.GetString("mixed", ""), "back");

  EXPECT_EQ(store.GetInt("absent", 42), 42);
  EXPECT_EQ(store.GetString("absent", "d"), "d");
  EXPECT_FALSE(store.HasKey("absent"));
}

// Read by another program while the store is still open.
TEST_F(PrefStoreTest, FlushedFileLayoutIsReadableBySqliteTool) {
  PrefStore store(_dir);
  store.SetInt("stageStar-10", 3);
  store.SetInt("stageStar-1", 2);
  store.SetString("ownSkins", R"({"skins":[1,4]})");
  store.SetInt("gone", 4);
  store.DeleteKey("gone");
  // The store stays open, so the tool reads as a second connection and sees what has been
  // committed.
  ASSERT_TRUE(store.Flush());

  EXPECT_EQ(Sqlite3(_db, "select int_value from prefs where key='stageStar-10'"), "3");
  EXPECT_EQ(Sqlite3(_db, "select int_value from prefs where key='stageStar-1'"), "2");
  // typeof tells a real SQL null from a 0 or an empty text; the column of the other kind must hold
  // null.
  EXPECT_EQ(Sqlite3(_db, "select typeof(int_value), str_value from prefs where key='ownSkins'"),
            R"(null|{"skins":[1,4]})");
  EXPECT_EQ(Sqlite3(_db, "select typeof(str_value) from prefs where key='stageStar-1'"), "null");
  EXPECT_EQ(Sqlite3(_db, "select count(*) from prefs where key='gone'"), "0");
  EXPECT_EQ(Sqlite3(_db, "select sql from sqlite_master where name='prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)");
  EXPECT_EQ(Sqlite3(_db, "pragma journal_mode"), "wal");
  EXPECT_EQ(Sqlite3(_db, "pragma user_version"), "3");
}

// Nobody ends a frame or flushes, yet the set reaches the file by itself.
TEST_F(PrefStoreTest, SetReachesTheFileWithoutFrameEndOrFlush) {
  PrefStore store(_dir);
  store.SetInt("stage", 3);
  std::optional<int> stored;
  // Asks every 10 ms, up to 500 times, so it waits about 5 seconds at worst and stops as soon as
  // the 3 is there.
  for (int i = 0; i < 500 && (stored = StoredInt(_db, "stage")) != 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(stored, 3);
}

// The main store commits when its frame ends and is on the disk as soon as the app pauses.
TEST_F(PrefStoreTest, MainStoreIsOnTheDiskWhenTheLoopPauses) {
  ASSERT_TRUE(PrefStore::Open(_dir));
  PrefStore::Main().SetInt("stage", 4);
  PrefStore::Main().SetInt("maxStage", 4);
  // No frame end and no flush comes before it, so both values must be in the file by the time this
  // call returns.
  Loop::Pause(true);
  EXPECT_EQ(StoredInt(_db, "stage"), 4);
  EXPECT_EQ(StoredInt(_db, "maxStage"), 4);
  // The loop is shared by the process too; left paused, it would affect the tests that follow.
  Loop::Pause(false);
  PrefStore::Close();
}

TEST_F(PrefStoreTest, SecondRecoveryInTheSameSecondKeepsTheFirst) {
  for (const char* garbage : {"first garbage", "second garbage"}) {
    // The second round overwrites the fresh store that the first one started, so there are two
    // recoveries within moments. If both chose the same name, one file would replace the other and
    // the count below would be 1.
    WriteBytes(_db, garbage);
    PrefStore store(_dir);
    EXPECT_TRUE(store.IsPersistent());
  }
  const std::vector<fs::path> aside = MovedAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> kept{ReadBytes(aside[0]), ReadBytes(aside[1])};
  // Sorted because the order of the names says nothing about which garbage came first.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// Another program holding the store is no reason to move it aside.
TEST_F(PrefStoreTest, LockedStoreIsLeftAloneAndValuesLiveInMemory) {
  PrefStore(_dir).SetInt("stage", 5);
  const fs::path ready = _dir / "ready";
  const std::string holder = "sqlite3 '" + _db.string() + "' > '" + ready.string() + "'";
  FILE* sqlite = popen(holder.c_str(), "w");
  ASSERT_NE(sqlite, nullptr);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode shuts
  // them out as well. The tool works line by line, so "locked" is printed after the lock is taken.
  std::fputs("PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\n.print locked\n", sqlite);
  // Without the flush the commands could stay in this process's buffer and the tool would wait for
  // them.
  std::fflush(sqlite);
  for (int i = 0; i < 500 && ReadBytes(ready).find("locked") == std::string::npos; ++i) {
    usleep(10000);
  }
  ASSERT_NE(ReadBytes(ready).find("locked"), std::string::npos);
  const std::string before = ReadBytes(_db);
  {
    LogLines log;
    PrefStore store(_dir);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("stage", 6);
    EXPECT_EQ(store.GetInt("stage", 0), 6);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  // Ends the tool's input and waits for it to exit, which releases the lock. The last check needs
  // that to open the file.
  pclose(sqlite);
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(ReadBytes(_db), before);
  // 5 and not 6: the change made under the lock lived in memory and was not written later.
  EXPECT_EQ(PrefStore(_dir).GetInt("stage", 0), 5);
}

TEST_F(PrefStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  // A path through a regular file cannot become a folder, whatever rights the test runs with.
  WriteBytes(_dir / "file", "a file where a folder should be");
  LogLines log;
  EXPECT_FALSE(PrefStore::Open((_dir / "file" / "data").string()));
  // Open returned false, yet the main store is there and works, so callers need no special path.
  PrefStore::Main().SetInt("stage", 9);
  EXPECT_EQ(PrefStore::Main().GetInt("stage", 0), 9);
  EXPECT_FALSE(PrefStore::Main().IsPersistent());
  EXPECT_EQ(log.Lines().size(), 1u);
  PrefStore::Close();
}

// A full disk, played by a file size limit in a child process (the limit is per process).
// The value the disk refused is kept for the run, and the file stays as it was.
TEST_F(PrefStoreTest, FailedCommitIsLoggedOnceAndKeepsTheValueForTheRun) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefStore store(_dir);
    store.SetInt("stage", 1);
    // A first good commit puts stage in the file and creates the -wal whose size sets the limit.
    if (!store.Flush()) _exit(8);
    // By default the signal for passing the limit kills the process. Ignored, the write fails with
    // an error, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    const rlim_t walSize = fs::file_size(_db.string() + "-wal");
    // No file can now grow past the present size of the -wal, so 256 KiB more cannot be stored.
    const rlimit limit{walSize, walSize};
    setrlimit(RLIMIT_FSIZE, &limit);
    LogLines log;
    store.SetString("big", std::string(256 * 1024, 'x'));
    int faults = 0;
    // The second flush must fail as well but add no line. Faults are bits, so several show at
    // once: 5 means 1 and 4.
    if (store.Flush() || store.Flush()) faults |= 16;
    if (log.Lines().size() != 1 || log.Lines()[0].find("big") == std::string::npos) faults |= 1;
    if (store.GetString("big", "").size() != 256 * 1024) faults |= 2;
    if (store.GetInt("stage", 0) != 1) faults |= 4;
    // _exit runs no destructors, so the store is not closed and the files stay as the failed
    // commit left them.
    _exit(faults);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: not one log line, 2: big lost, 4: stage lost, 8: first flush failed, 16: stored";

  EXPECT_EQ(Sqlite3(_db, "pragma integrity_check"), "ok");
  PrefStore store(_dir);
  EXPECT_EQ(store.GetInt("stage", 0), 1);
  EXPECT_FALSE(store.HasKey("big"));
  EXPECT_TRUE(MovedAside().empty());
}

// A store on a disk that filled up since it was written: a real tmpfs of its own, mounted in
// a child with a mount namespace of its own, so no mount outlives the case. What the store
// holds is read, the -wal too, and one line says that changes cannot be saved.
TEST_F(PrefStoreTest, StoreOnAFullDiskIsReadAsItIs) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a disk of the case's own needs root";
  // Which companions of the main file are there when the disk fills up.
  enum class Wal { none, withShm, withoutShm };
  for (const Wal wal : {Wal::none, Wal::withShm, Wal::withoutShm}) {
    SCOPED_TRACE(static_cast<int>(wal));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The mounts are made private first, otherwise the new disk could show up in the parent's
      // view too. It is small, so filling it is quick.
      if (unshare(CLONE_NEWNS) != 0 ||
          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tmpfs", _dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
        _exit(100);
      }
      PrefStore(_dir).SetInt("stage", 5);
      if (wal != Wal::none) {
        // Committed to the -wal only, as a killed game leaves it.
        const std::string commit = "sqlite3 '" + _db.string() +
                                   "' '.dbconfig no_ckpt_on_close on' \"insert into prefs "
                                   "values('maxStage', 7, null)\" >/dev/null 2>&1";
        // The store above has closed, so its own commit is in the main file. no_ckpt_on_close
        // keeps this one in the -wal, where a reader has to look for the 7.
        if (std::system(commit.c_str()) != 0) _exit(101);
        if (wal == Wal::withoutShm) fs::remove(_db.string() + "-shm");
      }
      const std::string before = ReadBytes(_db);
      {
        std::ofstream fill(_dir / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        // Flushed block by block so that the error appears here; the loop ends at the first write
        // the disk refuses.
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
      }
      // With its -shm still there, SQLite needs no new room to open it: it opens for writing,
      // and the commits that the disk refuses are kept in memory (as the case above shows).
      const bool sealed = wal != Wal::withShm;
      int faults = 0;
      {
        LogLines log;
        PrefStore store(_dir);
        if (store.GetInt("stage", 0) != 5) faults |= 1;
        if (wal != Wal::none && store.GetInt("maxStage", 0) != 7) faults |= 2;
        if (sealed && !store.IsReadOnly()) faults |= 4;
        const std::vector<std::string> lines = log.Lines();
        if (sealed &&
            (lines.size() != 1 || lines[0].find("cannot be saved") == std::string::npos)) {
          // The exit status has no room for text, so the lines go to stderr for whoever reads the
          // failure.
          for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
          faults |= 8;
        }
        store.SetInt("stage", 6);
        if (store.GetInt("stage", 0) != 6) faults |= 16;
      }
      // Not asked of the case with a -shm, where the store is open for writing and may change its
      // file.
      if (sealed && ReadBytes(_db) != before) faults |= 32;
      // The fault bits add up to 63 at most, so the codes 100 and 101 cannot be mistaken for them.
      _exit(faults);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: stage not read, 2: the -wal not read, 4: not read-only, 8: not one line saying "
           "so, 16: the run's change lost, 32: the file changed, 100: no disk of its own";
  }
}

// Killed while it writes: every flushed set is in the file, and the sets found there are the
// first ones made, each frame whole, never a later set without an earlier one.
TEST_F(PrefStoreTest, SigkillKeepsEveryFlushedSetAndLosesOnlyTheLatest) {
  // Seven sets a frame and five frames a flush make a report every 35 sets: the first carries 34,
  // the next 69.
  constexpr int32_t kPerFrame = 7, kFramesPerFlush = 5;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    PrefStore store(_dir);
    if (!store.IsPersistent()) _exit(2);
    // Runs until the parent kills it; the exits inside are failures.
    for (int32_t i = 0;; ++i) {
      store.SetInt("burst-" + std::to_string(i), i);
      if ((i + 1) % kPerFrame != 0) continue;
      store.EndFrame();
      if ((i + 1) % (kPerFrame * kFramesPerFlush) != 0) continue;
      if (!store.Flush()) _exit(3);
      // Sent after the flush has succeeded, so a number the parent receives stands for sets that
      // must survive.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // The parent has to give up its own writing end, or the read below would wait forever once the
  // child is dead.
  close(fds[1]);
  constexpr int32_t kKillAfter = 400;
  int32_t flushed = -1;
  bool killed = false;
  char buffer[sizeof(int32_t)];
  size_t have = 0;
  // A read may bring less than a whole number, so bytes are gathered until four are there. The
  // loop goes on after the kill, because reports still in the pipe count as flushed too.
  for (ssize_t got; (got = read(fds[0], buffer + have, sizeof buffer - have)) > 0;) {
    have += static_cast<size_t>(got);
    if (have < sizeof buffer) continue;
    std::memcpy(&flushed, buffer, sizeof flushed);
    have = 0;
    // Reports come in steps of 35, so the first to reach 400 is 419, after 420 sets. The child
    // keeps writing meanwhile, so the kill can land at any point of its work.
    if (!killed && flushed + 1 >= kKillAfter) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Rules out a child that ended by itself on an error, which would make the checks below
  // meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_GE(flushed + 1, kKillAfter);

  EXPECT_EQ(Sqlite3(_db, "pragma integrity_check"), "ok");
  LogLines log;
  PrefStore store(_dir);
  ASSERT_TRUE(store.IsPersistent());
  int32_t first_missing = 0;
  while (store.HasKey("burst-" + std::to_string(first_missing))) ++first_missing;
  // With 419 as the last report, burst-0 to burst-419 must be there, so the first missing one is
  // 420 or later.
  EXPECT_GT(first_missing, flushed) << "a flushed set was lost";
  // Frames end after 7, 14, 21 sets and so on; any other count means that a commit was split.
  EXPECT_EQ(first_missing % kPerFrame, 0) << "a frame was stored in part";
  const std::string later = Sqlite3(_db, "select count(*) from prefs");
  // The unbroken run from 0 must account for every row: one more would be a set that outlived an
  // earlier one.
  EXPECT_EQ(later, std::to_string(first_missing)) << "a set is stored after a lost one";
  for (int32_t i = 0; i < first_missing; ++i) {
    ASSERT_EQ(store.GetInt("burst-" + std::to_string(i), -1), i);
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefStoreTest, DefaultDataDirIsThePlatformsGameFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied, because setenv may make the pointer from getenv invalid.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", _dir.c_str(), 1);
  const std::string dir = PrefStore::DefaultDataDir("maker", "Game");
  // Put back before the checks. A variable that was not set is removed again, not left empty.
  old != nullptr ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(dir, (_dir / "maker" / "Game").string());
  // The call creates the folder as well as naming it.
  EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
}  // namespace engine
