#pragma once
// The app's SDL event pump: hands every waiting event to AppEvents (background and back) and
// to Input (pointer), and notes a request to quit (the window closed, SIGINT through SDL).
// It lives beside the window because SDL's events come from its video subsystem; it owns
// nothing. Without an initialised video subsystem there are simply no events.
namespace engine {

class EventPump {
 public:
  // Takes every waiting event. False once quitting was asked for.
  static bool Poll();
  // Sleeps until an event comes or `timeoutMs` passes, then polls: a paused loop waits here
  // instead of spinning, and so does a still screen. `woken`, when given, tells whether an
  // event ended the wait. False once quitting was asked for.
  static bool Wait(int timeoutMs, bool* woken = nullptr);
  static bool quitRequested();
  // Asks to quit as closing the window does: the app's loop ends after this frame.
  static void RequestQuit();
  // Forgets a quit request (tests, a restarted run).
  static void Reset();
};

}  // namespace engine
