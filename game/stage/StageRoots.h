#pragma once
// The roots of a stage description that the kinds of piece name, by the names the stage
// files give their nodes; a template that joins none of them (a slide hook's track) goes to
// the plain group. The stage code and the editor build stages with them.
#include <cstddef>
#include <iterator>

#include "game/stage/StageStub.h"

namespace game {

struct StageRoot {
  engine::Ref<engine::Node> StageStub::*root;
  const char* field;
  const char* node;
};

inline const StageRoot kStageRoots[] = {
    {&StageStub::_hookRoot, "_hookRoot", "hooks"},
    {&StageStub::_boardRoot, "_boardRoot", "boards"},
    {&StageStub::_tunnelRoot, "_tunnelRoot", "tunnels"},
    {&StageStub::_buddyRoot, "_buddyRoot", "buddies"},
    {&StageStub::_pieceRoot, "_pieceRoot", "pieces"},
};
inline constexpr size_t kStageRootCount = std::size(kStageRoots);
inline constexpr const char* kStagePlainGroup = "decor";

}  // namespace game
