/*
 * Decodes the shared stage, hands its code to a ProofRun and turns the report into one line and an
 * exit status. Errors go to stderr with status 1 or 2, verdicts to stdout with 0 or 3.
 */
#include "app/ProveStage.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/ChildProcess.h"
#include "game/editor/ProofRun.h"
#include "game/share/StageCode.h"

int ProveStage(const AppOptions& o) {
  std::string error;
  const std::optional<game::SharedStage> shared =
      game::StageCode::FromArgument(o.proveStage, &error);
  if (!shared) {
    std::fprintf(stderr, "vantorel: --prove-stage: %s\n", error.c_str());
    return 2;
  }
  // The argument may name a file, so the run gets a code encoded from the decoded stage.
  const std::string code = game::StageCode::Encode(shared->stage, shared->proof, &error).value();
  const std::optional<std::string> self = engine::ChildProcess::OwnBinary();
  if (!self) {
    std::fprintf(stderr, "vantorel: --prove-stage: cannot find the game's own binary\n");
    return 1;
  }
  game::ProofRun run({{*self}, o.assets, o.settings, o.seed});
  const game::ProofReport report = run.Run(code, nullptr);
  // Checked before `proven`, so a failed run is not reported as a verdict on the stage.
  if (report.failed) {
    std::fprintf(stderr, "vantorel: --prove-stage: %s\n", report.reason.c_str());
    return 1;
  }
  if (!report.proven) {
    std::printf("not proven: %s\n", report.reason.c_str());
    return 3;
  }
  std::printf("proven %u %.3f\n", report.proof.marginFrames, report.bestSeconds);
  return 0;
}
