/*
 * Turns a stage's JSON template into a short text code and back. Encode reads the nodes into a
 * CodedStage of whole grid steps, Pack writes that as bytes, Unpack reads the bytes back as a
 * check, and RunCode seals them into text. Decode goes the other way: unseal, Unpack, then Build
 * makes the JSON again. Both directions rest on the table Templates() makes, because a piece is
 * stored as its index in that table and a field as its index in the template's field list. The
 * limits on what a code may hold are enforced in Unpack, so both directions obey the same rules.
 */
#include "game/share/StageCode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/BitHash.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/runs/RunCode.h"
#include "game/runs/Varint.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/StageRoots.h"
#include "game/stage/StageStub.h"

namespace game {
namespace {

using engine::Json;

// Steps of the grid each number is kept on, as divisions of a unit (a degree for turns).
constexpr int64_t kPlaceSteps = 100;
// Tenths of a degree: a rotation of 12.34 is kept as 123 steps and comes back as 12.3.
constexpr int64_t kTurnSteps = 10;
constexpr int64_t kScaleSteps = 100;
constexpr int64_t kFieldSteps = 1000;
// This limit and the ones below are in real units, not steps. A turn of 3600 steps is 360 degrees
// and passes, 3601 steps does not.
constexpr double kMaxTurn = 360;
constexpr double kMinScale = 0.05, kMaxScale = 100;
constexpr double kMaxField = 1000;
// Two pieces of one group nearer than this (in grid steps, both ways) lie on one place.
constexpr int64_t kOverlap = 10;
// The fail line is drawn this far past both ends of the course, this high.
constexpr double kFailMargin = 24, kFailHeight = 1.2;
// The three flags fill the low kFlagBits bits of a piece's head number and the template index sits
// above them. Template 5 with a turn and a field gives (5 << 3) | 1 | 4 = 45. A fourth flag would
// need kFlagBits raised, which changes how every existing head number reads.
constexpr uint64_t kTurned = 1, kScaled = 2, kFielded = 4, kFlagBits = 3;

using RootName = StageRoot;
// An index into this table serves as the group number of a piece; kRootCount, one past the end,
// stands for the plain group. The order of the roots is therefore also the order in which pieces
// are sorted and written.
const auto& kRoots = kStageRoots;
constexpr size_t kRootCount = kStageRootCount;
constexpr const char* kPlainGroup = kStagePlainGroup;

// One entry of the table that codes refer to by position. Reordering or removing entries makes
// existing codes name other pieces, so new ones belong at the end.
struct PieceTemplate {
  std::string path;
  const PieceKind* kind = nullptr;
  size_t group = kRootCount;  // an index of kRoots, or kRootCount for the plain group
  // The position here is the field's bit in a piece's mask. The mask has 64 bits, so fields from
  // index 64 on cannot be coded.
  std::vector<std::pair<std::string, std::string>> fields;  // component type, field
};

// Every kind's templates in table order, with the number fields their components give.
std::vector<PieceTemplate> Templates() {
  // Runs over the kinds, then over the words of each kind's template list, so the index in a code
  // depends on both orders. The field lists come from the template resources: a number field added
  // to one in the middle shifts the bits of those after it.
  std::vector<PieceTemplate> all;
  for (const PieceKind& kind : PieceKinds()) {
    // Stays kRootCount when no root has the kind's root, which puts the kind's pieces in the plain
    // group.
    size_t root = kRootCount;
    for (size_t r = 0; r < kRootCount; ++r)
      if (kRoots[r].root == kind.root) root = r;
    // The kind's template paths stand in one string, parted by white space.
    std::istringstream words(kind.templates);
    for (std::string path; words >> path;) {
      PieceTemplate t{path, &kind, kRootCount, {}};
      bool carries = false;
      // A template that fails to load still gets its entry, without fields, so the indices of the
      // templates after it do not move.
      if (auto tpl = engine::Resources::Load<engine::Template>(path)) {
        const Json& components = tpl->json().value("components", Json::array());
        for (const Json& c : components.is_array() ? components : Json::array()) {
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
          const std::string type = c["type"];
          if (type == kind.type) carries = true;
          // Only keys that begin with an underscore and hold a number count as fields; texts,
          // flags and lists cannot be carried by a code.
          for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key().rfind('_', 0) == 0 && it.value().is_number())
              t.fields.emplace_back(type, it.key());
        }
      }
      // With PieceJoin::every each template of the kind joins its root. Otherwise a template joins
      // only if one of its components has the kind's type; the rest stay in the plain group.
      if (kind.join == PieceJoin::every || carries) t.group = root;
      all.push_back(std::move(t));
    }
  }
  return all;
}

// Lets a reader give its reason and its empty result in one return statement. `error` may be null,
// and then the reason is dropped.
template <typename T>
std::optional<T> Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

// `v` on a grid of 1/steps, when it is a number of sane size.
std::optional<int64_t> OnGrid(const Json& v, int64_t steps) {
  if (!v.is_number() || v.is_boolean()) return std::nullopt;
  const double d = v.get<double>();
  // The size limit comes before the rounding so that the product fits: 1e7 at 1000 steps is 1e10,
  // far inside 64 bits. Halves round away from zero, so 0.125 at 100 steps becomes 13.
  if (!std::isfinite(d) || std::fabs(d) > 1e7) return std::nullopt;
  return std::llround(d * static_cast<double>(steps));
}

double OffGrid(int64_t q, int64_t steps) {
  return static_cast<double>(q) / static_cast<double>(steps);
}

// The first two numbers of the array under `key`, on the grid. A missing key and a malformed value
// both give nothing, so callers that treat the key as optional test for it first. Elements after
// the second are ignored.
std::optional<std::pair<int64_t, int64_t>> Pair(const Json& node, const char* key, int64_t steps) {
  if (!node.is_object() || !node.contains(key)) return std::nullopt;
  const Json& v = node[key];
  if (!v.is_array() || v.size() < 2) return std::nullopt;
  const auto a = OnGrid(v[0], steps), b = OnGrid(v[1], steps);
  if (!a || !b) return std::nullopt;
  return std::make_pair(*a, *b);
}

// A piece as the code holds it.
struct CodedPiece {
  // Positions are absolute grid steps here; only the packed bytes hold differences. An empty turn
  // or scale means the default, and the map keeps the fields in rising index order, which is the
  // order their values are packed in.
  uint64_t tpl = 0;
  int64_t x = 0, y = 0;
  std::optional<int64_t> turn;
  std::optional<std::pair<int64_t, int64_t>> scale;
  std::map<size_t, int64_t> fields;  // index into its template's fields
};

// `course` is the length from the start to the success line, not a coordinate, while `guide` and
// the pieces hold absolute places.
struct CodedStage {
  StageProof proof;
  int64_t startX = 0, startY = 0, course = 0, failY = 0;
  std::optional<std::pair<int64_t, int64_t>> guide;
  std::vector<CodedPiece> pieces;
};

// The byte layout is the order of these calls, and Unpack must read in exactly the same order. Any
// change to it needs a new StageCode::kVersion and a reader that still knows the old layout.
std::string Pack(const CodedStage& s) {
  VarintWriter out;
  // The version goes out as a plain byte, ahead of the packed numbers, so it can be read without
  // knowing anything else about the layout.
  out.bytes().push_back(static_cast<char>(StageCode::kVersion));
  out.Put(s.proof.bestTicks);
  out.Put(s.proof.marginFrames);
  out.PutSigned(s.startX);
  out.PutSigned(s.startY);
  out.PutSigned(s.course);
  out.PutSigned(s.failY);
  out.Put(s.guide ? 1 : 0);
  if (s.guide) {
    // The guide's x is relative to the start, its y is not.
    out.PutSigned(s.guide->first - s.startX);
    out.PutSigned(s.guide->second);
  }
  out.Put(s.pieces.size());
  int64_t x = s.startX;
  for (const CodedPiece& p : s.pieces) {
    const uint64_t flags =
        (p.turn ? kTurned : 0) | (p.scale ? kScaled : 0) | (p.fields.empty() ? 0 : kFielded);
    out.Put((p.tpl << kFlagBits) | flags);
    // Each x is stored as the step from the piece before, the first one from the start, which
    // keeps the numbers small. With the start at 0, pieces at 500 and 730 are written as 500 and
    // 230. The y is stored as it is.
    out.PutSigned(p.x - x);
    out.PutSigned(p.y);
    x = p.x;
    if (p.turn) out.PutSigned(*p.turn);
    if (p.scale) {
      out.PutSigned(p.scale->first);
      out.PutSigned(p.scale->second);
    }
    if (p.fields.empty()) continue;
    // One bit for each field set, then the values from the lowest bit up. Fields 0 and 2 give mask
    // 5, followed by the value of 0 and then that of 2. An index of 64 or more would make the
    // shift undefined; ReadPiece refuses those.
    uint64_t mask = 0;
    for (const auto& [i, v] : p.fields) mask |= uint64_t{1} << i;
    out.Put(mask);
    for (const auto& [i, v] : p.fields) out.PutSigned(v);
  }
  return out.bytes();
}

// Takes `q` in steps and `limit` in units, the limit itself included. It compares as floating
// point, so even a huge number read from a code can be tested without overflow.
bool Within(int64_t q, double limit, int64_t steps) {
  return std::fabs(OffGrid(q, steps)) <= limit;
}

// The inner reader: every number read is checked before it is used.
std::optional<CodedStage> Unpack(std::string_view bytes, const std::vector<PieceTemplate>& tpls,
                                 std::string* error) {
  // Rows of reads are tested by their last value alone, so the reader has to keep returning
  // nothing once one read has failed.
  VarintReader in(bytes);
  const std::optional<std::string_view> version = in.GetBytes(1);
  if (!version || (*version)[0] == 0)
    return Refuse<CodedStage>(error, "the code holds no version: not a stage code");
  // Versions below the current one go on into the same layout; a change of layout has to branch on
  // `v` here.
  const auto v = static_cast<unsigned char>((*version)[0]);
  if (v > StageCode::kVersion)
    return Refuse<CodedStage>(
        error, fmt::format("the code was made by a newer game (stage code version {}, this "
                           "game reads version {})",
                           v, StageCode::kVersion));
  CodedStage s;
  const auto best = in.Get(), margin = in.Get();
  const auto startX = in.GetSigned(), startY = in.GetSigned(), course = in.GetSigned(),
             failY = in.GetSigned();
  const auto guided = in.Get();
  if (!guided) return Refuse<CodedStage>(error, "the code ends before its pieces begin");
  // Tested before the casts to 32 bits below, which would otherwise cut a large number down to a
  // plausible one.
  if (*best > RunCode::kMaxTicks || *margin > RunCode::kMaxTicks)
    return Refuse<CodedStage>(error, "the code's proof lasts longer than any stage");
  s.proof = {static_cast<uint32_t>(*best), static_cast<uint32_t>(*margin)};
  if (!Within(*startX, StageCode::kMaxCourse, kPlaceSteps) ||
      !Within(*startY, StageCode::kMaxHeight, kPlaceSteps))
    return Refuse<CodedStage>(error, "the start lies off the play field");
  // The course is a length from the start, so zero or less means the success line is not ahead of
  // it. Encode relies on this test as well.
  if (*course <= 0) return Refuse<CodedStage>(error, "the success line lies before the start");
  if (!Within(*course, StageCode::kMaxCourse, kPlaceSteps))
    return Refuse<CodedStage>(
        error, fmt::format("the course is {:.2f} units long, longer than a stage may be (at most "
                           "{})",
                           OffGrid(*course, kPlaceSteps), StageCode::kMaxCourse));
  if (!Within(*failY, StageCode::kMaxHeight, kPlaceSteps))
    return Refuse<CodedStage>(error, "the fail line lies off the play field");
  s.startX = *startX;
  s.startY = *startY;
  s.course = *course;
  s.failY = *failY;
  // The field reaches kCourseSlack units before the start and past the success line. It is worked
  // out only after both have been range-checked, so the sum of start and course cannot overflow.
  const double first = OffGrid(s.startX, kPlaceSteps) - StageCode::kCourseSlack;
  const double last = OffGrid(s.startX + s.course, kPlaceSteps) + StageCode::kCourseSlack;
  const auto onField = [&](int64_t x, int64_t y) {
    const double wx = OffGrid(x, kPlaceSteps);
    return wx >= first && wx <= last && Within(y, StageCode::kMaxHeight, kPlaceSteps);
  };
  if (*guided > 1) return Refuse<CodedStage>(error, "the code's guide mark is damaged");
  if (*guided == 1) {
    const auto gx = in.GetSigned(), gy = in.GetSigned();
    if (!gy) return Refuse<CodedStage>(error, "the code ends inside its guide");
    // The order of the two tests matters: the difference is bounded first, and only then added to
    // the start. The same holds for the pieces below.
    if (!Within(*gx, 2 * StageCode::kMaxCourse, kPlaceSteps) || !onField(s.startX + *gx, *gy))
      return Refuse<CodedStage>(error, "the guide lies outside the course");
    s.guide = std::make_pair(s.startX + *gx, *gy);
  }
  const auto count = in.Get();
  if (!count) return Refuse<CodedStage>(error, "the code ends before its pieces begin");
  if (*count > StageCode::kMaxPieces)
    return Refuse<CodedStage>(
        error, fmt::format("the stage has {} pieces, more than a stage may have (at most {})",
                           *count, StageCode::kMaxPieces));
  // Every piece takes two bytes at least: a count beyond that is a lie, not worth a reserve.
  if (*count > in.left() / 2)
    return Refuse<CodedStage>(error, "the code ends before its last piece");
  s.pieces.reserve(*count);
  int64_t x = s.startX;
  for (uint64_t i = 0; i < *count; ++i) {
    const size_t n = i + 1;
    const auto head = in.Get();
    const auto dx = in.GetSigned(), y = in.GetSigned();
    if (!y) return Refuse<CodedStage>(error, fmt::format("the code ends inside piece {}", n));
    CodedPiece p;
    p.tpl = *head >> kFlagBits;
    // Everything after this indexes `tpls` with p.tpl, so the test must stay ahead of the field
    // reading and the overlap check.
    if (p.tpl >= tpls.size())
      return Refuse<CodedStage>(error,
                                fmt::format("piece {} is of a kind this game does not know", n));
    if (!Within(*dx, 2 * StageCode::kMaxCourse, kPlaceSteps) || !onField(x + *dx, *y))
      return Refuse<CodedStage>(error, fmt::format("piece {} lies outside the course", n));
    // Undoes the differences Pack wrote: the running x becomes this piece's place and the base for
    // the next one.
    x = p.x = x + *dx;
    p.y = *y;
    if (*head & kTurned) {
      const auto turn = in.GetSigned();
      if (!turn) return Refuse<CodedStage>(error, fmt::format("the code ends inside piece {}", n));
      if (!Within(*turn, kMaxTurn, kTurnSteps))
        return Refuse<CodedStage>(error, fmt::format("piece {} is turned past a full turn", n));
      // A piece turned by nothing or scaled by one is as the encoder writes it: unturned.
      if (*turn != 0) p.turn = *turn;
    }
    if (*head & kScaled) {
      const auto sx = in.GetSigned(), sy = in.GetSigned();
      if (!sy) return Refuse<CodedStage>(error, fmt::format("the code ends inside piece {}", n));
      const auto sane = [](int64_t q) {
        const double d = OffGrid(q, kScaleSteps);
        return d >= kMinScale && d <= kMaxScale;
      };
      if (!sane(*sx) || !sane(*sy))
        return Refuse<CodedStage>(error, fmt::format("piece {} is scaled out of range ({} to {})",
                                                     n, kMinScale, kMaxScale));
      if (*sx != kScaleSteps || *sy != kScaleSteps) p.scale = std::make_pair(*sx, *sy);
    }
    if (*head & kFielded) {
      const auto mask = in.Get();
      if (!mask) return Refuse<CodedStage>(error, fmt::format("the code ends inside piece {}", n));
      const size_t known = tpls[p.tpl].fields.size();
      // A zero mask is refused because Pack leaves the flag out when there are no fields. Bits
      // past the known fields are refused too: with 3 fields, mask 9 leaves 9 >> 3 = 1. The test
      // for 64 avoids a shift by the full width, which is undefined.
      if (*mask == 0 || (known < 64 && (*mask >> known) != 0))
        return Refuse<CodedStage>(error,
                                  fmt::format("piece {} sets a field its kind does not have", n));
      for (size_t f = 0; f < known && f < 64; ++f) {
        if (!(*mask & (uint64_t{1} << f))) continue;
        const auto value = in.GetSigned();
        if (!value)
          return Refuse<CodedStage>(error, fmt::format("the code ends inside piece {}", n));
        if (!Within(*value, kMaxField, kFieldSteps))
          return Refuse<CodedStage>(
              error, fmt::format("piece {} sets {} out of range", n, tpls[p.tpl].fields[f].second));
        p.fields[f] = *value;
      }
    }
    s.pieces.push_back(std::move(p));
  }
  // Left-over bytes are an error, so nothing can be appended to a code and go unnoticed.
  if (!in.AtEnd())
    return Refuse<CodedStage>(error,
                              fmt::format("the code has {} bytes after its last piece", in.left()));
  // Compares each pair once, within one group only; pieces of different groups may share a place.
  // Both distances must be under 10 steps: (1.00, 2.00) and (1.09, 2.05) clash, but an x of 1.10
  // is far enough. The work grows with the square of the count, which kMaxPieces bounds.
  for (size_t a = 0; a < s.pieces.size(); ++a)
    for (size_t b = a + 1; b < s.pieces.size(); ++b) {
      const CodedPiece &p = s.pieces[a], &q = s.pieces[b];
      if (tpls[p.tpl].group != tpls[q.tpl].group) continue;
      if (std::llabs(p.x - q.x) < kOverlap && std::llabs(p.y - q.y) < kOverlap)
        return Refuse<CodedStage>(error,
                                  fmt::format("pieces {} and {} lie on one place", a + 1, b + 1));
    }
  return s;
}

// Whole numbers as whole numbers, as the stage files write them: fields such as a buddy's
// character take no other.
Json Number(int64_t q, int64_t steps) {
  // At 100 steps, 300 becomes the whole number 3 and 325 becomes 3.25.
  if (q % steps == 0) return q / steps;
  return OffGrid(q, steps);
}

Json Place(int64_t x, int64_t y) {
  return Json::array({Number(x, kPlaceSteps), Number(y, kPlaceSteps)});
}

// The stage template of a code, as the stage tools would write it.
Json Build(const CodedStage& s, const std::vector<PieceTemplate>& tpls) {
  // The stub names the nodes that play each part; Encode finds them again through these same
  // fields.
  Json stub = {{"type", "StageStub"},
               {"_startPos", "startPos"},
               {"_failLine", "failLine"},
               {"_succLine", "succLine"}};
  for (const RootName& r : kRoots) stub[r.field] = r.node;
  // One list for each root and a last one for the plain group, matching the group numbers in the
  // template table.
  Json groups[kRootCount + 1];
  for (auto& g : groups) g = Json::array();
  // Named in the order of their groups, as the encoder writes them: one stage, one text.
  std::vector<const CodedPiece*> order;
  // Sorted through pointers, as `s` is const. The sort is stable, so pieces of one group keep the
  // order they have in the code.
  for (const CodedPiece& p : s.pieces) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [&](const CodedPiece* a, const CodedPiece* b) {
    return tpls[a->tpl].group < tpls[b->tpl].group;
  });
  // Numbers run per kind, starting at 1, and go on across the templates and groups of that kind.
  std::map<const PieceKind*, int> counts;
  for (const CodedPiece* piece : order) {
    const CodedPiece& p = *piece;
    const PieceTemplate& t = tpls[p.tpl];
    Json node = {{"template", t.path},
                 {"name", fmt::format("{}{}", t.kind->name, ++counts[t.kind])},
                 {"position", Place(p.x, p.y)}};
    if (p.turn) node["rotation"] = Number(*p.turn, kTurnSteps);
    if (p.scale)
      node["scale"] =
          Json::array({Number(p.scale->first, kScaleSteps), Number(p.scale->second, kScaleSteps)});
    // "." stands for the piece's own node, then come the component type and the field. ReadPiece
    // accepts overrides in this shape.
    for (const auto& [i, v] : p.fields)
      node["overrides"]["."][t.fields[i].first][t.fields[i].second] = Number(v, kFieldSteps);
    groups[t.group].push_back(std::move(node));
  }
  Json children = Json::array({{{"name", "startPos"}, {"position", Place(s.startX, s.startY)}}});
  for (size_t r = 0; r < kRootCount; ++r)
    children.push_back({{"name", kRoots[r].node}, {"children", std::move(groups[r])}});
  // The roots are written even when empty, since the stub names them; the plain group appears only
  // when it has pieces.
  if (!groups[kRootCount].empty())
    children.push_back({{"name", kPlainGroup}, {"children", std::move(groups[kRootCount])}});
  if (s.guide) {
    stub["_guide"] = "guide";
    children.push_back({{"template", "stageObj/guide"},
                        {"name", "guide"},
                        {"position", Place(s.guide->first, s.guide->second)}});
  }
  // The line is centred on the course and sticks out at both ends. A start at 0 and a course of
  // 100 give x 50 and a width of 148, from -24 to 124. OffGrid is used instead of Number because
  // half a course may fall between two grid steps. Encode reads back only the height.
  const double course = OffGrid(s.course, kPlaceSteps);
  Json fail = {{"template", "stageObj/failLine"},
               {"name", "failLine"},
               {"position", Json::array({OffGrid(s.startX, kPlaceSteps) + course / 2,
                                         OffGrid(s.failY, kPlaceSteps)})}};
  fail["overrides"]["."]["SpriteRenderer"]["size"] =
      Json::array({course + 2 * kFailMargin, kFailHeight});
  children.push_back(std::move(fail));
  // A code holds no height for the success line, so it is placed at y 0.
  children.push_back({{"template", "stageObj/succLine"},
                      {"name", "succLine"},
                      {"position", Place(s.startX + s.course, 0)}});
  return {{"name", "shared"},
          {"layer", "stage"},
          {"components", Json::array({std::move(stub)})},
          {"children", std::move(children)}};
}

// One piece node of a stage file, on the grid.
std::optional<CodedPiece> ReadPiece(const Json& node, const std::vector<PieceTemplate>& tpls,
                                    const std::string& where, std::string* error) {
  CodedPiece p;
  const std::string path = node.value("template", "");
  // The table's size marks "not found". Should a path stand in the table twice, the later entry is
  // taken.
  p.tpl = tpls.size();
  for (size_t i = 0; i < tpls.size(); ++i)
    if (tpls[i].path == path) p.tpl = i;
  if (p.tpl == tpls.size())
    return Refuse<CodedPiece>(error, fmt::format("{}: \"{}\" is no kind of piece", where, path));
  // A code has no room for child nodes, so they are refused instead of being lost silently.
  if (node.contains("children"))
    return Refuse<CodedPiece>(error, fmt::format("{}: a piece with nodes of its own", where));
  const auto at = Pair(node, "position", kPlaceSteps);
  if (!at) return Refuse<CodedPiece>(error, fmt::format("{}: no position", where));
  p.x = at->first;
  p.y = at->second;
  if (node.contains("rotation")) {
    p.turn = OnGrid(node["rotation"], kTurnSteps);
    if (!p.turn) return Refuse<CodedPiece>(error, fmt::format("{}: rotation is no number", where));
    // Tested after rounding, so a turn of 0.04 degrees, 0.4 steps, is dropped as well. Without
    // this the same stage could be packed in two ways.
    if (*p.turn == 0) p.turn.reset();
  }
  if (node.contains("scale")) {
    p.scale = Pair(node, "scale", kScaleSteps);
    if (!p.scale) return Refuse<CodedPiece>(error, fmt::format("{}: scale is no pair", where));
    if (p.scale->first == kScaleSteps && p.scale->second == kScaleSteps) p.scale.reset();
  }
  if (!node.contains("overrides")) return p;
  const Json& overrides = node["overrides"];
  for (auto holder = overrides.begin(); overrides.is_object() && holder != overrides.end();
       ++holder) {
    if ((holder.key() != "." && !holder.key().empty()) || !holder.value().is_object())
      return Refuse<CodedPiece>(error,
                                fmt::format("{}: overrides of \"{}\" (only the piece's own are "
                                            "coded)",
                                            where, holder.key()));
    for (auto c = holder.value().begin(); c != holder.value().end(); ++c) {
      for (auto f = c.value().begin(); c.value().is_object() && f != c.value().end(); ++f) {
        const auto& fields = tpls[p.tpl].fields;
        size_t i = 0;
        // Component type and field name must both match, as two components may have fields of the
        // same name. The index found becomes the mask bit in Pack.
        while (i < fields.size() && !(fields[i].first == c.key() && fields[i].second == f.key()))
          ++i;
        const auto value = OnGrid(f.value(), kFieldSteps);
        if (i == fields.size() || i >= 64 || !value)
          return Refuse<CodedPiece>(error, fmt::format("{}: {}.{} is no number field of {}", where,
                                                       c.key(), f.key(), path));
        p.fields[i] = *value;
      }
    }
  }
  return p;
}

// A built-in stage's proof is the stage checker's: its star time (cfg/cfg.json) stands for the
// best time, and the margin is not given.
StageProof BuiltInProof(uint32_t stage) {
  // Every failure on the way returns this proof unfilled, so a stage can be exported even when no
  // star time is found for it.
  StageProof proof;
  std::string error;
  const auto file = engine::Resources::Resolve("cfg/cfg.json", &error);
  if (!file) return proof;
  std::ifstream in(*file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::optional<Json> cfg = engine::ParseJson(text, "cfg/cfg.json", &error);
  if (!cfg || !cfg->is_object() || !cfg->contains("stages") || !(*cfg)["stages"].is_array())
    return proof;
  for (const Json& row : (*cfg)["stages"])
    if (row.is_object() && row.value("id", Json()) == stage && row.contains("starTime") &&
        row["starTime"].is_number()) {
      // Ticks run at 60 a second: 12.5 s becomes 750. The range is tested before the cast to an
      // unsigned number.
      const double seconds = row["starTime"].get<double>();
      if (seconds > 0 && seconds < RunCode::kMaxTicks / 60.0)
        proof.bestTicks = static_cast<uint32_t>(std::lround(seconds * 60));
    }
  return proof;
}

}  // namespace

std::optional<std::string> StageCode::Encode(const Json& stage, const StageProof& proof,
                                             std::string* error) {
  const std::vector<PieceTemplate> tpls = Templates();
  // Remains a non-object when no StageStub is found, which the test after the loop relies on.
  Json stub;
  for (const Json& c : stage.value("components", Json::array()))
    if (c.is_object() && c.value("type", "") == "StageStub") stub = c;
  if (!stub.is_object()) return Refuse<std::string>(error, "the stage has no StageStub");
  const auto named = [&](const char* field) { return stub.value(field, ""); };
  CodedStage s;
  s.proof = proof;
  bool start = false, succ = false, fail = false;
  for (const Json& child : stage.value("children", Json::array())) {
    const std::string name = child.is_object() ? child.value("name", "") : "";
    // Nodes are told apart by the names the stub gives, not by fixed ones. The test for an empty
    // name keeps an unnamed node from matching a field the stub leaves out.
    if (name == named("_startPos") && !name.empty()) {
      const auto at = Pair(child, "position", kPlaceSteps);
      if (!at) return Refuse<std::string>(error, "the start has no position");
      s.startX = at->first;
      s.startY = at->second;
      start = true;
    } else if (name == named("_succLine") && !name.empty()) {
      const auto at = Pair(child, "position", kPlaceSteps);
      if (!at) return Refuse<std::string>(error, "the success line has no position");
      // Holds the success line's absolute x for now, because the start may come later among the
      // children; it becomes a length after the loop.
      s.course = at->first;
      succ = true;
    } else if (name == named("_failLine") && !name.empty()) {
      const auto at = Pair(child, "position", kPlaceSteps);
      if (!at) return Refuse<std::string>(error, "the fail line has no position");
      s.failY = at->second;
      fail = true;
    } else if (name == named("_guide") && !name.empty()) {
      s.guide = Pair(child, "position", kPlaceSteps);
      if (!s.guide) return Refuse<std::string>(error, "the guide has no position");
    } else if (child.is_object() && child.contains("children") && child["children"].is_array()) {
      // Any other node with a child list is read as a group of pieces. Its own name serves only
      // the error text, as a piece's group follows from its template.
      size_t i = 0;
      for (const Json& piece : child["children"]) {
        const std::string where = fmt::format("{}/{}", name, ++i);
        auto p = ReadPiece(piece, tpls, where, error);
        if (!p) return std::nullopt;
        s.pieces.push_back(std::move(*p));
      }
    } else {
      // Refused rather than skipped, so that a code cannot quietly stand for less than the stage
      // it was made from.
      return Refuse<std::string>(error,
                                 fmt::format("node \"{}\" is no piece a code can carry", name));
    }
  }
  if (!start || !succ || !fail)
    return Refuse<std::string>(error, "the stage lacks its start, success line or fail line");
  // Turns the coordinate into a length: a start at 200 steps and a line at 5200 give a course of
  // 5000. A line before the start goes negative here and is refused by Unpack.
  s.course -= s.startX;
  // Group by group as a decoded stage holds them, so that its code is this one.
  std::stable_sort(s.pieces.begin(), s.pieces.end(), [&](const CodedPiece& a, const CodedPiece& b) {
    return tpls[a.tpl].group < tpls[b.tpl].group;
  });
  // Must follow the sort, because each packed x depends on the piece before it.
  std::string bytes = Pack(s);
  // What the decoder would refuse is refused here, so no code is made that cannot be played.
  if (!Unpack(bytes, tpls, error)) return std::nullopt;
  return RunCode::Seal(bytes);
}

std::optional<SharedStage> StageCode::Decode(std::string_view code, std::string* error) {
  const std::optional<std::string> bytes = RunCode::Unseal(code, error, "stage code", kMaxLength);
  if (!bytes) return std::nullopt;
  // The table is built only once the text has unsealed, so a mistyped code costs no template
  // loading.
  const std::vector<PieceTemplate> tpls = Templates();
  const std::optional<CodedStage> s = Unpack(*bytes, tpls, error);
  if (!s) return std::nullopt;
  SharedStage out;
  out.stage = Build(*s, tpls);
  out.proof = s->proof;
  // Taken over the unsealed bytes, not the JSON, so the version and the proof feed into the hash
  // along with the pieces.
  out.hash = engine::FoldHash(engine::HashBytes(engine::kBitHashSeed, *bytes));
  return out;
}

std::optional<std::string> StageCode::ExportBuiltIn(uint32_t stage, std::string* error) {
  const std::string path = fmt::format("stages/stage{}", stage);
  // Reasons are gathered here first so that the stage number can be put before them.
  std::string why;
  auto tpl = engine::Resources::TryLoad<engine::Template>(path, &why);
  if (!tpl) return Refuse<std::string>(error, fmt::format("stage {}: {}", stage, why));
  std::optional<std::string> code = Encode(tpl->json(), BuiltInProof(stage), &why);
  if (!code) return Refuse<std::string>(error, fmt::format("stage {}: {}", stage, why));
  return code;
}

std::optional<SharedStage> StageCode::FromArgument(const std::string& arg, std::string* error) {
  std::string code = arg;
  std::error_code ec;
  // No code holds a '.' or a '/': such an argument is meant as a file.
  if (std::filesystem::is_regular_file(arg, ec)) {
    // The size is tested before reading, so a large file is never pulled into memory. If the size
    // cannot be obtained, file_size returns the largest value and the file is refused here too.
    if (std::filesystem::file_size(arg, ec) > kMaxLength + 64)
      return Refuse<SharedStage>(error, fmt::format("{}: too long for a stage code", arg));
    std::ifstream in(arg, std::ios::binary);
    code.assign(std::istreambuf_iterator<char>(in), {});
    // A file that exists but could not be opened arrives here with the stream's fail state set.
    if (!in.eof() && in.fail())
      return Refuse<SharedStage>(error, fmt::format("{}: cannot be read", arg));
  } else if (arg.find_first_of("./") != std::string::npos) {
    return Refuse<SharedStage>(error, fmt::format("{}: no such file", arg));
  }
  return Decode(code, error);
}

}  // namespace game
