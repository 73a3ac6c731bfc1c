#pragma once
// The course being edited: the start, the success line, the fail line's height, the guide
// when there is one, and the pieces, each as its template, its place, its turn and its
// length (the x scale). Whatever else a piece carries (a y scale, overrides of its fields)
// is kept as it was read, so a stage read in and written out is the same stage. It turns to
// and from the stage template JSON the stage loader, the stage code and the drafts store
// take; the fail line follows the course when it is written. Places are kept on a grid of
// kSnap units, turns on steps of kTurnStep degrees; an edit that would leave the play field
// or lay a piece on another is refused (false), and the draft stays as it was.
#include <cstddef>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace game {

struct EditPiece {
  std::string tpl;  // its template, by resource path ("stageObj/hook")
  glm::vec2 pos{0};
  float turn = 0;                              // degrees about z
  float length = 1;                            // the x scale
  engine::Json rest = engine::Json::object();  // "scale" y and "overrides", as read
  bool operator==(const EditPiece&) const = default;
};

class EditDraft {
 public:
  static constexpr float kSnap = 0.25f;
  static constexpr float kTurnStep = 5;
  static constexpr float kMinLength = 0.25f, kMaxLength = 40, kMaxTravel = 10;
  // The play field: as high and as far past the course's ends as a stage code allows.
  static constexpr float kMaxHeight = 7, kSlack = 10;
  static constexpr float kMinCourse = 2, kMaxCourse = 500;
  static constexpr size_t kMaxPieces = 600;

  // A start, a success line and a few hooks between them.
  static EditDraft Fresh();
  // The draft of a stage template; nothing, with the reason, when the stage holds a node the
  // editor cannot place or a piece of no known kind.
  static std::optional<EditDraft> FromStage(const engine::Json& stage, std::string* error);
  // The stage template, as a stage file holds it.
  engine::Json ToStage() const;

  static float Snap(float v);
  static glm::vec2 Snap(glm::vec2 v);
  // Whether `tpl` is the template of a piece that turns and lengthens (a bar: boards, tunnels,
  // spikes, tracks), as opposed to round ones (hooks, buddies).
  static bool Stretches(const std::string& tpl);
  // Whether `tpl` is a slide hook's: its handle sets how far (`_travel` units either way) and
  // which way (`_angle` degrees) it slides.
  static bool Slides(const std::string& tpl);
  // A slide hook's travel and direction, as the draft or its template gives them.
  static float Travel(const EditPiece& piece);
  static float TravelAngle(const EditPiece& piece);

  // The edits. Add returns the new piece's index, or -1.
  int Add(const std::string& tpl, glm::vec2 pos);
  bool Move(size_t piece, glm::vec2 pos);
  bool Remove(size_t piece);
  bool Turn(size_t piece, float degrees);
  bool Lengthen(size_t piece, float length);
  // A slide hook's travel (snapped, kMinLength to kMaxTravel) and direction (steps of
  // kTurnStep).
  bool Slide(size_t piece, float travel, float degrees);
  bool MoveStart(glm::vec2 pos);
  bool MoveSuccess(float x);
  bool MoveFail(float y);

  glm::vec2 start() const { return _start; }
  float successX() const { return _succX; }
  float failY() const { return _failY; }
  const std::optional<glm::vec2>& guide() const { return _guide; }
  const std::vector<EditPiece>& pieces() const { return _pieces; }

  bool operator==(const EditDraft&) const = default;

 private:
  bool OnField(glm::vec2 pos) const;
  // Another piece (not `except`) lies on `pos`.
  bool Taken(glm::vec2 pos, size_t except) const;

  glm::vec2 _start{-2.5f, 2.5f};
  float _succX = 14;
  float _failY = -5.5f;
  std::optional<glm::vec2> _guide;
  std::vector<EditPiece> _pieces;
};

}  // namespace game
