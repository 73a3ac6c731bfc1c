// The player's settings in the preference store: what an old save without them reads, that
// they survive a restart, and how the language choice meets --lang and the device.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/core/DataBase.h"
#include "game/core/EvtCenter.h"
#include "game/progress/Lang.h"
#include "game/progress/Options.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/TempDir.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// One row per on/off setting, so the tests below can loop over them all.
struct Switch {
  DBKey key;
  bool absent;  // what a store without the key reads
};
// The order counts: the settings are changed in this order, and the recorded trace lines are
// compared in the same one.
constexpr Switch kSwitches[] = {
    {DBKey::audio, true}, {DBKey::music, true},       {DBKey::vibrate, true},
    {DBKey::ghost, true}, {DBKey::leftHanded, false}, {DBKey::calmMotion, false},
};

class OptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Scene::Reset();
    _dir = testsupport::MakeTempDir("options");
    engine::PrefStore::Open(_dir.string());
  }
  void TearDown() override {
    // The override and the default are static and would otherwise leak into later tests. The store
    // is closed before its folder is deleted.
    Lang::overrideLang(std::nullopt);
    Lang::defaultLang(LangName::eng);
    engine::Trace::StopRecording();
    engine::Scene::Reset();
    engine::PrefStore::Close();
    fs::remove_all(_dir);
  }
  // The game quits and starts again on the same data folder.
  void Restart() {
    // Closing and reopening means that later reads come from what reached the folder, not from
    // values held in memory.
    engine::PrefStore::Close();
    engine::PrefStore::Open(_dir.string());
  }
  // A Lang as the scene makes it, on the shipped string table.
  static void MakeLang() {
    engine::Scene::Reset();
    engine::Json j = {{"name", "lang"}, {"components", {{{"type", "Lang"}, {"_cfg", "cfg/strs"}}}}};
    // A failed ASSERT leaves only this function, so the calling test carries on after it.
    ASSERT_TRUE(engine::Template("test/lang", j).Instantiate());
  }

  fs::path _dir;
};

}  // namespace

TEST_F(OptionsTest, AnOldSaveWithoutTheKeysReadsTheDefaults) {
  // What a player of an earlier version has stored.
  DataBase::SetInt(DBKey::stage, 4);
  DataBase::SetInt(DBKey::maxStage, 4);
  // Stage keys only: none of the settings is written, so the reads after the restart have to fall
  // back to their defaults.
  DataBase::SetInt(DataBase::StageStarKey(1), 3);
  Restart();
  for (const Switch& s : kSwitches)
    EXPECT_EQ(Options::Get(s.key), s.absent) << engine::EnumName(s.key);
  EXPECT_EQ(Options::lang(), "");
  // Reading writes nothing.
  for (const Switch& s : kSwitches)
    EXPECT_FALSE(engine::PrefStore::Main().HasKey(DataBase::KeyText(s.key)));
  EXPECT_FALSE(engine::PrefStore::Main().HasKey("lang"));
}

TEST_F(OptionsTest, EveryChangeIsStoredAtOnceAndSurvivesARestart) {
  engine::Trace::StartRecording();
  // Each switch gets the opposite of its default, so a value that was lost and read as the default
  // would fail the checks below.
  for (const Switch& s : kSwitches) Options::Set(s.key, !s.absent);
  Options::lang("cn");
  // The fallback -1 is neither 0 nor 1, so a key that was never written cannot pass for a stored
  // "off". The "?" for the language does the same.
  for (const Switch& s : kSwitches)
    EXPECT_EQ(engine::PrefStore::Main().GetInt(DataBase::KeyText(s.key), -1), s.absent ? 0 : 1)
        << engine::EnumName(s.key);
  EXPECT_EQ(engine::PrefStore::Main().GetString("lang", "?"), "cn");
  EXPECT_EQ(boottest::TraceLines("setting"),
            (std::vector<std::string>{"setting audio 0", "setting music 0", "setting vibrate 0",
                                      "setting ghost 0", "setting leftHanded 1",
                                      "setting calmMotion 1", "setting lang cn"}));
  Restart();
  for (const Switch& s : kSwitches)
    EXPECT_EQ(Options::Get(s.key), !s.absent) << engine::EnumName(s.key);
  EXPECT_EQ(Options::lang(), "cn");
  // And back.
  for (const Switch& s : kSwitches) Options::Set(s.key, s.absent);
  // The empty string is a real choice, meaning no language of the player's own, and it has to
  // replace the stored "cn".
  Options::lang("");
  Restart();
  for (const Switch& s : kSwitches) EXPECT_EQ(Options::Get(s.key), s.absent);
  EXPECT_EQ(Options::lang(), "");
}

TEST_F(OptionsTest, AStoredLanguageOtherThanEnglishOrChineseFollowsTheDevice) {
  // Filtered on writing: the store ends up with "", not "fr".
  Options::lang("fr");
  EXPECT_EQ(engine::PrefStore::Main().GetString("lang", "?"), "");
  // Written past Options, straight into the store, so this time the reading side has to turn the
  // unknown name into "".
  engine::PrefStore::Main().SetString("lang", "klingon");
  EXPECT_EQ(Options::lang(), "");
}

TEST_F(OptionsTest, LanguageIsTheRunsOverrideElseTheStoredChoiceElseTheDevices) {
  // Each row differs where it matters: in {"eng", none, cn} the stored choice beats the device,
  // and in {"cn", eng, eng} the override beats the stored choice.
  const struct {
    const char* stored;
    std::optional<LangName> override;
    LangName device, shown;
  } cases[] = {
      {"", std::nullopt, LangName::cn, LangName::cn},
      {"", std::nullopt, LangName::eng, LangName::eng},
      {"eng", std::nullopt, LangName::cn, LangName::eng},
      {"cn", std::nullopt, LangName::eng, LangName::cn},
      {"cn", LangName::eng, LangName::eng, LangName::eng},
      {"", LangName::cn, LangName::eng, LangName::cn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "stored '" << c.stored << "' device " << engine::EnumName(c.device));
    engine::PrefStore::Main().SetString("lang", c.stored);
    Lang::defaultLang(c.device);
    // Set in every row, nullopt included, so an override from one row does not carry over to the
    // next. All three sources are in place before MakeLang creates the component that is asked.
    Lang::overrideLang(c.override);
    MakeLang();
    EXPECT_EQ(Lang::lang(), c.shown);
  }
  // A choice made in the settings wins over --lang from then on, "" back to the device.
  Lang::defaultLang(LangName::cn);
  Lang::overrideLang(LangName::eng);
  MakeLang();
  // No new Lang is made from here on, so each change has to reach the one already in the scene.
  Options::lang("cn");
  EXPECT_EQ(Lang::lang(), LangName::cn);
  EXPECT_EQ(Lang::Str(StrName::settingTitle), "设置");
  Options::lang("eng");
  EXPECT_EQ(Lang::Str(StrName::settingTitle), "Settings");
  Options::lang("");
  // The device says cn and the earlier override said eng, so cn shows that the override no longer
  // applies even with the stored choice emptied.
  EXPECT_EQ(Lang::lang(), LangName::cn);
}
