#pragma once
// The palette under the course: every template of every kind of piece (from the table of
// piece kinds), then the start and the success line. A tap arms an entry (a second tap
// disarms it); a tap on the course then places the piece, or moves the start or the success
// line there. It holds its cells by handles.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class EditorCourse;

class Palette {
 public:
  enum class Tool { piece, start, success };
  struct Entry {
    Tool tool = Tool::piece;
    std::string tpl;  // the piece's template
  };
  static constexpr int kColumns = 7;
  static constexpr float kCell = 100;

  static std::vector<Entry> Entries();

  // Cells in rows of kColumns, first from the left (the right when left-handed); a tap calls
  // `pick` with the entry's index.
  void Build(engine::RectTransform* bar, const EditorCourse& course, bool leftHanded,
             std::function<void(int)> pick);
  // Arms entry `entry`, or none (-1).
  void Arm(int entry);
  int armed() const { return _armed; }
  const Entry* armedEntry() const;

 private:
  std::vector<Entry> _entries;
  std::vector<engine::Ref<engine::Image>> _cells;
  int _armed = -1;
};

}  // namespace game
