// The chapter named where a stage of a new chapter starts: its first stage floats the
// chapter's number and name, in the run's language; the stages after it do not.
#include <gtest/gtest.h>

#include <string>

#include "app/BinaryRun.h"

namespace {

using apptest::Outcome;

class ChapterRunTest : public apptest::BinaryTest {};

}  // namespace

TEST_F(ChapterRunTest, AChaptersFirstStageStartsWithItsName) {
  struct Case {
    const char* args;
    const char* tip;  // null: no chapter tip
  };
  const Case cases[] = {
      {"--play 1", "float Chapter 1: First Swings"},
      {"--play 1 --lang cn", "float 第1章 初次摆荡"},
      {"--play 2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome run = Vantorel("--headless --trace --frames 40 --ads never --data-dir '" +
                                 FreshDataDir() + "' " + c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    const long load = run.Find("stage", "load");
    ASSERT_GE(load, 0) << run.out;
    if (c.tip) {
      EXPECT_GE(run.Find("tip", c.tip, load), 0) << run.out;
    } else {
      EXPECT_EQ(run.Count("tip", "float Chapter"), 0) << run.out;
    }
  }
}
