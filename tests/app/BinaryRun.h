#pragma once
// The vantorel binary run to its end from a test, as a player or a script runs it. BinaryTest
// is a fixture base that owns a temp folder of the case's own; each run gives back its exit
// status, its output and its trace lines. For the game in a live window, see WindowHarness.h.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace apptest {

namespace fs = std::filesystem;

// One line of --trace: "FRAME KIND DETAIL".
struct TraceLine {
  long frame = 0;
  std::string kind;    // "stage", "evt", "autoplay", ...
  std::string detail;  // the rest
};

struct Outcome {
  int status = -1;                    // exit status; -1 when the binary did not exit
  std::string out;                    // standard output: the trace, with --trace
  std::string err;                    // standard error
  std::vector<std::string> errLines;  // stderr lines that are not debug log lines
  std::vector<TraceLine> lines;       // the lines of `out` that start with a frame number

  // Index of the first line at or after `from` whose kind and detail start as given; -1 if none.
  long Find(const std::string& kind, const std::string& detail, long from = 0) const {
    for (size_t i = static_cast<size_t>(std::max(from, 0L)); i < lines.size(); ++i)
      if (lines[i].kind == kind && lines[i].detail.rfind(detail, 0) == 0)
        return static_cast<long>(i);
    return -1;
  }
  // Lines in [from, to) whose kind and detail start as given; `to` -1 is the end.
  int Count(const std::string& kind, const std::string& detail, long from = 0, long to = -1) const {
    int n = 0;
    const long end = to < 0 ? static_cast<long>(lines.size()) : to;
    for (long i = std::max(from, 0L); i < end; ++i)
      if (lines[static_cast<size_t>(i)].kind == kind &&
          lines[static_cast<size_t>(i)].detail.rfind(detail, 0) == 0)
        ++n;
    return n;
  }
  // The frame of the first line after frame `after` that reads "KIND DETAIL" exactly; -1
  // when there is none.
  long FrameOf(const std::string& line, long after = 0) const {
    for (const TraceLine& l : lines)
      if (l.frame > after && (l.detail.empty() ? l.kind : l.kind + " " + l.detail) == line)
        return l.frame;
    return -1;
  }
};

class BinaryTest : public testing::Test {
 protected:
  void SetUp() override {
    _bin = testsupport::GameShellCommand();
    _dir = testsupport::MakeTempDir("vantorel");
    ASSERT_FALSE(_dir.empty());
  }
  void TearDown() override {
    if (!_dir.empty()) fs::remove_all(_dir);
  }

  // `vantorel ARGS` to its end; its output is kept in the case's folder until the next run.
  Outcome Vantorel(const std::string& args) const {
    const fs::path out = _dir / "out.txt", err = _dir / "err.txt";
    const std::string command =
        _bin + " " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    Outcome run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    std::istringstream errors(run.err);
    // Debug log lines ("[time] [info] ...") are not the one-line reasons the app gives.
    for (std::string line; std::getline(errors, line);)
      if (line.find("] [info] ") == std::string::npos) run.errLines.push_back(line);
    std::istringstream trace(run.out);
    for (std::string text; std::getline(trace, text);) {
      if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) continue;
      std::istringstream words(text);
      TraceLine line;
      words >> line.frame >> line.kind;
      std::getline(words >> std::ws, line.detail);
      run.lines.push_back(line);
    }
    return run;
  }

  // A path in the case's folder.
  std::string File(const std::string& name) const { return (_dir / name).string(); }
  // A data folder no run has used yet: a fresh install.
  std::string FreshDataDir() { return File("data" + std::to_string(++_dataDirs)); }

  std::string _bin;
  fs::path _dir;

 private:
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  int _dataDirs = 0;
};

}  // namespace apptest
