// A draft in the editor outlives the game killed with SIGKILL right after an edit: the next
// --editor opens it with the piece the player placed. --editor plays no stage of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/app/BinaryRun.h"

extern char** environ;

namespace apptest {
namespace {

class EditorDraftTest : public BinaryTest {};

TEST_F(EditorDraftTest, ADraftOutlivesAKillRightAfterAnEdit) {
  const std::string data = FreshDataDir();
  // The board of the palette, then a tap on the course: a fifth piece.
  const std::string script = File("place.txt");
  std::ofstream(script) << "10 down 187 86\n12 up\n20 down 250 400\n22 up\n";
  const std::string out = File("killed.txt");
  const std::string command = "exec " + _bin + " --headless --editor --trace --frames 100000 " +
                              "--data-dir '" + data + "' --input '" + script + "' >'" + out +
                              "' 2>/dev/null";
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  // Killed as soon as the edit's save is reported: nothing after it runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // "FRAME editor save ID PIECES"
  std::string id;
  while (id.empty() && std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(out);
    for (std::string line; std::getline(in, line) && in.good();) {
      std::istringstream words(line);
      std::string frame, kind, what, draft, pieces;
      if (words >> frame >> kind >> what >> draft >> pieces && kind == "editor" && what == "save" &&
          pieces == "5")
        id = draft;
    }
    if (id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const bool saved = !id.empty();
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(saved) << "no save of the placed piece reported";
  ASSERT_TRUE(WIFSIGNALED(status));

  const Outcome next = Vantorel("--headless --editor --trace --frames 5 --data-dir '" + data + "'");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_GE(next.Find("editor", "open " + id + " 5"), 0) << next.out;
}

TEST_F(EditorDraftTest, TheEditorTakesNoStageToPlay) {
  for (const char* with : {"--play 2", "--stage x", "--replay x", "--autoplay"}) {
    const Outcome run = Vantorel(std::string("--headless --editor --frames 2 ") + with);
    EXPECT_EQ(run.status, 2) << with;
    ASSERT_EQ(run.errLines.size(), 1u) << run.err;
    EXPECT_EQ(run.errLines[0],
              "vantorel: --editor opens the stage editor: it takes no --play, --stage, --replay "
              "or --autoplay");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace apptest
