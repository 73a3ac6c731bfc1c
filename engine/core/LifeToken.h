#pragma once
// Whether an owner is still alive, shared with whoever must outlive it: a scene object hands
// out its token (engine/scene/Object.h), and a routine or listener checks it before it runs
// on the owner's behalf.

namespace engine {

struct LifeToken {
  bool alive = true;
};

}  // namespace engine
