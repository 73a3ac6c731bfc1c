/*
 * Draws the desktop simulator's full-screen ad and feeds it the mouse. Each frame the hook passes
 * button 0 and the mouse position to HandlePointer, and captures the pointer when that returns
 * true. Collect asks screen() for the ad's state and adds nothing to the draw list when it comes
 * back empty.
 */
#include "engine/platform/ads/AdScreenView.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/DesktopAdSdk.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr const char* kDimSprite = "ui/common/dim";
constexpr Color kWhite{1, 1, 1, 1};

// Null when the current back end is another class. The cast is made anew at each call and not
// kept, since Use destroys the SDK it replaces.
DesktopAdSdk* Simulator() { return dynamic_cast<DesktopAdSdk*>(&AdSdk::Current()); }

// The dim sprite stretched over `rect`, whatever its pivot.
void AddRect(DrawList& list, const DrawKey& key, const Sprite& sprite, const AdRect& rect) {
  SpriteDraw draw;
  draw.size = {rect.width, rect.height};
  // A sprite is placed by its pivot, so the pivot's share of the size is added to the corner: with
  // pivot (0.5, 0.5), a 100 x 40 rect at (10, 20) gives position (60, 40).
  draw.position = glm::vec2{rect.x, rect.y} + sprite.Pivot() * draw.size;
  list.AddSprite(key, sprite, draw);
}

}  // namespace

AdScreenView* AdScreenView::Create() {
  Node* node = Node::Create("AdScreen");
  Scene::Current().DontDestroyOnLoad(node);
  return node->AddComponent<AdScreenView>();
}

int AdScreenView::AddPointerHook() { return Loop::AddHook(LoopPhase::adScreen, &RoutePointer); }

void AdScreenView::RoutePointer() {
  DesktopAdSdk* sdk = Simulator();
  if (!sdk) return;
  const glm::vec2 screen = RenderSystem::ScreenSize();
  const glm::vec3 at = Input::mousePosition();
  if (sdk->HandlePointer(Input::GetMouseButton(0), at.x, at.y, screen.x, screen.y))
    Input::CapturePointer();
}

void AdScreenView::Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) {
  const DesktopAdSdk* sdk = Simulator();
  if (!sdk) return;
  const glm::vec2 screen = camera.TargetSize();
  const std::optional<AdScreen> ad = sdk->screen(screen.x, screen.y);
  if (!ad) return;
  // The flag means tried, not loaded: after a failure the load is not repeated each frame, and the
  // ad shows its texts alone.
  if (!_dimLoaded) {
    _dimLoaded = true;
    std::string error;
    _dim = Resources::TryLoad<Sprite>(kDimSprite, &error);
    if (!_dim) Log("ad screen: {} not loaded: {}", kDimSprite, error);
  }
  // Above every sorting layer, whatever this node's own.
  const int topLayer = static_cast<int>(RenderSystem::sortingLayers().Names().size());
  const DrawKey top{topLayer, kSortingOrder, key.hierarchyIndex};

  const AdRect panel{screen.x * 0.1f, screen.y * 0.35f, screen.x * 0.8f, screen.y * 0.3f};
  if (_dim) {
    AddRect(list, top, *_dim, {0, 0, screen.x, screen.y});
    // Drawn twice more, the panel and the button read darker than the dim around them.
    for (int i = 0; i < 2; ++i) {
      AddRect(list, top, *_dim, panel);
      AddRect(list, top, *_dim, ad->closeRect);
    }
  }
  _kind = ad->kind == AdUnit::interstitial ? "Interstitial" : "Rewarded video";
  // Rounded up, so 2.1 seconds left reads 3, and 0 appears only once the time has run out.
  _seconds = fmt::format("{}", static_cast<int>(std::ceil(std::max(ad->secondsLeft, 0.0f))));

  // On a screen 750 pixels wide the unit is 2, so the title's 36 becomes 72.
  const float unit = screen.x / 375.0f;  // text sizes for a 375-pixel-wide window
  const float midX = panel.x + panel.width * 0.5f;
  TextStyle style;
  style.color = kWhite;
  style.alignX = HorizontalAlign::center;
  style.alignY = VerticalAlign::middle;
  style.size = 36.0f * unit;
  list.AddText(top, _title, {midX, panel.y + panel.height * 0.78f}, style);
  style.size = 24.0f * unit;
  list.AddText(top, _kind, {midX, panel.y + panel.height * 0.5f}, style);
  style.size = 30.0f * unit;
  list.AddText(top, _seconds, {midX, panel.y + panel.height * 0.22f}, style);
  style.size = ad->closeRect.height * 0.7f;
  list.AddText(
      top, _close,
      {ad->closeRect.x + ad->closeRect.width * 0.5f, ad->closeRect.y + ad->closeRect.height * 0.5f},
      style);
}

}  // namespace engine
