#pragma once
// The stage editor (editorPanel): the course of a draft on a grid that scrolls sideways, the
// palette under it and a bar of buttons over it (home, new draft, undo, redo, test play, prove,
// share).
// Tap an entry of the palette, then the course, to place a piece; drag a piece to move it,
// onto the bin to remove it; a bar's handle turns and lengthens it, a slide hook's sets how
// far and which way it slides; drag empty space to
// scroll. Every edit is one step of the history and is saved to the drafts store at once, so
// a killed game loses nothing. "Prove" runs the proof off the main thread with a progress
// bar; only a proven draft is shared (its code on the clipboard). The panel builds its nodes
// in code; it is destroyed when it closes and reads its draft from the store when it opens.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "game/editor/EditDraft.h"
#include "game/editor/EditHistory.h"
#include "game/editor/EditorCourse.h"
#include "game/editor/Palette.h"
#include "game/editor/StageProver.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class EditorPanel : public PanelBase {
 public:
  static void Describe(engine::TypeBuilder<EditorPanel>&) {}

  // The draft the next opening edits; without one it edits the newest, or a new one.
  static void EditNext(int64_t draft);
  // The next opening goes on with this draft and its history, as they were (a test play's
  // return, whatever the store kept).
  static void ResumeNext(int64_t draft, const EditDraft& edited, const EditHistory& history);

  // Proofs played by the binary these words start (tests give the game's); by default the
  // running binary.
  static void ProveWith(std::vector<std::string> command) { _proveWith = std::move(command); }

  void OnOpen(const EvtArgs& paras) override;
  void OnClose(const EvtArgs& paras) override;
  // Home, as the home button.
  void OnBack() override { OnClickHome(); }
  void Update() override;

  // Buttons.
  void OnClickHome();
  // A new draft beside the others (which stay in the store).
  void OnClickNew();
  void OnClickUndo();
  void OnClickRedo();
  void OnClickTest();
  void OnClickProve();
  void OnClickShare();
  void OnPick(int entry);

  const EditDraft& draft() const { return _draft; }
  int64_t draftId() const { return _draftId; }
  const EditorCourse& course() const { return _course; }
  const Palette& palette() const { return _palette; }
  int selected() const { return _selected; }
  // The screen pixel a world point shows at (tests press there).
  glm::vec2 ScreenPointOf(glm::vec2 world) const;
  // The bin's centre on the screen.
  glm::vec2 BinScreenPoint() const;

 private:
  void Build();
  void Load();
  // The draft changed: a step of the history, saved, drawn.
  void Commit();
  void Save();
  void Redraw();
  void Pointer();
  void Release(glm::vec2 world, bool overBin);
  bool ScreenToView(glm::vec2 screen, glm::vec2& local) const;
  bool OverBin(glm::vec2 screen) const;
  void Tip(const std::string& text);
  void ShowProof();

  EditDraft _draft;
  EditHistory _history;
  EditorCourse _course;
  Palette _palette;
  int64_t _draftId = 0;
  int _selected = -1;

  // The press being worked.
  struct Press {
    bool active = false;
    EditorCourse::Hit hit;
    glm::vec2 downLocal{0};
    float scrollAtDown = 0;
    glm::vec2 grabOffset{0};  // from the pointer to the piece's centre, in world units
    bool dragged = false;
  };
  Press _press;

  std::unique_ptr<StageProver> _prover;
  std::optional<ProofReport> _proof;  // the last proof's report
  engine::Json _proved;               // the stage that proof was of

  engine::Ref<engine::Button> _undo;
  engine::Ref<engine::Button> _redo;
  engine::Ref<engine::RectTransform> _view;
  engine::Ref<engine::RectTransform> _bin;
  engine::Ref<engine::Image> _binImage;
  engine::Ref<engine::Image> _progress;
  engine::Ref<engine::Node> _progressBar;
  bool _leftHanded = false;

  struct Resume {
    EditDraft draft;
    EditHistory history;
  };
  static inline std::vector<std::string> _proveWith;
  static inline int64_t _next = 0;
  static inline std::optional<Resume> _resume;
};

}  // namespace game
