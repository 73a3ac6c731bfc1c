#include "app/ProveStage.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/time/Random.h"
#include "game/share/StageCode.h"

namespace {

namespace fs = std::filesystem;

// A stage is proven when each release of the best pass may move this many frames.
constexpr int kMinMargin = 2;
// What a naive player is given to pass: a minute of play, attempts after attempts.
constexpr int kNaiveFrames = 3600;
// The search and its margin check: as long as the stage checker gives them.
constexpr int kSearchFrames = 400000;
// Where a thumb rests (window pixels of the default 375 x 675), clear of every button.
constexpr const char* kThumb = "187 240";

// Runs this binary with `args` and reads its trace line by line until `stop` says so (the
// process is ended then) or it ends.
template <typename Stop>
void Trace(const std::string& self, std::vector<std::string> args, Stop stop) {
  int out[2];
  if (pipe(out) != 0) return;
  const pid_t pid = fork();
  if (pid < 0) return;
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self.c_str()));
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(self.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char buffer[512];
  bool stopped = false;
  while (!stopped && in && std::fgets(buffer, sizeof buffer, in)) stopped = stop(buffer);
  if (stopped) kill(pid, SIGKILL);
  if (in) std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
}

std::vector<std::string> Common(const AppOptions& o, const std::string& code, const fs::path& data,
                                int frames) {
  std::vector<std::string> args{
      "--headless", "--trace",    "--ads",       "never",    "--stage",
      code,         "--data-dir", data.string(), "--frames", std::to_string(frames)};
  if (!o.assets.empty()) args.insert(args.end(), {"--assets", o.assets});
  for (const std::string& s : o.settings) args.insert(args.end(), {"--setting", s});
  return args;
}

// The naive players: a name for the reason, and their presses as an input script.
struct Naive {
  std::string name;
  std::string script;  // empty: never presses
};

std::vector<Naive> NaivePlayers(uint64_t seed) {
  std::vector<Naive> players{{"never pressing", ""},
                             {"holding once", fmt::format("2 down {}\n", kThumb)}};
  for (int every : {10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 120}) {
    std::string script;
    for (int t = 2; t + every < kNaiveFrames; t += every)
      script += fmt::format("{} down {}\n{} up\n", t, kThumb, t + every / 2);
    players.push_back({fmt::format("a tap every {} ticks", every), script});
  }
  engine::Random::Seed(seed);
  for (int n = 0; n < 3; ++n) {
    std::string script;
    for (int t = 2 + engine::Random::Range(0, 30); t < kNaiveFrames - 80;) {
      const int hold = engine::Random::Range(5, 60);
      script += fmt::format("{} down {}\n{} up\n", t, kThumb, t + hold);
      t += hold + engine::Random::Range(5, 60);
    }
    players.push_back({"random taps", script});
  }
  return players;
}

}  // namespace

int ProveStage(const AppOptions& o) {
  std::string error;
  const std::optional<game::SharedStage> shared =
      game::StageCode::FromArgument(o.proveStage, &error);
  if (!shared) {
    std::fprintf(stderr, "vantorel: --prove-stage: %s\n", error.c_str());
    return 2;
  }
  const std::string code = game::StageCode::Encode(shared->stage, shared->proof, &error).value();
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    std::fprintf(stderr, "vantorel: --prove-stage: cannot find the game's own binary\n");
    return 1;
  }
  self[n] = 0;
  std::string pattern = (fs::temp_directory_path() / "vantorel-proof-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "vantorel: --prove-stage: no folder for the proof's players\n");
    return 1;
  }
  const fs::path dir = pattern;
  const auto finish = [&](int status, const std::string& line) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::printf("%s\n", line.c_str());
    return status;
  };
  // The naive players first: a stage one of them passes needs no search.
  int run = 0;
  for (const Naive& player : NaivePlayers(o.seed)) {
    std::vector<std::string> args =
        Common(o, code, dir / fmt::format("data{}", ++run), kNaiveFrames);
    if (!player.script.empty()) {
      const fs::path script = dir / fmt::format("input{}.txt", run);
      std::ofstream(script) << player.script;
      args.push_back("--input");
      args.push_back(script.string());
    }
    bool passed = false;
    Trace(self, args, [&](const char* line) {
      passed = std::string(line).find(" stage pass shared ") != std::string::npos;
      return passed;
    });
    if (passed) return finish(3, "not proven: passed by " + player.name);
  }
  std::optional<double> seconds;
  std::optional<int> margin;
  bool gaveUp = false;
  std::vector<std::string> args = Common(o, code, dir / "search", kSearchFrames);
  args.push_back("--autoplay-margin");
  Trace(self, args, [&](const char* text) {
    std::istringstream words(text);
    std::string frame, kind, what, stage;
    words >> frame >> kind >> what >> stage;
    if (kind != "autoplay") return false;
    if (what == "giveup") gaveUp = true;
    if (what == "done") {
      double s = 0;
      if (words >> s) seconds = s;
    }
    if (what == "margins") {
      int m = 0;
      if (words >> m) margin = m;
    }
    return gaveUp || margin.has_value();
  });
  if (gaveUp || !seconds) return finish(3, "not proven: not passable");
  if (!margin) return finish(3, "not proven: its margin could not be measured");
  if (*margin < kMinMargin)
    return finish(3,
                  fmt::format("not proven: margin {} frame{}", *margin, *margin == 1 ? "" : "s"));
  return finish(0, fmt::format("proven {} {:.3f}", *margin, *seconds));
}
