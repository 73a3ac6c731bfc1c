#include "app/App.h"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Controller.h"
#include "app/FrameClock.h"
#include "app/FrameDriver.h"
#include "app/GameRoot.h"
#include "app/ProveStage.h"
#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Locale.h"
#include "engine/platform/ads/AdScreenView.h"
#include "engine/platform/ads/AdSdk.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DisplayLoss.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StillScreen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/autoplay/AutoPlay.h"
#include "game/core/Setting.h"
#include "game/editor/EditorLaunch.h"
#include "game/progress/Lang.h"
#include "game/runs/BestRun.h"
#include "game/runs/Ghost.h"
#include "game/runs/RunCode.h"
#include "game/runs/RunPlayer.h"
#include "game/runs/RunRecorder.h"
#include "game/runs/RunStamp.h"
#include "game/services/HostActivity.h"
#include "game/services/IS.h"
#include "game/share/StageCode.h"
#include "game/stage/SharedPlay.h"

namespace {

// What the signal handlers share with the loop: only a handler's own kinds of values.
struct Signals {
  volatile std::sig_atomic_t quit = 0;  // the signal that asked to quit, 0 for none
#if !defined(__EMSCRIPTEN__)
  volatile std::sig_atomic_t watchArmed = 0;
  timer_t watch{};
#endif
};
Signals gSignals;

// The frame loop looks at the signals once a frame; start-up, loading and shutting down do
// not. The first signal arms a timer whose own signal ends the process when the run has not
// ended within a second: no thread waits for it.
#if defined(__EMSCRIPTEN__)
// A page gets no signals: the browser ends it.
void OnSignal(int sig) { gSignals.quit = sig; }
class SignalWatch {};
#else
void OnSignal(int sig) {
  const bool first = gSignals.quit == 0;
  gSignals.quit = sig;
  if (!first || !gSignals.watchArmed) return;
  // Under a second from the signal; timer_settime may be called from a handler.
  itimerspec due{};
  due.it_value.tv_nsec = 900'000'000;
  timer_settime(gSignals.watch, 0, &due, nullptr);
}

void OnWatchTimer(int) {
  // Only what a handler may call: the line is put together by hand.
  const int sig = gSignals.quit;
  char line[64];
  std::size_t n = 0;
  const auto put = [&](const char* text) {
    while (*text != '\0') line[n++] = *text++;
  };
  put("vantorel: ended by signal ");
  if (sig >= 10) line[n++] = static_cast<char>('0' + sig / 10 % 10);
  line[n++] = static_cast<char>('0' + sig % 10);
  put(" before the game could stop\n");
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, n);
  _exit(128 + sig);
}

class SignalWatch {
 public:
  SignalWatch() : _previous(std::signal(SIGALRM, OnWatchTimer)) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    gSignals.watchArmed = timer_create(CLOCK_MONOTONIC, &event, &gSignals.watch) == 0;
  }
  ~SignalWatch() {
    if (gSignals.watchArmed) {
      gSignals.watchArmed = 0;
      timer_delete(gSignals.watch);
    }
    std::signal(SIGALRM, _previous);
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  void (*_previous)(int);
};
#endif

// --play N names a stage of the settings the boot will publish; refused before the boot.
bool CheckPlayStage(const AppOptions& o, std::string& error) {
  if (!o.play) return true;
  game::Setting settings;
  if (!game::Setting::Preview(game::Controller::settingPath, settings, &error)) return false;
  if (*o.play < 1 || *o.play > settings.maxStage) {
    error = fmt::format("--play {}: no such stage (the stages are 1 to {})", *o.play,
                        settings.maxStage);
    return false;
  }
  // A stage the settings count but no file holds would only send the player home.
  const std::string path = fmt::format("stages/stage{}.json", *o.play);
  std::string why;
  const auto file = engine::Resources::Resolve(path, &why);
  std::error_code ec;
  if (file && std::filesystem::is_regular_file(*file, ec)) return true;
  error = fmt::format("--play {}: stage {} cannot be loaded: {}", *o.play, *o.play,
                      file ? path + " not found" : why);
  return false;
}

// A --data-dir that is missing is made (its parent is there: DataDirProblem), with a line.
bool MakeDataDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  if (dir.empty() || std::filesystem::exists(dir, ec)) return true;
  if (!std::filesystem::create_directory(dir, ec) && ec) {
    error = fmt::format("--data-dir {}: cannot be made ({})", engine::ShownText(dir), ec.message());
    return false;
  }
  engine::Log("prefs: made the data folder {}", dir);
  return true;
}

// The JVM with the host activity's class on `classpath`, or `error` saying what is missing.
bool StartHostBridge(const std::string& classpath, std::string& error) {
  if (!engine::HostBridge::UseJvm(classpath)) {
    error = "--host-classpath: no JVM could be started (the log line above says why)";
    return false;
  }
  if (!engine::HostBridge::Reaches(game::HostActivity::className)) {
    engine::HostBridge::UseLog();
    error = fmt::format("--host-classpath {}: the class {} is not on it",
                        engine::ShownText(classpath), game::HostActivity::className);
    return false;
  }
  return true;
}

// The game's names, for its window and its per-user data folder.
constexpr const char* kGameName = "Vantorel";
constexpr const char* kMaker = "kelbo";

int Fail(const std::string& reason, int status = 1) {
  std::fprintf(stderr, "vantorel: %s\n", reason.c_str());
  return status;
}

// The run of --replay (its code, or the code in the file it names), checked against this
// game's stages and play settings before the boot.
std::optional<game::Run> ReplayRun(const AppOptions& o, std::string& error) {
  std::string code = o.replay;
  std::error_code ec;
  // No run code holds a '.' or a '/': such an argument is meant as a file.
  const std::filesystem::file_status status = std::filesystem::status(o.replay, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error =
        fmt::format("--replay {}: {}, not a file holding a run code", engine::ShownText(o.replay),
                    std::filesystem::is_directory(status) ? "a folder" : "a special file");
    return std::nullopt;
  }
  if (std::filesystem::is_regular_file(status)) {
    std::ifstream in(o.replay, std::ios::binary);
    code.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.eof() && in.fail()) {
      error = fmt::format("--replay {}: cannot be read", engine::ShownText(o.replay));
      return std::nullopt;
    }
  } else if (o.replay.find_first_of("./") != std::string::npos) {
    error = fmt::format("--replay {}: no such file", engine::ShownText(o.replay));
    return std::nullopt;
  }
  std::string why;
  std::optional<game::Run> run = game::RunCode::Decode(code, &why);
  if (!run) {
    error = "--replay: " + why;
    return std::nullopt;
  }
  game::Setting settings;
  if (!game::Setting::Preview(game::Controller::settingPath, settings, &why)) {
    error = "--replay: " + why;
    return std::nullopt;
  }
  if (run->stage == 0) {
    const game::SharedStage* shared = game::SharedPlay::Current();
    if (!shared) {
      error = "--replay: the run is of a shared stage: give its stage code with --stage";
      return std::nullopt;
    }
    if (shared->hash != run->stageHash) {
      error = "--replay: the run was made on another shared stage than --stage's";
      return std::nullopt;
    }
  } else if (game::SharedPlay::Current()) {
    error = fmt::format("--replay: the run is of stage {}, not of the shared stage of --stage",
                        run->stage);
    return std::nullopt;
  }
  if (run->stage > settings.maxStage) {
    error = fmt::format("--replay: the run is of stage {}, and the stages are 1 to {}", run->stage,
                        settings.maxStage);
    return std::nullopt;
  }
  const std::optional<uint32_t> hash =
      run->stage == 0 ? run->stageHash : game::RunStamp::StageHash(run->stage, &why);
  if (!hash) {
    error = "--replay: " + why;
    return std::nullopt;
  }
  if (*hash != run->stageHash) {
    error = fmt::format(
        "--replay: the run was made on another version of stage {} (its stage or piece files "
        "differ)",
        run->stage);
    return std::nullopt;
  }
  if (game::RunStamp::SettingsHash(settings) != run->settingsHash) {
    error = "--replay: the run was made with other play settings (gravity, rope, forces)";
    return std::nullopt;
  }
  return run;
}

// --export-run N: the code of stage N's best run on stdout; 1 when there is none.
int ExportRun(const AppOptions& o, const std::string& dataDir) {
  // With --stage, of the shared stage, whatever N.
  if (const game::SharedStage* shared = game::SharedPlay::Current()) {
    engine::PrefStore::Open(dataDir, engine::PrefStore::Access::look);
    const std::optional<game::BestRun> best = game::BestRun::StoredShared(shared->hash);
    engine::PrefStore::Close();
    if (!best) return Fail("--export-run: no run of the shared stage is recorded");
    std::printf("%s\n", game::RunCode::Encode(best->run).c_str());
    return 0;
  }
  const uint32_t stage = *o.exportRun;
  game::Setting settings;
  std::string error;
  if (!game::Setting::Preview(game::Controller::settingPath, settings, &error))
    return Fail(error, 2);
  if (stage < 1 || stage > settings.maxStage)
    return Fail(fmt::format("--export-run {}: no such stage (the stages are 1 to {})", stage,
                            settings.maxStage),
                2);
  engine::PrefStore::Open(dataDir, engine::PrefStore::Access::look);
  const std::optional<game::BestRun> best = game::BestRun::Stored(stage);
  engine::PrefStore::Close();
  if (!best)
    return Fail(fmt::format("--export-run {}: no run of stage {} is recorded", stage, stage));
  std::printf("%s\n", game::RunCode::Encode(best->run).c_str());
  return 0;
}

// --export-stage N: the code of built-in stage N on stdout.
int ExportStage(const AppOptions& o) {
  const uint32_t stage = *o.exportStage;
  game::Setting settings;
  std::string error;
  if (!game::Setting::Preview(game::Controller::settingPath, settings, &error)) return Fail(error);
  if (stage < 1 || stage > settings.maxStage)
    return Fail(fmt::format("--export-stage {}: no such stage (the stages are 1 to {})", stage,
                            settings.maxStage),
                2);
  const std::optional<std::string> code = game::StageCode::ExportBuiltIn(stage, &error);
  if (!code) return Fail("--export-stage: " + error);
  std::printf("%s\n", code->c_str());
  return 0;
}

// The device's most preferred locale.
game::LangName DeviceLanguage() {
  std::vector<std::string> locales = engine::Locale::Preferred();
  return game::Lang::ForLocale(locales.empty() ? "" : locales.front());
}

// Opens the window and the render device. Headless, a missing device is only logged: the
// game runs without drawing. Returns false (with `error`) when the run cannot go on.
bool StartRendering(const AppOptions& o, std::string& error) {
  engine::RenderSystem::Options options;
  options.window.size = {o.windowWidth, o.windowHeight};
  options.window.headless = o.headless;
  options.window.title = kGameName;
  options.vsync = !o.headless;
  if (o.renderer != "auto") options.driver = o.renderer;
  std::string reason;
  if (engine::RenderSystem::Start(options, &reason)) return true;
  const engine::Window* window = engine::RenderSystem::GetWindow();
  if (o.headless || (window != nullptr && window->Offscreen())) {
    engine::Log("no render device ({}): running without drawing", reason);
    return true;
  }
  error = reason;
  return false;
}

void ShutDown() {
  engine::Scene::Reset();
  game::SharedPlay::Clear();
  engine::AdSdk::Use(nullptr);
  engine::RenderSystem::Stop();
  engine::Loop::ClearHooks();
  engine::PrefStore::Close();
}

// How the frames of this run go: how many, of what length, at what pace.
struct FramePlan {
  uint64_t frames = 0;  // stop after this many (0: until quit)
  bool oneTickPerFrame = false;
  bool stillScreen = false;  // a still screen waits instead of drawing
  std::optional<float> frameSeconds;
  int pacedHz = 0;
};

FramePlan PlanFrames(const AppOptions& o) {
  // No display found counts as headless: nobody watches, so frames run as fast as they can.
  const engine::Window* window = engine::RenderSystem::GetWindow();
  const bool headless = o.headless || window == nullptr || window->Offscreen();
  FramePlan plan;
  // A replay ends itself once its run is over.
  plan.frames = o.frames.value_or(headless && o.replay.empty() ? kDefaultHeadlessFrames : 0);
  // A fixed frame time is one tick a frame, of that length; a display rate, real or
  // simulated, gives the loop frame times to make ticks of.
  std::optional<float> fixedDt = o.fixedDt;
  if (headless && !fixedDt && !o.displayHz) fixedDt = FrameClock::kDefaultFrameSeconds;
  plan.oneTickPerFrame = fixedDt.has_value();
  plan.frameSeconds = fixedDt;
  if (o.displayHz) plan.frameSeconds = 1.0f / static_cast<float>(*o.displayHz);
  // The browser paces its frames itself.
  if (!headless && !FrameDriver::kPacedByHost) {
    const int refresh = window != nullptr ? window->RefreshRate() : 0;
    plan.pacedHz = o.displayHz   ? static_cast<int>(*o.displayHz)
                   : fixedDt     ? static_cast<int>(std::lround(1.0f / *fixedDt))
                   : refresh > 0 ? refresh
                                 : 60;
  }
  // A window playing in real time draws only when the picture changes; headless runs and
  // simulated displays keep drawing every frame, so their frames and traces stay as they are.
  plan.stillScreen = !headless && !fixedDt && !o.displayHz;
  return plan;
}

// The frame loop, one pass at a time, for the platform's driver (FrameDriver): frames run
// until --frames, a quit request or a signal. While the app is in the background no frame
// runs: the driver waits for the events that bring it back. A still screen waits for an
// event or its next low-rate frame: the desktop sleeps in that wait, the browser lets its
// display frames pass without work.
class FrameLoop {
 public:
  explicit FrameLoop(const AppOptions& o)
      : _plan(PlanFrames(o)), _clock(_plan.frameSeconds, _plan.pacedHz) {
    engine::StillScreen::Reset();
    engine::StillScreen::Enable(_plan.stillScreen);
  }

  FrameStep Step() {
    if (gSignals.quit || (_plan.frames != 0 && engine::Time::frameCount() >= _plan.frames) ||
        !engine::EventPump::Poll())
      return FrameStep::over;
    if (engine::Loop::paused()) {
      engine::Trace::Flush(true);
      _clock.Restart();
      return FrameStep::paused;
    }
    if (FrameDriver::kPacedByHost && engine::StillScreen::WaitSeconds(_clock.SinceFrameStart()) > 0)
      return FrameStep::idle;
    if (_plan.oneTickPerFrame) {
      engine::Loop::Step(_clock.NextFrame());
    } else {
      engine::Loop::Frame(_clock.NextFrame());
    }
    engine::Trace::Flush();
    if (FrameDriver::kPacedByHost || !WaitWhileStill()) _clock.HoldFrameRate();
    return FrameStep::ran;
  }

  // How long a still screen has before its next frame is due.
  double IdleSeconds() const { return engine::StillScreen::WaitSeconds(_clock.SinceFrameStart()); }

  // Whatever ends the loop, the progress is on the disk before anything is torn down.
  static void End() {
    engine::StillScreen::Enable(false);
    engine::Trace::Flush(true);
    engine::PrefStore::Main().Flush();
  }

 private:
  // On a still screen, waits for an event or the still screen's next frame, whichever comes
  // first. False when the screen is not still.
  bool WaitWhileStill() {
    const double wait = engine::StillScreen::WaitSeconds(_clock.SinceFrameStart());
    if (wait <= 0) return false;
    engine::Trace::Flush(true);
    engine::EventPump::Wait(static_cast<int>(std::ceil(wait * 1000.0)));
    return true;
  }

  FramePlan _plan;
  FrameClock _clock;
};

// What the boot needs before any part of SDL starts: logging, the seed, the assets folder,
// the component types and the checked settings overrides. A status when the run cannot go on.
std::optional<int> Configure(const AppOptions& o) {
  // Debug log lines go to stderr, so stdout carries only the trace.
  spdlog::set_default_logger(spdlog::stderr_color_st("vantorel"));
  spdlog::set_level(o.verbose ? spdlog::level::debug : spdlog::level::info);
  engine::Trace::Enable(o.trace);
  engine::Random::Seed(o.seed);
  engine::Input::SetSdlHints();

  std::filesystem::path assets =
      o.assets.empty() ? engine::Resources::FindDefaultRoot() : std::filesystem::path(o.assets);
  if (!std::filesystem::is_directory(assets))
    return Fail("assets folder not found: " + assets.string() + " (use --assets DIR)");
  engine::Resources::SetRoot(assets);
  engine::RegisterEngineComponents();
  app::RegisterGame();
  // Settings overrides are checked against the settings' fields before anything runs.
  game::Setting::ClearOverrides();
  for (const std::string& keyValue : o.settings) {
    std::string error;
    if (!game::Setting::AddOverride(keyValue, &error)) return Fail(error, 2);
  }
  std::string error;
  if (!CheckPlayStage(o, error)) return Fail(error, 2);
  return std::nullopt;
}

// The pointer, the input script, the window and the render device, and the screenshots to
// take. A status when the run cannot go on.
std::optional<int> StartInputAndRendering(const AppOptions& o) {
  // Their phases come before the UI's (LoopPhase): a press a full-screen ad takes never
  // reaches a button.
  engine::Input::Install();
  engine::AdScreenView::AddPointerHook();
  std::string error;
  if (!o.inputScript.empty() && !engine::Input::LoadScript(o.inputScript, &error))
    return Fail(error, 2);
  // The display can go at any moment from the window's opening on: the store is closed
  // first, then the one line.
  engine::DisplayLoss::OnLoss([] {
    engine::PrefStore::Close();
    Fail("lost the display");
  });
  // Headless with no screenshot to save, nobody sees a frame: nothing is drawn, and the
  // game runs as it would with a device (the screen keeps the window's size).
  const bool draws = !o.headless || !o.screenshots.empty();
  if (draws && !StartRendering(o, error)) return Fail(error);
  for (const Screenshot& shot : o.screenshots)
    engine::RenderSystem::RequestScreenshot(shot.file, shot.frame);
  return std::nullopt;
}

// Loads the main scene, whose first phase publishes the settings. A status when it fails.
std::optional<int> BootScene() {
  std::string error;
  if (!engine::Template::LoadScene("scenes/main", &error)) {
    ShutDown();
    return Fail(error);
  }
  // The boot's first phase has run; without the settings nothing else can.
  if (!game::Setting::Inst()) {
    ShutDown();
    const std::string& why = game::Controller::settingError();
    return Fail(why.empty() ? "scenes/main has no Controller to publish the settings" : why);
  }
  return std::nullopt;
}

// The nodes beside the scene: the ad screen, the runs' recorder, ghost and player, and the
// built-in player when a stage, a replay or a demo is asked for. The run's player, if any.
engine::Ref<game::RunPlayer> AddRunNodes(const AppOptions& o,
                                         const std::optional<game::Run>& replay) {
  const bool shared = game::SharedPlay::Current() != nullptr;
  engine::AdScreenView::Create();
  engine::Node* runs = engine::Node::Create("runs");
  // Every attempt is recorded, but a replay's: it is somebody's run already.
  // A shared stage has no ghost: its best run is kept under its hash.
  if (!replay) runs->AddComponent<game::RunRecorder>();
  if (!shared) runs->AddComponent<game::Ghost>();
  engine::Ref<game::RunPlayer> player;
  if (replay) {
    const engine::Window* window = engine::RenderSystem::GetWindow();
    player = runs->AddComponent<game::RunPlayer>();
    player->Configure(*replay, !o.headless && window != nullptr && !window->Offscreen());
  }
  if (o.editor) engine::Node::Create("editor")->AddComponent<game::EditorLaunch>();
  if (o.play || replay || shared || o.autoplay || o.autoplaySearch || o.autoplayMargin) {
    // After the boot's first frame it starts the stage asked for, and plays when asked to.
    game::AutoPlayOptions play;
    play.playStage = replay ? replay->stage : o.play.value_or(0);
    play.autoplay = o.autoplay || o.autoplaySearch || o.autoplayMargin;
    play.search = o.autoplaySearch || o.autoplayMargin;
    play.margin = o.autoplayMargin;
    game::AutoPlay::Configure(play);
    engine::Node::Create("autoplay")->AddComponent<game::AutoPlay>();
  }
  return player;
}

}  // namespace

int RunApp(const AppOptions& o) {
  gSignals.quit = 0;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  [[maybe_unused]] SignalWatch watch;
  if (const std::optional<int> status = Configure(o)) return *status;
  const std::string dataDir =
      o.dataDir.empty() ? engine::PrefStore::DefaultDataDir(kMaker, kGameName) : o.dataDir;
  if (o.exportStage) return ExportStage(o);
  if (!o.proveStage.empty()) return ProveStage(o);
  std::string error;
  game::SharedPlay::Clear();
  if (!o.stage.empty()) {
    std::optional<game::SharedStage> shared = game::StageCode::FromArgument(o.stage, &error);
    if (!shared) return Fail("--stage: " + error, 2);
    game::SharedPlay::Use(std::move(*shared));
  }
  if (o.exportRun) {
    const int status = ExportRun(o, dataDir);
    game::SharedPlay::Clear();
    return status;
  }
  std::optional<game::Run> replay;
  if (!o.replay.empty()) {
    replay = ReplayRun(o, error);
    if (!replay) return Fail(error, 2);
  }
  // Asked for by name, the host bridge is there or the run does not start.
  if (!o.hostClasspath.empty() && !StartHostBridge(o.hostClasspath, error)) return Fail(error, 2);
  if (!replay && !MakeDataDir(o.dataDir, error)) return Fail(error);
  // Before the scene's string table is made: --lang for this run, else the player's choice,
  // else the device's.
  game::Lang::defaultLang(DeviceLanguage());
  game::Lang::overrideLang(engine::EnumParse<game::LangName>(o.lang));
  if (const std::optional<int> status = StartInputAndRendering(o)) return *status;

  // A replay plays on the player's settings and changes nothing of the saved progress.
  engine::PrefStore::Open(
      dataDir, replay ? engine::PrefStore::Access::look : engine::PrefStore::Access::write);
  // Open before the scene loads; silent when there is no device. The quit path holds it.
  auto audio = std::make_shared<engine::AudioDevice>();
  // The scene's Ad starts the ad service on its first frame, with this SDK and the key of
  // the main configuration.
  engine::AdSdk::Use(std::make_unique<engine::DesktopAdSdk>(
      engine::EnumParse<engine::AdFill>(o.ads).value_or(engine::AdFill::ready)));
  if (const std::optional<int> status = BootScene()) return *status;
  const engine::Ref<game::RunPlayer> player = AddRunNodes(o, replay);

  // The quit path holds what it needs: in the browser it runs long after this returns.
  auto loop = std::make_shared<FrameLoop>(o);
  const bool replaying = replay.has_value();
  return FrameDriver::Run([loop] { return loop->Step(); },
                          [replaying, player, audio = std::move(audio)]() mutable {
                            FrameLoop::End();
                            const std::string replayProblem =
                                !replaying ? std::string()
                                : player   ? player->Finish()
                                           : "the run's player was gone before the end";
                            const bool shotsWritten = engine::RenderSystem::Finish();
                            ShutDown();
                            audio.reset();
                            if (!shotsWritten)
                              return Fail("a screenshot was not saved (the line above says why)");
                            if (!replayProblem.empty()) return Fail("--replay: " + replayProblem);
                            return 0;
                          },
                          [loop] { return loop->IdleSeconds(); });
}
