#pragma once
// Everything the command line can set, parsed once in main.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A headless run with no --frames is a short demo that ends by itself.
constexpr uint64_t kDefaultHeadlessFrames = 600;

struct Screenshot {
  std::string file;
  std::optional<uint64_t> frame;  // none: the last frame
};

struct AppOptions {
  bool headless = false;
  int windowWidth = 375;
  int windowHeight = 675;
  std::optional<uint64_t> frames;
  std::optional<float> fixedDt;
  std::optional<uint32_t> displayHz;  // a simulated display: frames of 1/N s, ticks from them
  uint64_t seed = 1;
  std::string lang;  // "", "eng" or "cn"
  std::string dataDir;
  std::string assets;
  std::vector<std::string> settings;  // KEY=VALUE
  std::string inputScript;
  std::vector<Screenshot> screenshots;
  bool trace = false;
  bool verbose = false;  // the debug log lines too
  std::string ads = "ready";
  std::string hostClasspath;
  std::optional<uint32_t> play;
  bool editor = false;  // open the stage editor after boot
  bool autoplay = false;
  std::string renderer = "auto";  // "auto" (OpenGL, else software), "opengl" or "software"
  bool autoplaySearch = false;
  bool autoplayMargin = false;  // implies the search
  std::string replay;           // a run code, or a file holding one
  std::optional<uint32_t> exportRun;
  // Stage codes.
  std::optional<uint32_t> exportStage;
  std::string stage;       // a stage code to play, or a file holding one
  std::string proveStage;  // a stage code to prove, or a file holding one
};

// Parses argv; on a bad value prints one line and returns the exit code to use.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

// Why `dir` cannot hold the saved progress: not a folder, the file system's root, or missing
// with its parent (only the last folder is made, MakeDataDir); nothing when it can.
std::optional<std::string> DataDirProblem(const std::string& dir);
