/*
 * Checks the settings record and the KEY=VALUE overrides laid over it. AddOverride checks a text
 * and keeps it, or refuses it with a message; SetInst publishes a record as Setting::Inst() and
 * applies the kept overrides to it. Overrides are static and outlast a record, so the fixture
 * clears them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/Setting.h"

using namespace game;

namespace {

class SettingTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Scene::Reset();
    Setting::ClearOverrides();
  }
  void TearDown() override { Setting::ClearOverrides(); }

  static Setting* MakeRecord() { return engine::Node::Create("setting")->AddComponent<Setting>(); }
};

}  // namespace

TEST_F(SettingTest, InstIsTheLastPublishedLiveRecord) {
  EXPECT_EQ(Setting::Inst(), nullptr);
  Setting* first = MakeRecord();
  first->SetInst();
  EXPECT_EQ(Setting::Inst(), first);
  Setting* second = MakeRecord();
  second->SetInst();
  EXPECT_EQ(Setting::Inst(), second);
  engine::Object::Destroy(second->node());
  // The first record is still alive, but destroying the published one does not bring it back.
  EXPECT_EQ(Setting::Inst(), nullptr);
}

TEST_F(SettingTest, OverridesReachTheRecordWhenItIsPublished) {
  std::string error;
  // The values probe the conversions: 6000000000 does not fit in 32 bits, the last colour byte 80
  // is hexadecimal for 128 and so gives an alpha of 128/255, and passTime comes twice.
  for (const char* kv : {"passTime=3.5", "maxStage=12", "repeatStage=true", "gravity=[0,-9.5]",
                         "shadowColor=#11223380", "longVibrateMillSec=6000000000", "passTime=4"}) {
    EXPECT_TRUE(Setting::AddOverride(kv, &error)) << kv << ": " << error;
  }
  Setting* s = MakeRecord();
  // Set to false by hand so that the later true can come only from the override.
  s->repeatStage = false;
  EXPECT_EQ(s->maxStage, 10u) << "nothing applies before SetInst";
  s->SetInst();
  EXPECT_EQ(s->passTime, 4.0f) << "a later override of the same key wins";
  EXPECT_EQ(s->maxStage, 12u);
  EXPECT_TRUE(s->repeatStage);
  EXPECT_EQ(s->gravity, glm::vec2(0, -9.5f));
  EXPECT_NEAR(s->shadowColor.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(s->longVibrateMillSec, 6000000000);
  EXPECT_EQ(s->hookForce, 0.0f) << "fields without an override keep their values";
}

TEST_F(SettingTest, UnknownKeysAndWrongTypesAreRefusedWithOneLine) {
  struct Case {
    const char* keyValue;
    const char* message;
  };
  // The two large hookForce values fail differently: 1e999 is beyond a double and is no number at
  // all, while 1e39 is a valid double that falls outside the allowed range.
  const Case cases[] = {
      {"passtime=3", "--setting passtime: no such setting"},
      {"_inst=1", "--setting _inst: no such setting"},
      {"maxStage=abc", "--setting maxStage=abc: expected a non-negative whole number"},
      {"maxStage=-1", "--setting maxStage=-1: expected a non-negative whole number"},
      {"maxStage=2.5", "--setting maxStage=2.5: expected a non-negative whole number"},
      {"passTime=fast", "--setting passTime=fast: expected a number"},
      {"superMode=1", "--setting superMode=1: expected true or false"},
      {"gravity=5", "--setting gravity=5: expected an array of 2 numbers"},
      {"gravity=[0,-9,1]", "--setting gravity=[0,-9,1]: expected an array of 2 numbers"},
      {"passTime=", "--setting passTime=: expected a number"},
      {"hookForce=1e999", "--setting hookForce=1e999: expected a number"},
      {"hookForce=1e39", "--setting hookForce=1e39: expected a number from -10000 to 10000"},
      {"gravity=[0,-1e300]", "--setting gravity=[0,-1e300]: expected an array of 2 numbers"},
      {"maxStage=1e308", "--setting maxStage=1e308: expected a non-negative whole number"},
      // A message stays one line whatever the text holds.
      {"passTime=1\n2", "--setting passTime=1\\x0a2: expected a number"},
      {"pass\nTime=1", "--setting pass\\x0aTime: no such setting"},
      {"=3", "--setting: expected KEY=VALUE"},
      {"passTime", "--setting: expected KEY=VALUE"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Setting::AddOverride(c.keyValue, &error)) << c.keyValue;
    // Finding the message at position 0 makes this a prefix check, so the real text may go on
    // after it.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.keyValue << " → " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  Setting* s = MakeRecord();
  // Publishing after all the refusals shows that none of them left an override behind.
  s->SetInst();
  EXPECT_EQ(s->maxStage, 10u);
  EXPECT_EQ(s->passTime, 100.0f);
}
