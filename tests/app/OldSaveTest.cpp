// A store written by the ten-stage game, booted by the game of a hundred stages: the stars,
// the skins and the stage are kept, and a player who had passed the tenth stage, which the
// old game could not move on from, finds the eleventh open and next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/BinaryRun.h"
#include "tests/support/Sqlite3.h"

namespace {

using apptest::Outcome;
using Rows = std::vector<std::pair<std::string, std::string>>;  // key, SQL value

class OldSaveTest : public apptest::BinaryTest {
 protected:
  // A store as the ten-stage game left it: its own boot made the file, then `rows` went in as
  // it writes them (integers, and the owned skins as JSON text; no single quotes).
  std::string TenStageStore(const Rows& rows) {
    const std::string dir = FreshDataDir();
    const Outcome boot =
        Vantorel("--headless --frames 2 --setting maxStage=10 --data-dir '" + dir + "'");
    EXPECT_EQ(boot.status, 0) << boot.err;
    std::string sql;
    for (const auto& [key, value] : rows) {
      const bool text = value.front() == '{';
      // The statement goes to the shell inside double quotes.
      std::string quoted;
      for (char ch : value) quoted += ch == '"' ? std::string("\\\"") : std::string(1, ch);
      sql += "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES('" + key + "', " +
             (text ? "NULL, '" + quoted + "'" : value + ", NULL") + ");";
    }
    EXPECT_EQ(testsupport::Sqlite3(Db(dir), sql), "");
    return dir;
  }
  static std::filesystem::path Db(const std::string& dir) {
    return std::filesystem::path(dir) / "prefs.sqlite";
  }
  // A stored value as the sqlite3 tool prints it, "" when absent.
  static std::string Stored(const std::string& dir, const std::string& key) {
    return testsupport::Sqlite3(
        Db(dir), "SELECT coalesce(int_value, str_value) FROM prefs WHERE key = '" + key + "'");
  }
};

}  // namespace

TEST_F(OldSaveTest, StarsSkinsAndStageAreKeptAndAPassedLastStageOpensTheNext) {
  // Stars 3, 2, 3, 1, 3… on the stages passed; skins 1, 2 and 4 owned, 4 worn.
  auto stars = [](int upTo) {
    Rows rows;
    for (int s = 1; s <= upTo; ++s)
      rows.push_back(
          {"stageStar-" + std::to_string(s), std::to_string(s % 4 == 0 ? 1 : 3 - s % 2)});
    return rows;
  };
  struct Case {
    const char* what;
    int stage, maxStage, passed;  // as stored; `passed` stages have stars
    int stageAfter, maxStageAfter;
    const char* args = "";
  };
  const Case cases[] = {
      {"every stage passed", 10, 10, 10, 11, 11},
      {"every stage passed, an earlier one chosen again", 4, 10, 10, 4, 11},
      {"on the last stage, not passed yet", 10, 10, 9, 10, 10},
      {"in the middle", 7, 7, 6, 7, 7},
      // A run that repeats its stage never moves the player on.
      {"every stage passed, repeating", 10, 10, 10, 10, 10, "--setting repeatStage=true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows rows = stars(c.passed);
    rows.push_back({"stage", std::to_string(c.stage)});
    rows.push_back({"maxStage", std::to_string(c.maxStage)});
    rows.push_back({"ownSkins", R"({"skins":[1,2,4]})"});
    rows.push_back({"curSkin", "4"});
    const std::string dir = TenStageStore(rows);

    const Outcome run =
        Vantorel("--headless --trace --frames 30 --data-dir '" + dir + "' " + c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("is outside"), std::string::npos) << run.err;
    EXPECT_EQ(Stored(dir, "stage"), std::to_string(c.stageAfter));
    EXPECT_EQ(Stored(dir, "maxStage"), std::to_string(c.maxStageAfter));
    for (const auto& [key, value] : stars(c.passed)) EXPECT_EQ(Stored(dir, key), value) << key;
    EXPECT_EQ(Stored(dir, "stageStar-11"), "");
    EXPECT_EQ(Stored(dir, "ownSkins"), R"({"skins":[1,2,4]})");
    EXPECT_EQ(Stored(dir, "curSkin"), "4");
  }
}
