#include "app/AppOptions.h"

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr uint64_t kMaxFrames = uint64_t{1} << 40;

bool ParseWindow(const std::string& text, AppOptions& out) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
    return false;
  if (w < 100 || h < 100 || w > 8192 || h > 8192) return false;
  out.windowWidth = w;
  out.windowHeight = h;
  return true;
}

// Digits only, within `max`.
std::optional<uint64_t> ParseWhole(const std::string& text, uint64_t max) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v > max)
    return std::nullopt;
  return v;
}

bool ParseScreenshot(const std::string& text, Screenshot& out) {
  auto at = text.rfind('@');
  out.file = text.substr(0, at);
  if (out.file.empty()) return false;
  if (at == std::string::npos) return true;
  out.frame = ParseWhole(text.substr(at + 1), kMaxFrames);
  return out.frame.has_value();
}

// The folder a screenshot goes to is there and writable, so a run does not end in vain.
std::optional<std::string> ScreenshotFolderProblem(const std::string& file) {
  std::filesystem::path dir = std::filesystem::path(file).parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return "folder not found: " + dir.string();
  if (::access(dir.c_str(), W_OK) != 0)
    return fmt::format("folder not writable: {} ({})", dir.string(), std::strerror(errno));
  return std::nullopt;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Vantorel: hold to swing from the nearest hook, lift to fly."};
  std::string window, ads = "ready";
  std::vector<std::string> shots;
  std::string seed;
  uint64_t frames = 0;
  float fixedDt = 0;
  uint32_t play = 0;
  app.add_flag("--headless", o.headless, "no window: offscreen rendering");
  app.add_option("--window", window, "window size WxH (default 375x675)");
  auto* framesOpt = app.add_option("--frames", frames, "stop after N frames")
                        ->check(CLI::Range(uint64_t{1}, kMaxFrames));
  auto* dtOpt = app.add_option("--fixed-dt", fixedDt, "every frame is one tick of S seconds")
                    ->check(CLI::Range(0.0001f, 1.0f));
  uint32_t displayHz = 0;
  auto* hzOpt =
      app.add_option("--display-hz", displayHz,
                     "a display of N frames a second: frame time 1/N s, play in ticks of 1/60 s")
          ->check(CLI::Range(uint32_t{1}, uint32_t{1000}))
          ->excludes(dtOpt);
  auto* seedOpt = app.add_option("--seed", seed, "random seed (0 to 2^64-1)");
  app.add_option("--lang", o.lang, "text language")->check(CLI::IsMember({"eng", "cn"}));
  app.add_option("--data-dir", o.dataDir, "where the saved progress lives");
  app.add_option("--assets", o.assets, "the assets folder")->check(CLI::ExistingDirectory);
  app.add_option("--setting", o.settings, "override a settings field: KEY=VALUE (repeatable)");
  app.add_option("--input", o.inputScript, "scripted pointer file")->check(CLI::ExistingFile);
  app.add_option("--screenshot", shots, "save a frame as PNG: FILE[@FRAME] (repeatable)");
  app.add_flag("--trace", o.trace, "one line per happening on stdout");
  app.add_option("--ads", ads, "desktop ad simulator's fill")
      ->check(CLI::IsMember({"ready", "never", "slow"}));
  app.add_option("--host-classpath", o.hostClasspath,
                 "class path of the host activity for an embedded JVM");
  // Checked against the stage count once the settings are known.
  auto* playOpt = app.add_option("--play", play, "after boot, start stage N at once");
  app.add_flag("--autoplay", o.autoplay, "a built-in player plays on through the stages (a demo)");
  app.add_flag("--autoplay-search", o.autoplaySearch,
               "the built-in player searching release timings over many attempts");
  app.add_option("--renderer", o.renderer,
                 "which SDL renderer to use (auto: OpenGL, else software)")
      ->check(CLI::IsMember({"auto", "opengl", "software"}));
  app.add_flag("--autoplay-margin", o.autoplayMargin,
               "the search, then how many frames each release of its best pass may move");
  app.add_option("--replay", o.replay, "play a recorded run back exactly: CODE or FILE");
  uint32_t exportRun = 0;
  auto* exportOpt = app.add_option("--export-run", exportRun,
                                   "print the run code of the best recorded run of stage N");
  // Stage codes.
  uint32_t exportStage = 0;
  auto* exportStageOpt =
      app.add_option("--export-stage", exportStage, "print the stage code of built-in stage N");
  app.add_option("--stage", o.stage, "play a shared stage: CODE or FILE")->excludes(playOpt);
  app.add_option("--prove-stage", o.proveStage,
                 "prove a shared stage headless: CODE or FILE; prints \"proven MARGIN SECONDS\" "
                 "or \"not proven: REASON\" (status 3)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "vantorel: %s\n", e.what());
    return 2;
  }
  if (!window.empty() && !ParseWindow(window, o)) {
    std::fprintf(stderr, "vantorel: --window: expected WxH between 100 and 8192, got \"%s\"\n",
                 window.c_str());
    return 2;
  }
  // CLI's own checks let NaN through (it compares false with every bound).
  if (*dtOpt && !(fixedDt >= 0.0001f && fixedDt <= 1.0f)) {
    std::fprintf(stderr, "vantorel: --fixed-dt: expected seconds from 0.0001 to 1, got %s\n",
                 dtOpt->as<std::string>().c_str());
    return 2;
  }
  if (*seedOpt) {
    auto value = ParseWhole(seed, UINT64_MAX);
    if (!value) {
      std::fprintf(stderr,
                   "vantorel: --seed: expected a whole number from 0 to 18446744073709551615, "
                   "got \"%s\"\n",
                   seed.c_str());
      return 2;
    }
    o.seed = *value;
  }
  for (auto& s : shots) {
    Screenshot shot;
    if (!ParseScreenshot(s, shot)) {
      std::fprintf(stderr,
                   "vantorel: --screenshot: expected FILE or FILE@FRAME (FRAME up to %llu), got "
                   "\"%s\"\n",
                   static_cast<unsigned long long>(kMaxFrames), s.c_str());
      return 2;
    }
    if (auto problem = ScreenshotFolderProblem(shot.file)) {
      std::fprintf(stderr, "vantorel: --screenshot %s: %s\n", s.c_str(), problem->c_str());
      return 2;
    }
    o.screenshots.push_back(shot);
  }
  for (auto& s : o.settings)
    if (s.find('=') == std::string::npos || s.front() == '=') {
      std::fprintf(stderr, "vantorel: --setting: expected KEY=VALUE, got \"%s\"\n", s.c_str());
      return 2;
    }
  if (*framesOpt) o.frames = frames;
  if (*dtOpt) o.fixedDt = fixedDt;
  if (*hzOpt) o.displayHz = displayHz;
  if (*playOpt) o.play = play;
  if (*exportOpt) o.exportRun = exportRun;
  if (*exportStageOpt) o.exportStage = exportStage;
  if (!o.replay.empty() &&
      (o.play || o.autoplay || o.autoplaySearch || o.autoplayMargin || !o.inputScript.empty())) {
    std::fprintf(stderr,
                 "vantorel: --replay plays the run's own stage and presses: it takes no --play, "
                 "--autoplay or --input\n");
    return 2;
  }
  o.ads = ads;
  return std::nullopt;
}
