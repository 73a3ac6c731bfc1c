/*
 * Checks the JSON layer in two steps: ParseJson() for the text itself and
 * FromJsonText()/ToJsonText() for records declared with VT_RECORD. Broken text, or a member of the
 * wrong type, fails the call with an error that starts with the origin's name. A number that is
 * valid JSON but does not fit its field is milder: the call succeeds, the default stays and one
 * line is logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

// The defaults differ from zero and empty where it matters, so a member that was skipped can be
// told from one that was cleared.
struct Owned {
  std::vector<uint32_t> skins;
  int stage = 1;
  std::string name = "hero";
};
VT_RECORD(Owned, skins, stage, name)

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, NestingDeeperThan64IsRefusedWithFileAndLine) {
  std::string error;
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), "ok.json", &error)) << error;
  EXPECT_FALSE(ParseJson("{\"a\":\n\n" + Nested(kMaxJsonDepth), "deep.json", &error));
  EXPECT_EQ(error, "deep.json:3: nesting deeper than 64 levels");
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(ParseJson("[\"" + std::string(100, '[') + "\\\"\"]", "s.json", &error)) << error;
  EXPECT_FALSE(ParseJson("{\n\"a\": 1,,\n}", "bad.json", &error));
  EXPECT_EQ(error.rfind("bad.json:2: ", 0), 0u) << error;
}

TEST(Json, RecordsRoundTripAsCompactJsonAndMissingMembersKeepDefaults) {
  Owned o{{1, 4}, 3, "x"};
  std::string text = ToJsonText(o);
  // Members come out sorted by name, not in the order given to VT_RECORD.
  EXPECT_EQ(text, R"({"name":"x","skins":[1,4],"stage":3})");
  Owned back;
  std::string error;
  ASSERT_TRUE(FromJsonText(text, back, "o", &error)) << error;
  EXPECT_EQ(back.skins, o.skins);
  EXPECT_EQ(back.stage, 3);

  Owned partial;
  ASSERT_TRUE(FromJsonText(R"({"skins":[2]})", partial, "o", &error)) << error;
  EXPECT_EQ(partial.skins, std::vector<uint32_t>{2});
  EXPECT_EQ(partial.stage, 1);
  EXPECT_EQ(partial.name, "hero");

  // No text at all, a list in place of the object, and strings where a list and a number belong.
  // Each is refused outright, unlike a number that merely does not fit.
  for (const char* bad : {"", "[1]", R"({"skins":"x"})", R"({"stage":"3"})"}) {
    Owned r;
    EXPECT_FALSE(FromJsonText(bad, r, "bad", &error)) << bad;
    EXPECT_EQ(error.rfind("bad", 0), 0u) << error;
  }
  // A string that is not UTF-8 is written with a replacement, never thrown at the caller.
  Owned odd{{}, 1, "\xff"};
  // The lone byte 0xFF becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(ToJsonText(odd), "{\"name\":\"\xEF\xBF\xBD\",\"skins\":[],\"stage\":1}");
}

TEST(Json, NumbersBeyondADoubleAreRefusedWithFileAndLine) {
  // Both signs, both spellings of the exponent and different depths. 1e309 lies just past the
  // largest double, about 1.8e308.
  for (const char* text : {"1e999", "[1,\n-1e999]", "{\"a\":\n\n1E+400}", "[1e309]"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(text, "big.json", &error)) << text;
    EXPECT_EQ(error.rfind("big.json:", 0), 0u) << error;
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\":\n\n1E+400}", "big.json", &error));
  EXPECT_EQ(error.rfind("big.json:3: ", 0), 0u) << error;
  // The largest double and the smallest are numbers.
  EXPECT_TRUE(ParseJson("[1.7976931348623157e308, 4.9e-324, -1e308]", "ok.json", &error)) << error;
  Owned o;
  // Such a number fails the whole text, as it has no value that could be logged and replaced.
  EXPECT_FALSE(FromJsonText(R"({"skins":[1e999]})", o, "ownSkins", &error));
  EXPECT_EQ(error.rfind("ownSkins:1: ", 0), 0u) << error;
}

// No default is 0 or 1 and each number field has its own, so a value that was cut off, wrapped or
// taken from a bool would show.
struct Wide {
  uint32_t count = 7;
  int32_t delta = -2;
  uint8_t small = 3;
  float speed = 1.5f;
  std::vector<uint32_t> ids;
  std::vector<Owned> owned;
};
VT_RECORD(Wide, count, delta, small, speed, ids, owned)

// A number of the wrong kind for its field takes the field's default with one line naming
// the origin, the member and the value; an element of a list is left out.
TEST(Json, NumbersOfTheWrongKindTakeTheDefaultWithOneLineEach) {
  struct Case {
    const char* text;
    uint32_t count;
    int32_t delta;
    uint8_t small;
    float speed;
    std::vector<uint32_t> ids;
    std::vector<std::string> lines;  // each holds "cfg.json: MEMBER: VALUE refused"
  };
  // The rows sit on the edges of each type: 4294967295 fits 32 unsigned bits and one more does
  // not, -2147483648 fits a signed field and 2147483648 does not, and 256 is one too many for 8
  // bits. 1e300 is a fine double but too large for a float, while the whole number 2 is welcome in
  // one. In a list the index in the message is that of the input: 2.9 is reported as /ids/2
  // although -4 was already dropped.
  const Case cases[] = {
      {R"({"count": -1})", 7, -2, 3, 1.5f, {}, {"/count: -1 refused"}},
      {R"({"count": 6.5})", 7, -2, 3, 1.5f, {}, {"/count: 6.5 refused"}},
      {R"({"count": true})", 7, -2, 3, 1.5f, {}, {"/count: true refused"}},
      {R"({"count": 4294967296})", 7, -2, 3, 1.5f, {}, {"/count: 4294967296 refused"}},
      {R"({"count": 1e308})", 7, -2, 3, 1.5f, {}, {"/count: 1e+308 refused"}},
      {R"({"count": 4294967295, "delta": -2147483648})", 4294967295u, INT32_MIN, 3, 1.5f, {}, {}},
      {R"({"delta": 2147483648})", 7, -2, 3, 1.5f, {}, {"/delta: 2147483648 refused"}},
      {R"({"delta": -0.5})", 7, -2, 3, 1.5f, {}, {"/delta: -0.5 refused"}},
      {R"({"small": 256})", 7, -2, 3, 1.5f, {}, {"/small: 256 refused"}},
      {R"({"speed": 1e300})", 7, -2, 3, 1.5f, {}, {"/speed: 1e+300 refused"}},
      {R"({"speed": false})", 7, -2, 3, 1.5f, {}, {"/speed: false refused"}},
      {R"({"speed": 2})", 7, -2, 3, 2.0f, {}, {}},
      {R"({"ids": [1, -4, 2.9, 3]})",
       7,
       -2,
       3,
       1.5f,
       {1, 3},
       {"/ids/1: -4 refused", "/ids/2: 2.9 refused"}},
      {R"({"owned": [{"skins": [5, -1]}]})", 7, -2, 3, 1.5f, {}, {"/owned/0/skins/1: -1 refused"}},
  };
  for (const Case& c : cases) {
    testsupport::LogLines log;
    Wide w;
    std::string error;
    // A refused number does not fail the call; error is printed only if the text itself was
    // rejected.
    ASSERT_TRUE(FromJsonText(c.text, w, "cfg.json", &error)) << c.text << ": " << error;
    EXPECT_EQ(w.count, c.count) << c.text;
    EXPECT_EQ(w.delta, c.delta) << c.text;
    EXPECT_EQ(w.small, c.small) << c.text;
    EXPECT_EQ(w.speed, c.speed) << c.text;
    EXPECT_EQ(w.ids, c.ids) << c.text;
    std::vector<std::string> lines = log.Lines();
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      // rfind with position 0 matches only at the start, so the line must begin with origin,
      // member and value.
      EXPECT_EQ(lines[i].rfind(std::string("cfg.json: ") + c.lines[i], 0), 0u) << lines[i];
      EXPECT_NE(lines[i].find("using the default"), std::string::npos) << lines[i];
    }
  }
}

}  // namespace
