#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace {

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

bool ParseScreenshot(const std::string& text, Screenshot& out) {
  auto at = text.rfind('@');
  out.file = text.substr(0, at);
  if (out.file.empty()) return false;
  if (at == std::string::npos) return true;
  std::string frame = text.substr(at + 1);
  if (frame.empty() || frame.find_first_not_of("0123456789") != std::string::npos) return false;
  out.frame = std::stoull(frame);
  return true;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Vantorel: hold to swing from the nearest hook, lift to fly."};
  std::string window, ads = "ready";
  std::vector<std::string> shots;
  uint64_t frames = 0;
  float fixedDt = 0;
  uint32_t play = 0;
  app.add_flag("--headless", o.headless, "no window: offscreen rendering");
  app.add_option("--window", window, "window size WxH (default 375x675)");
  auto* framesOpt = app.add_option("--frames", frames, "stop after N frames")
                        ->check(CLI::Range(uint64_t{1}, uint64_t{1} << 40));
  auto* dtOpt = app.add_option("--fixed-dt", fixedDt, "frame time in seconds for every frame")
                    ->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--seed", o.seed, "random seed");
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
  for (auto& s : shots) {
    Screenshot shot;
    if (!ParseScreenshot(s, shot)) {
      std::fprintf(stderr, "vantorel: --screenshot: expected FILE or FILE@FRAME, got \"%s\"\n",
                   s.c_str());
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
  if (*playOpt) o.play = play;
  o.ads = ads;
  return std::nullopt;
}
