/*
 * Runs a child program and reads its standard output line by line through a pipe. Start forks and
 * keeps the read end, ReadLine takes the output, and Wait closes the pipe and collects the child.
 * The mutex guards the pid and the killed flag, so Kill can come from another thread while Wait is
 * blocked. On platforms without child processes Start fails.
 */
#include "engine/platform/ChildProcess.h"

#include <cerrno>
#include <cstring>

#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define VANTOREL_CHILD_PROCESSES 1
#endif

namespace engine {

ChildProcess::~ChildProcess() {
  Kill();
  Wait();
}

std::optional<std::string> ChildProcess::OwnBinary() {
#if defined(VANTOREL_CHILD_PROCESSES)
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::nullopt;
  return std::string(self, static_cast<size_t>(n));
#else
  return std::nullopt;
#endif
}

#if defined(VANTOREL_CHILD_PROCESSES)

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         std::string* error) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    if (error) *error = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  // Everything the child needs is made before the fork: after it only async-signal-safe
  // calls, since other threads of this process may hold the allocator's locks.
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::lock_guard lock(_mutex);
  const pid_t pid = fork();
  if (pid < 0) {
    if (error) *error = std::string("cannot start a process: ") + std::strerror(errno);
    close(out[0]);
    close(out[1]);
    if (quiet >= 0) close(quiet);
    return false;
  }
  if (pid == 0) {
    // The copies dup2 makes lack the close-on-exec flag, so they stay open in the new program
    // while the originals close.
    dup2(out[1], STDOUT_FILENO);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    execv(program.c_str(), argv.data());
    // Reached only if execv failed. Start does not learn of it and still returns true, so the
    // failure shows as exit code 127 in Wait's status.
    _exit(127);
  }
  // While this process held a write end, ReadLine would never see the end of the output.
  close(out[1]);
  if (quiet >= 0) close(quiet);
  _pid = pid;
  _killed = false;
  _out = out[0];
  _buffer.clear();
  return true;
}

// Output "a\nb" yields "a", then the unfinished "b", then false.
bool ChildProcess::ReadLine(std::string& line) {
  for (;;) {
    const size_t end = _buffer.find('\n');
    if (end != std::string::npos) {
      line.assign(_buffer, 0, end);
      _buffer.erase(0, end + 1);
      return true;
    }
    if (_out < 0) return false;
    char chunk[4096];
    const ssize_t got = read(_out, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      close(_out);
      _out = -1;
      if (_buffer.empty()) return false;
      line = std::move(_buffer);
      _buffer.clear();
      return true;
    }
    _buffer.append(chunk, static_cast<size_t>(got));
  }
}

void ChildProcess::Kill() {
  std::lock_guard lock(_mutex);
  if (_pid <= 0 || _killed) return;
  kill(_pid, SIGKILL);
  _killed = true;
}

int ChildProcess::Wait() {
  // Closed first: a child blocked on a full pipe would otherwise never end, and the wait with it.
  if (_out >= 0) {
    close(_out);
    _out = -1;
  }
  pid_t pid;
  {
    std::lock_guard lock(_mutex);
    pid = _pid;
  }
  if (pid <= 0) return -1;
  // Waits without reaping, then reaps under the lock: a Kill meanwhile still finds the child.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  std::lock_guard lock(_mutex);
  int status = -1;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  _pid = -1;
  // The raw wait status, not the exit code: on Linux exit code 1 comes back as 256.
  return status;
}

#else

bool ChildProcess::Start(const std::string&, const std::vector<std::string>&, std::string* error) {
  if (error) *error = "this build cannot start processes";
  return false;
}

// Nothing is ever started here: there is no output and no child.
bool ChildProcess::ReadLine(std::string&) { return _out >= 0; }

void ChildProcess::Kill() {}

int ChildProcess::Wait() { return _pid > 0 ? 0 : -1; }

#endif

// Wait leaves the flag standing; the next successful Start clears it.
bool ChildProcess::killed() const {
  std::lock_guard lock(_mutex);
  return _killed;
}

}  // namespace engine
