#include "app/App.h"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameClock.h"
#include "app/FrameDriver.h"
#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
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
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoPlay.h"
#include "game/core/Controller.h"
#include "game/core/Setting.h"
#include "game/progress/Lang.h"
#include "game/runs/BestRun.h"
#include "game/runs/Ghost.h"
#include "game/runs/RunCode.h"
#include "game/runs/RunPlayer.h"
#include "game/runs/RunRecorder.h"
#include "game/runs/RunStamp.h"
#include "game/services/IS.h"

namespace {

volatile std::sig_atomic_t gQuit = 0;  // the signal that asked to quit, 0 for none
void OnSignal(int sig) { gQuit = sig; }

// The frame loop looks at the signals once a frame; start-up, loading and shutting down do
// not. This watch ends the process when a signal has not ended the run within a second.
#if defined(__EMSCRIPTEN__)
// A page gets no signals: the browser ends it.
class SignalWatch {};
#else
class SignalWatch {
 public:
  SignalWatch()
      : _thread([this] {
          using Clock = std::chrono::steady_clock;
          Clock::time_point seen{};
          while (!_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (gQuit == 0) continue;
            if (seen == Clock::time_point{}) seen = Clock::now();
            if (Clock::now() - seen < kGrace) continue;
            const int sig = gQuit;
            std::fprintf(stderr, "vantorel: ended by signal %d before the game could stop\n", sig);
            _exit(128 + sig);
          }
        }) {}
  ~SignalWatch() {
    _done = true;
    _thread.join();
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  // Under a second from the signal, with room for the watch's own step.
  static constexpr std::chrono::milliseconds kGrace{900};
  std::atomic<bool> _done{false};
  std::thread _thread;
};
#endif

// --play N names a stage of the settings the boot will publish; refused before the boot.
bool CheckPlayStage(const AppOptions& o, std::string& error) {
  if (!o.play) return true;
  game::Setting settings;
  // A template that cannot be read is the boot's to report.
  if (!game::Setting::Preview(game::Controller::settingPath, settings, nullptr)) return true;
  if (*o.play >= 1 && *o.play <= settings.maxStage) return true;
  error =
      fmt::format("--play {}: no such stage (the stages are 1 to {})", *o.play, settings.maxStage);
  return false;
}

// The game's names, for its window and its per-user data folder.
constexpr const char* kGameName = "Vantorel";
constexpr const char* kMaker = "kelbo";
// A headless run with no --frames is a short demo that ends by itself.
constexpr uint64_t kDefaultHeadlessFrames = 600;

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
  if (std::filesystem::is_regular_file(o.replay, ec)) {
    std::ifstream in(o.replay, std::ios::binary);
    code.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.eof() && in.fail()) {
      error = fmt::format("--replay {}: cannot be read", o.replay);
      return std::nullopt;
    }
  } else if (o.replay.find_first_of("./") != std::string::npos) {
    error = fmt::format("--replay {}: no such file", o.replay);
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
  if (run->stage > settings.maxStage) {
    error = fmt::format("--replay: the run is of stage {}, and the stages are 1 to {}", run->stage,
                        settings.maxStage);
    return std::nullopt;
  }
  const std::optional<uint32_t> hash = game::RunStamp::StageHash(run->stage, &why);
  if (!hash) {
    error = "--replay: " + why;
    return std::nullopt;
  }
  if (*hash != run->stageHash) {
    error = fmt::format(
        "--replay: the run was made on another version of stage {} (its stage file differs)",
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
  const uint32_t stage = *o.exportRun;
  game::Setting settings;
  std::string error;
  if (!game::Setting::Preview(game::Controller::settingPath, settings, &error)) return Fail(error);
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
  engine::AdSdk::Use(nullptr);
  engine::RenderSystem::Stop();
  engine::Loop::ClearHooks();
  engine::PrefStore::Close();
}

// The frame loop, one pass at a time, for the platform's driver (FrameDriver): frames run
// until --frames, a quit request or a signal. While the app is in the background no frame
// runs: the driver waits for the events that bring it back.
class FrameLoop {
 public:
  explicit FrameLoop(const AppOptions& o) : _clock(std::nullopt, 0) {
    // No display found counts as headless: nobody watches, so frames run as fast as they can.
    const engine::Window* window = engine::RenderSystem::GetWindow();
    const bool headless = o.headless || window == nullptr || window->Offscreen();
    // A replay ends itself once its run is over.
    _frames = o.frames.value_or(headless && o.replay.empty() ? kDefaultHeadlessFrames : 0);
    // A fixed frame time is one tick a frame, of that length; a display rate, real or
    // simulated, gives the loop frame times to make ticks of.
    std::optional<float> fixedDt = o.fixedDt;
    if (headless && !fixedDt && !o.displayHz) fixedDt = FrameClock::kDefaultFrameSeconds;
    _oneTickPerFrame = fixedDt.has_value();
    std::optional<float> frameSeconds = fixedDt;
    int pacedHz = 0;
    if (o.displayHz) frameSeconds = 1.0f / static_cast<float>(*o.displayHz);
    // The browser paces its frames itself.
    if (!headless && !FrameDriver::kPacedByHost) {
      const int refresh = window != nullptr ? window->RefreshRate() : 0;
      pacedHz = o.displayHz   ? static_cast<int>(*o.displayHz)
                : fixedDt     ? static_cast<int>(std::lround(1.0f / *fixedDt))
                : refresh > 0 ? refresh
                              : 60;
    }
    _clock = FrameClock(frameSeconds, pacedHz);
  }

  FrameStep Step() {
    if (gQuit || (_frames != 0 && engine::Time::frameCount() >= _frames) ||
        !engine::EventPump::Poll())
      return FrameStep::over;
    if (engine::Loop::paused()) {
      engine::Trace::Flush(true);
      _clock.Restart();
      return FrameStep::paused;
    }
    if (_oneTickPerFrame) {
      engine::Loop::Step(_clock.NextFrame());
    } else {
      engine::Loop::Frame(_clock.NextFrame());
    }
    engine::Trace::Flush();
    _clock.HoldFrameRate();
    return FrameStep::ran;
  }

  // Whatever ends the loop, the progress is on the disk before anything is torn down.
  static void End() {
    engine::Trace::Flush(true);
    engine::PrefStore::Main().Flush();
  }

 private:
  uint64_t _frames = 0;
  bool _oneTickPerFrame = false;
  FrameClock _clock;
};

}  // namespace

int RunApp(const AppOptions& o) {
  gQuit = 0;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  [[maybe_unused]] SignalWatch watch;
  // Debug log lines go to stderr, so stdout carries only the trace.
  spdlog::set_default_logger(spdlog::stderr_color_st("vantorel"));
  engine::Trace::Enable(o.trace);
  engine::Random::Seed(o.seed);
  // Before any part of SDL starts.
  engine::Input::SetSdlHints();

  std::filesystem::path assets =
      o.assets.empty() ? engine::Resources::FindDefaultRoot() : std::filesystem::path(o.assets);
  if (!std::filesystem::is_directory(assets))
    return Fail("assets folder not found: " + assets.string() + " (use --assets DIR)");
  engine::Resources::SetRoot(assets);
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  // Settings overrides are checked against the settings' fields before anything runs.
  game::Setting::ClearOverrides();
  for (const std::string& keyValue : o.settings) {
    std::string error;
    if (!game::Setting::AddOverride(keyValue, &error)) return Fail(error, 2);
  }
  std::string error;
  if (!CheckPlayStage(o, error)) return Fail(error, 2);
  const std::string dataDir =
      o.dataDir.empty() ? engine::PrefStore::DefaultDataDir(kMaker, kGameName) : o.dataDir;
  if (o.exportRun) return ExportRun(o, dataDir);
  std::optional<game::Run> replay;
  if (!o.replay.empty()) {
    replay = ReplayRun(o, error);
    if (!replay) return Fail(error, 2);
  }
  // Before the scene's string table is made: --lang for this run, else the player's choice,
  // else the device's.
  game::Lang::defaultLang(DeviceLanguage());
  game::Lang::overrideLang(engine::EnumParse<game::LangName>(o.lang));

  // Their phases come before the UI's (LoopPhase): a press a full-screen ad takes never
  // reaches a button.
  engine::Input::Install();
  engine::AdScreenView::AddPointerHook();
  if (!o.inputScript.empty()) {
    std::string error;
    if (!engine::Input::LoadScript(o.inputScript, &error)) return Fail(error, 2);
  }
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

  // A replay plays on the player's settings and changes nothing of the saved progress.
  engine::PrefStore::Open(
      dataDir, replay ? engine::PrefStore::Access::look : engine::PrefStore::Access::write);
  if (!o.hostClasspath.empty()) engine::HostBridge::UseJvm(o.hostClasspath);

  // Open before the scene loads, so clips are decoded for it; silent when there is no device.
  auto audio = std::make_shared<engine::AudioDevice>();
  // The scene's Ad starts the ad service on its first frame, with this SDK and the key of
  // the main configuration.
  engine::AdSdk::Use(std::make_unique<engine::DesktopAdSdk>(
      engine::EnumParse<engine::AdFill>(o.ads).value_or(engine::AdFill::ready)));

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

  engine::AdScreenView::Create();
  engine::Node* runs = engine::Node::Create("runs");
  // Every attempt is recorded, but a replay's: it is somebody's run already.
  if (!replay) runs->AddComponent<game::RunRecorder>();
  runs->AddComponent<game::Ghost>();
  if (replay) {
    const engine::Window* window = engine::RenderSystem::GetWindow();
    game::RunPlayer::Configure(*replay, !o.headless && window != nullptr && !window->Offscreen());
    runs->AddComponent<game::RunPlayer>();
  }
  if (o.play || replay || o.autoplay || o.autoplaySearch || o.autoplayMargin) {
    // After the boot's first frame it starts the stage asked for, and plays when asked to.
    game::AutoPlayOptions play;
    play.playStage = replay ? replay->stage : o.play.value_or(0);
    play.autoplay = o.autoplay || o.autoplaySearch || o.autoplayMargin;
    play.search = o.autoplaySearch || o.autoplayMargin;
    play.margin = o.autoplayMargin;
    game::AutoPlay::Configure(play);
    engine::Node::Create("autoplay")->AddComponent<game::AutoPlay>();
  }
  // The quit path holds what it needs: in the browser it runs long after this returns.
  auto loop = std::make_shared<FrameLoop>(o);
  const bool replaying = replay.has_value();
  return FrameDriver::Run([loop] { return loop->Step(); },
                          [replaying, audio = std::move(audio)]() mutable {
                            FrameLoop::End();
                            const std::string replayProblem =
                                replaying ? game::RunPlayer::Finish() : std::string();
                            const bool shotsWritten = engine::RenderSystem::Finish();
                            ShutDown();
                            audio.reset();
                            if (!shotsWritten) return Fail("a screenshot could not be written");
                            if (!replayProblem.empty()) return Fail("--replay: " + replayProblem);
                            return 0;
                          });
}
