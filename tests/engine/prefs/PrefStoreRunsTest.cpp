// Recorded runs in the store: their own table, added to old stores in place.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace engine {
namespace {

using namespace prefstest;

using PrefStoreRunsTest = PrefsFolder;

// Bytes that a text column would cut or change: a NUL, high bytes, no trailing newline.
const std::string kRunBytes = std::string("\x01\x00\xff\x80run", 7);

TEST_F(PrefStoreRunsTest, OldStoreKeepsEveryValueAndGetsTheRunsTable) {
  // The file as the build before runs made it: version 1, only prefs, in WAL.
  Sqlite3(_db,
          "create table prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
          "pragma user_version=1; pragma journal_mode=wal;"
          "insert into prefs values('stage', 7, null);"
          "insert into prefs values('stageStar-3', 2, null);"
          "insert into prefs values('ownSkins', null, '[1,4]');"
          "insert into prefs values('lang', null, '');");
  {
    LogLines log;
    PrefStore store(_dir);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
    EXPECT_EQ(store.GetInt("stage", 0), 7);
    EXPECT_EQ(store.GetInt("stageStar-3", 0), 2);
    EXPECT_EQ(store.GetString("ownSkins", ""), "[1,4]");
    EXPECT_TRUE(store.HasKey("lang"));
    EXPECT_EQ(store.GetRun(3), nullptr);
    store.SetRun(3, kRunBytes);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(Sqlite3(_db, "pragma user_version"), "3");
  EXPECT_EQ(Sqlite3(_db, "select sql from sqlite_master where name='runs'"),
            "CREATE TABLE runs(stage INTEGER PRIMARY KEY, data BLOB NOT NULL)");
  EXPECT_EQ(Sqlite3(_db, "select stage, typeof(data), length(data) from runs"), "3|blob|7");
  EXPECT_EQ(Sqlite3(_db, "select count(*) from prefs"), "4");

  PrefStore again(_dir);
  ASSERT_NE(again.GetRun(3), nullptr);
  EXPECT_EQ(*again.GetRun(3), kRunBytes);
  EXPECT_EQ(again.GetInt("stage", 0), 7);
}

TEST_F(PrefStoreRunsTest, NewerRunReplacesTheOldAndStagesStayApart) {
  {
    PrefStore store(_dir);
    store.SetRun(1, "first");
    store.SetRun(2, "other");
    store.SetRun(1, "second");
    EXPECT_EQ(*store.GetRun(1), "second");
  }
  PrefStore store(_dir);
  ASSERT_NE(store.GetRun(1), nullptr);
  EXPECT_EQ(*store.GetRun(1), "second");
  EXPECT_EQ(*store.GetRun(2), "other");
  EXPECT_EQ(store.GetRun(4), nullptr);
}

// A read-only store of this version shows its runs; nothing is written.
TEST_F(PrefStoreRunsTest, ReadOnlyStoreStillReadsItsRuns) {
  {
    PrefStore store(_dir);
    store.SetRun(5, kRunBytes);
  }
  const std::string before = ReadBytes(_db);
  fs::permissions(_db, fs::perms::owner_read | fs::perms::group_read);
  PlayerPermissions player;
  LogLines log;
  PrefStore store(_dir);
  EXPECT_TRUE(store.IsReadOnly());
  ASSERT_NE(store.GetRun(5), nullptr);
  EXPECT_EQ(*store.GetRun(5), kRunBytes);
  store.SetRun(5, "kept in memory");
  EXPECT_EQ(*store.GetRun(5), "kept in memory");
  EXPECT_EQ(ReadBytes(_db), before);
}

// A store whose values cannot be used is moved aside; its runs that still read come along.
TEST_F(PrefStoreRunsTest, RunsOfAStoreMovedAsideComeAlong) {
  Sqlite3(_db,
          "create table prefs(key text, value);"
          "create table runs(stage INTEGER PRIMARY KEY, data BLOB NOT NULL);"
          "insert into runs values(2, x'0100ff8072756e');"
          "pragma user_version=2;");
  LogLines log;
  PrefStore store(_dir);
  EXPECT_EQ(MovedAside().size(), 1u);
  ASSERT_NE(store.GetRun(2), nullptr);
  EXPECT_EQ(*store.GetRun(2), kRunBytes);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(Sqlite3(_db, "select hex(data) from runs where stage=2"), "0100FF8072756E");
}

}  // namespace
}  // namespace engine
