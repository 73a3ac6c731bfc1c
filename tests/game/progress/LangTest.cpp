/*
 * Checks how Lang turns entry names into text, falls back when it has none, reports faults in its
 * table and picks a language. A test usually writes a table into temporary assets and instantiates
 * a one-node template carrying a Lang, after which the static lookups answer from that table. The
 * default language is shared by the whole process, so the fixture sets it back around each test,
 * and a test wanting another default sets it before creating the Lang.
 */
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/progress/Lang.h"
#include "tests/game/BootTestSupport.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestPaths.h"

using namespace game;

namespace {

class LangTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Scene::Reset();
    Lang::defaultLang(LangName::eng);
  }
  void TearDown() override {
    Lang::defaultLang(LangName::eng);
    engine::Scene::Reset();
  }

  // A Lang made as the scene makes it, reading the table at `path` (none: unset).
  static Lang* Make(const std::string& path, const std::string& lang = "") {
    engine::Json c = {{"type", "Lang"}};
    if (!path.empty()) c["_cfg"] = path;
    // An empty language leaves the key out, so the component starts in the default language; a
    // given one overrides that default.
    if (!lang.empty()) c["_lang"] = lang;
    engine::Json j = {{"name", "lang"}, {"components", {c}}};
    engine::Node* n = engine::Template("test/lang", j).Instantiate();
    return n ? n->GetComponent<Lang>() : nullptr;
  }
  Lang* MakeFrom(const std::string& table, const std::string& lang = "") {
    // The path is the same on each call, so a test that writes a second table has to clear the
    // resource cache first.
    _assets.Write("cfg/s.json", table);
    return Make("cfg/s", lang);
  }

  // Members are built before SetUp and destroyed after TearDown, so the scene is reset while both
  // temporary stores still exist.
  boottest::TempAssets _assets;
  // Lang reads the player's stored choice when it wakes.
  boottest::TempPrefs _prefs;
};

constexpr const char* kTable = R"({"strs":[
  {"name":"rescued","eng":"{0}/{1}","cn":"救出{0}/{1}"},
  {"name":"useTime","eng":"Time {0}s / {1}s","cn":"用时{0}秒/{1}秒"},
  {"name":"second","eng":"{0}s","cn":"{0}秒"},
  {"name":"level","eng":"Stage {0}","cn":"第{0}关"}]})";

}  // namespace

TEST_F(LangTest, ArgumentsAreFilledAsCompositeFormattingWritesThem) {
  ASSERT_TRUE(MakeFrom(kTable));
  testsupport::LogLines log;
  EXPECT_EQ(Lang::Str(StrName::rescued, {uint32_t{2}, uint32_t{3}}), "2/3");
  EXPECT_EQ(Lang::Str(StrName::useTime, {20.0f, 45.0f}), "Time 20s / 45s");
  // Whole floats print without a decimal point, and negative zero keeps its sign.
  EXPECT_EQ(Lang::Str(StrName::useTime, {2.5f, -0.0f}), "Time 2.5s / -0s");
  EXPECT_EQ(Lang::Str(StrName::second, {std::string("17")}), "17s");
  EXPECT_EQ(Lang::Str(StrName::level, {int32_t{-4}}), "Stage -4");
  // 4000000000 is past the int32_t range, so passing through a signed value would print
  // -294967296.
  EXPECT_EQ(Lang::Str("rescued", {uint32_t{4000000000u}, true}), "4000000000/True");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LangTest, MissingEntryIsItsOwnNameWithoutALogLine) {
  ASSERT_TRUE(MakeFrom(kTable));
  testsupport::LogLines log;
  EXPECT_EQ(Lang::Str(StrName::adNotReady), "adNotReady");
  EXPECT_EQ(Lang::Str("noSuchEntry", {uint32_t{1}}), "noSuchEntry");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LangTest, WithoutATableEveryLookupLogsAndReturnsTheName) {
  ASSERT_TRUE(Make(""));
  testsupport::LogLines log;
  EXPECT_EQ(Lang::Str(StrName::rescued, {uint32_t{1}, uint32_t{2}}), "rescued");
  EXPECT_EQ(log.Count("no strs cfg: rescued"), 1u);
}

TEST_F(LangTest, FaultyTextsAndTablesAreLoggedNotThrown) {
  // The brace is never closed, so filling fails and the raw text comes back. It also shows that
  // the first of two entries with one name wins.
  ASSERT_TRUE(MakeFrom(R"({"strs":[{"name":"level","eng":"Stage {0","cn":""},
                                    {"name":"level","eng":"again","cn":"again"}]})"));
  testsupport::LogLines log;
  EXPECT_EQ(Lang::Str(StrName::level, {uint32_t{3}}), "Stage {0");
  EXPECT_EQ(log.Count("cannot format level"), 1u);

  engine::Scene::Reset();
  // Opened before the Lang is made, unlike the log above, because these lines are written while
  // the table loads.
  testsupport::LogLines loadLog;
  engine::Resources::ClearCache();
  ASSERT_TRUE(MakeFrom(R"({"strs":[{"name":"level","eng":"Stage {0}","cn":""},
                                    {"name":"level","eng":"again","cn":"again"}]})",
                       "cn"));
  EXPECT_EQ(loadLog.Count("entry level lacks a text"), 1u);
  EXPECT_EQ(loadLog.Count("entry level is listed more than once"), 1u);
  EXPECT_EQ(Lang::Str(StrName::level), "level");
  EXPECT_EQ(loadLog.Count("get lang fail: level"), 1u);
}

TEST_F(LangTest, LanguageComesFromTheAppBeforeCreationUnlessTheSceneSetsIt) {
  Lang::defaultLang(LangName::cn);
  ASSERT_TRUE(MakeFrom(kTable));
  EXPECT_EQ(Lang::Str(StrName::rescued, {uint32_t{1}, uint32_t{2}}), "救出1/2");
  EXPECT_EQ(Lang::Pic("ui/title"), "ui/title-cn");

  engine::Scene::Reset();
  // The default is still cn here, so eng can only come from the component's own setting.
  ASSERT_TRUE(Make("cfg/s", "eng"));
  EXPECT_EQ(Lang::lang(), LangName::eng);
  EXPECT_EQ(Lang::Pic("ui/title"), "ui/title-eng");
}

TEST_F(LangTest, ChineseLocalesReadChinese) {
  // Matching the letters zh is not enough: the code must end there or go on with "_" or "-", so
  // "zhx" reads English.
  const std::pair<const char*, LangName> cases[] = {
      {"zh", LangName::cn},      {"zh_CN", LangName::cn},  {"zh_TW", LangName::cn},
      {"zh-Hant", LangName::cn}, {"en_US", LangName::eng}, {"zu", LangName::eng},
      {"", LangName::eng},       {"z", LangName::eng},     {"zhx", LangName::eng},
  };
  for (auto [locale, lang] : cases) EXPECT_EQ(Lang::ForLocale(locale), lang) << locale;
}

TEST_F(LangTest, ShippedTableHasEveryEntryInBothLanguages) {
  engine::Resources::ClearCache();
  engine::Resources::SetRoot(testsupport::AssetsDir());
  for (LangName lang : engine::EnumMembers<LangName>()) {
    SCOPED_TRACE(engine::EnumName(lang));
    engine::Scene::Reset();
    Lang::defaultLang(lang);
    testsupport::LogLines log;
    ASSERT_TRUE(Make("cfg/strs"));
    // A missing entry comes back as its own name, so any other text proves the entry exists.
    for (StrName name : engine::EnumMembers<StrName>())
      EXPECT_NE(Lang::Str(name, {uint32_t{1}, uint32_t{2}}), engine::EnumName(name));
    // The streamed front() runs only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  }
  Lang::defaultLang(LangName::eng);
  engine::Scene::Reset();
  ASSERT_TRUE(Make("cfg/strs"));
  EXPECT_EQ(Lang::Str(StrName::progress, {uint32_t{3}, uint32_t{10}}), "Stage 3/10");
  engine::Scene::Reset();
  Lang::defaultLang(LangName::cn);
  ASSERT_TRUE(Make("cfg/strs"));
  EXPECT_EQ(Lang::Str(StrName::progress, {uint32_t{3}, uint32_t{10}}), "第3/10关");
}
