#include "game/editor/DraftStore.h"

#include <set>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace game {
namespace {

constexpr const char* kKind = "draft";

// A draft whose body is no stage template cannot be edited: it stays in the store, left out,
// with one line in the log per run.
std::optional<Draft> Readable(const engine::PrefDocument& document) {
  std::string error;
  const std::optional<engine::Json> body = engine::ParseJson(document.body, "draft", &error);
  if (!body || !body->is_object()) {
    static std::set<int64_t> told;
    if (told.insert(document.id).second) {
      engine::Log("drafts: draft {} \"{}\" is left out: its stage is unreadable ({})", document.id,
                  document.name, body ? "not a JSON object" : error);
    }
    return std::nullopt;
  }
  return Draft{document.id, document.name, document.body, document.updatedMs};
}

}  // namespace

std::vector<Draft> DraftStore::List() {
  std::vector<Draft> drafts;
  for (const engine::PrefDocument& document : engine::PrefStore::Main().Documents(kKind)) {
    if (std::optional<Draft> draft = Readable(document)) drafts.push_back(std::move(*draft));
  }
  return drafts;
}

std::optional<Draft> DraftStore::Load(int64_t id) {
  const engine::PrefDocument* document = engine::PrefStore::Main().GetDocument(id);
  if (!document || document->kind != kKind) return std::nullopt;
  return Readable(*document);
}

int64_t DraftStore::Save(const Draft& draft) {
  engine::PrefStore& store = engine::PrefStore::Main();
  const engine::PrefDocument* old = draft.id > 0 ? store.GetDocument(draft.id) : nullptr;
  // An id that names something else than a draft is not the draft's to overwrite.
  const int64_t id = old && old->kind != kKind ? 0 : draft.id;
  const int64_t saved = store.PutDocument({id, kKind, draft.name, draft.body, 0});
  if (!store.Flush() && store.IsPersistent()) {
    engine::Log("drafts: draft {} is kept for this run only until the store can write it", saved);
  }
  return saved;
}

bool DraftStore::Remove(int64_t id) {
  engine::PrefStore& store = engine::PrefStore::Main();
  const engine::PrefDocument* document = store.GetDocument(id);
  if (!document || document->kind != kKind) return false;
  store.DeleteDocument(id);
  store.Flush();
  return true;
}

}  // namespace game
