// Two copies of the game on one data folder (two windows at once): neither loses
// what the other stored, from the first boot on a new folder to the last commit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace engine {
namespace {

using namespace prefstest;

using PrefStoreSharedTest = PrefsFolder;

// Both copies start on the same new folder at the same moment, each passes a stage of its
// own and raises the highest stage; every round keeps both passes in one sound store.
TEST_F(PrefStoreSharedTest, TwoCopiesStartingOnANewFolderKeepBothPasses) {
  constexpr int kRounds = 30;
  std::vector<int> lost;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path dir = _dir / ("round-" + std::to_string(round));
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
      copies[copy] = fork();
      ASSERT_GE(copies[copy], 0);
      if (copies[copy] != 0) continue;
      close(gate[1]);
      char byte;
      // Both wait for the gate to close, then open at once.
      if (read(gate[0], &byte, 1) != 0) _exit(3);
      int status = 0;
      {
        PrefStore store(dir.string());
        if (!store.IsPersistent()) status |= 1;
        const int stage = copy + 1;
        store.SetInt("stageStar-" + std::to_string(stage), 3);
        store.RaiseInt("maxStage", stage + 1, 100);
        if (!store.Flush()) status |= 2;
      }
      _exit(status);
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t copy : copies) {
      int status = 0;
      ASSERT_EQ(waitpid(copy, &status, 0), copy);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ": 1: not saved, 2: not stored, status " << status;
    }
    const fs::path db = dir / "prefs.sqlite";
    const bool aside =
        std::any_of(fs::directory_iterator(dir), fs::directory_iterator(),
                    [](const fs::directory_entry& entry) {
                      return entry.path().filename().string().find("corrupt") != std::string::npos;
                    });
    if (aside || StoredInt(db, "stageStar-1") != 3 || StoredInt(db, "stageStar-2") != 3 ||
        StoredInt(db, "maxStage") != 3) {
      lost.push_back(round);
    }
  }
  EXPECT_TRUE(lost.empty()) << "rounds that lost a pass or moved a store aside: "
                            << testing::PrintToString(lost);
}

// What another copy stored meanwhile, as the file holds it when this copy raises the key.
struct Raise {
  const char* stored;  // SQL value, or null for no row
  int32_t raise, most;
  int32_t inFile;
};

TEST_F(PrefStoreSharedTest, RaisingKeepsAGreaterStoredValueWithinItsRange) {
  const Raise kCases[] = {
      {"5", 3, 100, 5},       // the other copy got further: kept
      {"2", 3, 100, 3},       // this copy got further
      {nullptr, 3, 100, 3},   // nothing stored yet
      {"3", 3, 100, 3},       // the same
      {"500", 3, 100, 3},     // beyond the range is no progress: replaced
      {"-1", 1, 3, 1},        // below it too
      {"'four'", 2, 100, 2},  // a value of another kind
      {"4294967296", 2, 100, 2},
  };
  for (const Raise& c : kCases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    fs::remove(_db);
    fs::remove(_db.string() + "-wal");
    fs::remove(_db.string() + "-shm");
    PrefStore store(_dir);
    ASSERT_TRUE(store.IsPersistent());
    // Another copy's commit, after this one read the file.
    if (c.stored) {
      Sqlite3(_db, std::string("insert or replace into prefs values('maxStage', ") + c.stored +
                       ", 'x')");
    }
    store.RaiseInt("maxStage", c.raise, c.most);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("maxStage", 0), c.raise);
    EXPECT_EQ(StoredInt(_db, "maxStage"), c.inFile);
    EXPECT_EQ(Sqlite3(_db, "select typeof(str_value) from prefs where key = 'maxStage'"), "null");
  }
}

// Two copies open at once: a plain set is the latest one's, a raised value the highest.
TEST_F(PrefStoreSharedTest, TwoOpenCopiesMergeRaisedValues) {
  PrefStore first(_dir);
  PrefStore second(_dir);
  ASSERT_TRUE(first.IsPersistent());
  ASSERT_TRUE(second.IsPersistent());
  first.SetInt("stage", 3);
  first.RaiseInt("maxStage", 3, 100);
  first.RaiseInt("stageStar-1", 3, 3);
  ASSERT_TRUE(first.Flush());
  second.SetInt("stage", 2);
  second.RaiseInt("maxStage", 2, 100);
  second.RaiseInt("stageStar-1", 1, 3);
  ASSERT_TRUE(second.Flush());
  EXPECT_EQ(StoredInt(_db, "stage"), 2);
  EXPECT_EQ(StoredInt(_db, "maxStage"), 3);
  EXPECT_EQ(StoredInt(_db, "stageStar-1"), 3);
}

}  // namespace
}  // namespace engine
