/*
 * Stores progress through DataBase and reads it back, with integers and JSON records kept under
 * named keys in the preference store. To pin the stored form as well, some tests go past DataBase
 * and read or write the raw text, or query the database file with the sqlite tool. Others count
 * log lines, since an unreadable record must fall back to the caller's default and be reported
 * without flooding the log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/core/DataBase.h"
#include "game/core/SerialOwnSkin.h"
#include "tests/support/LogLines.h"
#include "tests/support/Sqlite3.h"
#include "tests/support/TempDir.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

using testsupport::LogLines;
using testsupport::Sqlite3;

// Each case starts from a fresh install in its own data folder.
class DataBaseTest : public testing::Test {
 protected:
  void SetUp() override {
    _dir = testsupport::MakeTempDir("database");
    ASSERT_FALSE(_dir.empty());
    ASSERT_TRUE(engine::PrefStore::Open(_dir.string()));
  }
  void TearDown() override {
    // The store is closed before its folder is deleted, so the database is no longer open at that
    // point.
    engine::PrefStore::Close();
    fs::remove_all(_dir);
  }

  fs::path _dir;
};

// The default passed for the owned skins. A result of just skin 1 in the tests below shows that
// the stored text was not used.
const SerialOwnSkin kFirstSkinOnly{{1}};

}  // namespace

TEST_F(DataBaseTest, FreshInstallReadsTheCallersDefaults) {
  EXPECT_EQ(DataBase::GetInt(DBKey::stage, 1), 1);
  EXPECT_EQ(DataBase::GetInt(DBKey::maxStage, 0), 0);
  EXPECT_EQ(DataBase::GetInt(DBKey::curSkin, 1), 1);
  EXPECT_EQ(DataBase::GetInt(DBKey::lastOnlineDate, 0), 0);
  EXPECT_EQ(DataBase::GetInt(DBKey::loginDay, 0), 0);
  EXPECT_EQ(DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly).skins, std::vector<uint32_t>{1});
  for (uint32_t stage : {1u, 2u, 10u, 100u})
    EXPECT_EQ(DataBase::GetInt(DataBase::StageStarKey(stage), 0), 0);
}

TEST_F(DataBaseTest, OwnedSkinsAreStoredAsCompactJsonAndReadBack) {
  DataBase::SetVal(DBKey::ownSkins, SerialOwnSkin{{1, 4}});
  // Read past DataBase to pin the text itself: the member's name as the key, and no spaces.
  EXPECT_EQ(engine::PrefStore::Main().GetString("ownSkins", ""), R"({"skins":[1,4]})");
  EXPECT_EQ(DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly).skins, (std::vector<uint32_t>{1, 4}));
  // Replaced, not appended.
  DataBase::SetVal(DBKey::ownSkins, SerialOwnSkin{{4, 2, 1}});
  // The list keeps the order it was given, neither sorted nor merged with the old one.
  EXPECT_EQ(engine::PrefStore::Main().GetString("ownSkins", ""), R"({"skins":[4,2,1]})");
}

TEST_F(DataBaseTest, StoredOwnedSkinsTextsAreReadAsTheRecordOrAsAbsent) {
  struct Case {
    const char* stored;
    // {1} means that the default came back, and {} that the record was read but held no skins.
    std::vector<uint32_t> read;
    size_t logLines;
  };
  const Case cases[] = {
      {"", {1}, 0},   // never written
      {"{}", {}, 0},  // a missing member leaves the field empty
      {R"({"skins":[]})", {}, 0},
      {R"({ "skins" : [ 3 , 5 ] })", {3, 5}, 0},
      {"{", {1}, 1},      // not JSON
      {"[1,4]", {1}, 1},  // not the record
      {R"({"skins":["a"]})", {1}, 1},
      {R"({"skins":4})", {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written as raw text, because SetVal could not produce the malformed cases.
    engine::PrefStore::Main().SetString("ownSkins", c.stored);
    // A new capture for each case, begun after the write, counts the lines of this one read. Each
    // bad text differs from the one before, so none is skipped as already reported.
    testsupport::LogLines log;
    EXPECT_EQ(DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly).skins, c.read);
    EXPECT_EQ(log.Count(), c.logLines);
  }
}

TEST_F(DataBaseTest, StageStarKeysHaveNoLeadingZerosAndStayApart) {
  EXPECT_EQ(DataBase::StageStarKey(1), "stageStar-1");
  EXPECT_EQ(DataBase::StageStarKey(10), "stageStar-10");
  // If the two stages shared an entry, the 2 written next would replace this 3.
  DataBase::SetInt(DataBase::StageStarKey(10), 3);
  DataBase::SetInt(DataBase::StageStarKey(1), 2);
  EXPECT_EQ(DataBase::GetInt(DataBase::StageStarKey(10), 0), 3);
  EXPECT_EQ(DataBase::GetInt(DataBase::StageStarKey(1), 0), 2);
  EXPECT_EQ(DataBase::GetInt("stageStar-01", 0), 0);
}

TEST_F(DataBaseTest, KeysAreCaseSensitiveAndEnumKeysAreTheMemberNames) {
  DataBase::SetInt(DBKey::maxStage, 7);
  // The enum key and its name as a string lead to the same entry.
  EXPECT_EQ(DataBase::GetInt("maxStage", 0), 7);
  EXPECT_EQ(DataBase::GetInt("maxstage", 0), 0);
  // This makes a second entry beside maxStage, whose 7 must stay.
  DataBase::SetInt("maxstage", 2);
  EXPECT_EQ(DataBase::GetInt(DBKey::maxStage, 0), 7);
  // Unsigned values travel as the same bit pattern.
  DataBase::SetInt(DBKey::loginDay, static_cast<int32_t>(0xFFFFFFFEu));
  // As an int32_t the value is -2, and the cast back restores 0xFFFFFFFE.
  EXPECT_EQ(static_cast<uint32_t>(DataBase::GetInt(DBKey::loginDay, 0)), 0xFFFFFFFEu);
}

TEST_F(DataBaseTest, ValuesWrittenThroughAreReadableWithTheSqliteTool) {
  DataBase::SetInt(DataBase::StageStarKey(10), 3);
  DataBase::SetInt(DBKey::stage, 11);
  DataBase::SetVal(DBKey::ownSkins, SerialOwnSkin{{1, 4}});
  // The tool opens the file on its own, so the values must be flushed to it first.
  ASSERT_TRUE(engine::PrefStore::Main().Flush());
  const fs::path db = _dir / "prefs.sqlite";
  // Numbers are in the int_value column and record texts in str_value of the same table.
  EXPECT_EQ(Sqlite3(db, "SELECT int_value FROM prefs WHERE key = 'stageStar-10'"), "3");
  EXPECT_EQ(Sqlite3(db, "SELECT int_value FROM prefs WHERE key = 'stage'"), "11");
  EXPECT_EQ(Sqlite3(db, "SELECT str_value FROM prefs WHERE key = 'ownSkins'"),
            R"({"skins":[1,4]})");
}

// Read on every query of the owned set, a bad record would fill the log.
TEST_F(DataBaseTest, UnreadableRecordIsLoggedOncePerStoreUntilReplaced) {
  engine::PrefStore::Main().SetString("ownSkins", R"({"skins":["a"]})");
  LogLines log;
  // All nine reads return the default, but only the first adds a log line.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly).skins, std::vector<uint32_t>{1});
  EXPECT_EQ(log.Count("unreadable stored ownSkins"), 1u);
  // Another bad text is news; so is the same text in the next run's store.
  engine::PrefStore::Main().SetString("ownSkins", R"({"skins":4})");
  // Of these two reads the first logs the new text and the second is quiet, which makes 2 in all.
  DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly);
  DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly);
  EXPECT_EQ(log.Count("unreadable stored ownSkins"), 2u);
  // Reopening the same folder stands for the next run. The bad text is still stored there and is
  // logged once more, the third line.
  engine::PrefStore::Close();
  ASSERT_TRUE(engine::PrefStore::Open(_dir.string()));
  DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly);
  EXPECT_EQ(log.Count("unreadable stored ownSkins"), 3u);
  // The next set replaces it, and reads are quiet again.
  DataBase::SetVal(DBKey::ownSkins, SerialOwnSkin{{1, 3}});
  EXPECT_EQ(DataBase::GetVal(DBKey::ownSkins, kFirstSkinOnly).skins, (std::vector<uint32_t>{1, 3}));
  EXPECT_EQ(log.Count("unreadable stored ownSkins"), 3u);
}
