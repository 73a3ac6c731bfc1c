#pragma once
// Timed routines: C++20 coroutines started by a component. A routine runs its first step
// inside the call that starts it, then waits game seconds (scaled, so it stands still at
// time scale 0) or one frame between steps. It ends when its body returns, when it is
// stopped by its handle, or when its owner is destroyed.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5f); } }
//   _blink = StartRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <memory>

namespace engine {

struct LifeToken;

class Routine {
 public:
  struct promise_type {
    double wakeTime = 0;     // game time at which the routine may run again
    uint64_t wakeFrame = 0;  // tick after which it may run again
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine();

 private:
  friend class Routines;
  explicit Routine(Handle h) : _handle(h) {}
  Handle Release() {
    Handle h = _handle;
    _handle = nullptr;
    return h;
  }
  Handle _handle;
};

// Waits this many seconds of game time. Zero or less waits one tick.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the next tick's routine steps (a frame of play).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Identifies a running routine; reads as not running once it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;
  explicit operator bool() const { return running(); }

 private:
  friend class Routines;
  friend class Component;
  explicit RoutineHandle(uint64_t id) : _id(id) {}
  uint64_t _id = 0;
};

// The scheduler of every running routine; the main loop steps it once per tick.
class Routines {
 public:
  static RoutineHandle Start(Routine routine, const void* owner,
                             std::shared_ptr<LifeToken> ownerToken);
  static void Stop(RoutineHandle& handle);
  static void StopAllOf(const void* owner);
  // Resumes every routine that is due and whose owner is alive.
  static void Step();
  static bool Running(uint64_t id);
  // Ends every routine (tests, shutdown).
  static void Clear();
};

}  // namespace engine
