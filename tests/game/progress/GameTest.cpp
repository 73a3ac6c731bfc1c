#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/LocalDate.h"
#include "game/core/DataBase.h"
#include "game/core/EvtCenter.h"
#include "game/core/Setting.h"
#include "game/progress/Cfg.h"
#include "game/progress/Game.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/LogLines.h"

using namespace game;
using boottest::TraceLines;

namespace {

// A fresh install with ten stages and a configuration of four skins.
class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Scene::Reset();
    Game::ResetForTests();
    engine::LocalDate::Set(std::nullopt);
    _assets.Write("cfg/cfg.json", R"({"stages":[{"id":1,"starTime":20}],"skins":[
        {"id":1},{"id":2,"requireLv":3},{"id":3,"requireStar":5,"requireLv":9},
        {"id":4,"requireLoginDay":2}],"appKey":"0123abcd"})");
    _assets.Write("cfg/rank.json", R"({"ranks":[]})");
    engine::Json cfg = engine::Json::parse(
        R"({"name":"cfg","components":[{"type":"Cfg","_cfg":"cfg/cfg","_rankCfg":"cfg/rank"}]})");
    ASSERT_TRUE(engine::Template("test/cfg", cfg).Instantiate());
    _setting = engine::Node::Create("setting")->AddComponent<Setting>();
    // Ten stages at three stars each give the maximum of 30 that the tests expect.
    _setting->maxStage = 10;
    _setting->SetInst();
    Game::LoadGame();
    // Recording starts after loading, so trace lines from the setup do not mix with those of the
    // test.
    engine::Trace::StartRecording();
  }
  void TearDown() override {
    // The recording and the date override are global and would otherwise carry over into the next
    // test.
    engine::Trace::StopRecording();
    engine::LocalDate::Set(std::nullopt);
    engine::Scene::Reset();
  }

  boottest::TempAssets _assets;
  boottest::TempPrefs _prefs;
  Setting* _setting = nullptr;
};

}  // namespace

TEST_F(GameTest, FreshInstall) {
  EXPECT_EQ(Game::stage(), 1u);
  // The highest stage starts at 0 although the current one is 1, so no stage counts as passed yet.
  EXPECT_EQ(Game::maxStage(), 0u);
  EXPECT_EQ(Game::totalStar(), 0u);
  EXPECT_EQ(Game::curSkin(), 1u);
  EXPECT_EQ(Game::loginDay(), 0u);
  EXPECT_EQ(Game::maxStar(), 30u);
  EXPECT_TRUE(Game::IsOwnSkin(1));
  for (uint32_t skin = 2; skin <= 4; ++skin) EXPECT_FALSE(Game::IsOwnSkin(skin)) << skin;
  EXPECT_EQ(Game::GetStageStar(1), 0u);
}

TEST_F(GameTest, StagesBelowTheHighestReachedCountOneStarWithoutARecord) {
  Game::maxStage(5);
  EXPECT_EQ(Game::GetStageStar(3), 1u);
  EXPECT_EQ(Game::GetStageStar(5), 0u);
  EXPECT_EQ(Game::GetStageStar(6), 0u);
  // Stages 1 to 4 lie below the highest, 5, and count one star each, which makes 4.
  Game::UpdateTotalStar();
  EXPECT_EQ(Game::totalStar(), 4u);
}

TEST_F(GameTest, StageStarsOnlyRiseAndMoreThanThreeIsIgnored) {
  Game::stage(4);  // maxStage 4
  Game::SetStageStar(2, 3);
  EXPECT_EQ(Game::totalStar(), 3u + 1 + 1);  // stages 1 and 3 count 1, stage 4 is the highest
  Game::SetStageStar(2, 2);
  EXPECT_EQ(Game::GetStageStar(2), 3u);
  Game::SetStageStar(1, 1);
  Game::SetStageStar(1, 2);
  EXPECT_EQ(Game::GetStageStar(1), 2u);
  // Stage 1 now has 2, stage 2 keeps its 3 and stage 3 still counts 1 without a record.
  EXPECT_EQ(Game::totalStar(), 2u + 3 + 1);
  Game::SetStageStar(4, 4);
  // A refused count must not leave a key behind, not even one with a valid number.
  EXPECT_EQ(engine::PrefStore::Main().HasKey(DataBase::StageStarKey(4)), false);
  EXPECT_EQ(Game::GetStageStar(4), 0u);
}

TEST_F(GameTest, StageRaisesMaxStageWhichNeverFalls) {
  Game::stage(6);
  EXPECT_EQ(Game::maxStage(), 6u);
  // The current stage may go back, for instance to replay one, without lowering the highest.
  Game::stage(2);
  EXPECT_EQ(Game::stage(), 2u);
  EXPECT_EQ(Game::maxStage(), 6u);
  Game::maxStage(3);
  EXPECT_EQ(Game::maxStage(), 6u);
}

// Another copy of the game on the same folder got further meanwhile: this copy's later,
// lesser pass does not take it back in the file.
TEST_F(GameTest, AnotherCopysHigherProgressStaysInTheFile) {
  const std::string dir =
      std::filesystem::path(engine::PrefStore::Main().Path()).parent_path().string();
  {
    engine::PrefStore other(dir);
    other.SetInt(DataBase::KeyText(DBKey::maxStage), 8);
    other.SetInt(DataBase::StageStarKey(2), 3);
  }
  Game::stage(4);
  Game::SetStageStar(2, 1);
  ASSERT_TRUE(engine::PrefStore::Main().Flush());
  const engine::PrefStore next(dir, engine::PrefStore::Access::look);
  EXPECT_EQ(next.GetInt(DataBase::KeyText(DBKey::maxStage), 0), 8);
  EXPECT_EQ(next.GetInt(DataBase::StageStarKey(2), 0), 3);
  EXPECT_EQ(next.GetInt(DataBase::KeyText(DBKey::stage), 0), 4);
}

TEST_F(GameTest, WearingAnotherSkinStoresItAndEmitsOnce) {
  // The event center exists once someone listens.
  struct Listener : engine::Component {
    void OnSkin() { ++calls; }
    int calls = 0;
  };
  auto* l = engine::Node::Create("listener")->AddComponent<Listener>();
  EvtCenter::On(Evt::skinChg, l, &Listener::OnSkin);
  // Skin 1 is the default, so this changes nothing and must stay silent.
  Game::curSkin(1);
  EXPECT_EQ(l->calls, 0);
  // Skin 3 is not owned in this test, yet it is accepted: this setter does not depend on
  // ownership.
  Game::curSkin(3);
  EXPECT_EQ(l->calls, 1);
  EXPECT_EQ(Game::curSkin(), 3u);
  EXPECT_EQ(TraceLines("evt"), std::vector<std::string>{"evt skinChg"});
}

TEST_F(GameTest, SkinOneIsAlwaysOwned) {
  // The stored list lacks skin 1 and holds 4 twice, to show what reading and writing make of it.
  DataBase::SetVal(DBKey::ownSkins, SerialOwnSkin{{4, 2, 4}});
  EXPECT_TRUE(Game::IsOwnSkin(1));
  EXPECT_TRUE(Game::IsOwnSkin(2));
  Game::AddOwnSkin(1);
  // Skin 1 counts as owned already, so nothing is written and the stored text stays as it was,
  // repeated 4 included.
  EXPECT_EQ(engine::PrefStore::Main().GetString("ownSkins", ""), R"({"skins":[4,2,4]})");
  Game::AddOwnSkin(3);
  // The first real gain writes the list as it was read: the second 4 is gone, 1 is added after the
  // stored skins, and 3 comes last.
  EXPECT_EQ(engine::PrefStore::Main().GetString("ownSkins", ""), R"({"skins":[4,2,1,3]})");
}

// A stored list with numbers of the wrong kind keeps its good skins, and no skin becomes
// 4294967292 (-4) or 2 (2.9); a number beyond a double reads as the default. The next skin
// gained writes the list as it was read.
TEST_F(GameTest, StoredSkinsOfTheWrongKindAreLeftOut) {
  struct Case {
    const char* stored;
    const char* afterGainingFive;
  };
  // In the second case 4294967296 is one more than the largest 32-bit unsigned number, so it is
  // dropped together with true, while 3 and 4 keep their order.
  const Case cases[] = {
      {R"({"skins":[1,-4,2.9]})", R"({"skins":[1,5]})"},
      {R"({"skins":[3,true,4294967296,4]})", R"({"skins":[3,4,1,5]})"},
      {R"({"skins":[1e999]})", R"({"skins":[1,5]})"},
      {R"({"skins":[2,1e300]})", R"({"skins":[2,1,5]})"},
  };
  for (const Case& c : cases) {
    // Writing to the store directly replaces what the previous case left, so each lookup has to
    // work from the current text and not from a list read earlier.
    engine::PrefStore::Main().SetString("ownSkins", c.stored);
    EXPECT_FALSE(Game::IsOwnSkin(4294967292u)) << c.stored;
    EXPECT_FALSE(Game::IsOwnSkin(4294967295u)) << c.stored;
    EXPECT_TRUE(Game::IsOwnSkin(1)) << c.stored;
    Game::AddOwnSkin(5);
    EXPECT_EQ(engine::PrefStore::Main().GetString("ownSkins", ""), c.afterGainingFive);
  }
}

TEST_F(GameTest, UnlockRequirementsCompareLevelStarsAndDays) {
  EXPECT_TRUE(Game::CanUnlockSkin(1));  // no requirement
  EXPECT_FALSE(Game::CanUnlockSkin(2));
  Game::maxStage(3);
  EXPECT_TRUE(Game::CanUnlockSkin(2));
  // Skin 3 asks for 5 stars; its stage requirement is not the one that counts.
  Game::maxStage(9);
  // By now stages 1 to 8 would count 8 stars, more than the 5 needed, but raising the highest
  // stage does not refresh the stored total. The star write below does.
  EXPECT_FALSE(Game::CanUnlockSkin(3));
  Game::SetStageStar(1, 3);  // 3 + 7 stages at 1
  EXPECT_TRUE(Game::CanUnlockSkin(3));
  EXPECT_FALSE(Game::CanUnlockSkin(4));
  // Written straight to the store, so no calendar days need to pass for the test.
  DataBase::SetInt(DBKey::loginDay, 2);
  EXPECT_TRUE(Game::CanUnlockSkin(4));
}

TEST_F(GameTest, LoginDaysCountDistinctLaterDays) {
  struct Step {
    engine::Date date;
    uint32_t days;
    const char* what;
  };
  const Step steps[] = {
      {{2024, 3, 1}, 1, "first opening"},   {{2024, 3, 1}, 1, "second opening the same day"},
      {{2024, 3, 2}, 2, "the next day"},    {{2024, 3, 9}, 3, "after a week's pause"},
      {{2024, 2, 20}, 3, "clock set back"}, {{2024, 3, 9}, 3, "the last counted day again"},
      {{2025, 1, 1}, 4, "a new year"},
  };
  // The steps build on one another. Setting the clock back to 20 February must leave 9 March as
  // the last counted day, or the return to 9 March would count as a fourth day.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    engine::LocalDate::Set(s.date);
    Game::RefreshLoginDay();
    EXPECT_EQ(Game::loginDay(), s.days);
  }
  // The year comes first in the stored number, so later dates compare as larger, and the value
  // still fits in a signed 32-bit integer.
  EXPECT_EQ(DataBase::GetInt(DBKey::lastOnlineDate, 0), 2025000101);
}

TEST_F(GameTest, SuperModeGrantsEveryStageAndSkin) {
  Game::SuperModeInit();
  EXPECT_EQ(Game::stage(), 1u) << "no grant without superMode";
  EXPECT_FALSE(Game::IsOwnSkin(2));

  _setting->superMode = true;
  Game::SuperModeInit();
  EXPECT_EQ(Game::stage(), 10u);
  EXPECT_EQ(Game::maxStage(), 10u);
  // The highest stage has its three stars too, so these are stored records and not the single star
  // that passed stages get without one.
  for (uint32_t s = 1; s <= 10; ++s) EXPECT_EQ(Game::GetStageStar(s), 3u) << s;
  EXPECT_EQ(Game::totalStar(), 30u);
  for (uint32_t skin = 1; skin <= 4; ++skin) EXPECT_TRUE(Game::IsOwnSkin(skin)) << skin;
  EXPECT_EQ(Game::GetStageStar(11), 0u);
}

TEST_F(GameTest, OfferedSkinsAreRememberedForTheRunOnly) {
  EXPECT_FALSE(Game::IsSkinNotified(2));
  Game::SetSkinNotified(2);
  EXPECT_TRUE(Game::IsSkinNotified(2));
  Game::ResetForTests();
  EXPECT_FALSE(Game::IsSkinNotified(2));
}

// A damaged or foreign store: every stored stage number, star count and skin id goes through
// one range check, reads as its default with one log line, and gives way to the next write.
TEST_F(GameTest, OutOfRangeStoredValuesReadAsTheirDefaults) {
  struct Case {
    std::string key;
    int32_t stored;
    // A plain function pointer lets one loop read every kind of value. The star lambdas capture
    // nothing and therefore convert to it.
    uint32_t (*read)();
    uint32_t total;  // stage 4 reached: stages 1-3 without a (valid) record count one each
  };
  auto star2 = [] { return Game::GetStageStar(2); };
  auto star3 = [] { return Game::GetStageStar(3); };
  // When maxStage itself is bad it reads as 0, so no stage counts as passed and the total is 0. In
  // the other cases stages 1 to 3 keep one star each, which makes 3.
  const Case cases[] = {
      {"maxStage", -1, &Game::maxStage, 0},  // read unsigned, it summed 4294967295 stages
      {"maxStage", 999999, &Game::maxStage, 0},
      {"maxStage", 11, &Game::maxStage, 0},  // above Setting::maxStage (10)
      {"stage", 0, &Game::stage, 3},
      {"stage", -5, &Game::stage, 3},
      {"stage", 11, &Game::stage, 3},
      {"curSkin", 0, &Game::curSkin, 3},
      {"curSkin", -1, &Game::curSkin, 3},
      {"curSkin", 5, &Game::curSkin, 3},  // the configuration has four skins
      {"stageStar-2", -1, star2, 3},      // it showed a total of 4294967295
      {"stageStar-2", 4, star2, 3},
      {"stageStar-3", 1 << 30, star3, 3},
  };
  // The two star keys default to 1 and not 0, because stages 2 and 3 lie below the reached stage
  // 4.
  const std::map<std::string, uint32_t> defaults{
      {"maxStage", 0}, {"stage", 1}, {"curSkin", 1}, {"stageStar-2", 1}, {"stageStar-3", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.stored));
    // All keys are removed, not just the tested one, so a bad value from the case before cannot
    // add to this total or log.
    for (const auto& [key, def] : defaults) engine::PrefStore::Main().DeleteKey(key);
    Game::ResetForTests();
    if (c.key != "maxStage") DataBase::SetInt(DBKey::maxStage, 4);
    DataBase::SetInt(c.key, c.stored);
    testsupport::LogLines log;
    Game::LoadGame();
    EXPECT_EQ(c.read(), defaults.at(c.key));
    // The second read has to give the same default without another log line. Capturing began
    // before LoadGame, so what loading logs counts as well.
    EXPECT_EQ(c.read(), defaults.at(c.key));
    EXPECT_EQ(Game::totalStar(), c.total);
    const std::string line = "stored " + c.key + " " + std::to_string(c.stored) + " is outside";
    EXPECT_EQ(log.Count(line), 1u) << "once, however often it is read";
  }
  // The next legitimate write replaces a bad value.
  DataBase::SetInt(DBKey::maxStage, -1);
  DataBase::SetInt("stageStar-2", -1);
  // The stored -1 must not take part in the comparison as a large unsigned number, or 3 would look
  // like a step back and be ignored.
  Game::maxStage(3);
  Game::SetStageStar(2, 2);
  EXPECT_EQ(DataBase::GetInt(DBKey::maxStage, 0), 3);
  EXPECT_EQ(DataBase::GetInt("stageStar-2", 0), 2);
  // Stage 1 counts one without a record and stage 2 has its stored two; stage 3 is the highest and
  // has none.
  EXPECT_EQ(Game::totalStar(), 1u + 2u);
}

TEST_F(GameTest, OwnedSkinsUnknownToTheConfigurationAreDropped) {
  DataBase::SetVal(DBKey::ownSkins, SerialOwnSkin{{3, 99, 2}});
  testsupport::LogLines log;
  EXPECT_FALSE(Game::IsOwnSkin(99));
  EXPECT_TRUE(Game::IsOwnSkin(3));
  EXPECT_TRUE(Game::IsOwnSkin(2));
  // One line, although three ownership checks have read the list.
  EXPECT_EQ(log.Count("stored ownSkins 99 is outside 1..4"), 1u);
  // Skin 99 was only left out when reading; this write is what removes it from the store.
  Game::AddOwnSkin(4);
  EXPECT_EQ(DataBase::GetVal(DBKey::ownSkins, SerialOwnSkin{}).skins,
            (std::vector<uint32_t>{3, 2, 1, 4}));
}

// With a long stage list the grant stores every star and sums them once (it used to sum all
// stages after every star).
TEST_F(GameTest, SuperModeOnALongStageListSumsOnce) {
  // Raised after loading, so the range check has to follow the current setting for stage 200000 to
  // be accepted.
  _setting->maxStage = 200000;
  _setting->superMode = true;
  // No time limit is checked. Summing after every star would mean 200000 sums over 200000 stages,
  // 40 billion steps, which would show as a test that hardly ends.
  Game::SuperModeInit();
  EXPECT_EQ(Game::maxStage(), 200000u);
  EXPECT_EQ(Game::totalStar(), 600000u);
  EXPECT_EQ(Game::GetStageStar(200000), 3u);
}
