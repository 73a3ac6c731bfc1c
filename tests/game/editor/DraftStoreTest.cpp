/*
 * Checks that stage drafts last in the preference store: saved, updated, listed newest first,
 * removed, and read back after the store is closed and opened again. DraftStore works on whichever
 * PrefStore is open, and each test opens one in a temporary directory of its own. One test saves
 * from a forked child that is then killed; another puts documents into the store directly, to see
 * how unreadable ones are treated.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "game/editor/DraftStore.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class DraftStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    _dir = testsupport::MakeTempDir("drafts");
    ASSERT_FALSE(_dir.empty());
    engine::PrefStore::Open(_dir.string());
  }
  void TearDown() override {
    // The store is closed before the directory under it is deleted.
    engine::PrefStore::Close();
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }
  fs::path _dir;
};

const std::string kBody = R"({"name":"mine","children":[{"template":"hook","pos":[3,1]}]})";

// Killed the moment Save returns: the draft is in the file the next run opens.
TEST_F(DraftStoreTest, SavedDraftSurvivesSigkillRightAfterSave) {
  // Closed before the fork, so that the child opens a store of its own instead of inheriting this
  // one.
  engine::PrefStore::Close();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    if (!engine::PrefStore::Open(_dir.string())) _exit(2);
    DraftStore::Save({0, "first", "{}", 0});
    const int64_t id = DraftStore::Save({0, "kept", kBody, 0});
    // The id goes through the pipe before the kill, as the child's memory is lost with it.
    if (write(fds[1], &id, sizeof id) != sizeof id) _exit(1);
    // SIGKILL cannot be caught: no destructor or exit handler runs, so only what Save has already
    // written can be found later.
    raise(SIGKILL);
    _exit(3);
  }
  // With the parent's write end closed, read returns 0 if the child dies before writing; otherwise
  // it would block forever.
  close(fds[1]);
  int64_t id = 0;
  const ssize_t got = read(fds[0], &id, sizeof id);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that failed to open the store or to write left through _exit, and its code then shows
  // in status.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof id));

  engine::PrefStore::Open(_dir.string());
  const std::optional<Draft> draft = DraftStore::Load(id);
  ASSERT_TRUE(draft.has_value());
  EXPECT_EQ(draft->name, "kept");
  EXPECT_EQ(draft->body, kBody);
  EXPECT_GT(draft->updatedMs, 0);
  ASSERT_EQ(DraftStore::List().size(), 2u);
  EXPECT_EQ(DraftStore::List()[0].id, id);
}

TEST_F(DraftStoreTest, SaveUpdatesInPlaceAndListsNewestFirst) {
  const int64_t a = DraftStore::Save({0, "a", "{}", 0});
  const int64_t b = DraftStore::Save({0, "b", "{}", 0});
  ASSERT_NE(a, b);
  // Saving under a known id keeps that id and makes the draft the newest, so it moves ahead of b.
  EXPECT_EQ(DraftStore::Save({a, "a renamed", kBody, 0}), a);
  const std::vector<Draft> drafts = DraftStore::List();
  ASSERT_EQ(drafts.size(), 2u);
  EXPECT_EQ(drafts[0].name, "a renamed");
  EXPECT_EQ(drafts[1].name, "b");
  EXPECT_TRUE(DraftStore::Remove(b));
  EXPECT_FALSE(DraftStore::Remove(b));
  EXPECT_FALSE(DraftStore::Load(b).has_value());

  engine::PrefStore::Close();
  engine::PrefStore::Open(_dir.string());
  ASSERT_EQ(DraftStore::List().size(), 1u);
  EXPECT_EQ(DraftStore::Load(a)->body, kBody);
}

// A draft whose stage cannot be read is left out with one line, and stays in the store; a
// document of another kind is no draft to load or overwrite.
TEST_F(DraftStoreTest, UnreadableDraftIsLeftOutWithOneLine) {
  engine::PrefStore& store = engine::PrefStore::Main();
  // Put straight into the store as kind "draft", so that DraftStore meets bodies it did not write.
  const int64_t cut = store.PutDocument({0, "draft", "cut", R"({"children":[)", 0});
  const int64_t list = store.PutDocument({0, "draft", "list", "[1,2]", 0});
  const int64_t deep = store.PutDocument({0, "draft", "deep", std::string(200000, '['), 0});
  const int64_t other = store.PutDocument({0, "note", "other", "{}", 0});
  const int64_t good = DraftStore::Save({0, "good", kBody, 0});
  testsupport::LogLines log;
  // The second pass must add no lines: three unreadable drafts give three lines, not six.
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<Draft> drafts = DraftStore::List();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].id, good);
  }
  EXPECT_FALSE(DraftStore::Load(cut).has_value());
  EXPECT_FALSE(DraftStore::Load(other).has_value());
  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  // True if exactly one line holds both the quoted name and the reason.
  const auto told = [&](const std::string& name, const std::string& why) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
             return line.find("\"" + name + "\"") != std::string::npos &&
                    line.find(why) != std::string::npos;
           }) == 1;
  };
  EXPECT_TRUE(told("cut", "parse error")) << testing::PrintToString(lines);
  EXPECT_TRUE(told("list", "not a JSON object")) << testing::PrintToString(lines);
  EXPECT_TRUE(told("deep", "unreadable")) << testing::PrintToString(lines);
  EXPECT_FALSE(DraftStore::Load(deep).has_value());
  // The id belongs to a note, so the draft is saved under a new id and the note stays as it was.
  EXPECT_NE(DraftStore::Save({other, "mine", "{}", 0}), other);
  EXPECT_EQ(store.GetDocument(other)->name, "other");
  EXPECT_NE(store.GetDocument(cut), nullptr);
  EXPECT_NE(store.GetDocument(list), nullptr);
}

}  // namespace
}  // namespace game
