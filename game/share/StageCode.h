#pragma once
// The stage code: a stage as a short text to share, sealed as run codes are (base64url of the
// bytes and a checksum, RunCode::Seal). Inside: a version byte, the proof's best time and
// margin, the start, the success line's distance from it, the fail line's height, the guide,
// then the pieces, each as its template (an index into the table of piece kinds' templates,
// PieceKinds), its place on a grid of kGrid units (x as the step from the piece before), and
// when set its turn, its scale and the number fields of its template it overrides. So a new
// kind of piece needs nothing here: its templates and their number fields come from the table.
// Decoding refuses, with one line that says what is wrong, any text that is not a sound and
// playable stage: a damaged, cut or newer code, a course too long, too many pieces, a piece
// out of the course, of an unknown kind or on top of another of its kind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "game/stage/SharedStage.h"

namespace game {

class StageCode {
 public:
  static constexpr uint8_t kVersion = 1;
  // Places, in world units.
  static constexpr double kGrid = 0.01;
  static constexpr double kMaxCourse = 500;   // from the start to the success line
  static constexpr double kMaxHeight = 7;     // above or below the camera's line
  static constexpr double kCourseSlack = 10;  // pieces may lie this far before or past it
  static constexpr size_t kMaxPieces = 600;
  // Longer texts are refused before they are read.
  static constexpr size_t kMaxLength = 16384;

  // The code of `stage` (a stage template's JSON); nothing, with the reason in `error`, when
  // the stage holds what a code cannot carry (a node that is no piece, an override that is
  // not a number field of the piece's template) or what a decoder would refuse.
  static std::optional<std::string> Encode(const engine::Json& stage, const StageProof& proof,
                                           std::string* error);
  // Nothing, with the reason in `error` (one sentence), when `code` is not a sound code.
  // Spaces and line ends around the code are ignored. Needs the resource root (the piece
  // templates' number fields are read from it).
  static std::optional<SharedStage> Decode(std::string_view code, std::string* error);
  // The code of built-in stage N ("stages/stageN.json"), or nothing with `error`.
  static std::optional<std::string> ExportBuiltIn(uint32_t stage, std::string* error);
  // A code, or the code in the file `arg` names: the same rule as --replay's.
  static std::optional<SharedStage> FromArgument(const std::string& arg, std::string* error);
};

}  // namespace game
