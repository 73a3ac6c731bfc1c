#pragma once
// The pointer as the game reads it: mouse buttons, mouse position and the touches of the
// current tick. Fed by SDL events (the app's event pump calls HandleEvent) or by a script
// (--input); the state advances once per tick, in the loop's input phase, so everything the
// game reads during a tick is one consistent snapshot. Events read during a display frame
// belong to the next tick that runs (a fast display's frames may run none): they are never
// lost and never read twice, so play is the same at any display rate. Owns no window: the render
// layer hands it the screen size.
//
// Like a phone, the primary mouse button and the mouse position mirror the first touch
// (unless a real mouse button is held), so a finger held still still reads as pressed. SDL's
// own touch/mouse emulation is turned off (SetSdlHints) and its emulated events are dropped,
// so nothing counts twice.
//
// Every transition lasts at least one tick: a press and release that arrive between the
// same two ticks read as down on one tick and up on the next.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class Input {
 public:
  // Mouse buttons: 0 primary (mirrors the first touch), 1 secondary, 2 middle.
  static bool GetMouseButton(int button);      // held this frame
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame
  // Screen pixels, origin bottom left, y up; z is 0.
  static glm::vec3 mousePosition();
  // Mouse wheel notches turned this frame, positive away from the user (to scroll up);
  // fractions from smooth wheels and touchpads. The pointer is at mousePosition().
  static float mouseScrollDelta();

  // Touches of this frame in the order their fingers came down, ended and canceled ones
  // included (for their one frame).
  static int touchCount();
  // Touch i; outside 0..touchCount()-1 a canceled touch with fingerId -1.
  static Touch GetTouch(int index);

  // The UI took the current press (it landed on a button): the game's own pointer handling
  // ignores it. The UI calls CapturePointer during the press, normally on its first frame from
  // an input-phase hook added after Install; the flag reads true until the press ends (its
  // release frame included) and is cleared when the next press begins or nothing is pressed.
  static void CapturePointer();
  static bool pointerCapturedByUi();

  // The back key went down this frame: Escape on a keyboard, the phone's back key
  // (SDL_SCANCODE_AC_BACK), or a scripted "FRAME back". What it does is the game's business.
  static bool backPressed();
  // A command key went down this frame: Ctrl (Cmd on a Mac) with the letter `letter`
  // ('a'..'z'), with Shift or without as `shift` says.
  static bool CommandPressed(char letter, bool shift = false);

  // --- engine side, not for the game ---

  // Fresh state (the screen size stays), and the per-frame hook added to the loop's input
  // phase (again, if it was there). Call once at start-up before other input hooks; tests call
  // it per case.
  static void Install();
  // Turns off SDL's touch-to-mouse and mouse-to-touch emulation. Call before SDL_Init.
  static void SetSdlHints();
  // The drawable size in pixels, for flipping SDL's y and scaling finger coordinates.
  static void SetScreenSize(int width, int height);
  // Takes a mouse, wheel, finger or back-key event; returns whether it was one. Events are queued
  // and take effect at the next frame. Ignored while a script drives the pointer or the loop is
  // paused.
  static bool HandleEvent(const SDL_Event& event);
  // Plays an --input script (InputScript says what it holds): the event of a line applies on
  // the tick whose Time::tickCount() is FRAME (a tick already past applies on the next one);
  // with a fixed frame time every frame is one tick. The scripted pointer is one finger (and
  // so also the primary mouse button); a "move" while up only moves the mouse. On failure
  // returns false with InputScript's reason in *error and changes nothing.
  static bool LoadScript(const std::string& path, std::string* error);
  // The same from the text of a script; `origin` names it in the error.
  static bool LoadScriptText(std::string_view text, std::string_view origin, std::string* error);
  // The same from events already read; from now on they drive the pointer.
  static void Play(const std::vector<InputScript::Event>& events);
  // Every pointer held now is cancelled: its touch reads canceled on the next frame that runs,
  // then is gone; the mouse buttons read released. Queued events are dropped. AppEvents calls
  // it when the app pauses.
  static void CancelPointers();
  // Advances the state by one tick; the input hook calls it.
  static void BeginFrame();
};

}  // namespace engine
