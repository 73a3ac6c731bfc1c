#include "engine/ui/UiPointer.h"

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {

namespace {

struct State {
  int hook = 0;
  // Lives as long as the hook does: the loop dropping its hooks (Loop::ClearHooks) frees it.
  std::weak_ptr<char> hookAlive;
  bool held = false;  // a press that began on the UI is down
  bool dragging = false;
  glm::vec2 pressAt{0.0f};
  float dragThresholdPixels = 0.0f;
  Ref<Button> button;
  Ref<ScrollList> list;
  std::vector<Canvas*> canvases;
};

State& S() {
  static State state;
  return state;
}

bool TakesPresses(const Node* node) {
  for (const auto& component : node->components()) {
    if (!component->alive() || !component->enabled()) continue;
    if (const auto* g = dynamic_cast<const Graphic*>(component.get()); g && g->raycastTarget())
      return true;
    if (dynamic_cast<const Button*>(component.get()) ||
        dynamic_cast<const ScrollList*>(component.get())) {
      return true;
    }
  }
  return false;
}

template <typename T>
T* NearestAbove(Node* node) {
  for (Node* n = node; n; n = n->parent()) {
    if (T* t = n->GetComponent<T>(); t && t->enabled()) return t;
    if (n->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

void UiPointer::Install() {
  State& s = S();
  if (s.hook) Loop::RemoveHook(s.hook);
  s.held = false;
  s.dragging = false;
  s.button.reset();
  s.list.reset();
  auto alive = std::make_shared<char>();
  s.hookAlive = alive;
  s.hook = Loop::AddHook(LoopPhase::uiPointer, [alive] { UiPointer::Frame(); });
}

void UiPointer::EnsureInstalled() {
  if (S().hookAlive.expired()) Install();
}

Node* UiPointer::HitTest(glm::vec2 screen, Canvas** hitCanvas) {
  State& s = S();
  Canvas::Enabled(s.canvases);
  for (auto it = s.canvases.rbegin(); it != s.canvases.rend(); ++it) {
    Canvas* canvas = *it;
    canvas->Refresh();
    const glm::vec3 world = canvas->ScreenToWorld(screen);
    const CanvasElements& walk = canvas->Elements();
    const auto& elements = walk.elements();
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      if (!TakesPresses(e->node) || !e->rect->ContainsWorldPoint(world)) continue;
      if (!walk.InsideClip(e->clip, world)) continue;
      if (hitCanvas) *hitCanvas = canvas;
      return e->node;
    }
  }
  s.canvases.clear();
  return nullptr;
}

Button* UiPointer::ButtonAt(Node* node) { return NearestAbove<Button>(node); }

ScrollList* UiPointer::ScrollListAt(Node* node) { return NearestAbove<ScrollList>(node); }

void UiPointer::Frame() {
  State& s = S();
  const glm::vec2 at{Input::mousePosition()};

  if (Input::GetMouseButtonDown(0)) {
    s.held = false;
    s.dragging = false;
    // Taken by an earlier input hook (a full-screen ad): the UI does not see this press.
    if (Input::pointerCapturedByUi()) return;
    Canvas* canvas = nullptr;
    Node* hit = HitTest(at, &canvas);
    Button* button = hit ? ButtonAt(hit) : nullptr;
    // A control with nothing to do must not eat the press: it is the game's, as if the
    // control were not there.
    if (button && !button->HasAction()) button = nullptr;
    ScrollList* list = hit ? ScrollListAt(hit) : nullptr;
    s.button = button;
    s.list = list;
    if (button || list) {
      // Names what took the press, so a tap from outside can tell it landed.
      Trace::Write("ui", "press " + (button ? button->node() : list->node())->name());
      Input::CapturePointer();
      s.held = true;
      s.pressAt = at;
      s.dragThresholdPixels = kDragThreshold * (canvas ? canvas->scaleFactor() : 1.0f);
      if (button) button->SetPressed(true);
      if (list) list->OnPointerDown();
    }
    return;
  }
  if (!s.held) return;

  if (Input::GetMouseButton(0)) {
    ScrollList* list = s.list.get();
    if (list && !s.dragging && glm::distance(at, s.pressAt) > s.dragThresholdPixels) {
      s.dragging = true;
      if (Button* button = s.button.get()) button->SetPressed(false);
      s.button.reset();
      list->BeginDrag(s.pressAt);
    }
    if (list && s.dragging) list->Drag(at);
    return;
  }

  if (Input::GetMouseButtonUp(0)) {
    // A finger the system took away (the app left the screen) is no click.
    const bool canceled =
        Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::canceled;
    if (ScrollList* list = s.list.get(); list && s.dragging) list->EndDrag(at);
    if (Button* button = s.button.get()) {
      button->SetPressed(false);
      if (!canceled && !s.dragging && ButtonAt(HitTest(at)) == button) button->Click();
    }
  }
  s.held = false;
  s.dragging = false;
  s.button.reset();
  s.list.reset();
}

}  // namespace engine
