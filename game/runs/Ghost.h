#pragma once
// The ghost of the stage's best run: a translucent copy of the hero that follows the best
// run's recorded path tick by tick while the player makes an attempt, so the player races it.
// It is only a picture (no body, no collider, no event): play and traces are the same with
// or without it. Shown when the settings' ghost switch is on and the best run was made on
// this version of the stage and of the play settings; gone at the end of its path. Lives on
// its own node for the whole run and draws through a node it makes beside the hero.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/runs/AttemptClock.h"
#include "game/runs/GhostTrack.h"

namespace engine {
class Node;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Role;

class Ghost : public engine::Component {
 public:
  // How much of the hero's colour the ghost keeps.
  static constexpr float kAlpha = 0.4f;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Whether the ghost is drawn on this frame, and the node it is drawn on (null before it
  // was first drawn).
  bool shown() const;
  engine::Node* picture() const { return _picture.get(); }
  // The path it follows in the attempt under way; empty when there is none.
  const std::vector<GhostPose>& poses() const { return _poses; }

 private:
  void OnStageBegin();
  void MakePicture();
  void Hide();

  AttemptClock _clock;
  std::vector<GhostPose> _poses;
  uint32_t _stage = 0;
  std::map<uint32_t, std::optional<uint32_t>> _stageHashes;  // by stage, read once a run
  engine::Ref<Role> _role;
  engine::Ref<engine::Node> _picture;
  engine::Ref<engine::SpriteRenderer> _renderer;
  int32_t _look = -1;  // the picture and skin shown
};

}  // namespace game
