/*
 * Keeps a list of entries and a list of cells in the same order, so one index names an entry, its
 * cell and the value given to `pick`. Build fills both lists and disarms. A tap reports the index
 * and changes nothing here; the owner answers by calling Arm, which recolours the cells, and later
 * reads armedEntry.
 */
#include "game/editor/Palette.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/EditorCourse.h"
#include "game/editor/EditorUi.h"
#include "game/stage/PieceKinds.h"

namespace game {
namespace {

constexpr engine::Color kIdle{0.78f, 0.82f, 0.92f, 1};
constexpr engine::Color kArmed{1.0f, 0.78f, 0.2f, 1};

}  // namespace

std::vector<Palette::Entry> Palette::Entries() {
  std::vector<Entry> entries;
  for (const std::string& tpl : PieceTemplates()) entries.push_back({Tool::piece, tpl});
  entries.push_back({Tool::start, ""});
  entries.push_back({Tool::success, ""});
  return entries;
}

void Palette::Build(engine::RectTransform* bar, const EditorCourse& course, bool leftHanded,
                    std::function<void(int)> pick) {
  _entries = Entries();
  _cells.clear();
  _armed = -1;
  const float step = kCell + 4;
  for (size_t i = 0; i < _entries.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * step;
    // Rows lie around the bar's middle, the first at +52 and the second at -52. Entry 9 is column
    // 2 of row 1, so it stands at x = (2 - 3) * 104 = -104, or at 104 when left-handed.
    const glm::vec2 at{leftHanded ? -x : x, (0.5f - static_cast<float>(row)) * step};
    engine::RectTransform* cell = EditorUi::Rect(fmt::format("cell{}", i), bar->node(),
                                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {kCell, kCell}, at);
    engine::Image* back = EditorUi::Picture(cell->node(), "ui/button/plain", kIdle);
    back->type(engine::ImageType::sliced);
    back->border({40, 40, 40, 40});
    back->raycastTarget(true);
    _cells.emplace_back(back);
    auto* button = cell->node()->AddComponent<engine::Button>();
    button->onClick.push_back([pick, i] { pick(static_cast<int>(i)); });
    const Entry& e = _entries[i];
    std::shared_ptr<const engine::Sprite> sprite =
        e.tool == Tool::piece   ? course.SpriteOf(e.tpl)
        : e.tool == Tool::start ? EditorUi::SpriteAt("stageRes/role/1-jump")
                                : EditorUi::SpriteAt("stageRes/line/succFlag");
    engine::RectTransform* icon =
        EditorUi::Rect("icon", cell->node(), {0, 0}, {1, 1}, {-22, -22}, {0, 0});
    engine::Image* image = EditorUi::Picture(icon->node(), "");
    if (sprite) image->sprite(sprite);
    image->preserveAspect(true);
  }
}

void Palette::Arm(int entry) {
  // An index outside the entries counts as none, which keeps armedEntry within the list.
  _armed = entry >= 0 && static_cast<size_t>(entry) < _entries.size() ? entry : -1;
  for (size_t i = 0; i < _cells.size(); ++i)
    if (engine::Image* cell = _cells[i].get())
      cell->color(static_cast<int>(i) == _armed ? kArmed : kIdle);
}

const Palette::Entry* Palette::armedEntry() const {
  // The pointer leads into _entries, so it holds until the next Build replaces the list.
  return _armed >= 0 ? &_entries[static_cast<size_t>(_armed)] : nullptr;
}

}  // namespace game
