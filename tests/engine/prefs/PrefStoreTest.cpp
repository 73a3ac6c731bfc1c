#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "tests/support/LogLines.h"
#include "tests/support/Sqlite3.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::LogLines;
using testsupport::Sqlite3;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class PrefStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    _dir = testsupport::MakeTempDir("prefs");
    ASSERT_FALSE(_dir.empty());
    _db = _dir / "prefs.sqlite";
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::vector<fs::path> MovedAside() const {
    static const std::regex kName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path _dir;
  fs::path _db;
};

TEST_F(PrefStoreTest, ValuesSurviveCloseAndReopen) {
  {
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
    store.DeleteKey("gone");
  }
  ASSERT_TRUE(PrefStore::Open(_dir));
  const PrefStore& store = PrefStore::Main();
  EXPECT_EQ(store.GetInt("stage", 0), 8);
  EXPECT_EQ(store.GetInt("low", 0), INT32_MIN);
  EXPECT_EQ(store.GetInt("high", 0), INT32_MAX);
  EXPECT_EQ(store.GetString("ownSkins", ""), R"({"skins":[1,4]})");
  EXPECT_TRUE(store.HasKey("blank"));
  EXPECT_EQ(store.GetString("blank", "absent"), "");
  EXPECT_EQ(store.GetString("name", ""), "英雄 hero");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("gone", -3), -3);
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
  EXPECT_EQ(store.GetInt("mixed", -1), -1);
  store.SetInt("mixed", 3);
  EXPECT_EQ(store.GetInt("mixed", -1), 3);
  EXPECT_EQ(store.GetString("mixed", "def"), "def");
  store.SetString("mixed", "back");
  EXPECT_EQ(store.GetInt("mixed", -1), -1);
  EXPECT_EQ(store.GetString("mixed", ""), "back");

  EXPECT_EQ(store.GetInt("absent", 42), 42);
  EXPECT_EQ(store.GetString("absent", "d"), "d");
  EXPECT_FALSE(store.HasKey("absent"));
}

// Read by another program while the store is still open, so each set reached the file.
TEST_F(PrefStoreTest, FileLayoutIsReadableBySqliteTool) {
  PrefStore store(_dir);
  store.SetInt("stageStar-10", 3);
  store.SetInt("stageStar-1", 2);
  store.SetString("ownSkins", R"({"skins":[1,4]})");

  EXPECT_EQ(Sqlite3(_db, "select int_value from prefs where key='stageStar-10'"), "3");
  EXPECT_EQ(Sqlite3(_db, "select int_value from prefs where key='stageStar-1'"), "2");
  EXPECT_EQ(Sqlite3(_db, "select typeof(int_value), str_value from prefs where key='ownSkins'"),
            R"(null|{"skins":[1,4]})");
  EXPECT_EQ(Sqlite3(_db, "select typeof(str_value) from prefs where key='stageStar-1'"), "null");
  EXPECT_EQ(Sqlite3(_db, "select sql from sqlite_master where name='prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)");
  EXPECT_EQ(Sqlite3(_db, "pragma journal_mode"), "wal");
  EXPECT_EQ(Sqlite3(_db, "pragma user_version"), "1");
}

struct BadStore {
  const char* name;
  // Leaves an unusable store at db, with companions if it likes.
  void (*make)(const fs::path& db);
};

const BadStore kBadStores[] = {
    {"garbageWithWal",
     [](const fs::path& db) {
       std::string bytes;
       for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
       WriteBytes(db, bytes);
       WriteBytes(db.string() + "-wal", "not a wal either");
     }},
    {"wrongLayout",
     [](const fs::path& db) {
       Sqlite3(db, "create table prefs(key text, value); pragma user_version=1;");
     }},
    {"newerVersion",
     [](const fs::path& db) {
       Sqlite3(db,
               "create table prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
               "pragma user_version=2;");
     }},
    {"anotherProgramsTables",
     [](const fs::path& db) {
       Sqlite3(db, "create table scores(a); insert into scores values(1);");
     }},
    {"damagedPage",
     [](const fs::path& db) {
       Sqlite3(db,
               "pragma page_size=1024;"
               "create table prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
               "pragma user_version=1;"
               "with recursive n(i) as (select 1 union all select i+1 from n where i<2000)"
               " insert into prefs select 'k'||i, i, null from n;");
       std::string bytes = ReadBytes(db);
       ASSERT_GT(bytes.size(), 8192u);
       std::fill(bytes.begin() + 4096, bytes.begin() + 5120, '\x5a');
       WriteBytes(db, bytes);
     }},
};

class PrefStoreRecoveryTest : public PrefStoreTest, public testing::WithParamInterface<BadStore> {};

TEST_P(PrefStoreRecoveryTest, MovesBadStoreAsideIntactAndStartsFresh) {
  GetParam().make(_db);
  const std::string original = ReadBytes(_db);
  const fs::path wal = _db.string() + "-wal";
  const bool hadWal = fs::exists(wal);
  const std::string originalWal = hadWal ? ReadBytes(wal) : "";

  LogLines log;
  {
    PrefStore store(_dir);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("k1"));
    store.SetInt("stage", 4);
  }
  const std::vector<fs::path> aside = MovedAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), original);
  if (hadWal) {
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
  }

  PrefStore reopened(_dir);
  EXPECT_EQ(reopened.GetInt("stage", 0), 4);
  EXPECT_EQ(MovedAside().size(), 1u);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(_db.string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(BadStores, PrefStoreRecoveryTest, testing::ValuesIn(kBadStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, SecondRecoveryInTheSameSecondKeepsTheFirst) {
  for (const char* garbage : {"first garbage", "second garbage"}) {
    WriteBytes(_db, garbage);
    PrefStore store(_dir);
    EXPECT_TRUE(store.IsPersistent());
  }
  const std::vector<fs::path> aside = MovedAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> kept{ReadBytes(aside[0]), ReadBytes(aside[1])};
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
  std::fputs("PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\n.print locked\n", sqlite);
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
  pclose(sqlite);
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(ReadBytes(_db), before);
  EXPECT_EQ(PrefStore(_dir).GetInt("stage", 0), 5);
}

TEST_F(PrefStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  WriteBytes(_dir / "file", "a file where a folder should be");
  LogLines log;
  EXPECT_FALSE(PrefStore::Open((_dir / "file" / "data").string()));
  PrefStore::Main().SetInt("stage", 9);
  EXPECT_EQ(PrefStore::Main().GetInt("stage", 0), 9);
  EXPECT_FALSE(PrefStore::Main().IsPersistent());
  EXPECT_EQ(log.Lines().size(), 1u);
  PrefStore::Close();
}

// A full disk, played by a file size limit in a child process (the limit is per process).
TEST_F(PrefStoreTest, FailedWriteIsLoggedAndLeavesStoreUsable) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefStore store(_dir);
    store.SetInt("stage", 1);
    signal(SIGXFSZ, SIG_IGN);
    const rlim_t walSize = fs::file_size(_db.string() + "-wal");
    const rlimit limit{walSize, walSize};
    setrlimit(RLIMIT_FSIZE, &limit);
    LogLines log;
    store.SetString("big", std::string(256 * 1024, 'x'));
    int faults = 0;
    if (log.Lines().size() != 1 || log.Lines()[0].find("big") == std::string::npos) faults |= 1;
    if (store.HasKey("big")) faults |= 2;
    if (store.GetInt("stage", 0) != 1) faults |= 4;
    _exit(faults);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not one log line, 2: big stored, 4: stage lost";

  EXPECT_EQ(Sqlite3(_db, "pragma integrity_check"), "ok");
  PrefStore store(_dir);
  EXPECT_EQ(store.GetInt("stage", 0), 1);
  EXPECT_FALSE(store.HasKey("big"));
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefStoreTest, WritesThatReturnedSurviveSigkill) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    PrefStore store(_dir);
    if (!store.IsPersistent()) _exit(2);
    for (int32_t i = 0;; ++i) {
      store.SetInt("burst-" + std::to_string(i), i);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(fds[1]);
  constexpr int32_t kKillAfter = 50;
  int32_t acked = -1;
  bool killed = false;
  char buffer[sizeof(int32_t)];
  size_t have = 0;
  for (ssize_t got; (got = read(fds[0], buffer + have, sizeof buffer - have)) > 0;) {
    have += static_cast<size_t>(got);
    if (have < sizeof buffer) continue;
    std::memcpy(&acked, buffer, sizeof acked);
    have = 0;
    if (!killed && acked + 1 >= kKillAfter) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GE(acked + 1, kKillAfter);

  EXPECT_EQ(Sqlite3(_db, "pragma integrity_check"), "ok");
  LogLines log;
  PrefStore store(_dir);
  ASSERT_TRUE(store.IsPersistent());
  for (int32_t i = 0; i <= acked; ++i) {
    ASSERT_EQ(store.GetInt("burst-" + std::to_string(i), -1), i) << "write " << i << " lost";
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefStoreTest, DefaultDataDirIsThePlatformsGameFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", _dir.c_str(), 1);
  const std::string dir = PrefStore::DefaultDataDir("maker", "Game");
  old != nullptr ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(dir, (_dir / "maker" / "Game").string());
  EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
}  // namespace engine
