#pragma once
// Authoring holder on the root of every stage template: the hero's start position, the
// parents of the stage's hooks, boards, buddies and tunnels and of the other kinds of piece
// (their direct children are the pieces), the fail and success lines and the optional
// guide. Every field may be unset.
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/stage/FailLineStub.h"
#include "game/stage/GuideStub.h"
#include "game/stage/SuccLineStub.h"

namespace game {

class StageStub : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<StageStub>& t) {
    t.Field("_startPos", &StageStub::_startPos)
        .Field("_hookRoot", &StageStub::_hookRoot)
        .Field("_boardRoot", &StageStub::_boardRoot)
        .Field("_buddyRoot", &StageStub::_buddyRoot)
        .Field("_tunnelRoot", &StageStub::_tunnelRoot)
        .Field("_pieceRoot", &StageStub::_pieceRoot)
        .Field("_failLine", &StageStub::_failLine)
        .Field("_succLine", &StageStub::_succLine)
        .Field("_guide", &StageStub::_guide);
  }

  engine::Ref<engine::Node> _startPos;
  engine::Ref<engine::Node> _hookRoot;
  engine::Ref<engine::Node> _boardRoot;
  engine::Ref<engine::Node> _buddyRoot;
  engine::Ref<engine::Node> _tunnelRoot;
  // Pieces of the kinds without a root of their own; each joins as its template says.
  engine::Ref<engine::Node> _pieceRoot;
  engine::Ref<FailLineStub> _failLine;
  engine::Ref<SuccLineStub> _succLine;
  engine::Ref<GuideStub> _guide;
};

}  // namespace game
