/*
 * Holds full copies of the draft in a deque with an index at the present one, so undo and redo
 * just move the index and copy a draft out.
 */
#include "game/editor/EditHistory.h"

namespace game {

void EditHistory::Reset(const EditDraft& draft) {
  _steps.assign(1, draft);
  _at = 0;
}

void EditHistory::Commit(const EditDraft& draft) {
  if (_steps.empty()) {
    Reset(draft);
    return;
  }
  if (_steps[_at] == draft) return;
  _steps.erase(_steps.begin() + static_cast<std::ptrdiff_t>(_at) + 1, _steps.end());
  _steps.push_back(draft);
  // With kDepth 200, the 202nd draft drops the oldest, leaving the present one and 200 steps back.
  if (_steps.size() > kDepth + 1) _steps.pop_front();
  _at = _steps.size() - 1;
}

bool EditHistory::Undo(EditDraft& draft) {
  if (!canUndo()) return false;
  draft = _steps[--_at];
  return true;
}

bool EditHistory::Redo(EditDraft& draft) {
  if (!canRedo()) return false;
  draft = _steps[++_at];
  return true;
}

}  // namespace game
