#pragma once
// A tween made of steps played one after another: tweens, pauses and calls. Time left over
// when a step ends flows into the next, so the steps' lengths add up exactly. It starts on
// the next frame and is bound to every node of its tweens (and to an optional owner): when
// any of them is destroyed, the whole sequence is killed and no later step or callback runs.
//
//   Sequence(label).Append(Tween::Scale(label, glm::vec3(1.2f), 0.2f))
//                  .Append(Tween::Scale(label, glm::vec3(1.0f), 0.2f))
//                  .AppendCallback([this] { ShowTotal(); });
#include <functional>

#include "engine/anim/Tween.h"

namespace engine {

class Node;

class Sequence : public Tween {
 public:
  // A new, empty sequence, running from the next frame; `owner` (optional) binds it.
  explicit Sequence(Node* owner = nullptr);

  // Takes `tween` over as the next step. A tween that has already started, has ended, is in
  // another sequence, or is this sequence is refused (one log line).
  Sequence& Append(Tween tween);
  // A pause of `seconds` of game time.
  Sequence& AppendInterval(float seconds);
  // A call made when the steps before it are done.
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& OnComplete(std::function<void()> fn);
};

}  // namespace engine
