/*
 * Turns each piece class into a row of plain function pointers, so that pieces can be registered,
 * set up and reset without their types being known. Kind<T> builds a row and finds out at compile
 * time which of Init, Reset and _shadow the class offers. PieceKinds holds the rows, and the two
 * functions after it walk them in table order.
 */
#include "game/stage/PieceKinds.h"

#include <sstream>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/BaseFunc.h"
#include "game/stage/PieceSetup.h"
#include "game/stage/StageStub.h"
// One include and one line of the table below a kind.
#include "game/stage/Board.h"
#include "game/stage/Buddy.h"
#include "game/stage/FallHook.h"
#include "game/stage/Hook.h"
#include "game/stage/Shuttle.h"
#include "game/stage/SlideHook.h"
#include "game/stage/Spike.h"
#include "game/stage/Tunnel.h"

namespace game {
namespace {

// A piece's Init takes the loader's set-up, or nothing; a piece with nothing to copy has none.
template <typename T>
void Setup(T* piece, const PieceSetup& setup) {
  // Decided at compile time, the set-up form first: a class with both forms gets the set-up, and
  // one whose Init fits neither call compiles and is left as it is.
  if constexpr (requires { piece->Init(setup); }) {
    piece->Init(setup);
  } else if constexpr (requires { piece->Init(); }) {
    piece->Init();
  }
}

template <typename T>
PieceKind Kind(const char* type, const char* name, engine::Ref<engine::Node> StageStub::*root,
               PieceJoin join, const char* templates) {
  // The four nulls are load, reset, shadow and add, in declared order. Only reset can stay null,
  // for a class without Reset, so test it before calling.
  PieceKind kind{type, name, root, join, templates, nullptr, nullptr, nullptr, nullptr};
  kind.add = [](const char* t) { engine::ComponentRegistry::Add<T>(t); };
  if (join == PieceJoin::every) {
    kind.load = [](engine::Node* n, const PieceSetup& setup) -> engine::Component* {
      T* piece = BaseFunc::AddMissComponent<T>(n);
      Setup(piece, setup);
      return piece;
    };
  } else {
    // A child without the component is passed over, not given one: a plain hook under the hook
    // root gives null here for SlideHook and FallHook, yet a Hook from the first row.
    kind.load = [](engine::Node* n, const PieceSetup& setup) -> engine::Component* {
      T* piece = n->GetComponent<T>();
      if (!piece) return nullptr;
      Setup(piece, setup);
      return piece;
    };
  }
  if constexpr (requires(T & p) { p.Reset(); })
    kind.reset = [](engine::Node* n) {
      if (T* piece = n->GetComponent<T>()) piece->Reset();
    };
  // The cast is unchecked, so pass only a component that this same row's load returned, and never
  // null.
  kind.shadow = [](engine::Component* c) -> engine::Node* {
    if constexpr (requires(T & p) { p._shadow.get(); }) {
      return static_cast<T*>(c)->_shadow.get();
    } else {
      return nullptr;
    }
  };
  return kind;
}

}  // namespace

// Built on the first call and shared from then on. Hook's row stands before SlideHook's and
// FallHook's, which use the same root, so a walk in order reaches a node's Hook first.
const std::vector<PieceKind>& PieceKinds() {
  // The stage tools read this table too: keep one Kind a line, its fields in this order.
  static const std::vector<PieceKind> kinds = {
      // clang-format off
      Kind<Hook>("Hook", "hook", &StageStub::_hookRoot, PieceJoin::every, "stageObj/hook"),
      Kind<SlideHook>("SlideHook", "slide", &StageStub::_hookRoot, PieceJoin::carried, "stageObj/slideHook stageObj/track"),
      Kind<Board>("Board", "board", &StageStub::_boardRoot, PieceJoin::every, "stageObj/board stageObj/board1 stageObj/board2 stageObj/boardBreak"),
      Kind<Tunnel>("Tunnel", "tunnel", &StageStub::_tunnelRoot, PieceJoin::every, "stageObj/tunnel"),
      Kind<Buddy>("Buddy", "buddy", &StageStub::_buddyRoot, PieceJoin::every, "stageObj/buddy"),
      Kind<Shuttle>("Shuttle", "mover", &StageStub::_boardRoot, PieceJoin::carried, "stageObj/boardMove"),
      Kind<FallHook>("FallHook", "fallhook", &StageStub::_hookRoot, PieceJoin::carried, "stageObj/fallHook"),
      Kind<Spike>("Spike", "spike", &StageStub::_pieceRoot, PieceJoin::carried, "stageObj/spike"),
      // clang-format on
  };
  return kinds;
}

void RegisterPieceComponents() {
  for (const PieceKind& kind : PieceKinds()) kind.add(kind.type);
}

std::vector<std::string> PieceTemplates() {
  std::vector<std::string> paths;
  for (const PieceKind& kind : PieceKinds()) {
    // Splits at white space, so the Board row yields four paths and no path may contain a space.
    std::istringstream words(kind.templates);
    for (std::string path; words >> path;) paths.push_back(path);
  }
  return paths;
}

}  // namespace game
