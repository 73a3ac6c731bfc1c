/*
 * Turns the command line into an AppOptions, or into the exit status with which the process should
 * end. CLI11 splits argv and fills flags and plain text straight into AppOptions, while numbers,
 * screenshots and the ads choice wait in Typed as they were typed. A chain of checks then converts
 * and judges them; a check gives nullopt to go on, or the status from Refuse, and the first
 * refusal ends the chain. Later checks read what earlier ones stored, so their order matters.
 * DataDirProblem needs nothing from the parse and stands by itself.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Json.h"
#include "engine/core/Loop.h"
#include "game/runs/RunStamp.h"

namespace {

namespace fs = std::filesystem;

// Bounds both --frames and the FRAME of a screenshot. The help text of --frames spells the limit
// out as 2^40, so the two have to change together.
constexpr uint64_t kMaxFrames = uint64_t{1} << 40;
constexpr int kMinWindow = 100;
constexpr int kMaxWindow = 8192;

// Every number option as it was typed, checked after CLI11 has split the command line, so
// that each is read one way: decimal digits, nothing else (no sign, no "0x").
struct Typed {
  // Only ads has a starting value, because CheckNames looks at it whether or not --ads was given;
  // the number strings are read only when their option was on the command line.
  std::string window, frames, fixedDt, displayHz, seed, play, exportRun, exportStage, ads = "ready";
  std::vector<std::string> shots;
  // Set by Declare and owned by the CLI::App, so they hold only while that app lives. An Option
  // tests true when it was given, which is how CheckNumbers tells an absent option from a typed
  // one.
  CLI::Option *windowOpt, *framesOpt, *dtOpt, *hzOpt, *seedOpt, *playOpt, *exportOpt,
      *exportStageOpt;
};

// Prints "vantorel: LINE" and gives the status of a refused command line.
int Refuse(const std::string& line) {
  // On stderr, so that stdout carries only what a run prints there, such as a run code or the
  // trace.
  std::fprintf(stderr, "vantorel: %s\n", line.c_str());
  return 2;
}

// Decimal digits only, within [min, max].
std::optional<uint64_t> ParseWhole(const std::string& text, uint64_t min, uint64_t max) {
  uint64_t v = 0;
  // Empty text needs its own test, as the search finds no wrong character in it. Without the
  // search, from_chars would stop quietly at the first other character and read "12x" as 12.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A number past 64 bits comes back as an error instead of wrapping: 18446744073709551616 is
  // refused even for --seed, whose range ends one below it.
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    return std::nullopt;
  return v;
}

// Decimal seconds, "0.0166667" or "1": digits with at most one point, no sign or exponent.
std::optional<float> ParseSeconds(const std::string& text, float min, float max) {
  // The second search starts behind the first point, or at npos, where it finds nothing. "1.2.3"
  // has its first point at 1 and another at 3, so it is refused; "." fails for having no digit;
  // ".5" and "5." pass.
  const size_t point = text.find('.');
  const bool digits =
      text.find_first_not_of("0123456789.") == std::string::npos &&
      text.find('.', point == std::string::npos ? point : point + 1) == std::string::npos &&
      text.find_first_of("0123456789") != std::string::npos;
  if (!digits) return std::nullopt;
  const float v = std::strtof(text.c_str(), nullptr);
  // Both ends are allowed. A run of digits too long for a float becomes infinity and is refused
  // here.
  if (!(v >= min && v <= max)) return std::nullopt;
  return v;
}

std::string Range(uint64_t min, uint64_t max) { return fmt::format("from {} to {}", min, max); }

// --NAME's whole number, or the refusal of what was typed.
std::optional<int> Whole(const char* name, const std::string& text, uint64_t min, uint64_t max,
                         uint64_t& out) {
  const std::optional<uint64_t> v = ParseWhole(text, min, max);
  if (!v)
    return Refuse(fmt::format("--{}: expected a whole number {}, got \"{}\"", name, Range(min, max),
                              engine::ShownText(text)));
  // Written only for good text. The nullopt that follows means there is nothing to refuse, the
  // opposite of ParseWhole's.
  out = *v;
  return std::nullopt;
}

// Splits at the first x: "800x600" gives 800 and 600, while in "800x600x2" the height would be
// "600x2" and fails its digits. The size in `out` changes only when both sides are good.
bool ParseWindow(const std::string& text, AppOptions& out) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto w = ParseWhole(text.substr(0, x), kMinWindow, kMaxWindow);
  const auto h = ParseWhole(text.substr(x + 1), kMinWindow, kMaxWindow);
  if (!w || !h) return false;
  out.windowWidth = static_cast<int>(*w);
  out.windowHeight = static_cast<int>(*h);
  return true;
}

bool ParseScreenshot(const std::string& text, Screenshot& out) {
  auto at = text.rfind('@');
  // Without an '@' the position is npos and this takes the whole text; the frame then stays unset.
  out.file = text.substr(0, at);
  if (out.file.empty()) return false;
  if (at == std::string::npos) return true;
  out.frame = ParseWhole(text.substr(at + 1), 0, kMaxFrames);
  return out.frame.has_value();
}

// The folder a screenshot goes to is there and writable, so a run does not end in vain.
std::optional<std::string> ScreenshotFolderProblem(const std::string& file) {
  fs::path dir = fs::path(file).parent_path();
  // A bare "shot.png" has no parent path and goes to the working directory.
  if (dir.empty()) dir = ".";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "folder not found: " + engine::ShownText(dir.string());
  // Asks the system rather than reading permission bits, so a read-only file system is noticed
  // too.
  if (::access(dir.c_str(), W_OK) != 0)
    return fmt::format("folder not writable: {} ({})", engine::ShownText(dir.string()),
                       std::strerror(errno));
  return std::nullopt;
}

// One of `names`, or the refusal of --NAME's value.
std::optional<int> OneOf(const char* name, const std::string& value,
                         std::initializer_list<const char*> names) {
  // Gathered during the search, so that a refusal can name the choices: "ready, never, slow" for
  // --ads. The match is exact, capitals included.
  std::string list;
  for (const char* n : names) {
    if (value == n) return std::nullopt;
    list += list.empty() ? n : std::string(", ") + n;
  }
  return Refuse(
      fmt::format("--{}: expected one of {}, got \"{}\"", name, list, engine::ShownText(value)));
}

// CLI11 keeps references to the fields of `o` and `t` and writes them during app.parse, so both
// must outlive that call.
void Declare(CLI::App& app, AppOptions& o, Typed& t) {
  app.add_flag("--headless", o.headless, "no window: offscreen rendering");
  t.windowOpt = app.add_option("--window", t.window,
                               fmt::format("window size WxH, each from {} to {} (default 375x675)",
                                           kMinWindow, kMaxWindow))
                    ->type_name("WxH");
  t.framesOpt = app.add_option("--frames", t.frames,
                               "stop after N display frames (1 to 2^40; headless default 600)")
                    ->type_name("N");
  t.dtOpt = app.add_option("--fixed-dt", t.fixedDt,
                           "every frame is one tick of S seconds (0.0001 to 1; headless 1/60)")
                ->type_name("S");
  // Declared after --fixed-dt because excludes needs that option's pointer. The two contradict
  // each other: one fixes the length of a tick, the other only the length of a frame.
  t.hzOpt = app.add_option("--display-hz", t.displayHz,
                           "a display of N frames a second (1 to 1000): frame time 1/N s, play in "
                           "ticks of 1/60 s")
                ->type_name("N")
                ->excludes(t.dtOpt);
  t.seedOpt = app.add_option("--seed", t.seed, "random seed (0 to 2^64-1)")->type_name("N");
  app.add_option("--lang", o.lang, "text language: eng or cn")->type_name("eng|cn");
  app.add_option("--data-dir", o.dataDir,
                 "where the saved progress lives (a folder, made if only it is missing)")
      ->type_name("DIR");
  app.add_option("--assets", o.assets, "the assets folder")->type_name("DIR");
  // The vector gathers the repeated uses in the order typed, and Configure applies them in that
  // order.
  app.add_option("--setting", o.settings,
                 "override a settings field: KEY=VALUE, VALUE as JSON (gravity=[0,-11]) or text "
                 "(repeatable)")
      ->type_name("KEY=VALUE");
  app.add_option("--input", o.inputScript,
                 "scripted pointer file: lines \"FRAME down X Y\", \"FRAME move X Y\", \"FRAME "
                 "up\", \"FRAME back\"")
      ->type_name("FILE");
  app.add_option("--screenshot", t.shots,
                 "save a frame as PNG: FILE[@FRAME], FRAME within --frames (repeatable)")
      ->type_name("FILE[@FRAME]");
  app.add_flag("--trace", o.trace, "one line per happening on stdout");
  app.add_flag("--verbose", o.verbose, "the debug log lines on stderr as well");
  app.add_option("--ads", t.ads, "desktop ad simulator's fill: ready, never or slow")
      ->type_name("ready|never|slow");
  app.add_option("--host-classpath", o.hostClasspath,
                 "class path of the host activity for an embedded JVM (status 2 when the JVM or "
                 "the class cannot be had)")
      ->type_name("CP");
  // Checked against the stages once the settings are known.
  t.playOpt = app.add_option("--play", t.play,
                             "after boot, start stage N at once (1 to the settings' maxStage)")
                  ->type_name("N");
  app.add_flag("--autoplay", o.autoplay,
               "a built-in player plays on through the stages (a demo; each stage's stored plan "
               "first)");
  app.add_flag("--autoplay-search", o.autoplaySearch,
               "the built-in player searching release timings over many attempts");
  app.add_option("--renderer", o.renderer,
                 "which SDL renderer to use: auto (OpenGL, else software), opengl or software")
      ->type_name("auto|opengl|software");
  app.add_flag("--autoplay-margin", o.autoplayMargin,
               "the search, then how many frames each release of its best pass may move");
  app.add_option("--replay", o.replay,
                 "play a recorded run back exactly, in its ticks of 1/60 s: CODE or FILE")
      ->type_name("CODE|FILE");
  t.exportOpt =
      app.add_option(
             "--export-run", t.exportRun,
             "print the run code of the best recorded run of stage N (status 1 when there is none)")
          ->type_name("N");
  // Stage codes.
  t.exportStageOpt =
      app.add_option("--export-stage", t.exportStage, "print the stage code of built-in stage N")
          ->type_name("N");
  // Excludes --play, since a shared stage is started as stage 0, the number AddRunNodes falls back
  // to when --play is absent. t.playOpt must be set by now.
  app.add_option("--stage", o.stage, "play a shared stage: CODE or FILE")
      ->type_name("CODE|FILE")
      ->excludes(t.playOpt);
  app.add_flag("--editor", o.editor, "after boot, open the stage editor on the newest draft");
  app.add_option("--prove-stage", o.proveStage,
                 "prove a shared stage headless: CODE or FILE; prints \"proven MARGIN SECONDS\" "
                 "or \"not proven: REASON\" (status 3)")
      ->type_name("CODE|FILE");
}

// Every option that takes a value was given one: an empty value never means the default.
std::optional<int> CheckNoneEmpty(const CLI::App& app) {
  for (const CLI::Option* opt : app.get_options()) {
    // Flags have type size 0 and take no value.
    if (opt->get_type_size() == 0) continue;
    // The typed results are searched, not the fields: after --data-dir "" the field is as empty as
    // if the option were absent, and RunApp would take the default folder.
    for (const std::string& value : opt->results())
      if (value.empty())
        return Refuse(fmt::format("{}: expected a value, got an empty one", opt->get_name()));
  }
  return std::nullopt;
}

std::optional<int> CheckNumbers(const Typed& t, AppOptions& o) {
  uint64_t v = 0;
  if (*t.windowOpt && !ParseWindow(t.window, o))
    return Refuse(
        fmt::format("--window: expected WxH, each a whole number from {} to {}, got "
                    "\"{}\"",
                    kMinWindow, kMaxWindow, engine::ShownText(t.window)));
  if (*t.framesOpt) {
    // Starts at 1 because FramePlan reads 0 frames as "until quit".
    if (auto refused = Whole("frames", t.frames, 1, kMaxFrames, v)) return refused;
    o.frames = v;
  }
  if (*t.dtOpt) {
    // The lower bound keeps zero out: PlanFrames divides by this value to find the pace, 0.0001
    // giving 10000 frames a second.
    o.fixedDt = ParseSeconds(t.fixedDt, 0.0001f, 1.0f);
    if (!o.fixedDt)
      return Refuse(fmt::format("--fixed-dt: expected seconds from 0.0001 to 1, got \"{}\"",
                                engine::ShownText(t.fixedDt)));
  }
  if (*t.hzOpt) {
    if (auto refused = Whole("display-hz", t.displayHz, 1, 1000, v)) return refused;
    o.displayHz = static_cast<uint32_t>(v);
  }
  if (*t.seedOpt) {
    if (auto refused = Whole("seed", t.seed, 0, UINT64_MAX, v)) return refused;
    o.seed = v;
  }
  // The stage numbers' own range is the settings'; here only what a stage number can be.
  if (*t.playOpt) {
    // The upper bound makes the cast lossless: 4294967296 is refused instead of becoming 0. A
    // typed 0 passes here and is turned down by CheckPlayStage.
    if (auto refused = Whole("play", t.play, 0, UINT32_MAX, v)) return refused;
    o.play = static_cast<uint32_t>(v);
  }
  if (*t.exportOpt) {
    // With --stage, ExportRun does not look at this number, so any that fits will do.
    if (auto refused = Whole("export-run", t.exportRun, 0, UINT32_MAX, v)) return refused;
    o.exportRun = static_cast<uint32_t>(v);
  }
  if (*t.exportStageOpt) {
    if (auto refused = Whole("export-stage", t.exportStage, 0, UINT32_MAX, v)) return refused;
    o.exportStage = static_cast<uint32_t>(v);
  }
  return std::nullopt;
}

std::optional<int> CheckScreenshots(const Typed& t, AppOptions& o) {
  for (const std::string& s : t.shots) {
    Screenshot shot;
    if (!ParseScreenshot(s, shot))
      return Refuse(fmt::format(
          "--screenshot: expected FILE or FILE@FRAME (FRAME a whole number up to {}), got \"{}\"",
          kMaxFrames, engine::ShownText(s)));
    if (auto problem = ScreenshotFolderProblem(shot.file))
      return Refuse(fmt::format("--screenshot {}: {}", engine::ShownText(s), *problem));
    // The frames a run is known to end after: --frames, or a headless demo's.
    const bool demo = o.headless && o.replay.empty();
    // A windowed run or a replay without --frames has no end known here, so any frame is accepted.
    // This needs o.frames, which CheckNumbers has set.
    const std::optional<uint64_t> last = o.frames ? o.frames
                                         : demo   ? std::optional(kDefaultHeadlessFrames)
                                                  : std::nullopt;
    // The last frame itself can be asked for: with --frames 10, "@10" passes and "@11" is refused.
    if (shot.frame && last && *shot.frame > *last)
      return Refuse(
          fmt::format("--screenshot {}: frame {} is never reached: the run ends after {} frames{}",
                      engine::ShownText(s), *shot.frame, *last,
                      o.frames ? " (--frames)" : " (headless, no --frames)"));
    o.screenshots.push_back(shot);
  }
  return std::nullopt;
}

std::optional<int> CheckNames(const Typed& t, AppOptions& o) {
  // Empty can only mean not given here, as CheckNoneEmpty has refused a typed empty value.
  if (!o.lang.empty())
    if (auto refused = OneOf("lang", o.lang, {"eng", "cn"})) return refused;
  if (auto refused = OneOf("ads", t.ads, {"ready", "never", "slow"})) return refused;
  if (auto refused = OneOf("renderer", o.renderer, {"auto", "opengl", "software"})) return refused;
  o.ads = t.ads;
  std::error_code ec;
  if (!o.assets.empty() && !fs::is_directory(o.assets, ec))
    return Refuse(fmt::format("--assets: not a folder: {}", engine::ShownText(o.assets)));
  // Anything that exists and is no folder will do, a pipe included.
  if (!o.inputScript.empty() &&
      (!fs::exists(o.inputScript, ec) || fs::is_directory(o.inputScript, ec)))
    return Refuse(fmt::format("--input: no such file: {}", engine::ShownText(o.inputScript)));
  // Checks the shape only: "gravity=" passes and "=5" does not. Whether the field exists is
  // settled by Setting::AddOverride in Configure. An empty text has no '=', so front() is never
  // reached for it.
  for (const std::string& s : o.settings)
    if (s.find('=') == std::string::npos || s.front() == '=')
      return Refuse(fmt::format("--setting: expected KEY=VALUE, got \"{}\"", engine::ShownText(s)));
  if (!o.dataDir.empty())
    if (auto problem = DataDirProblem(o.dataDir))
      return Refuse(fmt::format("--data-dir {}: {}", engine::ShownText(o.dataDir), *problem));
  return std::nullopt;
}

std::optional<int> CheckCombinations(AppOptions& o) {
  // --stage is not in this list: ReplayRun needs the stage code beside a run made on a shared
  // stage.
  if (!o.replay.empty() &&
      (o.play || o.autoplay || o.autoplaySearch || o.autoplayMargin || !o.inputScript.empty()))
    return Refuse(
        "--replay plays the run's own stage and presses: it takes no --play, --autoplay or "
        "--input");
  if (o.editor && (o.play || !o.stage.empty() || !o.replay.empty() || o.autoplay ||
                   o.autoplaySearch || o.autoplayMargin))
    return Refuse(
        "--editor opens the stage editor: it takes no --play, --stage, --replay or --autoplay");
  // A run is played in the ticks it was recorded in; frames of another length would play it
  // otherwise.
  if (!o.replay.empty() && o.fixedDt) {
    if (!game::RunStamp::IsRunTick(*o.fixedDt))
      return Refuse(
          "--replay plays a run in its own ticks of 1/60 s: it takes no other --fixed-dt");
    // A typed decimal such as 0.0166667 need not be the very float the loop ticks with, so an
    // accepted value is replaced by the exact one.
    o.fixedDt = engine::Loop::kTickSeconds;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DataDirProblem(const std::string& dir) {
  std::error_code ec;
  // Normalised on the text alone, so that "/tmp/.." becomes "/" and is caught as the root below.
  const fs::path path = fs::absolute(dir, ec).lexically_normal();
  // Progress lives in a folder of its own: the file system's root is everybody's.
  if (path == path.root_path())
    return std::string("the root folder is no folder for saved progress");
  if (fs::exists(path, ec)) {
    if (!fs::is_directory(path, ec)) return std::string("not a folder");
    return std::nullopt;
  }
  fs::path parent = path.parent_path();
  // A trailing slash leaves the file name empty: for "/home/saves/" the first parent is
  // "/home/saves" itself, and a second step is needed to reach "/home".
  if (path.filename().empty()) parent = parent.parent_path();
  if (!fs::is_directory(parent, ec))
    return fmt::format("its parent folder {} is missing (only the last folder is made)",
                       engine::ShownText(parent.string()));
  // The folder is missing but can be made, which MakeDataDir does later with a single
  // create_directory.
  return std::nullopt;
}

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Vantorel: hold to swing from the nearest hook, lift to fly."};
  Typed typed;
  Declare(app, o, typed);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Must come before the ParseError handler, its base class. exit prints the help and gives 0,
    // and as the optional then holds a value, the caller ends cleanly without starting the game.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // CLI11 names what it could not place (an unknown option, a value too many) in its line.
    return Refuse(engine::ShownText(e.what(), 200));
  }
  // Runs first, so that the later checks may take an empty string as an option that was not given.
  if (auto refused = CheckNoneEmpty(app)) return refused;
  if (auto refused = CheckNumbers(typed, o)) return refused;
  if (auto refused = CheckScreenshots(typed, o)) return refused;
  if (auto refused = CheckNames(typed, o)) return refused;
  return CheckCombinations(o);
}
