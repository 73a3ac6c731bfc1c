// Documents in the store: their own table, added to old stores in place, rows that cannot be
// read left out and left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace engine {
namespace {

using namespace prefstest;

using PrefStoreDocumentsTest = PrefsFolder;

std::vector<std::string> Names(const std::vector<PrefDocument>& documents) {
  std::vector<std::string> names;
  for (const PrefDocument& d : documents) names.push_back(d.name);
  return names;
}

TEST_F(PrefStoreDocumentsTest, OldStoreKeepsItsProgressAndRunsAndGetsTheTable) {
  // The file as the build before documents made it: version 2, prefs and runs, in WAL.
  Sqlite3(_db,
          "create table prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
          "create table runs(stage INTEGER PRIMARY KEY, data BLOB NOT NULL);"
          "pragma user_version=2; pragma journal_mode=wal;"
          "insert into prefs values('stage', 7, null);"
          "insert into prefs values('ownSkins', null, '[1,4]');"
          "insert into runs values(3, x'0100ff');");
  int64_t id = 0;
  {
    LogLines log;
    PrefStore store(_dir);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
    EXPECT_EQ(store.GetInt("stage", 0), 7);
    EXPECT_EQ(store.GetString("ownSkins", ""), "[1,4]");
    ASSERT_NE(store.GetRun(3), nullptr);
    EXPECT_TRUE(store.Documents("draft").empty());
    id = store.PutDocument({0, "draft", "first", R"({"pieces":[]})", 0});
    EXPECT_GT(id, 0);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(Sqlite3(_db, "pragma user_version"), "3");
  EXPECT_EQ(Sqlite3(_db, "select sql from sqlite_master where name='documents'"),
            "CREATE TABLE documents(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, name TEXT NOT "
            "NULL, body TEXT NOT NULL, updated_ms INTEGER NOT NULL)");
  EXPECT_EQ(Sqlite3(_db, "select kind, name, body from documents where id=" + std::to_string(id)),
            R"(draft|first|{"pieces":[]})");

  PrefStore again(_dir);
  EXPECT_EQ(again.GetInt("stage", 0), 7);
  ASSERT_NE(again.GetDocument(id), nullptr);
  EXPECT_EQ(again.GetDocument(id)->body, R"({"pieces":[]})");
}

// Newest first, by kind, a put replaces the document of its id, a delete reaches the file.
TEST_F(PrefStoreDocumentsTest, PutReplaceAndDeleteSurviveReopening) {
  int64_t a = 0, b = 0, c = 0;
  {
    PrefStore store(_dir);
    a = store.PutDocument({0, "draft", "a", "1", 0});
    b = store.PutDocument({0, "draft", "b", "2", 0});
    c = store.PutDocument({0, "note", "c", "3", 0});
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(store.PutDocument({a, "draft", "a2", "1 again", 0}), a);
    EXPECT_EQ(Names(store.Documents("draft")), (std::vector<std::string>{"a2", "b"}));
    EXPECT_TRUE(store.DeleteDocument(b));
    EXPECT_FALSE(store.DeleteDocument(b));
    EXPECT_GE(store.GetDocument(a)->updatedMs, store.GetDocument(c)->updatedMs);
  }
  PrefStore store(_dir);
  EXPECT_EQ(Names(store.Documents("draft")), std::vector<std::string>{"a2"});
  EXPECT_EQ(store.GetDocument(a)->body, "1 again");
  EXPECT_EQ(store.GetDocument(b), nullptr);
  EXPECT_EQ(Names(store.Documents("note")), std::vector<std::string>{"c"});
  EXPECT_GT(store.PutDocument({0, "draft", "d", "4", 0}), c);
}

// Rows that another program wrote with values of the wrong kind: one log line, the sound
// rows read, the others stay in the file as they were.
TEST_F(PrefStoreDocumentsTest, RowsOfAnotherKindAreLeftOutWithOneLine) {
  { PrefStore store(_dir); }
  Sqlite3(_db,
          "insert into documents values(1, 'draft', 'good', '{}', 5);"
          "insert into documents values(2, x'00', 'blob kind', '{}', 6);"
          "insert into documents values(3, 'draft', 'late', '{}', 'soon');");
  LogLines log;
  PrefStore store(_dir);
  ASSERT_TRUE(store.IsPersistent());
  EXPECT_EQ(Names(store.Documents("draft")), std::vector<std::string>{"good"});
  ASSERT_EQ(log.Lines().size(), 1u) << testing::PrintToString(log.Lines());
  EXPECT_NE(log.Lines()[0].find("document 2, document 3"), std::string::npos) << log.Lines()[0];
  store.PutDocument({1, "draft", "good", "{\"a\":1}", 0});
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(Sqlite3(_db, "select count(*) from documents"), "3");
}

}  // namespace
}  // namespace engine
