#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"

using namespace engine;

namespace {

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

  for (const char* bad : {"", "[1]", R"({"skins":"x"})", R"({"stage":"3"})"}) {
    Owned r;
    EXPECT_FALSE(FromJsonText(bad, r, "bad", &error)) << bad;
    EXPECT_EQ(error.rfind("bad", 0), 0u) << error;
  }
  // A string that is not UTF-8 is written with a replacement, never thrown at the caller.
  Owned odd{{}, 1, "\xff"};
  EXPECT_EQ(ToJsonText(odd), "{\"name\":\"\xEF\xBF\xBD\",\"skins\":[],\"stage\":1}");
}

}  // namespace
