/*
 * Passes text to the pair with the stage's own offset, binding first so that a call before Awake
 * works.
 */
#include "game/ui/ShadowTextMesh.h"

#include "game/core/InForce.h"

namespace game {

void ShadowTextMesh::Awake() { Bind(); }

void ShadowTextMesh::Bind() const { _pair.Bind(*this); }

std::string ShadowTextMesh::text() const {
  Bind();
  return _pair.text();
}

void ShadowTextMesh::text(std::string value) {
  Bind();
  _pair.text(std::move(value), SettingInForce().stageShadowOffset);
}

}  // namespace game
