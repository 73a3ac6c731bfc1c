#include "game/editor/ProofRun.h"

#include <fmt/format.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

namespace game {
namespace {

namespace fs = std::filesystem;

// What a naive player is given to pass: one attempt of up to 100 s, as the stage checker gives.
constexpr int kNaiveFrames = 6000;
// The search and its margin check: as long as the stage checker gives them.
constexpr int kSearchFrames = 400000;
// Where a thumb rests (window pixels of the default 375 x 675), clear of every button.
constexpr const char* kThumb = "187 240";
// The search's share of the progress bar: it takes far longer than the naive players.
constexpr float kSearchShare = 0.7f;
// How many naive players play at once, beside the search.
constexpr int kNaiveAtOnce = 3;
// About how many frames the built-in player's search takes on a stage of the game.
constexpr float kSearchScale = 30000;

// From 0 towards 1 as `frames` pass, halfway at `scale`.
float Approach(long frames, float scale) {
  const float f = static_cast<float>(std::max(frames, 0L));
  return f / (f + scale);
}

// A naive player: its presses as an input script, and how a player reads of it.
struct Naive {
  std::string name;  // "passed by " + name
  std::string key;
  std::string arg;
  std::string script;  // empty: never presses
};

std::vector<Naive> NaivePlayers(uint64_t seed) {
  std::vector<Naive> players{
      {"never pressing", "proofNeverPressing", "", ""},
      {"holding once", "proofHoldingOnce", "", fmt::format("2 down {}\n", kThumb)}};
  // The stage checker's naive players (tools/stages/naive_players.py): a shared stage is
  // held to the bar the hundred stages are held to.
  for (int every : {12, 18, 25, 35, 50, 70, 90}) {
    for (int hold : {3, 8, 14, 20}) {
      if (hold >= every) continue;
      std::string script;
      for (int t = 2; t + hold < kNaiveFrames; t += every)
        script += fmt::format("{} down {}\n{} up\n", t, kThumb, t + hold);
      players.push_back({fmt::format("a tap every {} ticks", every), "proofTapEvery",
                         std::to_string(every), script});
    }
  }
  // Drawn as the game's own randomness draws, so a seed gives the players it always gave.
  std::mt19937_64 random(seed);
  const auto range = [&](int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(random);
  };
  for (int n = 0; n < 4; ++n) {
    std::string script;
    for (int t = 2 + range(0, 29); t < kNaiveFrames - 20;) {
      const int hold = range(3, 20);
      script += fmt::format("{} down {}\n{} up\n", t, kThumb, t + hold);
      t += hold + range(12, 90);
    }
    players.push_back({"random taps", "proofRandomTaps", "", script});
  }
  return players;
}

ProofReport NotProven(std::string reason, std::string key, std::string arg = "") {
  ProofReport report;
  report.reason = std::move(reason);
  report.reasonKey = std::move(key);
  report.reasonArg = std::move(arg);
  return report;
}

ProofReport Failed(const std::string& why) {
  ProofReport report = NotProven("the proof could not run (" + why + ")", "proofFailed");
  report.failed = true;
  return report;
}

// The proof's files, gone with it.
class ProofFolder {
 public:
  ProofFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "vantorel-proof-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ProofFolder() {
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
  }
  ProofFolder(const ProofFolder&) = delete;
  ProofFolder& operator=(const ProofFolder&) = delete;
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

}  // namespace

ProofRun::ProofRun(ProofSetup setup) : _setup(std::move(setup)) {}

void ProofRun::Cancel() {
  _cancelled = true;
  std::lock_guard lock(_mutex);
  for (const auto& [group, child] : _children) child->Kill();
}

void ProofRun::End(Group group) {
  std::lock_guard lock(_mutex);
  _ended[static_cast<int>(group)] = true;
  for (const auto& [of, child] : _children) {
    if (of == group) child->Kill();
  }
}

bool ProofRun::Play(Group group, std::vector<std::string> args,
                    const std::function<bool(const std::string&)>& stop, std::string* error) {
  if (_setup.command.empty()) {
    if (error) *error = "no game binary to play it";
    return false;
  }
  args.insert(args.begin(), _setup.command.begin() + 1, _setup.command.end());
  if (!_setup.assets.empty()) args.insert(args.end(), {"--assets", _setup.assets});
  for (const std::string& s : _setup.settings) args.insert(args.end(), {"--setting", s});
  engine::ChildProcess child;
  {
    std::lock_guard lock(_mutex);
    if (_cancelled || _ended[static_cast<int>(group)]) return false;
    if (!child.Start(_setup.command.front(), args, error)) return false;
    _children.emplace_back(group, &child);
  }
  std::string line;
  bool stopped = false;
  while (!stopped && child.ReadLine(line)) stopped = stop(line);
  if (stopped) child.Kill();
  const bool killed = child.killed();
  const int status = child.Wait();
  {
    std::lock_guard lock(_mutex);
    _children.erase(std::find(_children.begin(), _children.end(), std::pair{group, &child}));
    if (_cancelled || (_ended[static_cast<int>(group)] && !stopped)) return false;
  }
  // A player ended by the proof has said what it needed to; any other must end well.
  if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    if (error) {
      *error = WIFSIGNALED(status)
                   ? fmt::format("a player was ended by signal {}", WTERMSIG(status))
                   : fmt::format("a player ended with status {}",
                                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return false;
  }
  return true;
}

ProofReport ProofRun::Run(const std::string& code, const std::function<void(float)>& progress) {
  const ProofFolder folder;
  if (folder.path().empty()) return Failed("no folder for the proof's players");
  const fs::path& dir = folder.path();
  const auto common = [&](const fs::path& data, int frames) {
    return std::vector<std::string>{
        "--headless", "--trace",    "--ads",       "never",    "--stage",
        code,         "--data-dir", data.string(), "--frames", std::to_string(frames)};
  };
  // The naive players and the search run at once; the bar shows both, and never goes back.
  const std::vector<Naive> players = NaivePlayers(_setup.seed);
  std::mutex telling;
  float shown = 0;
  std::atomic<size_t> naiveDone{0};
  std::atomic<float> searchDone{0};
  const auto tell = [&] {
    std::lock_guard lock(telling);
    const float naive = static_cast<float>(naiveDone) / static_cast<float>(players.size());
    const float done = (1 - kSearchShare) * naive + kSearchShare * searchDone;
    if (done < shown) return;
    shown = done;
    if (progress && !_cancelled) progress(done);
  };
  tell();

  std::optional<double> seconds;
  std::optional<int> margin;
  bool gaveUp = false;
  std::string searchError;
  bool searchPlayed = false;
  std::thread search([&] {
    long doneFrame = -1;
    std::vector<std::string> args = common(dir / "search", kSearchFrames);
    args.push_back("--autoplay-margin");
    searchPlayed = Play(
        Group::search, args,
        [&](const std::string& text) {
          // Neither phase knows its length beforehand: the bar nears each phase's end as the
          // frames pass. Measuring the margins takes some four times as long as the search.
          const long frame = std::strtol(text.c_str(), nullptr, 10);
          const float found = Approach(doneFrame < 0 ? frame : doneFrame, kSearchScale);
          const float measured = doneFrame < 0 ? 0 : Approach(frame - doneFrame, 4 * kSearchScale);
          searchDone = 0.2f * found + 0.8f * measured;
          tell();
          if (text.find(" autoplay ") == std::string::npos) return false;
          std::istringstream words(text);
          std::string frameWord, kind, what, stage;
          words >> frameWord >> kind >> what >> stage;
          if (what == "giveup") gaveUp = true;
          if (what == "done") {
            double s = 0;
            if (words >> s) seconds = s;
            doneFrame = frame;
          }
          if (what == "margins") {
            int m = 0;
            if (words >> m) margin = m;
          }
          return gaveUp || margin.has_value();
        },
        &searchError);
  });

  // A stage a naive player passes needs no search. The first of them in their order that
  // passes is the one named, whatever finished first.
  enum class Outcome { pending, failed, passed, broken };
  std::vector<Outcome> outcomes(players.size(), Outcome::pending);
  std::vector<std::string> errors(players.size());
  std::atomic<size_t> next{0};
  std::atomic<size_t> firstPass{players.size()};
  const auto naive = [&] {
    for (size_t i; (i = next++) < players.size() && i < firstPass && !_cancelled;) {
      const Naive& player = players[i];
      std::vector<std::string> args = common(dir / fmt::format("data{}", i + 1), kNaiveFrames);
      if (!player.script.empty()) {
        const fs::path script = dir / fmt::format("input{}.txt", i + 1);
        std::ofstream(script) << player.script;
        args.insert(args.end(), {"--input", script.string()});
      }
      bool passed = false;
      const bool played = Play(
          Group::naive, args,
          [&](const std::string& line) {
            passed = line.find(" stage pass shared ") != std::string::npos;
            return passed || line.find(" stage fail ") != std::string::npos;
          },
          &errors[i]);
      outcomes[i] = passed ? Outcome::passed : played ? Outcome::failed : Outcome::broken;
      for (size_t first = firstPass;
           passed && i < first && !firstPass.compare_exchange_weak(first, i);) {
      }
      ++naiveDone;
      tell();
    }
  };
  std::vector<std::thread> naives;
  for (int n = 0; n < kNaiveAtOnce; ++n) naives.emplace_back(naive);
  for (std::thread& t : naives) t.join();
  std::optional<ProofReport> early;
  for (size_t i = 0; i < players.size() && !early; ++i) {
    if (outcomes[i] == Outcome::broken) early = Failed(errors[i]);
    if (outcomes[i] == Outcome::passed) {
      early = NotProven("passed by " + players[i].name, players[i].key, players[i].arg);
    }
  }
  if (early || _cancelled) End(Group::search);
  search.join();
  if (_cancelled) return NotProven("cancelled", "");
  if (early) return *early;
  if (!searchPlayed) return Failed(searchError);
  searchDone = 1;
  tell();
  if (gaveUp || !seconds) return NotProven("not passable", "proofNotPassable");
  if (!margin) return NotProven("its margin could not be measured", "proofNoMargin");
  if (*margin < kMinMargin) {
    return NotProven(fmt::format("margin {} frame{}", *margin, *margin == 1 ? "" : "s"),
                     "proofMargin", std::to_string(*margin));
  }
  ProofReport report;
  report.proven = true;
  report.proof.marginFrames = static_cast<uint32_t>(*margin);
  report.proof.bestTicks = static_cast<uint32_t>(std::lround(*seconds * 60));
  report.bestSeconds = *seconds;
  return report;
}

}  // namespace game
