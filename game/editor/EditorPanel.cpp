/*
 * Edits one draft: an opening picks the draft and builds the screen, then every frame polls the
 * proof, the undo and redo keys and the pointer. Edits change _draft directly, and Commit makes
 * them one step of the history, saves and redraws, so a drag redrawn over many frames still ends
 * as a single step. Undo and redo save and redraw without Commit. A proof is kept beside the stage
 * it was started on, and sharing compares that stage with the draft as it is now.
 */
#include "game/editor/EditorPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/editor/DraftStore.h"
#include "game/editor/EditorUi.h"
#include "game/editor/TestPlay.h"
#include "game/progress/Lang.h"
#include "game/progress/Options.h"
#include "game/services/Audio.h"
#include "game/share/StageCode.h"
#include "game/ui/PanelMgr.h"
#include "game/ui/Tip.h"

namespace game {
namespace {

// Canvas units of the design screen: the bar over the course, the palette under it.
constexpr float kTopBar = 130, kPaletteBar = 240, kBin = 120;
// Canvas units a press moves before it is a drag.
constexpr float kDragStart = 12;
constexpr engine::Color kSky{0.36f, 0.55f, 0.78f, 1};
constexpr engine::Color kBar{0.12f, 0.14f, 0.25f, 0.92f};
constexpr engine::Color kBinIdle{0.85f, 0.3f, 0.3f, 0.55f};
constexpr engine::Color kBinHot{0.95f, 0.25f, 0.2f, 1};
constexpr engine::Color kProgress{1.0f, 0.78f, 0.2f, 1};

}  // namespace

// The request waits in static fields until Load takes it. Load looks at _resume first, so a
// leftover one would win over this id if it were not dropped.
void EditorPanel::EditNext(int64_t draft) {
  _next = draft;
  _resume.reset();
}

void EditorPanel::ResumeNext(int64_t draft, const EditDraft& edited, const EditHistory& history) {
  _next = draft;
  _resume = Resume{edited, history};
}

// The option is read first because Build places the bin, the buttons and the palette by it. Redraw
// needs the nodes Build has made.
void EditorPanel::OnOpen(const EvtArgs&) {
  _leftHanded = Options::leftHanded();
  Audio::SetBG(AudioName::ui, 0.5f, true);
  Load();
  Build();
  _course.Scroll(_draft.start().x + 4, _draft);
  Redraw();
}

void EditorPanel::OnClose(const EvtArgs&) {
  if (_prover) _prover->Cancel();
}

// Tries in turn the resumed draft, the wanted id, the first draft of the store's list and a fresh
// one. A wanted id that is not found falls through to the list; a stored draft that cannot be read
// goes straight to a fresh one.
void EditorPanel::Load() {
  const int64_t wanted = _next;
  std::optional<Resume> resume = std::move(_resume);
  _next = 0;
  // A moved-from optional still counts as holding a value, so without the reset the next opening
  // would resume a moved-from draft.
  _resume.reset();
  if (resume) {
    _draft = std::move(resume->draft);
    _history = std::move(resume->history);
    _draftId = wanted;
    if (_draftId == 0) Save();
    engine::Trace::Write("editor", fmt::format("open {} {}", _draftId, _draft.pieces().size()));
    return;
  }
  std::optional<Draft> stored;
  if (wanted != 0) stored = DraftStore::Load(wanted);
  if (!stored) {
    const std::vector<Draft> drafts = DraftStore::List();
    if (!drafts.empty()) stored = drafts.front();
  }
  _draft = EditDraft::Fresh();
  // The id stays 0 unless the stored body is read, so after a failed read the Save below does not
  // write over that draft.
  _draftId = 0;
  if (stored) {
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(stored->body, "draft", &error);
    std::optional<EditDraft> read = json ? EditDraft::FromStage(*json, &error) : std::nullopt;
    if (read) {
      _draft = std::move(*read);
      _draftId = stored->id;
    } else {
      // The unreadable draft stays in the store as it is; a new one is begun beside it.
      engine::Log("draft {} cannot be edited: {}", stored->id, error);
      Tip(Lang::Str("editDraftBad"));
    }
  }
  _history.Reset(_draft);
  if (_draftId == 0) Save();
  engine::Trace::Write("editor", fmt::format("open {} {}", _draftId, _draft.pieces().size()));
}

void EditorPanel::Build() {
  engine::Node* root = node();
  EditorUi::Picture(EditorUi::Rect("sky", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->node(), "", kSky)
      ->raycastTarget(true);
  // The size is added to the parent's: on the 1350 high design screen the view is 1350 - 370 = 980
  // high, and the shift of (240 - 130) / 2 = 55 centres it at 730, so it reaches from 240, the
  // palette's top, to 1220, the top bar's foot.
  _view = EditorUi::Rect("course", root, {0, 0}, {1, 1}, {0, -(kTopBar + kPaletteBar)},
                         {0, (kPaletteBar - kTopBar) / 2});
  _course.Build(_view.get());

  const float side = _leftHanded ? -1.0f : 1.0f;
  const glm::vec2 binAnchor{_leftHanded ? 0.0f : 1.0f, 0.0f};
  _bin = EditorUi::Rect("bin", root, binAnchor, binAnchor, {kBin, kBin},
                        {-side * (kBin / 2 + 16), kPaletteBar + kBin / 2 + 16});
  _binImage = EditorUi::Picture(_bin->node(), "ui/button/gray", kBinIdle);
  EditorUi::Label(EditorUi::Rect("label", _bin->node(), {0, 0}, {1, 1}, {0, 0}, {0, 0})->node(),
                  Lang::Str("editBin"), 30, {1, 1, 1, 1});

  engine::RectTransform* top =
      EditorUi::Rect("top", root, {0, 1}, {1, 1}, {0, kTopBar}, {0, 0}, {0.5f, 1});
  EditorUi::Picture(top->node(), "", kBar)->raycastTarget(true);
  struct Action {
    const char* name;
    const char* str;
    void (EditorPanel::*click)();
  };
  const Action actions[] = {
      {"home", "editHome", &EditorPanel::OnClickHome},
      {"new", "editNew", &EditorPanel::OnClickNew},
      {"undo", "editUndo", &EditorPanel::OnClickUndo},
      {"redo", "editRedo", &EditorPanel::OnClickRedo},
      {"test", "editTest", &EditorPanel::OnClickTest},
      {"prove", "editProve", &EditorPanel::OnClickProve},
      {"share", "editShare", &EditorPanel::OnClickShare},
  };
  constexpr float kButton = 102;
  const int count = static_cast<int>(std::size(actions));
  for (int i = 0; i < count; ++i) {
    // Seven buttons stand 106 apart around the middle: x runs from -318 to 318, and half a button
    // more ends the row at 369, inside the 375 of half the design width.
    const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * (kButton + 4) * side;
    // The callback keeps a handle and asks it at each click, so a click that comes after the panel
    // is gone does nothing.
    engine::Ref<EditorPanel> self(this);
    auto click = actions[i].click;
    engine::Button* button =
        EditorUi::LabelButton(actions[i].name, top->node(), {0.5f, 0.5f}, {kButton, 100}, {x, 0},
                              Lang::Str(actions[i].str), [self, click] {
                                if (EditorPanel* p = self.get()) (p->*click)();
                              });
    if (click == &EditorPanel::OnClickUndo) _undo = button;
    if (click == &EditorPanel::OnClickRedo) _redo = button;
  }
  _progressBar =
      EditorUi::Rect("proof", root, {0, 1}, {1, 1}, {-40, 16}, {0, -kTopBar - 14})->node();
  EditorUi::Picture(_progressBar.get(), "", {0, 0, 0, 0.35f});
  engine::RectTransform* fill =
      EditorUi::Rect("fill", _progressBar.get(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  _progress = EditorUi::Picture(fill->node(), "", kProgress);
  _progress->type(engine::ImageType::filled);
  _progress->fillAmount(0);
  _progressBar->SetActive(false);

  engine::RectTransform* bottom =
      EditorUi::Rect("palette", root, {0, 0}, {1, 0}, {0, kPaletteBar}, {0, 0}, {0.5f, 0});
  EditorUi::Picture(bottom->node(), "", kBar)->raycastTarget(true);
  engine::Ref<EditorPanel> self(this);
  _palette.Build(bottom, _course, _leftHanded, [self](int entry) {
    if (EditorPanel* p = self.get()) p->OnPick(entry);
  });
}

void EditorPanel::Redraw() {
  _course.Draw(_draft, _selected);
  if (_undo) _undo->interactable(_history.canUndo());
  if (_redo) _redo->interactable(_history.canRedo());
}

void EditorPanel::Commit() {
  _history.Commit(_draft);
  Save();
  Redraw();
}

void EditorPanel::Save() {
  Draft d;
  d.id = _draftId;
  d.name = Lang::Str("editDraftName");
  d.body = _draft.ToStage().dump();
  const int64_t id = DraftStore::Save(d);
  // A positive id is kept so that the next save goes to the same draft; with any other result the
  // old id stands.
  if (id > 0) _draftId = id;
  engine::Trace::Write("editor", fmt::format("save {} {}", id, _draft.pieces().size()));
}

void EditorPanel::Tip(const std::string& text) { game::Tip::Float(text, 0); }

// --- buttons ---

void EditorPanel::OnClickHome() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Close();
  PanelMgr::Open(PanelName::mainPanel);
}

void EditorPanel::OnClickNew() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  _draft = EditDraft::Fresh();
  // Clearing the id before Save keeps the former draft's entry from being written over; resetting
  // the history keeps undo from leading back into that draft.
  _draftId = 0;
  _selected = -1;
  _history.Reset(_draft);
  _palette.Arm(-1);
  Save();
  _course.Scroll(_draft.start().x + 4, _draft);
  Redraw();
}

void EditorPanel::OnClickUndo() {
  if (!_history.Undo(_draft)) return;
  // The selection is an index into the pieces, and the restored draft may have another piece
  // there. Commit is not used below, since it would record the undo as a new step.
  _selected = -1;
  Save();
  Redraw();
}

void EditorPanel::OnClickRedo() {
  if (!_history.Redo(_draft)) return;
  _selected = -1;
  Save();
  Redraw();
}

void EditorPanel::OnClickTest() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  Save();
  TestPlay::Start(_draftId, _draft, _history);
}

void EditorPanel::OnClickProve() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  if (!_prover)
    _prover = _proveWith.empty() ? std::make_unique<StageProver>()
                                 : std::make_unique<StageProver>(_proveWith);
  if (_prover->running()) return;
  // The old report goes before _proved changes; otherwise OnClickShare would take it for a proof
  // of the new stage. Editing may go on meanwhile, since the prover is given this snapshot and not
  // _draft.
  _proof.reset();
  _proved = _draft.ToStage();
  if (!_prover->Start(_proved)) {
    // Where no proof can run, the result says why at once.
    _proof = _prover->TakeResult();
    ShowProof();
    return;
  }
  if (_progressBar) _progressBar->SetActive(true);
  if (_progress) _progress->fillAmount(0);
}

void EditorPanel::OnClickShare() {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  const engine::Json stage = _draft.ToStage();
  // A proof of the draft as it was before an edit proves nothing of it now.
  if (!_proof || _proved != stage) {
    Tip(Lang::Str(_prover && _prover->running() ? "editProving" : "editProveFirst"));
    return;
  }
  if (!_proof->proven) {
    ShowProof();
    return;
  }
  std::string error;
  const std::optional<std::string> code = StageCode::Encode(stage, _proof->proof, &error);
  if (!code) {
    Tip(Lang::Str("editNotProven", {error}));
    return;
  }
  Tip(Lang::Str(engine::SetClipboardText(*code) ? "editCopied" : "editNoClipboard"));
}

void EditorPanel::OnPick(int entry) {
  Audio::PlayEffect(AudioName::anniu, 1, false);
  _palette.Arm(entry == _palette.armed() ? -1 : entry);
}

void EditorPanel::ShowProof() {
  if (!_proof) return;
  if (_proof->proven) {
    Tip(Lang::Str("editProven", {static_cast<int32_t>(_proof->proof.marginFrames),
                                 fmt::format("{:.2f}", _proof->proof.bestTicks / 60.0)}));
  } else {
    const std::string reason = _proof->reasonKey.empty()
                                   ? _proof->reason
                                   : Lang::Str(_proof->reasonKey, {_proof->reasonArg});
    Tip(Lang::Str("editNotProven", {reason}));
  }
}

// --- the pointer ---

void EditorPanel::Update() {
  if (_prover) {
    if (_progress) _progress->fillAmount(_prover->progress());
    if (std::optional<ProofReport> report = _prover->TakeResult()) {
      _proof = std::move(*report);
      if (_progressBar) _progressBar->SetActive(false);
      ShowProof();
    }
  }
  using engine::Input;
  if (Input::CommandPressed('z')) OnClickUndo();
  if (Input::CommandPressed('y') || Input::CommandPressed('z', true)) OnClickRedo();
  Pointer();
}

// Turns a screen point into the view's own units and tells whether it lies inside. `local` is also
// filled for a point outside, such as (0, 500) in a view 980 high.
bool EditorPanel::ScreenToView(glm::vec2 screen, glm::vec2& local) const {
  const engine::RectTransform* view = _view.get();
  if (!view) return false;
  const engine::Canvas* canvas = engine::Canvas::Of(view->node());
  const engine::Camera* camera = canvas ? canvas->viewCamera() : nullptr;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view, screen, camera,
                                                                        local))
    return false;
  // The view's pivot is its centre.
  const glm::vec2 half = view->size() / 2.0f;
  return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

bool EditorPanel::OverBin(glm::vec2 screen) const {
  const engine::RectTransform* bin = _bin.get();
  if (!bin) return false;
  const engine::Canvas* canvas = engine::Canvas::Of(bin->node());
  return engine::RectTransformUtility::RectangleContainsScreenPoint(
      bin, screen, canvas ? canvas->viewCamera() : nullptr);
}

glm::vec2 EditorPanel::ScreenPointOf(glm::vec2 world) const {
  const engine::RectTransform* view = _view.get();
  if (!view) return {0, 0};
  const engine::Canvas* canvas = engine::Canvas::Of(view->node());
  return engine::RectTransformUtility::LocalPointToScreenPoint(
      view, _course.ToLocal(world), canvas ? canvas->viewCamera() : nullptr);
}

glm::vec2 EditorPanel::BinScreenPoint() const {
  const engine::RectTransform* bin = _bin.get();
  if (!bin) return {0, 0};
  const engine::Canvas* canvas = engine::Canvas::Of(bin->node());
  return engine::RectTransformUtility::LocalPointToScreenPoint(
      bin, {0, 0}, canvas ? canvas->viewCamera() : nullptr);
}

// Follows one press over many frames: the first records what was hit, frames with the button held
// drag it, and the first frame without the button ends in Release.
void EditorPanel::Pointer() {
  using engine::Input;
  const glm::vec2 screen(Input::mousePosition());
  glm::vec2 local{0};
  const bool inView = ScreenToView(screen, local);
  if (Input::GetMouseButtonDown(0)) {
    // Cleared before the checks, so a press that began on the UI or outside the view stays
    // inactive and its later frames are passed over.
    _press = {};
    if (Input::pointerCapturedByUi() || !inView) return;
    _press.active = true;
    _press.downLocal = local;
    _press.scrollAtDown = _course.scrollX();
    const glm::vec2 world = _course.ToWorld(local);
    _press.hit = _course.HitAt(_draft, world, _selected);
    // The offset keeps the grabbed thing from jumping its centre to the pointer: a piece at 10
    // gripped at 10.5 has offset -0.5, and with the pointer at 12.5 it is sent to 12.
    if (_press.hit.part == EditorCourse::Part::piece)
      _press.grabOffset = _draft.pieces()[static_cast<size_t>(_press.hit.piece)].pos - world;
    else if (_press.hit.part == EditorCourse::Part::start)
      _press.grabOffset = _draft.start() - world;
    return;
  }
  if (!_press.active) return;
  // The view's local point for a pointer outside it still follows the finger.
  if (!inView) {
    const engine::Canvas* canvas = engine::Canvas::Of(_view->node());
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        _view.get(), screen, canvas ? canvas->viewCamera() : nullptr, local);
  }
  const glm::vec2 moved = local - _press.downLocal;
  // The flag stays set once the limit is reached, even if the pointer comes back. A move of (9, 8)
  // is 12.04 long and drags; (8, 8) is 11.31 and is still a tap.
  if (!_press.dragged && std::hypot(moved.x, moved.y) >= kDragStart) _press.dragged = true;
  const bool overBin = OverBin(screen);
  const glm::vec2 world = _course.ToWorld(local);
  if (Input::GetMouseButton(0)) {
    if (!_press.dragged) return;
    bool changed = false;
    switch (_press.hit.part) {
      case EditorCourse::Part::none:
        // Counted from the scroll at the press, not added up frame by frame. A pointer moving
        // right lowers the scroll, so the course follows the finger.
        _course.Scroll(_press.scrollAtDown - moved.x / EditorCourse::kUnit, _draft);
        break;
      case EditorCourse::Part::piece:
        changed = _draft.Move(static_cast<size_t>(_press.hit.piece), world + _press.grabOffset);
        break;
      case EditorCourse::Part::handle: {
        float length = 1, turn = 0;
        const size_t i = static_cast<size_t>(_press.hit.piece);
        _course.FromHandle(_draft.pieces()[i], world, length, turn);
        if (EditDraft::Slides(_draft.pieces()[i].tpl)) {
          changed = _draft.Slide(i, length, turn);
        } else {
          changed = _draft.Lengthen(i, length);
          // Turn stands left of the || so that it runs even when Lengthen has already changed the
          // piece.
          changed = _draft.Turn(i, turn) || changed;
        }
        break;
      }
      case EditorCourse::Part::start:
        changed = _draft.MoveStart(world + _press.grabOffset);
        break;
      case EditorCourse::Part::success:
        changed = _draft.MoveSuccess(world.x);
        break;
    }
    if (_binImage)
      _binImage->color(overBin && _press.hit.part == EditorCourse::Part::piece ? kBinHot
                                                                               : kBinIdle);
    // Drawn but not committed: the history and the store hear of the drag when it ends.
    if (changed) Redraw();
    return;
  }
  Release(world, overBin);
  _press = {};
}

void EditorPanel::Release(glm::vec2 world, bool overBin) {
  if (_binImage) _binImage->color(kBinIdle);
  const EditorCourse::Hit hit = _press.hit;
  if (_press.dragged) {
    if (hit.part == EditorCourse::Part::piece && overBin) {
      // The moves made on the way to the bin and the removal go into the one Commit below, so they
      // are a single step to undo.
      _draft.Remove(static_cast<size_t>(hit.piece));
      _selected = -1;
    }
    Commit();
    return;
  }
  // A tap.
  const Palette::Entry* armed = _palette.armedEntry();
  // An armed entry takes the tap even on top of a piece; a tap on a handle goes on to the
  // selection.
  if (armed && hit.part != EditorCourse::Part::handle) {
    bool changed = false;
    if (armed->tool == Palette::Tool::piece) {
      // A negative result means the piece was not placed, which leads to the tip. The entry stays
      // armed, so the next tap can place another.
      const int added = _draft.Add(armed->tpl, world);
      if (added >= 0) _selected = added;
      changed = added >= 0;
    } else if (armed->tool == Palette::Tool::start) {
      changed = _draft.MoveStart(world);
    } else {
      changed = _draft.MoveSuccess(world.x);
    }
    if (changed) {
      Commit();
    } else {
      Tip(Lang::Str("editNoRoom"));
    }
    return;
  }
  // A tap on empty space, the start or the success line clears the selection. It is no part of the
  // draft, so a change of it is drawn but not saved.
  const int was = _selected;
  _selected = hit.part == EditorCourse::Part::piece || hit.part == EditorCourse::Part::handle
                  ? hit.piece
                  : -1;
  if (_selected != was) Redraw();
}

}  // namespace game
