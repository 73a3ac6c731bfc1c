#pragma once
// The player's drafts of stages, kept in the main store's documents table (PrefStore): each a
// name and the stage template's JSON text. A Save is on the disk when it returns, so a draft
// survives the game being killed right after. A row that cannot be read as a draft is skipped
// with one log line. For the main thread, like the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct Draft {
  int64_t id = 0;  // 0: not stored yet
  std::string name;
  std::string body;       // the stage template's JSON text, as a stage file holds it
  int64_t updatedMs = 0;  // set by Save: milliseconds since 1970
};

class DraftStore {
 public:
  // Every readable draft, newest first.
  static std::vector<Draft> List();
  static std::optional<Draft> Load(int64_t id);
  // Stores the draft and waits until it is on the disk; returns its id (a new one when
  // draft.id is 0). When the disk refuses it, it is kept for the run (the store tries again)
  // and the log says so.
  static int64_t Save(const Draft& draft);
  // False when there was no such draft.
  static bool Remove(int64_t id);
};

}  // namespace game
