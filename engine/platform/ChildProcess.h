#pragma once
// A program run as a child process whose standard output is read line by line (its errors go
// to /dev/null). Kill may come from another thread while one thread reads: the child is
// killed but stays unreaped until Wait, so its pid cannot name another process meanwhile.
// Where a game cannot start processes (the browser, a phone), Start always fails.
#include <sys/types.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
 public:
  ChildProcess() = default;
  // Kills and reaps a child still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The path of the running program's own binary; nothing where it cannot be started again.
  static std::optional<std::string> OwnBinary();

  // Starts `program` with `args`; false, with the reason in `error`, when it could not.
  bool Start(const std::string& program, const std::vector<std::string>& args, std::string* error);
  // The next line of the child's output without its line end; false once it has ended.
  bool ReadLine(std::string& line);
  // Ends the child at once (SIGKILL); from any thread.
  void Kill();
  // Waits for the child to end and reaps it; its wait status (-1 when there was none).
  int Wait();
  bool killed() const;

 private:
  mutable std::mutex _mutex;  // guards _pid and _killed against Kill from another thread
  pid_t _pid = -1;
  bool _killed = false;
  int _out = -1;
  std::string _buffer;
};

}  // namespace engine
