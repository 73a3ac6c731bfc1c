#pragma once
// A tunnel of a stage: whatever touches it loses the part of its velocity across the tunnel
// and slides along it. It tells the hero about the contact. Made by the stage loader on
// every child of the tunnel root.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/stage/TunnelStub.h"

namespace game {

class Tunnel : public engine::Component, public TunnelDesc {
 public:
  // Copies the TunnelStub.
  void Init();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
