#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/editor/StageProver.h"
#include "game/share/StageCode.h"
#include "tests/support/TestPaths.h"

namespace game {
namespace {

engine::Json BuiltInStage(uint32_t n) {
  std::string error;
  const std::optional<std::string> code = StageCode::ExportBuiltIn(n, &error);
  EXPECT_TRUE(code) << error;
  const std::optional<SharedStage> shared = StageCode::Decode(code.value_or(""), &error);
  EXPECT_TRUE(shared) << error;
  return shared ? shared->stage : engine::Json();
}

// Polls as a screen would, once a frame, noting the progress it shows.
ProofReport Await(StageProver& prover, std::vector<float>* seen = nullptr) {
  for (;;) {
    const bool running = prover.running();
    if (seen) seen->push_back(prover.progress());
    if (!running) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  std::optional<ProofReport> report = prover.TakeResult();
  EXPECT_TRUE(report.has_value());
  EXPECT_FALSE(prover.TakeResult().has_value()) << "a result is taken once";
  return report.value_or(ProofReport{});
}

// Whether this process has any child, running or ended, without reaping one.
bool HasChildren() {
  siginfo_t info{};
  return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
}

// Stage 45 asks for releases no rhythm finds, with room for each: proven, its time the star
// time of its code.
TEST(StageProver, ProvesABuiltInStageWithItsTimeAndMargin) {
  StageProver prover(testsupport::GameCommand());
  ASSERT_TRUE(prover.Start(BuiltInStage(45)));
  EXPECT_TRUE(prover.running());
  EXPECT_FALSE(prover.Start(BuiltInStage(45))) << "one proof at a time";
  std::vector<float> seen;
  const ProofReport report = Await(prover, &seen);
  ASSERT_TRUE(report.proven) << report.reason;
  EXPECT_GE(report.proof.marginFrames, 2u);
  EXPECT_GT(report.proof.bestTicks, 60u);
  EXPECT_EQ(report.proof.bestTicks, static_cast<uint32_t>(std::lround(report.bestSeconds * 60)));
  EXPECT_TRUE(report.reason.empty());
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]) << "at poll " << i;
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }), 0)
      << "progress shown between the start and the end";
  EXPECT_EQ(prover.progress(), 1.0f);
  EXPECT_FALSE(HasChildren());
}

// Stage 1's hooks come at a beat a tap every 50 ticks keeps to: not proven, and the reason
// names the rhythm.
TEST(StageProver, AStageATapRhythmPassesIsNotProvenAndSaysWhich) {
  StageProver prover(testsupport::GameCommand());
  ASSERT_TRUE(prover.Start(BuiltInStage(1)));
  const ProofReport report = Await(prover);
  EXPECT_FALSE(report.proven);
  EXPECT_FALSE(report.failed) << report.reason;
  ASSERT_EQ(report.reasonKey, "proofTapEvery") << report.reason;
  EXPECT_EQ(report.reason, "passed by a tap every " + report.reasonArg + " ticks");
  EXPECT_FALSE(HasChildren());
}

// Cancelled, or the prover gone, at once, while the first players run or later: every
// process is ended and reaped before the call returns, and no result comes.
TEST(StageProver, CancelAndDestructionLeaveNoProcessBehind) {
  for (const int waitMs : {-1, 0, 300, 1500}) {
    for (const bool destroy : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << (destroy ? "destroyed" : "cancelled") << " after " << waitMs << " ms");
      auto prover = std::make_unique<StageProver>(testsupport::GameCommand());
      ASSERT_TRUE(prover->Start(BuiltInStage(45)));
      if (waitMs >= 0) {
        while (prover->running() && !HasChildren()) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        ASSERT_TRUE(prover->running());
      }
      if (destroy) {
        prover.reset();
      } else {
        prover->Cancel();
        EXPECT_FALSE(prover->running());
        EXPECT_FALSE(prover->TakeResult().has_value());
      }
      EXPECT_FALSE(HasChildren());
    }
  }
}

TEST(StageProver, AStageNoCodeCanCarryIsRefusedWithItsReason) {
  StageProver prover(testsupport::GameCommand());
  EXPECT_FALSE(prover.Start(engine::Json::parse(R"({"children":[{"template":"nothing"}]})")));
  EXPECT_FALSE(prover.running());
  const std::optional<ProofReport> report = prover.TakeResult();
  ASSERT_TRUE(report.has_value());
  EXPECT_FALSE(report->proven);
  EXPECT_EQ(report->reasonKey, "proofUnsound");
  EXPECT_FALSE(report->reason.empty());
}

// A binary that cannot play the proof says so: no claim on the stage either way.
TEST(StageProver, APlayerThatCannotRunFailsTheProofNotTheStage) {
  StageProver prover({"/bin/false"});
  ASSERT_TRUE(prover.Start(BuiltInStage(1)));
  const ProofReport report = Await(prover);
  EXPECT_FALSE(report.proven);
  EXPECT_TRUE(report.failed);
  EXPECT_EQ(report.reasonKey, "proofFailed");
  EXPECT_NE(report.reason.find("status 1"), std::string::npos) << report.reason;
}

}  // namespace
}  // namespace game
