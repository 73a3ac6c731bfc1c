/*
 * Exercises the configuration tables that Cfg reads from two JSON text assets: star times per
 * stage, skin unlock requirements, rival ranks and the app key. Tests write small tables into a
 * temporary asset folder, or point the loader at the shipped ones, then instantiate a node
 * carrying a Cfg component. From there the static Cfg lookups answer, so one table set is in force
 * at a time. A test that loads a second set under the same paths first resets the scene and clears
 * the resource cache. Tests touching player progress also go through Game, which compares stored
 * progress with these requirements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/Setting.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

using namespace game;

namespace {

class CfgTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Scene::Reset();
    Game::ResetForTests();
  }
  // Runs before the fixture's members are destroyed, so the nodes go while the temporary assets
  // and preferences still exist.
  void TearDown() override { engine::Scene::Reset(); }

  // A Cfg made as the scene makes it, from the two text assets at these paths.
  static Cfg* Make(const std::string& cfgPath, const std::string& rankPath) {
    engine::Json j = {
        {"name", "cfg"},
        {"components", {{{"type", "Cfg"}, {"_cfg", cfgPath}, {"_rankCfg", rankPath}}}}};
    // Goes through a template rather than adding the component directly, so the two paths arrive
    // as serialized fields. A failed instantiation gives null, which callers catch with
    // ASSERT_TRUE.
    engine::Node* n = engine::Template("test/cfg", j).Instantiate();
    return n ? n->GetComponent<Cfg>() : nullptr;
  }
  // A Cfg from these two texts.
  Cfg* MakeFrom(const std::string& cfgText, const std::string& rankText) {
    // The paths are the same on each call, so a second call within one test needs the resource
    // cache cleared first, or the earlier text may be served again.
    _assets.Write("cfg/a.json", cfgText);
    _assets.Write("cfg/b.json", rankText);
    return Make("cfg/a", "cfg/b");
  }

  // maxStage of the shipped settings template.
  static uint32_t ShippedMaxStage() {
    auto tpl = engine::Resources::Load<engine::Template>("stageObj/setting");
    engine::Node* n = tpl ? tpl->Instantiate() : nullptr;
    Setting* setting = n ? n->GetComponent<Setting>() : nullptr;
    // EXPECT_TRUE records the failure but lets the function go on, hence the fallback to 0 instead
    // of a null dereference.
    EXPECT_TRUE(setting);
    return setting ? setting->maxStage : 0;
  }

  boottest::TempAssets _assets;
  boottest::TempPrefs _prefs;
};

// Skin 1 has no requirement, skin 2 has two at once and the others one each, so both the default
// and the precedence between kinds can be seen.
constexpr const char* kStages =
    R"({"appKey":"00ff00ff","stages":[{"id":1,"starTime":20},{"id":2,"starTime":30}],
  "skins":[{"id":1},{"id":2,"requireStar":30,"requireLv":5},{"id":3,"requireLv":4},
           {"id":4,"requireLoginDay":3},{"id":5,"requireStar":2}]})";
constexpr const char* kRanks =
    R"({"ranks":[{"head":1,"star":100},{"head":2,"star":50},{"head":3,"star":10}]})";

}  // namespace

TEST_F(CfgTest, StarsForFinishingRescuesAndTime) {
  // Starts capturing before the tables load, since the load itself must log nothing.
  testsupport::LogLines log;
  ASSERT_TRUE(MakeFrom(kStages, kRanks));
  EXPECT_TRUE(log.Lines().empty());
  struct Case {
    uint32_t stage;
    float time;
    uint32_t rescued, all, stars;
  };
  // One star is for finishing, one for leaving no buddy behind, one for the time with its fraction
  // dropped. Stage 1 allows 20 s: 20.9 counts as 20 and earns the star, 21.0 does not. With 2 of 3
  // rescued at 25 s only the finishing star is left.
  const Case cases[] = {
      {1, 20.9f, 0, 0, 3},  // whole seconds within the star time, no buddies
      {1, 21.0f, 0, 0, 2},  {1, 20.4f, 3, 3, 3}, {1, 25.0f, 2, 3, 1}, {1, 0.0f, 2, 3, 2},
      {2, 30.99f, 1, 1, 3}, {9, 1.0f, 0, 0, 2},  // not in the table: never the time star
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " time " << c.time << " rescued "
                                    << c.rescued << "/" << c.all);
    EXPECT_EQ(Cfg::CountStageStar(c.stage, c.time, c.rescued, c.all), c.stars);
  }
  EXPECT_EQ(Cfg::GetStageStarTime(2), 30.0f);
  EXPECT_EQ(Cfg::GetStageStarTime(9), 0.0f);
  EXPECT_EQ(Cfg::appKey(), "00ff00ff");
}

TEST_F(CfgTest, UnlockKindIsTheFirstNonZeroOfStarLevelDay) {
  ASSERT_TRUE(MakeFrom(kStages, kRanks));
  EXPECT_EQ(Cfg::skinNum(), 5u);
  struct Case {
    uint32_t skin;
    SkinUnlockType type;
    uint32_t para;
  };
  // Skin 2 lists 30 stars and level 5, and the stars win. Skin 1 lists nothing and falls through
  // to login day 0, a requirement that is met from the start.
  const Case cases[] = {
      {1, SkinUnlockType::loginDay, 0},
      {2, SkinUnlockType::star, 30},
      {3, SkinUnlockType::level, 4},
      {4, SkinUnlockType::loginDay, 3},
  };
  for (const Case& c : cases) {
    SkinUnlockInfo info = Cfg::GetSkinUnlockInfo(c.skin);
    EXPECT_EQ(info.type, c.type) << c.skin;
    EXPECT_EQ(info.para, c.para) << c.skin;
  }
  // A skin that is not configured can never be unlocked.
  testsupport::LogLines log;
  EXPECT_FALSE(Game::CanUnlockSkin(9));
  EXPECT_EQ(log.Count("skin 9"), 1u);
}

TEST_F(CfgTest, NotifySkinIsTheFirstUnownedUnlockableUnofferedOne) {
  ASSERT_TRUE(MakeFrom(kStages, kRanks));
  Game::LoadGame();
  EXPECT_EQ(Cfg::GetNotifySkin(), 0u);  // skin 1 is owned; nothing else is met
  Game::stage(4);                       // skin 3 (level 4); 3 stars so far → skin 5 too
  // The total stays at 3: stages 1 to 3 lie below the highest reached and count one each, recorded
  // or not, while stage 4 has no stars yet.
  Game::SetStageStar(1, 1);
  EXPECT_EQ(Game::totalStar(), 3u);
  EXPECT_EQ(Cfg::GetNotifySkin(), 3u);
  // Offering a skin takes it out of the search without owning it, so the next candidate is skin 5,
  // which needs 2 stars.
  Game::SetSkinNotified(3);
  EXPECT_EQ(Cfg::GetNotifySkin(), 5u);
  Game::AddOwnSkin(5);
  EXPECT_EQ(Cfg::GetNotifySkin(), 0u);
}

TEST_F(CfgTest, RankGoesToThePlayerOnTies) {
  ASSERT_TRUE(MakeFrom(kStages, kRanks));
  ASSERT_EQ(Cfg::RankNum(), 3);
  // Rank is one more than the number of rivals with strictly more stars. 60 stars has only the 100
  // above it and gives 2; 50 ties with the second rival and also gives 2; 9 is below all three and
  // gives 4, one past the table.
  const std::pair<uint32_t, int32_t> cases[] = {{101, 1}, {100, 1}, {60, 2}, {50, 2},
                                                {10, 3},  {9, 4},   {0, 4}};
  for (auto [star, rank] : cases) EXPECT_EQ(Cfg::GetRank(star), rank) << star << " stars";

  RankCfg row;
  // Rows are indexed from 0 while ranks start at 1, so index 1 is the second rival.
  EXPECT_TRUE(Cfg::GetRankData(1, row));
  EXPECT_EQ(row.head, 2u);
  EXPECT_EQ(row.star, 50u);
  for (int32_t idx : {-1, 3}) {
    // Filled with sevens so that the zeros below prove a failed lookup clears the row instead of
    // leaving it alone.
    row = RankCfg{7, 7};
    EXPECT_FALSE(Cfg::GetRankData(idx, row)) << idx;
    EXPECT_EQ(row.head, 0u);
    EXPECT_EQ(row.star, 0u);
  }
}

TEST_F(CfgTest, EmptyRankTablePutsEveryoneFirst) {
  ASSERT_TRUE(MakeFrom(kStages, R"({"ranks":[]})"));
  EXPECT_EQ(Cfg::RankNum(), 0);
  EXPECT_EQ(Cfg::GetRank(0), 1);
  RankCfg row;
  EXPECT_FALSE(Cfg::GetRankData(0, row));
}

TEST_F(CfgTest, FaultsAreLoggedOnceEachWithTheAssetAndReadAsAbsent) {
  struct Case {
    const char* what;
    std::string cfg, rank;
    std::vector<std::string> logged;  // each appears in exactly one line
    uint32_t skins;
    int32_t ranks;
  };
  // Rows 2, 5 and 7 are used again by index after the loop, so add new cases at the end. The two
  // assets fail separately: an unreadable main file leaves 0 skins but still 3 ranks. Duplicates
  // and entries without a valid id are not counted, so four listed skins give 3.
  const Case cases[] = {
      {"unreadable main configuration", R"({"stages":[{"id":1,)", kRanks, {"cfg/a:1"}, 0, 3},
      {"wrong member type", R"({"stages":{"id":1}})", kRanks, {"cfg/a"}, 0, 3},
      {"duplicate ids",
       R"({"appKey":"00ff00ff","stages":[{"id":1,"starTime":5},{"id":1,"starTime":9}],"skins":[{"id":1},{"id":2},{"id":2},{"id":3}]})",
       kRanks,
       {"cfg/a: stage 1 is listed more than once", "cfg/a: skin 2 is listed more than once"},
       3,
       3},
      {"skin ids with a gap",
       R"({"appKey":"00ff00ff","skins":[{"id":1},{"id":3},{"id":4}]})",
       kRanks,
       {"cfg/a: skin ids must run from 1 to 3 without gaps; missing 2"},
       3,
       3},
      {"bad app key",
       R"({"appKey":"xyz","skins":[{"id":1},{"id":2},{"id":3}]})",
       kRanks,
       {"cfg/a: appKey \"xyz\" is not eight hex digits"},
       3,
       3},
      {"rivals out of order",
       R"({"appKey":"00ff00ff","skins":[{"id":1},{"id":2},{"id":3}]})",
       R"({"ranks":[{"head":1,"star":10},{"head":2,"star":50},{"head":3,"star":40}]})",
       {"cfg/b: rival 1 has more stars"},
       3,
       3},
      {"unreadable rank table",
       R"({"appKey":"00ff00ff","skins":[{"id":1},{"id":2},{"id":3}]})",
       "[",
       {"cfg/b:1"},
       3,
       0},
      {"negative and fractional star times",
       R"({"appKey":"00ff00ff","stages":[{"id":1,"starTime":-1},{"id":2,"starTime":6.5}],
          "skins":[{"id":1},{"id":2},{"id":3}]})",
       kRanks,
       {"cfg/a: /stages/0/starTime: -1 refused", "cfg/a: /stages/1/starTime: 6.5 refused"},
       3,
       3},
      {"ids beyond any whole number",
       R"({"appKey":"00ff00ff","stages":[{"id":1e308,"starTime":5}],
          "skins":[{"id":1},{"id":true},{"id":2},{"id":3}]})",
       kRanks,
       {"cfg/a: /stages/0/id: 1e+308 refused", "cfg/a: a stage without an id",
        "cfg/a: /skins/1/id: true refused", "cfg/a: a skin without an id"},
       3,
       3},
      {"negative rival",
       R"({"appKey":"00ff00ff","skins":[{"id":1},{"id":2},{"id":3}]})",
       R"({"ranks":[{"head":-1,"star":5}]})",
       {"cfg/b: /ranks/0/head: -1 refused", "cfg/b: rival 0 shows head 0"},
       3,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old Cfg and the cached texts must both go, as each case rewrites the same two assets.
    engine::Scene::Reset();
    engine::Resources::ClearCache();
    testsupport::LogLines log;
    ASSERT_TRUE(MakeFrom(c.cfg, c.rank));
    // Together with the count of one per expected part, this leaves no room for an additional,
    // unexpected line.
    EXPECT_EQ(log.Lines().size(), c.logged.size());
    for (const std::string& part : c.logged) EXPECT_EQ(log.Count(part), 1u) << part;
    EXPECT_EQ(Cfg::skinNum(), c.skins);
    EXPECT_EQ(Cfg::RankNum(), c.ranks);
  }
  // The first of two entries counts; rows are sorted so ranks still descend.
  engine::Scene::Reset();
  engine::Resources::ClearCache();
  ASSERT_TRUE(MakeFrom(cases[2].cfg, cases[5].rank));
  EXPECT_EQ(Cfg::GetStageStarTime(1), 5.0f);
  // The rivals 10, 50, 40 are ranked as 50, 40, 10. With 45 stars one rival is ahead, giving 2;
  // with 10 two are ahead and the third ties, giving 3.
  EXPECT_EQ(Cfg::GetRank(45), 2);
  EXPECT_EQ(Cfg::GetRank(10), 3);
  // A refused star time is the default (none), not 4294967295 s or 6 s.
  engine::Scene::Reset();
  engine::Resources::ClearCache();
  ASSERT_TRUE(MakeFrom(cases[7].cfg, kRanks));
  EXPECT_EQ(Cfg::GetStageStarTime(1), 0.0f);
  EXPECT_EQ(Cfg::GetStageStarTime(2), 0.0f);
  EXPECT_EQ(Cfg::GetStageStarTime(3), 0.0f);
}

TEST_F(CfgTest, ShippedTablesAreSound) {
  engine::Resources::ClearCache();
  // Leaves the fixture's temporary folder for the shipped assets; the cache is cleared first so
  // nothing loaded earlier stands in for them.
  engine::Resources::SetRoot(testsupport::AssetsDir());
  testsupport::LogLines log;
  ASSERT_TRUE(Make("cfg/cfg", "cfg/rank"));
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  const uint32_t stages = ShippedMaxStage();
  // Also stops the test when the settings could not be loaded and the helper returned 0.
  ASSERT_EQ(stages, 100u);
  for (uint32_t s = 1; s <= stages; ++s) EXPECT_GT(Cfg::GetStageStarTime(s), 0.0f) << s;
  EXPECT_EQ(Cfg::GetStageStarTime(stages + 1), 0.0f);

  ASSERT_GE(Cfg::skinNum(), 20u);
  std::set<SkinUnlockType> kinds;
  for (uint32_t skin = 1; skin <= Cfg::skinNum(); ++skin) {
    SkinUnlockInfo info = Cfg::GetSkinUnlockInfo(skin);
    // Skin 1 is left out because its missing requirement reads as a login-day one and would count
    // as that kind.
    if (skin > 1) kinds.insert(info.type);
    if (info.type == SkinUnlockType::star) {
      EXPECT_LE(info.para, stages * 3) << skin;
    }
    if (info.type == SkinUnlockType::level) {
      EXPECT_LE(info.para, stages) << skin;
    }
  }
  EXPECT_EQ(kinds.size(), 3u) << "level, star and login-day skins";

  // Rivals from the first stars to every star of the game, none far from the next.
  ASSERT_GE(Cfg::RankNum(), 20);
  RankCfg row, previous;
  // Ends at the first index past the table. That last call clears row, so the check after the loop
  // uses previous, which still holds the final rival.
  for (int32_t i = 0; Cfg::GetRankData(i, row); ++i) {
    SCOPED_TRACE(i);
    if (i == 0) {
      // With 100 stages the top rival must have 270 to 300 stars, and each step down may be at
      // most 10.
      EXPECT_GE(row.star, stages * 3 * 9 / 10);
      EXPECT_LE(row.star, stages * 3);
    } else {
      EXPECT_LE(row.star, previous.star);
      // The subtraction is unsigned: a rival with more stars than the one before would wrap to a
      // huge gap and fail here too.
      EXPECT_LE(previous.star - row.star, stages * 3 / 30);
    }
    EXPECT_GE(row.head, 1u);
    EXPECT_LE(row.head, Cfg::skinNum()) << "a head picture of a skin";
    previous = row;
  }
  EXPECT_LE(previous.star, 5u);
  EXPECT_EQ(Cfg::appKey().size(), 8u);
}

// A player who passes the stages in order, three stars on four of five and two on the fifth,
// ten stages a play day, gains every skin by the last stage and a new one at least every
// seven stages.
TEST_F(CfgTest, ShippedSkinsComeAlongTheStages) {
  engine::Resources::ClearCache();
  engine::Resources::SetRoot(testsupport::AssetsDir());
  ASSERT_TRUE(Make("cfg/cfg", "cfg/rank"));
  const uint32_t stages = ShippedMaxStage();
  std::set<uint32_t> gained;
  uint32_t stars = 0, last = 0;
  for (uint32_t passed = 0; passed <= stages; ++passed) {
    // Over 100 stages this comes to 80 * 3 + 20 * 2 = 280 stars, so a skin asking for more would
    // never be gained.
    if (passed > 0) stars += passed % 5 == 0 ? 2 : 3;
    // Passing a stage opens the next, up to the last one. After 10 passed stages the player has
    // reached stage 11 on day 2.
    const uint32_t reached = std::min(passed + 1, stages), day = 1 + passed / 10;
    const size_t before = gained.size();
    for (uint32_t skin = 1; skin <= Cfg::skinNum(); ++skin) {
      const SkinUnlockInfo info = Cfg::GetSkinUnlockInfo(skin);
      const uint32_t have = info.type == SkinUnlockType::star    ? stars
                            : info.type == SkinUnlockType::level ? reached
                                                                 : day;
      // Skins already gained are inserted again without effect, so the set grows only when a new
      // one is met.
      if (have >= info.para) gained.insert(skin);
    }
    if (gained.size() > before) {
      EXPECT_LE(passed - last, 7u) << "no new skin between stages " << last << " and " << passed;
      last = passed;
    }
  }
  EXPECT_EQ(gained.size(), Cfg::skinNum());
  // With 99 stages passed the player has reached stage 100, so a skin for that level is gained at
  // 99, not 100.
  EXPECT_EQ(last, stages - 1) << "the last skin comes with the last stage";
}
