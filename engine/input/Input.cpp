#include "engine/input/Input.h"

#include <SDL.h>
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/input/InputScript.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr int kButtons = 3;
// The scripted finger's touch device: an id no SDL device uses (SDL_MOUSE_TOUCHID is -1).
constexpr int64_t kScriptDevice = std::numeric_limits<int64_t>::min();

struct FingerKey {
  int64_t device = 0;
  int64_t finger = 0;
  bool operator==(const FingerKey&) const = default;
};

enum class EventKind { mouseDown, mouseUp, mouseMove, fingerDown, fingerMove, fingerUp };

struct PointerEvent {
  EventKind kind = EventKind::mouseMove;
  int button = 0;
  FingerKey finger;
  glm::vec2 position{0.0f};
  bool hasPosition = true;  // a scripted "up" keeps the finger where it was
};

struct TouchState {
  FingerKey key;
  Touch touch;
  glm::vec2 previous{0.0f};  // position at the end of the previous frame
  bool changed = false;      // began, ended or was canceled this frame
};

struct ScriptEvent {
  uint64_t frame;
  PointerEvent event;
  bool back = false;  // the back key rather than a pointer event
};

struct State {
  bool held[kButtons]{};     // the real mouse's buttons
  bool changed[kButtons]{};  // went down or up this frame
  bool view[kButtons]{};     // what the game reads: the real buttons, primary mirroring a finger
  bool viewBefore[kButtons]{};
  glm::vec2 mouse{0.0f};
  std::vector<TouchState> touches;  // in the order the fingers came down
  std::vector<PointerEvent> queue;  // not yet applied, oldest first
  std::vector<ScriptEvent> script;
  size_t scriptNext = 0;
  bool scripted = false;
  bool cancelPending = false;
  bool captured = false;
  bool backQueued = false;      // the back key went down since the last frame
  bool backDown = false;        // ... and this is the frame that reads it
  float wheelQueued = 0.0f;     // wheel notches since the last frame
  float wheel = 0.0f;           // ... and those this frame reads
  uint64_t commandsQueued = 0;  // command keys since the last frame (CommandBit)
  uint64_t commands = 0;        // ... and those this frame reads
};

// One bit per letter, the shifted letters 32 bits up.
uint64_t CommandBit(char letter, bool shift) {
  if (letter < 'a' || letter > 'z') return 0;
  return uint64_t{1} << ((letter - 'a') + (shift ? 32 : 0));
}

State gState;
int gHookId = 0;
int gWidth = 0;
int gHeight = 0;

bool IsHeld(TouchPhase phase) {
  return phase == TouchPhase::began || phase == TouchPhase::moved ||
         phase == TouchPhase::stationary;
}

TouchState* FindTouch(const FingerKey& key) {
  for (auto& t : gState.touches)
    if (t.key == key) return &t;
  return nullptr;
}

int FreeFingerId() {
  for (int id = 0;; ++id)
    if (std::none_of(gState.touches.begin(), gState.touches.end(),
                     [&](const TouchState& t) { return t.touch.fingerId == id; }))
      return id;
}

// The primary button mirrors the first touch: its moves move the mouse too, unless a real
// button is held (then the mouse decides).
void Mirror(const TouchState& t) {
  if (&t == &gState.touches.front() && !gState.held[0]) gState.mouse = t.touch.position;
}

// Applies one event, or returns false when it would be a second down or up of the same
// pointer in this frame: that one, and every later one, waits for the next frame.
bool Apply(const PointerEvent& e) {
  State& s = gState;
  switch (e.kind) {
    case EventKind::mouseMove:
      s.mouse = e.position;
      return true;
    case EventKind::mouseDown:
    case EventKind::mouseUp: {
      bool down = e.kind == EventKind::mouseDown;
      if (s.held[e.button] != down) {
        if (s.changed[e.button]) return false;
        s.held[e.button] = down;
        s.changed[e.button] = true;
      }
      s.mouse = e.position;
      return true;
    }
    case EventKind::fingerDown: {
      if (TouchState* t = FindTouch(e.finger)) {
        if (!IsHeld(t->touch.phase)) return false;
        t->touch.position = e.position;  // a repeated down is only a move
        Mirror(*t);
        return true;
      }
      s.touches.push_back(
          {e.finger, {TouchPhase::began, e.position, FreeFingerId()}, e.position, true});
      Mirror(s.touches.back());
      return true;
    }
    case EventKind::fingerMove:
      if (TouchState* t = FindTouch(e.finger); t && IsHeld(t->touch.phase)) {
        t->touch.position = e.position;
        Mirror(*t);
      }
      return true;
    case EventKind::fingerUp: {
      TouchState* t = FindTouch(e.finger);
      if (!t || !IsHeld(t->touch.phase)) return true;
      if (t->changed) return false;
      t->touch.phase = TouchPhase::ended;
      t->changed = true;
      if (e.hasPosition) t->touch.position = e.position;
      Mirror(*t);
      return true;
    }
  }
  return true;
}

void Enqueue(const PointerEvent& e) {
  if (gState.scripted || Loop::paused()) return;
  // Only the last of a run of moves matters; keeps the queue short while no frame runs.
  auto& q = gState.queue;
  bool move = e.kind == EventKind::mouseMove || e.kind == EventKind::fingerMove;
  if (move && !q.empty() && q.back().kind == e.kind && q.back().finger == e.finger) {
    q.back() = e;
    return;
  }
  q.push_back(e);
}

int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// SDL gives window coordinates from the top left; a high-density window has more pixels
// than window units.
glm::vec2 MousePixels(uint32_t windowId, int x, int y) {
  float scale = 1.0f;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && gWidth > 0) scale = static_cast<float>(gWidth) / static_cast<float>(w);
  }
  return {static_cast<float>(x) * scale,
          static_cast<float>(gHeight - 1) - static_cast<float>(y) * scale};
}

// SDL's finger coordinates run from 0 to 1 across the window, top to bottom.
glm::vec2 FingerPixels(float x, float y) {
  float right = static_cast<float>(std::max(gWidth - 1, 0));
  float top = static_cast<float>(std::max(gHeight - 1, 0));
  return {x * right, (1.0f - y) * top};
}

}  // namespace

bool Input::GetMouseButton(int button) {
  return button >= 0 && button < kButtons && gState.view[button];
}

bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < kButtons && gState.view[button] && !gState.viewBefore[button];
}

bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < kButtons && !gState.view[button] && gState.viewBefore[button];
}

glm::vec3 Input::mousePosition() { return {gState.mouse, 0.0f}; }

float Input::mouseScrollDelta() { return gState.wheel; }

int Input::touchCount() { return static_cast<int>(gState.touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return Touch{};
  return gState.touches[static_cast<size_t>(index)].touch;
}

void Input::CapturePointer() { gState.captured = true; }

bool Input::pointerCapturedByUi() { return gState.captured; }

bool Input::backPressed() { return gState.backDown; }

bool Input::CommandPressed(char letter, bool shift) {
  const uint64_t bit = CommandBit(letter, shift);
  return bit != 0 && (gState.commands & bit) != 0;
}

void Input::Install() {
  if (gHookId) Loop::RemoveHook(gHookId);
  gState = State{};
  gHookId = Loop::AddHook(LoopPhase::input, &Input::BeginFrame);
}

void Input::SetSdlHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void Input::SetScreenSize(int width, int height) {
  gWidth = width;
  gHeight = height;
}

bool Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events SDL made up from a finger: the finger itself is counted.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int button = ButtonIndex(e.button.button);
      if (button < 0) return true;
      PointerEvent p;
      p.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::mouseDown : EventKind::mouseUp;
      p.button = button;
      p.position = MousePixels(e.button.windowID, e.button.x, e.button.y);
      Enqueue(p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      PointerEvent p;
      p.position = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
      Enqueue(p);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || gState.scripted || Loop::paused()) return true;
      const float notches =
          e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      gState.wheelQueued += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers SDL made up from the mouse: the mouse itself is counted.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      PointerEvent p;
      p.kind = e.type == SDL_FINGERDOWN ? EventKind::fingerDown
               : e.type == SDL_FINGERUP ? EventKind::fingerUp
                                        : EventKind::fingerMove;
      p.finger = {e.tfinger.touchId, e.tfinger.fingerId};
      p.position = FingerPixels(e.tfinger.x, e.tfinger.y);
      Enqueue(p);
      return true;
    }
    case SDL_KEYDOWN: {
      const SDL_Scancode code = e.key.keysym.scancode;
      const Uint16 mod = e.key.keysym.mod;
      if ((mod & (KMOD_CTRL | KMOD_GUI)) != 0 && code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // Held down, a command repeats, as in any editor.
        if (!Loop::paused())
          gState.commandsQueued |=
              CommandBit(static_cast<char>('a' + (code - SDL_SCANCODE_A)), (mod & KMOD_SHIFT) != 0);
        return true;
      }
      if (code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_AC_BACK) return false;
      // A key held down repeats; the back key acts once per press.
      if (e.key.repeat == 0 && !Loop::paused()) gState.backQueued = true;
      return true;
    }
    default:
      return false;
  }
}

bool Input::LoadScript(const std::string& path, std::string* error) {
  std::optional<std::vector<InputScript::Event>> events = InputScript::Read(path, error);
  if (events) Play(*events);
  return events.has_value();
}

bool Input::LoadScriptText(std::string_view text, std::string_view origin, std::string* error) {
  std::optional<std::vector<InputScript::Event>> events = InputScript::Parse(text, origin, error);
  if (events) Play(*events);
  return events.has_value();
}

void Input::Play(const std::vector<InputScript::Event>& events) {
  std::vector<ScriptEvent> script;
  script.reserve(events.size());
  bool down = false;
  for (const InputScript::Event& e : events) {
    ScriptEvent s{e.frame, {}};
    s.event.finger = {kScriptDevice, 0};
    s.event.position = e.point;
    switch (e.verb) {
      case InputScript::Verb::back:
        s.back = true;
        break;
      case InputScript::Verb::down:
        s.event.kind = EventKind::fingerDown;
        down = true;
        break;
      case InputScript::Verb::up:
        s.event.kind = EventKind::fingerUp;
        s.event.hasPosition = false;
        down = false;
        break;
      case InputScript::Verb::move:
        // A move while up only moves the mouse.
        s.event.kind = down ? EventKind::fingerMove : EventKind::mouseMove;
        break;
    }
    script.push_back(s);
  }
  gState.script = std::move(script);
  gState.scriptNext = 0;
  gState.scripted = true;
  gState.queue.clear();
}

void Input::CancelPointers() {
  gState.queue.clear();
  gState.wheelQueued = 0.0f;
  gState.cancelPending = true;
}

void Input::BeginFrame() {
  State& s = gState;
  // Last frame's ended and canceled touches have had their frame.
  std::erase_if(s.touches, [](const TouchState& t) { return !IsHeld(t.touch.phase); });
  for (auto& t : s.touches) {
    t.previous = t.touch.position;
    t.changed = false;
  }
  std::copy(std::begin(s.view), std::end(s.view), std::begin(s.viewBefore));
  std::fill(std::begin(s.changed), std::end(s.changed), false);

  if (s.cancelPending) {
    s.cancelPending = false;
    for (auto& t : s.touches) {
      t.touch.phase = TouchPhase::canceled;
      t.changed = true;
    }
    for (int b = 0; b < kButtons; ++b)
      if (s.held[b]) s.held[b] = false, s.changed[b] = true;
  }

  while (s.scriptNext < s.script.size() && s.script[s.scriptNext].frame <= Time::tickCount()) {
    const ScriptEvent& next = s.script[s.scriptNext++];
    if (next.back) {
      s.backQueued = true;
    } else {
      s.queue.push_back(next.event);
    }
  }
  s.backDown = s.backQueued;
  s.backQueued = false;
  s.commands = s.commandsQueued;
  s.commandsQueued = 0;
  s.wheel = std::isfinite(s.wheelQueued) ? s.wheelQueued : 0.0f;
  s.wheelQueued = 0.0f;
  size_t applied = 0;
  while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));

  for (auto& t : s.touches)
    if (!t.changed)
      t.touch.phase = t.touch.position != t.previous ? TouchPhase::moved : TouchPhase::stationary;

  std::copy(std::begin(s.held), std::end(s.held), std::begin(s.view));
  // Again at the end: the first finger may have become first this frame, or a real button
  // let go of the mouse while it is down.
  if (!s.touches.empty() && IsHeld(s.touches.front().touch.phase)) {
    s.view[0] = true;
    Mirror(s.touches.front());
  }
  // A capture belongs to one press: gone once the primary button was up a whole frame.
  if (!s.viewBefore[0]) s.captured = false;
}

}  // namespace engine
