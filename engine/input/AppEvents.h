#pragma once
// The application's trips to the background and back, from SDL's window and app events:
// going away pauses the loop (components hear OnApplicationPause(true), no frame runs) and
// cancels the pointer; coming back resumes it. Is not the event pump: the app polls SDL and
// hands each event here and to Input::HandleEvent.
union SDL_Event;

namespace engine {

class AppEvents {
 public:
  // Pauses on SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST and
  // SDL_APP_WILLENTERBACKGROUND; resumes on SDL_WINDOWEVENT_RESTORED,
  // SDL_WINDOWEVENT_FOCUS_GAINED and SDL_APP_DIDENTERFOREGROUND. Returns whether the event
  // was one of these.
  static bool HandleEvent(const SDL_Event& event);
  // The same for a host that learns of it another way. Pausing twice is pausing once.
  static void SetPaused(bool paused);
};

}  // namespace engine
