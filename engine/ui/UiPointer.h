#pragma once
// The UI's side of the pointer (the primary button, which mirrors the first finger): each
// frame, in the loop's input phase after Input has advanced, it finds what a press lands on —
// the topmost element under the pointer that takes presses (a graphic with raycastTarget, a
// button, a scroll list), in reverse drawing order over every canvas — and works the press:
//   - a press on a button with an action or in a scroll list is the UI's:
//     Input::CapturePointer(), so the game's own pointer handling ignores it; a press
//     elsewhere (on a plain image, or on a button that would do nothing) is left to the game;
//   - the button under it is pressed; released on the same button, it clicks;
//   - moved further than a few canvas units inside a scroll list, the press becomes a drag of
//     the list and the button lets go without a click.
// Static, like Input; it holds the press by handles only.
#include <glm/vec2.hpp>

namespace engine {

class Button;
class Canvas;
class Node;
class ScrollList;

class UiPointer {
 public:
  // Canvas units a press must move before it drags a scroll list.
  static constexpr float kDragThreshold = 10.0f;

  // A fresh state and the per-frame hook in the input phase. Call after Input::Install (and
  // again after another Input::Install: hooks of a phase run in the order they were added).
  static void Install();
  // Install, unless the hook is in the loop already. Every canvas calls it when it wakes, so
  // a scene with a canvas has working buttons without anyone installing anything.
  static void EnsureInstalled();

  // The topmost element under a screen point that takes presses, and its canvas; null when
  // none does.
  static Node* HitTest(glm::vec2 screen, Canvas** canvas = nullptr);
  // The enabled button on `node` or the nearest above it inside its canvas; null if none.
  static Button* ButtonAt(Node* node);
  static ScrollList* ScrollListAt(Node* node);

  // One frame's step; the hook calls it.
  static void Frame();
};

}  // namespace engine
