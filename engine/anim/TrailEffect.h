#pragma once
// A particle trail: while emitting, it leaves particles at its node's world position, so
// many per world unit the node moves and so many per second, spaced evenly along the path
// the node took during the frame. Particles stay where they were born (world space) and
// live `lifetime` game seconds, their colour and size going from the start to the end
// values over that life; each draws the trail's sprite, the size being its width in world
// units. Particles sit in a ring of fixed capacity (the oldest is overwritten when full),
// so a frame allocates nothing. Disabling the component stops emission and drawing;
// Clear removes every particle at once.
#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class TrailEffect : public Renderer {
 public:
  // How one live particle looks now.
  struct Look {
    glm::vec2 position;  // world units
    Color color;
    float size;  // world units (the sprite's drawn width)
  };

  TrailEffect();

  float emitPerUnit() const { return _emitPerUnit; }
  void emitPerUnit(float v) { _emitPerUnit = v; }
  float emitPerSecond() const { return _emitPerSecond; }
  void emitPerSecond(float v) { _emitPerSecond = v; }
  float lifetime() const { return _lifetime; }
  void lifetime(float v) { _lifetime = v; }
  Color startColor() const { return _startColor; }
  void startColor(Color v) { _startColor = v; }
  Color endColor() const { return _endColor; }
  void endColor(Color v) { _endColor = v; }
  float startSize() const { return _startSize; }
  void startSize(float v) { _startSize = v; }
  float endSize() const { return _endSize; }
  void endSize(float v) { _endSize = v; }
  const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
  void sprite(std::shared_ptr<const Sprite> v) { _sprite = std::move(v); }
  // Most particles alive at once (at least 1); changing it clears the trail.
  int capacity() const { return static_cast<int>(_ring.size()); }
  void capacity(int v);
  // False: no new particles; the live ones age and fade as usual. Switched back on, it
  // starts afresh like Clear (keeping the live particles).
  bool emitting() const { return _emitting; }
  void emitting(bool v);

  // Removes every particle now; emission starts afresh from where the node is at the end of
  // the frame, so no trail is drawn across a jump (a restart, a teleport) made this frame.
  void Clear();
  std::size_t particleCount() const;
  // The live particles, oldest first, appended to `out`.
  void Looks(std::vector<Look>& out) const;

  void OnEnable() override;
  void LateUpdate() override;
  void Collect(DrawList& list, const OrthoCamera& camera, DrawKey key) override;

  static void Describe(TypeBuilder<TrailEffect>& t);

 private:
  struct Particle {
    glm::vec2 position;
    double birth;  // game time
  };

  // Emission starts afresh from where the node is at the end of this frame, so a trail is
  // never drawn across a jump made before then.
  void Restart();
  void Emit(glm::vec2 position, double birth);
  void DropExpired(double now);
  Look LookOf(const Particle& p, double now) const;

  float _emitPerUnit = 20.0f;
  float _emitPerSecond = 0.0f;
  float _lifetime = 0.4f;
  Color _startColor{1, 1, 1, 1};
  Color _endColor{1, 1, 1, 0};
  float _startSize = 0.3f;
  float _endSize = 0.05f;
  std::shared_ptr<const Sprite> _sprite;
  bool _emitting = true;

  std::vector<Particle> _ring;
  std::size_t _head = 0;  // the oldest particle
  std::size_t _count = 0;
  bool _hasLast = false;  // _last holds the position emission continues from
  glm::vec2 _last{0.0f};
  float _sinceDistance = 0.0f;  // world units moved since the last particle by distance
  float _sinceTime = 0.0f;      // seconds since the last particle by time
};

}  // namespace engine
