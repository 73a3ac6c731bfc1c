/*
 * Checks that analytics events and vibrations leave the game as trace lines, one for each call and
 * in call order. The fixture empties the scene and starts recording before a case, so TraceLines
 * holds just what that case sent.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/services/Analysis.h"
#include "game/services/Flurry.h"
#include "game/services/Vibrate.h"
#include "tests/game/BootTestSupport.h"

using namespace game;
using boottest::TraceLines;

namespace {

class HostSendersTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Scene::Reset();
    engine::Trace::StartRecording();
  }
  void TearDown() override {
    engine::Trace::StopRecording();
    engine::Scene::Reset();
  }
};

}  // namespace

TEST_F(HostSendersTest, EveryAnalyticsCallIsSentOnceInOrder) {
  Flurry::OnEvt(10001);
  // The same id again on purpose: a sender that merged repeats would leave one line too few.
  Flurry::OnEvt(10001);
  Analysis::AddEvt(AnalysisEvt::analysis_stage_skip_begin);
  Analysis::AddEvt(uint32_t{11012});
  EXPECT_EQ(TraceLines(), (std::vector<std::string>{"analytics 10001", "analytics 10001",
                                                    "analytics 4000", "analytics 11012"}));
  // Made on demand on the persistent node.
  EXPECT_TRUE(engine::Scene::Current().FindActive("singletones")->GetComponent<Flurry>());
}

TEST_F(HostSendersTest, VibrationsUseTheLengthsInForce) {
  Vibrate::Short();
  Vibrate::Long();
  // 6000000000 does not fit in 32 bits, so finding it whole in the trace shows that the long
  // length is not cut on its way.
  Vibrate::SetTime(25, 6000000000);
  Vibrate::Short();
  Vibrate::Short();
  Vibrate::Long();
  EXPECT_EQ(TraceLines(), (std::vector<std::string>{"vibrate 10", "vibrate 500", "vibrate 25",
                                                    "vibrate 25", "vibrate 6000000000"}));
}
