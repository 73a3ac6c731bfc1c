#include "game/editor/DraftStore.h"

namespace game {

std::vector<Draft> DraftStore::List() { return {}; }

std::optional<Draft> DraftStore::Load(int64_t) { return std::nullopt; }

int64_t DraftStore::Save(const Draft&) { return 0; }

bool DraftStore::Remove(int64_t) { return false; }

}  // namespace game
