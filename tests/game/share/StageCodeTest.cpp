// Stage codes: every built-in stage and a stage of every kind of piece come back from their
// code with each piece at its place on the grid, a stage 12 fits a chat message, and what is
// not a sound, playable code is refused with its one-line reason.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/runs/RunCode.h"
#include "game/runs/Varint.h"
#include "game/share/StageCode.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace game {
namespace {

using engine::Json;

Json BuiltIn(uint32_t n) {
  auto tpl = engine::Resources::Load<engine::Template>("stages/stage" + std::to_string(n));
  return tpl ? tpl->json() : Json();
}

int64_t Grid(const Json& v, double steps) { return std::llround(v.get<double>() * steps); }

// The pieces of a stage as the loader meets them: root by root (the success line, the fail
// line's height, the start and the guide first), each piece's template, place, turn, scale
// and overrides on the code's grid.
std::vector<std::string> Pieces(const Json& stage) {
  const Json& stub = stage["components"][0];
  std::map<std::string, std::string> role;
  for (auto it = stub.begin(); it != stub.end(); ++it)
    if (it.value().is_string()) role[it.value().get<std::string>()] = it.key();
  std::map<std::string, std::vector<std::string>> groups;
  for (const Json& child : stage["children"]) {
    const std::string r = role.count(child["name"]) ? role[child["name"]] : "plain";
    if (!child.contains("children")) {
      const Json& at = child["position"];
      const int64_t x = r == "_failLine" ? 0 : Grid(at[0], 100);
      groups[r].push_back(fmt::format("{} {}", x, Grid(at[1], 100)));
      continue;
    }
    for (const Json& p : child["children"]) {
      std::string line = fmt::format("{} {} {}", p["template"].get<std::string>(),
                                     Grid(p["position"][0], 100), Grid(p["position"][1], 100));
      if (p.contains("rotation") && Grid(p["rotation"], 10) != 0)
        line += fmt::format(" rot {}", Grid(p["rotation"], 10));
      if (p.contains("scale") &&
          (Grid(p["scale"][0], 100) != 100 || Grid(p["scale"][1], 100) != 100))
        line += fmt::format(" scale {} {}", Grid(p["scale"][0], 100), Grid(p["scale"][1], 100));
      if (p.contains("overrides"))
        for (auto c = p["overrides"]["."].begin(); c != p["overrides"]["."].end(); ++c)
          for (auto f = c.value().begin(); f != c.value().end(); ++f)
            line += fmt::format(" {}.{}={}", c.key(), f.key(), Grid(f.value(), 1000));
      groups[r].push_back(line);
    }
  }
  std::vector<std::string> all;
  for (auto& [r, lines] : groups)
    for (auto& line : lines) all.push_back(r + ": " + line);
  return all;
}

void ExpectRoundTrip(const Json& stage, const std::string& name) {
  std::string error;
  const std::optional<std::string> code = StageCode::Encode(stage, {1234, 5}, &error);
  ASSERT_TRUE(code) << name << ": " << error;
  const std::optional<SharedStage> back = StageCode::Decode(*code, &error);
  ASSERT_TRUE(back) << name << ": " << error;
  EXPECT_EQ(Pieces(back->stage), Pieces(stage)) << name;
  EXPECT_EQ(back->proof.bestTicks, 1234u) << name;
  EXPECT_EQ(back->proof.marginFrames, 5u) << name;
  // The decoded stage is the same stage: the same code, the same name in the records.
  const std::optional<std::string> again = StageCode::Encode(back->stage, {1234, 5}, &error);
  ASSERT_TRUE(again) << name << ": " << error;
  EXPECT_EQ(*again, *code) << name;
  EXPECT_TRUE(back->stage.dump().find("null") == std::string::npos) << name;
}

TEST(StageCode, EveryBuiltInStageComesBackFromItsCode) {
  for (uint32_t n = 1; n <= 100; ++n) {
    const Json stage = BuiltIn(n);
    ASSERT_TRUE(stage.is_object()) << n;
    ExpectRoundTrip(stage, "stage " + std::to_string(n));
  }
}

TEST(StageCode, EveryKindOfPieceComesBackFromItsCode) {
  const auto dir = testsupport::MakeTempDir("stage-code");
  const auto file = dir / "every.json";
  const std::string generate =
      "python3 '" + (testsupport::AssetsDir().parent_path() / "tools/stages/generate.py").string() +
      "' --sampler '" + file.string() + "'";
  ASSERT_EQ(std::system(generate.c_str()), 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove_all(dir);
  std::optional<Json> stage = engine::ParseJson(text.str(), "every.json", nullptr);
  ASSERT_TRUE(stage);
  ExpectRoundTrip(*stage, "every piece");
  // Number fields of the newer kinds, turned and stretched.
  for (Json& group : (*stage)["children"]) {
    if (!group.contains("children")) continue;
    for (Json& p : group["children"]) {
      if (p["template"] == "stageObj/boardMove") {
        p["overrides"]["."]["Shuttle"] = {{"_travel", 2.5}, {"_phase", 0.25}, {"_angle", -30}};
        p["rotation"] = 12.5;
        p["scale"] = {1.75, 1};
      }
      if (p["template"] == "stageObj/fallHook") p["overrides"]["."]["FallHook"]["_hold"] = 0.35;
    }
  }
  ExpectRoundTrip(*stage, "every piece, set");
}

TEST(StageCode, StageTwelveFitsAChatMessage) {
  std::string error;
  const std::optional<std::string> code = StageCode::ExportBuiltIn(12, &error);
  ASSERT_TRUE(code) << error;
  EXPECT_LE(code->size(), 800u) << *code;
}

// The inner bytes of a code, for codes no encoder makes: a course of 40 units from (0, 2),
// the fail line at -6, no guide, then `count` pieces.
struct Bytes {
  VarintWriter w;
  Bytes& Byte(uint8_t b) {
    w.bytes().push_back(static_cast<char>(b));
    return *this;
  }
  Bytes& Num(uint64_t v) {
    w.Put(v);
    return *this;
  }
  Bytes& Signed(int64_t v) {
    w.PutSigned(v);
    return *this;
  }
  Bytes& Header(uint64_t count, int64_t course = 4000) {
    Byte(StageCode::kVersion).Num(100).Num(3);
    return Signed(0).Signed(200).Signed(course).Signed(-600).Num(0).Num(count);
  }
  // A hook (the table's first template) `dx` grid steps on from the piece before, at `y`.
  Bytes& Hook(int64_t dx, int64_t y) { return Num(0).Signed(dx).Signed(y); }
  std::string Code() const { return RunCode::Seal(w.bytes()); }
};

std::string Flipped(std::string code, size_t at) {
  code[at] = code[at] == 'A' ? 'B' : 'A';
  return code;
}

struct BadCode {
  const char* name;
  std::string code;
  const char* reason;  // a part of the one line
};

TEST(StageCode, HostileCodesAreRefusedWithTheirReason) {
  std::string error;
  const std::string twelve = StageCode::ExportBuiltIn(12, &error).value_or("");
  ASSERT_FALSE(twelve.empty()) << error;
  Bytes many;
  many.Header(StageCode::kMaxPieces, 10000);
  for (size_t i = 0; i < StageCode::kMaxPieces; ++i) many.Hook(10, 400);
  const BadCode cases[] = {
      {"empty", "", "cut off"},
      {"cutShort", twelve.substr(0, twelve.size() / 2), ""},
      {"lastLetterGone", twelve.substr(0, twelve.size() - 1), ""},
      {"letterChanged", Flipped(twelve, 20), "checksum"},
      {"notALetter", twelve.substr(0, 5) + "." + twelve.substr(6),
       "letter 6 is not one of a stage code"},
      {"oversized", std::string(StageCode::kMaxLength + 4, 'A'), "too many for a stage code"},
      {"aRunCode", RunCode::Encode({1, 2, 3, 10, {}}), ""},
      {"noVersion", Bytes().Byte(0).Num(1).Code(), "no version"},
      {"newerVersion", Bytes().Byte(StageCode::kVersion + 1).Num(1).Code(), "newer game"},
      {"noPieces", Bytes().Byte(StageCode::kVersion).Num(1).Num(1).Code(), "before its pieces"},
      {"proofPastAnyStage",
       Bytes()
           .Byte(StageCode::kVersion)
           .Num(RunCode::kMaxTicks + 1)
           .Num(0)
           .Signed(0)
           .Signed(0)
           .Signed(100)
           .Signed(0)
           .Num(0)
           .Num(0)
           .Code(),
       "longer than any stage"},
      {"courseTooLong", Bytes().Header(0, 100000).Code(), "longer than a stage may be"},
      {"courseBackwards", Bytes().Header(0, -500).Code(), "before the start"},
      {"tooManyPieces", Bytes().Header(StageCode::kMaxPieces + 1).Code(), "more than a stage may"},
      {"countPastTheBytes", Bytes().Header(200).Hook(100, 400).Code(), "before its last piece"},
      {"unknownKind", Bytes().Header(1).Num(999 << 3).Signed(100).Signed(400).Code(),
       "does not know"},
      {"pieceFarAbove", Bytes().Header(1).Hook(100, 5000).Code(), "piece 1 lies outside"},
      {"piecePastTheEnd", Bytes().Header(2).Hook(100, 400).Hook(9000, 400).Code(),
       "piece 2 lies outside"},
      {"hugeStep", Bytes().Header(1).Hook(int64_t{1} << 60, 400).Code(), "lies outside"},
      {"overlapping", Bytes().Header(3).Hook(100, 400).Hook(400, 400).Hook(3, 402).Code(),
       "pieces 2 and 3 lie on one place"},
      {"turnedTooFar", Bytes().Header(1).Num(1).Signed(100).Signed(400).Signed(100000).Code(),
       "past a full turn"},
      {"scaleZero", Bytes().Header(1).Num(2).Signed(100).Signed(400).Signed(0).Signed(100).Code(),
       "scaled out of range"},
      {"fieldItLacks",
       Bytes().Header(1).Num(4).Signed(100).Signed(400).Num(uint64_t{1} << 40).Code(),
       "a field its kind does not have"},
      {"endsInsidePiece", Bytes().Header(2).Hook(100, 400).Num(0).Signed(100).Code(),
       "ends inside piece 2"},
      {"extraBytes", Bytes().Header(1).Hook(100, 400).Byte(7).Code(), "1 bytes after"},
      {"all600AndMore", many.Byte(1).Code(), "bytes after"},
  };
  for (const BadCode& bad : cases) {
    error.clear();
    EXPECT_FALSE(StageCode::Decode(bad.code, &error)) << bad.name;
    EXPECT_FALSE(error.empty()) << bad.name;
    EXPECT_EQ(error.find('\n'), std::string::npos) << bad.name << ": " << error;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.name << ": " << error;
  }
  // The many hooks without the extra byte are a sound stage: the limits are where they say.
  EXPECT_TRUE(
      StageCode::Decode(RunCode::Seal(many.w.bytes().substr(0, many.w.bytes().size() - 1)), &error))
      << error;
}

// A code no encoder makes, its pieces out of their groups' order (a slide's track before the
// slide), is the same stage as the code the game makes of it.
TEST(StageCode, ACodeOutOfOrderIsTheStageItsCodeIs) {
  Bytes out;
  out.Header(2).Num(2 << 3).Signed(-60).Signed(-50).Num(1 << 3).Signed(10).Signed(400);
  std::string error;
  const std::optional<SharedStage> first = StageCode::Decode(out.Code(), &error);
  ASSERT_TRUE(first) << error;
  const std::optional<std::string> again = StageCode::Encode(first->stage, first->proof, &error);
  ASSERT_TRUE(again) << error;
  const std::optional<SharedStage> second = StageCode::Decode(*again, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->stage, first->stage);
}

// Every shorter piece of a sound code, and every one-letter change of it, is refused.
TEST(StageCode, NoCutOrChangeOfASoundCodePasses) {
  const std::string twelve = StageCode::ExportBuiltIn(12, nullptr).value_or("");
  ASSERT_FALSE(twelve.empty());
  for (size_t n = 0; n < twelve.size(); ++n)
    EXPECT_FALSE(StageCode::Decode(twelve.substr(0, n), nullptr)) << n;
  for (size_t at = 0; at + 1 < twelve.size(); ++at)
    EXPECT_FALSE(StageCode::Decode(Flipped(twelve, at), nullptr)) << at;
}

// What a code cannot carry is refused when the code is made, not when a friend plays it.
TEST(StageCode, StagesACodeCannotCarryAreNotEncoded) {
  const struct {
    const char* name;
    const char* edit;  // a JSON merge patch of stage 12's second group's first piece
    const char* reason;
  } cases[] = {
      {"unknownTemplate", R"({"template": "stageObj/rocket"})", "no kind of piece"},
      {"foreignOverride", R"({"overrides": {".": {"SpriteRenderer": {"_x": 1}}}})",
       "no number field"},
      {"farOff", R"({"position": [9, 500]})", "lies outside"},
  };
  for (const auto& c : cases) {
    Json stage = BuiltIn(12);
    Json& piece = stage["children"][1]["children"][0];
    piece.merge_patch(Json::parse(c.edit));
    std::string error;
    EXPECT_FALSE(StageCode::Encode(stage, {}, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace game
