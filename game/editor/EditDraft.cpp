/*
 * Turns a stage template's JSON into an editable draft and back, and applies the edits made in
 * between. FromStage finds the start, lines and guide through the names its StageStub gives,
 * flattens the groups into one list of pieces, and refuses the whole stage at the first thing it
 * cannot hold. The edits work on that list by index; they snap or clamp their input first, and a
 * refused edit and one that changes nothing both report failure and leave the draft as it was.
 * ToStage sorts the pieces back into groups by template and derives what the draft does not keep,
 * such as names and the fail line's width.
 */
#include "game/editor/EditDraft.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string_view>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/stage/PieceKinds.h"
#include "game/stage/StageRoots.h"
#include "game/stage/StageStub.h"

namespace game {
namespace {

using engine::Json;

using RootName = StageRoot;
const auto& kRoots = kStageRoots;
// Doubles as a group index: one past the last root, it stands for the plain group in GroupOf and
// ToStage.
constexpr size_t kRootCount = kStageRootCount;
constexpr const char* kPlainGroup = kStagePlainGroup;
// The fail line reaches this far past both ends of the course, this high.
constexpr float kFailMargin = 24, kFailHeight = 1.2f;
// Two pieces nearer than this both ways lie on one place.
constexpr float kOverlap = 0.1f;

// The group a template's pieces go in: its kind's root, unless the template does not carry
// the kind (a slide hook's track), which makes it a plain piece.
size_t GroupOf(const std::string& tpl) {
  // The first kind that lists the template settles the matter; later kinds are not tried.
  for (const PieceKind& kind : PieceKinds()) {
    // Spaces around both the list and the name make the search match whole names, so a template
    // whose name merely begins another's is not taken for it.
    const std::string paths = std::string(" ") + kind.templates + " ";
    if (paths.find(" " + tpl + " ") == std::string::npos) continue;
    size_t root = kRootCount;
    for (size_t r = 0; r < kRootCount; ++r)
      if (kRoots[r].root == kind.root) root = r;
    // Such a kind takes all the templates it lists, so the template need not be loaded. For the
    // others its components decide.
    if (kind.join == PieceJoin::every) return root;
    std::string error;
    if (auto t = engine::Resources::TryLoad<engine::Template>(tpl, &error))
      for (const Json& c : t->json().value("components", Json::array()))
        if (c.is_object() && c.value("type", "") == kind.type) return root;
    return kRootCount;
  }
  return kRootCount;
}

bool Known(const std::string& tpl) {
  const std::vector<std::string> all = PieceTemplates();
  return std::find(all.begin(), all.end(), tpl) != all.end();
}

// Whole numbers as whole numbers, as the stage files write them.
Json Number(float v) {
  // Rounding to thousandths in double drops the float's noise: 1.2f is about 1.20000005 as a
  // double and is written as 1.2.
  const double d = std::round(static_cast<double>(v) * 1000) / 1000;
  if (d == std::floor(d) && std::fabs(d) < 1e9) return static_cast<int64_t>(d);
  return d;
}

Json Place(glm::vec2 p) { return Json::array({Number(p.x), Number(p.y)}); }

// Empty for a node without a usable position, so the caller can word the refusal. Entries after
// the second are ignored.
std::optional<glm::vec2> ReadPlace(const Json& node) {
  if (!node.is_object() || !node.contains("position")) return std::nullopt;
  const Json& v = node["position"];
  float x = 0, y = 0;
  if (!v.is_array() || v.size() < 2 || !engine::ReadFloat(v[0], x) || !engine::ReadFloat(v[1], y))
    return std::nullopt;
  return glm::vec2(x, y);
}

// T cannot be deduced from the arguments, so callers name it. `error` may be null when the caller
// wants no reason.
template <typename T>
std::optional<T> Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

// The edits snap before they compare with the present value, so a drag that stays within one grid
// step counts as no change.
float EditDraft::Snap(float v) { return std::round(v / kSnap) * kSnap; }

glm::vec2 EditDraft::Snap(glm::vec2 v) { return {Snap(v.x), Snap(v.y)}; }

// Hooks and buddies keep their size. A template that cannot be loaded counts as not stretchable.
bool EditDraft::Stretches(const std::string& tpl) {
  std::string error;
  auto t = engine::Resources::TryLoad<engine::Template>(tpl, &error);
  if (!t) return false;
  for (const Json& c : t->json().value("components", Json::array())) {
    const std::string type = c.is_object() ? c.value("type", "") : "";
    if (type == "HookStub" || type == "BuddyStub") return false;
  }
  return true;
}

namespace {

// The number field `field` of the slide hook's own component: the draft's override, else its
// template's.
float SlideField(const EditPiece& p, const char* field, float fallback) {
  const Json* o = nullptr;
  if (p.rest.is_object() && p.rest.contains("overrides")) {
    const Json& all = p.rest["overrides"];
    if (all.is_object() && all.contains(".") && all["."].is_object() &&
        all["."].contains("SlideHook") && all["."]["SlideHook"].is_object())
      o = &all["."]["SlideHook"];
  }
  // An override that is absent or is no number falls through to the template's value, and that in
  // turn to `fallback`.
  float v = fallback;
  if (o && o->contains(field) && engine::ReadFloat((*o)[field], v)) return v;
  std::string error;
  if (auto t = engine::Resources::TryLoad<engine::Template>(p.tpl, &error))
    for (const Json& c : t->json().value("components", Json::array()))
      if (c.is_object() && c.value("type", "") == "SlideHook" && c.contains(field) &&
          engine::ReadFloat(c[field], v))
        return v;
  return fallback;
}

// Turns of a full turn or more, and the half turn both ways, kept within (-180, 180].
float HalfTurn(float degrees, float step) {
  // Rounded before it is folded, so that a result on the edge is folded too: with a step of 15,
  // 359 rounds to 360 and becomes 0, and 190 rounds to 195 and becomes -165. fmod keeps the sign,
  // hence the two corrections; -180 becomes 180, so the half turn has one form and Turn can
  // compare with ==.
  float d = std::round(std::fmod(degrees, 360.0f) / step) * step;
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

bool EditDraft::Slides(const std::string& tpl) {
  std::string error;
  auto t = engine::Resources::TryLoad<engine::Template>(tpl, &error);
  if (!t) return false;
  for (const Json& c : t->json().value("components", Json::array()))
    if (c.is_object() && c.value("type", "") == "SlideHook") return true;
  return false;
}

float EditDraft::Travel(const EditPiece& piece) { return SlideField(piece, "_travel", 1); }

float EditDraft::TravelAngle(const EditPiece& piece) { return SlideField(piece, "_angle", 0); }

// The index is tested first because the Slides call beside it already reads the piece. Travel out
// of range is clamped, not refused.
bool EditDraft::Slide(size_t piece, float travel, float degrees) {
  if (piece >= _pieces.size() || !Slides(_pieces[piece].tpl) || !std::isfinite(travel) ||
      !std::isfinite(degrees))
    return false;
  EditPiece& p = _pieces[piece];
  travel = std::clamp(Snap(travel), kMinLength, kMaxTravel);
  degrees = HalfTurn(degrees, kTurnStep);
  // Compared with the values in effect, whether they come from an override or the template, so
  // setting a hook to what it already does adds no override.
  if (travel == Travel(p) && degrees == TravelAngle(p)) return false;
  if (!p.rest.is_object()) p.rest = Json::object();
  // Indexing creates the missing levels on the way and leaves other overrides of the piece in
  // place. From here on both fields are the draft's own, even if only one of them changed.
  Json& own = p.rest["overrides"]["."]["SlideHook"];
  own["_travel"] = Number(travel);
  own["_angle"] = Number(degrees);
  return true;
}

// Four hooks in a row, 4 units apart; the start and the lines keep the values of a new EditDraft.
EditDraft EditDraft::Fresh() {
  EditDraft d;
  for (float x : {0.f, 4.f, 8.f, 12.f}) d._pieces.push_back({"stageObj/hook", {x, 4.5f}});
  return d;
}

std::optional<EditDraft> EditDraft::FromStage(const Json& stage, std::string* error) {
  if (!stage.is_object()) return Refuse<EditDraft>(error, "the draft is no stage");
  Json stub;
  // With several StageStub components the last one counts.
  for (const Json& c : stage.value("components", Json::array()))
    if (c.is_object() && c.value("type", "") == "StageStub") stub = c;
  if (!stub.is_object()) return Refuse<EditDraft>(error, "the stage has no StageStub");
  // The node name that a stub field holds, empty when the field is missing or no string. The
  // `!name.empty()` tests below keep a nameless child from matching such a field.
  const auto named = [&](const char* field) {
    const Json& v = stub.value(field, Json());
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  EditDraft d;
  bool start = false, succ = false;
  const Json& children = stage.value("children", Json::array());
  for (const Json& child : children.is_array() ? children : Json::array()) {
    const std::string name = child.is_object() ? child.value("name", "") : "";
    // Read before the child's role is known. A group needs no position, so its absence is an error
    // only in the branches that use it.
    const std::optional<glm::vec2> at = ReadPlace(child);
    if (!name.empty() && name == named("_startPos")) {
      if (!at) return Refuse<EditDraft>(error, "the start has no position");
      d._start = *at;
      start = true;
    } else if (!name.empty() && name == named("_succLine")) {
      if (!at) return Refuse<EditDraft>(error, "the success line has no position");
      d._succX = at->x;
      succ = true;
    } else if (!name.empty() && name == named("_failLine")) {
      if (!at) return Refuse<EditDraft>(error, "the fail line has no position");
      // Only the height is kept, since ToStage centres the line on the course. A stage without a
      // fail line is accepted and keeps the default height.
      d._failY = at->y;
    } else if (!name.empty() && name == named("_guide")) {
      if (!at) return Refuse<EditDraft>(error, "the guide has no position");
      d._guide = *at;
    } else if (child.is_object() && child.contains("children") && child["children"].is_array()) {
      size_t i = 0;
      for (const Json& node : child["children"]) {
        // Counted up first, so messages number the pieces of a group from 1.
        ++i;
        const std::string tpl = node.is_object() ? node.value("template", "") : "";
        if (!Known(tpl))
          return Refuse<EditDraft>(error,
                                   fmt::format("{}/{}: \"{}\" is no kind of piece", name, i, tpl));
        const std::optional<glm::vec2> pos = ReadPlace(node);
        if (!pos) return Refuse<EditDraft>(error, fmt::format("{}/{}: no position", name, i));
        EditPiece p{tpl, *pos};
        // Rotation and the x scale become fields of the piece. The name is dropped, as ToStage
        // numbers the pieces anew, and keys the editor does not know go to `rest` unchanged, so
        // they survive a load and save.
        for (auto it = node.begin(); it != node.end(); ++it) {
          if (it.key() == "rotation") {
            if (!engine::ReadFloat(it.value(), p.turn))
              return Refuse<EditDraft>(error, fmt::format("{}/{}: rotation is no number", name, i));
          } else if (it.key() == "scale") {
            const Json& s = it.value();
            float y = 1;
            if (!s.is_array() || s.size() < 2 || !engine::ReadExtent(s[0], p.length) ||
                !engine::ReadExtent(s[1], y))
              return Refuse<EditDraft>(error, fmt::format("{}/{}: scale is no pair", name, i));
            // `rest["scale"]` holds the y factor alone, not the pair: [2, 1.5] becomes length 2
            // and a rest scale of 1.5, which ToStage joins again.
            if (y != 1) p.rest["scale"] = y;
          } else if (it.key() != "template" && it.key() != "name" && it.key() != "position") {
            p.rest[it.key()] = it.value();
          }
        }
        d._pieces.push_back(std::move(p));
      }
    } else {
      return Refuse<EditDraft>(error,
                               fmt::format("node \"{}\" is no piece the editor can place", name));
    }
  }
  if (!start || !succ) return Refuse<EditDraft>(error, "the stage lacks its start or success line");
  // What a stage code could not carry would not be played either: refused here, before
  // anything of it is drawn.
  const float course = d._succX - d._start.x;
  if (course <= 0) return Refuse<EditDraft>(error, "the success line lies before the start");
  if (course > kMaxCourse)
    return Refuse<EditDraft>(error, fmt::format("the course is {:.2f} units long, longer than a "
                                                "stage may be (at most {})",
                                                course, kMaxCourse));
  if (std::fabs(d._start.y) > kMaxHeight || std::fabs(d._failY) > kMaxHeight)
    return Refuse<EditDraft>(error, "the start or the fail line lies off the play field");
  if (d._pieces.size() > kMaxPieces)
    return Refuse<EditDraft>(error, fmt::format("the stage has {} pieces, more than a stage may "
                                                "have (at most {})",
                                                d._pieces.size(), kMaxPieces));
  // Runs after the loop because OnField needs both ends of the course, and the children may come
  // in any order. Positions are kept as written, not snapped.
  for (size_t i = 0; i < d._pieces.size(); ++i)
    if (!d.OnField(d._pieces[i].pos))
      return Refuse<EditDraft>(error, fmt::format("piece {} lies outside the course", i + 1));
  return d;
}

Json EditDraft::ToStage() const {
  Json stub = {{"type", "StageStub"},
               {"_startPos", "startPos"},
               {"_failLine", "failLine"},
               {"_succLine", "succLine"}};
  for (const RootName& r : kRoots) stub[r.field] = r.node;
  // One list per root and a last one for plain pieces, at the index GroupOf returns for them.
  Json groups[kRootCount + 1];
  for (auto& g : groups) g = Json::array();
  std::map<std::string, int> counts;
  // GroupOf may have to load the template, so its answer is kept per template for this call.
  std::map<std::string, size_t> groupOf;
  for (const EditPiece& p : _pieces) {
    if (groupOf.find(p.tpl) == groupOf.end()) groupOf[p.tpl] = GroupOf(p.tpl);
    // "stageObj/hook" gives "hook", and the pieces are named hook1, hook2 and so on. Without a
    // slash, npos + 1 wraps to 0 and the whole name is used.
    const std::string word = p.tpl.substr(p.tpl.find('/') + 1);
    Json node = {{"template", p.tpl},
                 {"name", fmt::format("{}{}", word, ++counts[word])},
                 {"position", Place(p.pos)}};
    if (p.turn != 0) node["rotation"] = Number(p.turn);
    const float scaleY =
        p.rest.is_object() && p.rest.contains("scale") && p.rest["scale"].is_number()
            ? p.rest["scale"].get<float>()
            : 1.0f;
    if (p.length != 1 || scaleY != 1)
      node["scale"] = Json::array({Number(p.length), Number(scaleY)});
    // The scale is skipped because here it is only the y factor and would overwrite the pair
    // written above.
    if (p.rest.is_object())
      for (auto it = p.rest.begin(); it != p.rest.end(); ++it)
        if (it.key() != "scale") node[it.key()] = it.value();
    groups[groupOf[p.tpl]].push_back(std::move(node));
  }
  // The hooks go left to right, as the stage files have them: the hook ahead is the next
  // child, so a sliding hook placed last is still taken in its turn.
  for (size_t r = 0; r < kRootCount; ++r) {
    if (std::string_view(kRoots[r].node) != "hooks") continue;
    // Stable, so hooks at the same x keep their order in the draft. The names were given before
    // the sort and need not rise from left to right.
    std::stable_sort(groups[r].begin(), groups[r].end(), [](const Json& a, const Json& b) {
      return a["position"][0].get<double>() < b["position"][0].get<double>();
    });
  }
  Json children = Json::array({{{"name", "startPos"}, {"position", Place(_start)}}});
  // Empty roots are written too, because the stub names each of them. The plain group has no stub
  // field and appears only when it holds something.
  for (size_t r = 0; r < kRootCount; ++r)
    children.push_back({{"name", kRoots[r].node}, {"children", std::move(groups[r])}});
  if (!groups[kRootCount].empty())
    children.push_back({{"name", kPlainGroup}, {"children", std::move(groups[kRootCount])}});
  // The stub names a guide only when the draft has one, so the field never points at a missing
  // node.
  if (_guide) {
    stub["_guide"] = "guide";
    children.push_back(
        {{"template", "stageObj/guide"}, {"name", "guide"}, {"position", Place(*_guide)}});
  }
  const float course = _succX - _start.x;
  // Centred on the course and widened at both ends: from start 0 to success 16 it lies at x 8 and
  // is 16 + 2 * 24 = 64 wide, reaching from -24 to 40.
  Json fail = {{"template", "stageObj/failLine"},
               {"name", "failLine"},
               {"position", Json::array({Number(_start.x + course / 2), Number(_failY)})}};
  fail["overrides"]["."]["SpriteRenderer"]["size"] =
      Json::array({Number(course + 2 * kFailMargin), Number(kFailHeight)});
  children.push_back(std::move(fail));
  children.push_back(
      {{"template", "stageObj/succLine"}, {"name", "succLine"}, {"position", Place({_succX, 0})}});
  return {{"name", "draft"},
          {"layer", "stage"},
          {"components", Json::array({std::move(stub)})},
          {"children", std::move(children)}};
}

// The ends of the course allow kSlack more on either side; the height allows none. NaN fails these
// comparisons, so Add and Move refuse it without a check of their own.
bool EditDraft::OnField(glm::vec2 pos) const {
  return std::fabs(pos.y) <= kMaxHeight && pos.x >= _start.x - kSlack && pos.x <= _succX + kSlack;
}

// Pieces clash only when near in both directions: two at the same x but 2 units apart in height do
// not. `except` is the piece being moved, which must not block itself; Add passes the list's size,
// which matches no piece.
bool EditDraft::Taken(glm::vec2 pos, size_t except) const {
  for (size_t i = 0; i < _pieces.size(); ++i)
    if (i != except && std::fabs(_pieces[i].pos.x - pos.x) < kOverlap &&
        std::fabs(_pieces[i].pos.y - pos.y) < kOverlap)
      return true;
  return false;
}

// Returns the new piece's index, or -1 when it is refused. The place is judged after snapping, as
// that is where the piece would lie.
int EditDraft::Add(const std::string& tpl, glm::vec2 pos) {
  pos = Snap(pos);
  if (_pieces.size() >= kMaxPieces || !Known(tpl) || !OnField(pos) || Taken(pos, _pieces.size()))
    return -1;
  _pieces.push_back({tpl, pos});
  return static_cast<int>(_pieces.size()) - 1;
}

bool EditDraft::Move(size_t piece, glm::vec2 pos) {
  pos = Snap(pos);
  if (piece >= _pieces.size() || pos == _pieces[piece].pos || !OnField(pos) || Taken(pos, piece))
    return false;
  _pieces[piece].pos = pos;
  return true;
}

// The pieces behind the removed one move down by one, so an index taken earlier may now name
// another piece.
bool EditDraft::Remove(size_t piece) {
  if (piece >= _pieces.size()) return false;
  _pieces.erase(_pieces.begin() + static_cast<std::ptrdiff_t>(piece));
  return true;
}

bool EditDraft::Turn(size_t piece, float degrees) {
  if (piece >= _pieces.size() || !std::isfinite(degrees)) return false;
  const float d = HalfTurn(degrees, kTurnStep);
  if (d == _pieces[piece].turn) return false;
  _pieces[piece].turn = d;
  return true;
}

// A length out of range is clamped to the nearest limit, so pulling further at the limit reports
// no change.
bool EditDraft::Lengthen(size_t piece, float length) {
  if (piece >= _pieces.size() || !std::isfinite(length)) return false;
  length = std::clamp(Snap(length), kMinLength, kMaxLength);
  if (length == _pieces[piece].length) return false;
  _pieces[piece].length = length;
  return true;
}

// A course that would become too short or too long is refused, not clamped. MoveSuccess keeps the
// same limits from the other end.
bool EditDraft::MoveStart(glm::vec2 pos) {
  pos = Snap(pos);
  if (pos == _start || std::fabs(pos.y) > kMaxHeight || _succX - pos.x < kMinCourse ||
      _succX - pos.x > kMaxCourse)
    return false;
  _start = pos;
  return true;
}

bool EditDraft::MoveSuccess(float x) {
  x = Snap(x);
  if (x == _succX || x - _start.x < kMinCourse || x - _start.x > kMaxCourse) return false;
  _succX = x;
  return true;
}

// Only the height can be moved; the line's place and width along x follow from the course when the
// stage is written.
bool EditDraft::MoveFail(float y) {
  y = Snap(y);
  if (y == _failY || std::fabs(y) > kMaxHeight) return false;
  _failY = y;
  return true;
}

}  // namespace game
