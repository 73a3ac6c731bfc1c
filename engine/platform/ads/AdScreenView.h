#pragma once
// What the player sees of the desktop ad simulator while a full-screen ad is up: a dim over
// the whole screen, a panel with "Ad", the kind of ad and the seconds left, and the close
// button (an x in the simulator's close rectangle). Drawn in the overlay pass, above every
// other layer. Also routes the pointer: while the ad is up, presses go to the simulator and
// are captured, so neither the UI nor the game sees them. Reads whichever SDK is current
// each frame and does nothing unless it is the desktop simulator. Owns its texts only.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class AdScreenView final : public Renderer {
 public:
  static constexpr int kSortingOrder = 32000;  // above every other overlay renderer

  // A view on a root node kept across scene loads.
  static AdScreenView* Create();
  // The pointer hook in the loop's input phase. Add it right after Input::Install, before the
  // UI's hook, so a press the ad takes is captured before the UI looks at it.
  static int AddPointerHook();
  // One frame of pointer routing; the hook calls it.
  static void RoutePointer();

  bool overlay() const override { return true; }
  void Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) override;

 private:
  std::shared_ptr<Sprite> _dim;
  bool _dimLoaded = false;
  std::string _title = "Ad";
  std::string _kind;
  std::string _seconds;
  std::string _close = "\xC3\x97";  // ×
};

}  // namespace engine
