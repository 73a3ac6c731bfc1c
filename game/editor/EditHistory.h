#pragma once
// Undo and redo of a draft's edits: the draft as it was after each edit, the newest last.
// An edit made after an undo drops what could have been redone. At most kDepth steps back.
#include <cstddef>
#include <deque>

#include "game/editor/EditDraft.h"

namespace game {

class EditHistory {
 public:
  static constexpr size_t kDepth = 200;

  // Forgets every step: `draft` is where undo stops.
  void Reset(const EditDraft& draft);
  // `draft` after an edit; a draft equal to the present one is no step.
  void Commit(const EditDraft& draft);
  // The draft one step back (or on); false, and nothing changed, when there is none.
  bool Undo(EditDraft& draft);
  bool Redo(EditDraft& draft);
  bool canUndo() const { return _at > 0; }
  bool canRedo() const { return _at + 1 < _steps.size(); }

 private:
  std::deque<EditDraft> _steps;
  size_t _at = 0;  // the present step
};

}  // namespace game
