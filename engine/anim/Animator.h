#pragma once
// Stand-in for the animator of the animation layer: remembers the state last played so
// stage play builds and can be checked before the real one lands. Replaced on merge.
#include <string>
#include <string_view>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void Play(std::string_view state) {
    _state = std::string(state);
    ++_plays;
  }
  const std::string& state() const { return _state; }
  int plays() const { return _plays; }

 private:
  std::string _state;
  int _plays = 0;
};

}  // namespace engine
