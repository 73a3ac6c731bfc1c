// Recording in play: the shipped first stage passed by a plain rule is kept as its best run,
// and the next attempt with the same presses races a ghost that is exactly where the hero is.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "game/progress/Cfg.h"
#include "game/progress/Options.h"
#include "game/runs/BestRun.h"
#include "game/runs/Ghost.h"
#include "game/runs/GhostTrack.h"
#include "game/runs/RunRecorder.h"
#include "game/runs/RunStamp.h"
#include "game/stage/Hook.h"
#include "tests/game/stage/StageTestKit.h"

using namespace stagetest;

namespace {

class RunRecorderTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    std::string error;
    Node* settings =
        Resources::Load<Template>("stageObj/setting")->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(settings) << error;
    settings->GetComponent<Setting>()->SetInst();
    Setting::Inst()->startStage = 1;
    Node* runs = Node::Create("runs");
    _recorder = runs->AddComponent<RunRecorder>();
    _ghost = runs->AddComponent<Ghost>();
    Frames(1);
  }

  // Plays an attempt from its start: `presses` (ticks from the begin, down or up) when given,
  // else by a player's plain rule, whose presses it returns. `each` runs after every frame.
  std::vector<RunPress> Attempt(PlayField& f, const std::vector<RunPress>* presses,
                                const std::function<void()>& each = {}) {
    Trace::StartRecording();
    f.Start();
    const uint64_t begin = Time::tickCount();
    std::vector<RunPress> made;
    bool down = false;
    for (int frame = 0; frame < 60 * 30 && !Traced("evt stagePass"); ++frame) {
      const uint32_t tick = static_cast<uint32_t>(Time::tickCount() - begin);
      bool press = false, release = false;
      if (presses) {
        for (const RunPress& p : *presses)
          if (p.tick == tick) (p.down ? press : release) = true;
      } else {
        const glm::vec3 at = f.hero->position();
        Node* selected = nullptr;
        for (auto& hook : f.stage->hookRoot()->children())
          if (hook->GetComponent<Hook>()->state() == HookState::selected) selected = hook.get();
        press = !down && selected && at.x < selected->position().x - 0.8f &&
                at.y < selected->position().y - 1;
        release = down && f.body->velocity().y > 0 &&
                  at.x > f.joint->connectedBody()->node()->position().x + 0.3f;
      }
      if (press) PlayField::Press();
      if (release) PlayField::Release();
      if (press || release)
        made.push_back({tick, press, press ? glm::ivec2(375, 480) : glm::ivec2(0)});
      down = (down || press) && !release;
      Frames(1);
      if (each) each();
    }
    EXPECT_TRUE(Traced("evt stagePass"));
    // The celebration runs its course before the next attempt.
    Frames(60 * 3);
    return made;
  }

  RunRecorder* _recorder = nullptr;
  Ghost* _ghost = nullptr;
};

TEST_F(RunRecorderTest, PassIsKeptAndItsGhostFollowsTheSameAttemptTickForTick) {
  PlayField f;
  const std::vector<RunPress> made = Attempt(f, nullptr);
  ASSERT_FALSE(made.empty());
  EXPECT_FALSE(_ghost->shown()) << "no best run yet";

  const std::optional<BestRun> best = BestRun::Stored(1);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->run.stage, 1u);
  EXPECT_EQ(best->run.presses, made);
  EXPECT_EQ(best->run.stageHash, RunStamp::StageHash(1, nullptr));
  EXPECT_EQ(best->run.settingsHash, RunStamp::SettingsHash(*Setting::Inst()));
  EXPECT_EQ(
      best->stars,
      Cfg::CountStars(1, Stage::time(), Stage::buddyRescueNum(), Stage::allRescueNum()).count());
  EXPECT_EQ(best->time, Stage::time());
  const auto poses = GhostTrack::Decode(best->track);
  ASSERT_TRUE(poses);
  // A pose for every tick before the pass.
  EXPECT_EQ(poses->size(), best->run.ticks);

  // The same presses again: the hero takes the recorded path, and the ghost is on it.
  int compared = 0;
  Attempt(f, &best->run.presses, [&] {
    if (Traced("evt stagePass")) return;
    ASSERT_TRUE(_ghost->shown());
    const GhostPose hero = RunRecorder::PoseOf(*f.role);
    const glm::vec3 ghost = _ghost->picture()->position();
    ASSERT_LT(glm::length(glm::vec2(ghost) - hero.pos), 0.01f) << "tick " << compared;
    ++compared;
  });
  EXPECT_GT(compared, 100);
  EXPECT_EQ(BestRun::Stored(1)->time, best->time) << "as good, so the first is kept";

  // Switched off, it is not drawn.
  Options::ghost(false);
  Trace::StartRecording();
  f.Start();
  Frames(30);
  EXPECT_FALSE(_ghost->shown());
  Options::ghost(true);
  Frames(1);
  EXPECT_TRUE(_ghost->shown());
}

TEST(BestRun, MoreStarsThenLessTimeWins) {
  struct Case {
    uint32_t stars;
    float time;
    uint32_t otherStars;
    float otherTime;
    bool better;
  };
  const Case cases[] = {{3, 9, 2, 5, true},
                        {2, 5, 3, 9, false},
                        {3, 5, 3, 5.5f, true},
                        {3, 5.5f, 3, 5, false},
                        {3, 5, 3, 5, false}};
  for (const Case& c : cases) {
    BestRun a, b;
    a.stars = c.stars;
    a.time = c.time;
    b.stars = c.otherStars;
    b.time = c.otherTime;
    EXPECT_EQ(BestRun::Better(a, b), c.better) << c.stars << " " << c.time;
  }
}

TEST(BestRun, PacksAndRefusesDamagedRecords) {
  BestRun best;
  best.run = {4, 11, 12, 90, {{5, true, {375, 480}}, {60, false, {}}}};
  best.stars = 2;
  best.time = 1.5f;
  GhostTrack track;
  for (int i = 0; i <= 90; ++i)
    track.Add({{0.05f * static_cast<float>(i), -1.25f},
               static_cast<float>(i * 4 % 360) - 180,
               static_cast<uint8_t>(i / 30),
               i % 2 == 0});
  best.track = track.bytes();
  const std::string packed = best.Pack();
  std::string error;
  const std::optional<BestRun> back = BestRun::Unpack(packed, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->run, best.run);
  EXPECT_EQ(back->stars, 2u);
  EXPECT_EQ(back->time, 1.5f);
  EXPECT_EQ(back->track, best.track);
  const auto poses = GhostTrack::Decode(back->track);
  ASSERT_TRUE(poses);
  ASSERT_EQ(poses->size(), 91u);
  EXPECT_NEAR((*poses)[90].pos.x, 4.5f, 0.005f);
  EXPECT_NEAR((*poses)[90].angle, -180, 0.05f);
  EXPECT_EQ((*poses)[89].pic, 2);
  EXPECT_FALSE((*poses)[89].flip);

  // Cut anywhere before its path (a cut path is only a shorter ghost).
  for (size_t n = 0; n < packed.size() - best.track.size(); ++n)
    EXPECT_FALSE(BestRun::Unpack(packed.substr(0, n), nullptr)) << n;
  std::string newer = packed;
  newer[0] = 9;
  EXPECT_FALSE(BestRun::Unpack(newer, &error));
  EXPECT_NE(error.find("version"), std::string::npos);
}

}  // namespace
