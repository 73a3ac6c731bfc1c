#pragma once
// Plays named states (AnimatorState) on its node: sprite frames on the node's SpriteRenderer
// and key tracks on its local position (as an offset from its placement), scale, rotation
// and colour alpha (with
// "alphaInChildren", the alpha goes to every sprite and text renderer of the subtree). One
// state plays at a time, in game time times `speed`; a looping state wraps (and with
// "rounds" rests at its first pose after that many), a once state holds its last pose. Enabling the
// animator plays its default state from the start. It owns its states; the frames are shared
// sprites.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;
class SpriteRenderer;
class TextMesh;

class Animator : public Component {
 public:
  // Starts the state from its beginning and shows its first pose at once. False (one log
  // line) when there is no such state; the current state goes on then.
  bool Play(std::string_view name);
  bool HasState(std::string_view name) const;
  // The playing state's name; empty before any state has played.
  const std::string& currentState() const;
  // Seconds into the current state (a looping one wraps to 0 at its length).
  float stateTime() const { return _time; }
  // False once a state played once has reached its end, once a looping one has played its
  // rounds, and when none plays.
  bool isPlaying() const;
  float speed() const { return _speed; }
  void speed(float v) { _speed = v; }
  const std::string& defaultState() const { return _defaultState; }
  void defaultState(std::string v) { _defaultState = std::move(v); }

  // Adds a state from code (tests, generated content); one of the same name is replaced.
  void AddState(AnimatorState state);

  void OnEnable() override;
  void Update() override;

  static void Describe(TypeBuilder<Animator>& t);

 private:
  // The pose of the current state at _time.
  void Apply();
  void SetAlpha(float alpha);

  std::vector<AnimatorState> _states;
  std::string _defaultState;  // empty: the first state
  float _speed = 1.0f;
  bool _alphaInChildren = false;
  int _current = -1;
  float _time = 0.0f;
  int _roundsDone = 0;              // rounds the current looping state has finished
  glm::vec3 _positionOffset{0.0f};  // the position offset applied last
  // The renderers an alpha goes to, found again only when the scene's tree has changed
  // (an animator fades every frame).
  struct Faded {
    SpriteRenderer* sprite;
    TextMesh* text;
  };
  std::vector<Renderer*> _renderers;
  std::vector<Faded> _faded;
  uint64_t _renderersVersion = 0;
  bool _renderersInChildren = false;
};

}  // namespace engine
