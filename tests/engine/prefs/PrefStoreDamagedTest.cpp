// The stores a player's folder may hold after a crash, a bad disk, a careless hand or another
// program, opened as the game opens them: each gives one log line, keeps what is good and
// loses nothing that was readable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace engine {
namespace {

using namespace prefstest;

// The same columns that a store gives its own prefs table, so a file built from this text counts
// as our layout even where user_version says nothing.
constexpr const char* kTable =
    "create table prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);";

// A sound store of ours in rollback-journal mode (the sqlite3 tool's default) holding stage
// 5 and, with `rows`, that many more integers on small pages.
void OurStore(const fs::path& db, int rows = 0) {
  // The page size must be set before the first table is made. Pages of 1024 bytes let the damage
  // below land on a known page: page N starts at byte (N - 1) * 1024. The recursion emits 1 before
  // it tests the limit, so k1 is there even when `rows` is 0.
  Sqlite3(db, std::string("pragma page_size=1024;") + kTable +
                  "pragma user_version=1;"
                  "insert into prefs values('stage', 5, null);"
                  "insert into prefs values('ownSkins', null, '{\\\"skins\\\":[1,4]}');"
                  "with recursive n(i) as (select 1 union all select i+1 from n where i<" +
                  std::to_string(rows) + ") insert into prefs select 'k'||i, i, null from n;");
}

void OurStoreInWal(const fs::path& db) {
  OurStore(db);
  // WAL mode is recorded in the file itself. The tool folds its -wal back in when it closes, so
  // what stays is a lone file that still asks for a -wal and -shm when opened.
  Sqlite3(db, "pragma journal_mode=wal;");
}

void Truncate(const fs::path& db, size_t size) {
  std::string bytes = ReadBytes(db);
  bytes.resize(size);
  WriteBytes(db, bytes);
}

// What the boot is expected to do with the store. It selects the checks on the folder, and
// readOnly also turns around what is expected of writing and of the next boot.
enum class Outcome {
  kept,        // used in place, writable
  readOnly,    // used read-only for the run, file untouched
  movedAside,  // moved aside whole, a fresh store started with what could be read
  walAside,    // its -wal moved aside alone, the store kept
};

// One row of the table below, filled by position, so a new field belongs at the end with a
// default. The name becomes part of the test's name and must be unique, made of letters, digits or
// underscores.
struct DamagedStore {
  const char* name;
  // Builds the store at `db` before the game opens it. A failed ASSERT in here leaves just this
  // function, so the test looks for a fatal failure after the call.
  void (*make)(const fs::path& db);
  Outcome outcome;
  // Checked at the first boot and again at the next, except for stage, which the test overwrites
  // in between.
  std::map<std::string, int> reads;  // integers that must read back after the boot
  // The integers the sqlite3 tool reads from the damaged file must all read back too.
  bool keepsToolReadable = false;
  // Values that stay unreadable in the file are reported again at the next boot.
  size_t linesNextBoot = 0;
};

const DamagedStore kDamagedStores[] = {
    {"truncated",
     [](const fs::path& db) {
       OurStore(db, 2000);
       // The header still counts the pages that were cut off. No value is listed as a must; what
       // the tool can still read from the half decides.
       Truncate(db, fs::file_size(db) / 2);
     },
     Outcome::movedAside,
     {},
     true},
    {"randomBytes",
     [](const fs::path& db) {
       std::string bytes;
       // A fixed sequence (13, 151, ...) rather than a random one, so that a failure repeats. It
       // does not begin with SQLite's header text.
       for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
       WriteBytes(db, bytes);
       // The -wal has to travel with the file it lay beside, whatever it holds.
       WriteBytes(db.string() + "-wal", "not a wal either");
     },
     Outcome::movedAside,
     {}},
    {"bitFlipped",
     [](const fs::path& db) {
       OurStore(db, 2000);
       // Cell counts of two pages: a reader meets pointers into nowhere.
       std::string bytes = ReadBytes(db);
       // Bytes 3 and 4 of a b-tree page hold its cell count, high byte first. This flip adds 16384
       // cells to page 21, far more than 1024 bytes can hold; the next changes the count of page
       // 31 by one.
       bytes[20 * 1024 + 3] ^= 0x40;
       bytes[30 * 1024 + 4] ^= 0x01;
       WriteBytes(db, bytes);
     },
     Outcome::movedAside,
     {{"stage", 5}},
     true},
    {"damagedPage",
     [](const fs::path& db) {
       OurStore(db, 2000);
       std::string bytes = ReadBytes(db);
       // Bytes 4096 to 5119 are the whole of page 5. 0x5a is no b-tree page type, so a reader
       // fails on the page at once instead of finding wrong rows.
       std::fill(bytes.begin() + 4096, bytes.begin() + 5120, '\x5a');
       WriteBytes(db, bytes);
     },
     Outcome::movedAside,
     {{"stage", 5}},
     true},
    {"zeroLength", [](const fs::path& db) { WriteBytes(db, ""); }, Outcome::kept, {}},
    {"directory",
     [](const fs::path& db) {
       fs::create_directory(db);
       // A file inside shows that a folder with contents is moved too, not just an empty one.
       WriteBytes(db / "inside", "a player's file");
     },
     Outcome::movedAside,
     {}},
    {"danglingLink",
     [](const fs::path& db) { fs::create_symlink(db.parent_path() / "gone" / "prefs.sqlite", db); },
     Outcome::movedAside,
     {}},
    {"readOnlyFile",
     [](const fs::path& db) {
       OurStore(db);
       // Taken away last, since the sqlite3 tool still had to write the file above.
       fs::permissions(db, fs::perms::owner_read | fs::perms::group_read);
     },
     Outcome::readOnly,
     {{"stage", 5}}},
    {"readOnlyFileInWal",
     [](const fs::path& db) {
       OurStoreInWal(db);
       // The file asks for WAL but refuses writing, while the folder would still allow new files
       // beside it.
       fs::permissions(db, fs::perms::owner_read | fs::perms::group_read);
     },
     Outcome::readOnly,
     {{"stage", 5}}},
    {"readOnlyFolder",
     [](const fs::path& db) {
       OurStore(db);
       // With read and search rights alone the store can be opened, but nothing in the folder can
       // be created, renamed or removed: no journal, and no moving aside either.
       fs::permissions(db.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     Outcome::readOnly,
     {{"stage", 5}}},
    {"readOnlyFolderInWal",
     [](const fs::path& db) {
       OurStoreInWal(db);
       // Harder than the case before: a WAL store normally wants a -shm beside it, and this folder
       // does not let one be made.
       fs::permissions(db.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     Outcome::readOnly,
     {{"stage", 5}}},
    {"readOnlyFolderWithWalAlone",
     [](const fs::path& db) {
       OurStoreInWal(db);
       // Committed to the -wal only, whose -shm is gone (a copied folder, a reboot).
       const std::string commit = "sqlite3 '" + db.string() +
                                  "' '.dbconfig no_ckpt_on_close on' \"insert into prefs "
                                  "values('maxStage', 7, null)\" >/dev/null 2>&1";
       // no_ckpt_on_close keeps the -wal when the tool exits; otherwise the row would be folded
       // into the main file and the case would test nothing new.
       ASSERT_EQ(std::system(commit.c_str()), 0);
       ASSERT_TRUE(fs::exists(db.string() + "-wal"));
       // The -shm is the index into the -wal. Without it, and with no right to make one, maxStage
       // 7 must still be found; a reader that skips the -wal would see stage alone.
       fs::remove(db.string() + "-shm");
       fs::permissions(db.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     Outcome::readOnly,
     {{"stage", 5}, {"maxStage", 7}}},
    {"negativeVersion",
     [](const fs::path& db) {
       OurStore(db);
       // No store has a version below zero, so the file is not used in place, but its prefs table
       // is sound and stage comes along.
       Sqlite3(db, "pragma user_version=-1;");
     },
     Outcome::movedAside,
     {{"stage", 5}}},
    {"newerVersion",
     [](const fs::path& db) {
       OurStore(db);
       // One above the version 3 that this store writes. A file from a later game is read and left
       // unchanged, so that game finds it whole.
       Sqlite3(db, "pragma user_version=4; create table scores(a);");
     },
     Outcome::readOnly,
     {{"stage", 5}}},
    {"unversionedOurLayout",
     [](const fs::path& db) {
       // user_version stays 0 here, so the table's layout alone tells that the store is ours.
       Sqlite3(db, std::string(kTable) + "insert into prefs values('stage', 5, null);");
     },
     Outcome::kept,
     {{"stage", 5}}},
    {"unversionedOurLayoutByHand",
     [](const fs::path& db) {
       // The same columns typed in lower case: the layout must be recognised whatever the case of
       // its type names.
       Sqlite3(db,
               "create table prefs(key text primary key, int_value integer, str_value text);"
               "insert into prefs values('stage', 5, null);");
     },
     Outcome::kept,
     {{"stage", 5}}},
    {"anotherProgramsTables",
     [](const fs::path& db) {
       // Version 0 and no prefs table: nothing marks this as ours, so it is put aside and not
       // added to.
       Sqlite3(db, "create table scores(a); insert into scores values(1);");
     },
     Outcome::movedAside,
     {}},
    {"unversionedOurTableAndAnother",
     [](const fs::path& db) { Sqlite3(db, std::string(kTable) + "create table scores(a);"); },
     Outcome::movedAside,
     {}},
    {"runsTableOfAnotherLayout",
     [](const fs::path& db) {
       OurStore(db);
       // Version 2 promises a runs table of stage and data. This one has another shape, so the
       // store cannot be used in place, though prefs still reads.
       Sqlite3(db, "pragma user_version=2; create table runs(code);");
     },
     Outcome::movedAside,
     {{"stage", 5}}},
    {"documentsTableOfAnotherLayout",
     [](const fs::path& db) {
       OurStore(db);
       // The same for version 3: runs is as it should be, and the documents table alone rules the
       // store out.
       Sqlite3(db,
               "pragma user_version=3; create table documents(id integer primary key, text);"
               "create table runs(stage INTEGER PRIMARY KEY, data BLOB NOT NULL);");
     },
     Outcome::movedAside,
     {{"stage", 5}}},
    {"otherColumnLayout",
     [](const fs::path& db) {
       // The version says ours, but int_value and str_value are missing, so there is nothing to
       // carry over.
       Sqlite3(db, "create table prefs(key text, value); pragma user_version=1;");
     },
     Outcome::movedAside,
     {}},
    {"wrongValueTypes",
     [](const fs::path& db) {
       OurStore(db);
       // SQLite keeps a value it cannot convert to the column's type, so text, a fraction and a
       // blob all sit in int_value, and a TEXT primary key accepts null. In the last row the
       // integer is good and must read despite the blob beside it.
       Sqlite3(db,
               "insert into prefs values('maxStage', 'four', null);"
               "insert into prefs values('curSkin', 2.5, null);"
               "insert into prefs values('loginDay', x'0102', null);"
               "insert into prefs values(null, 7, null);"
               "insert into prefs values('lastOnlineDate', 2025000101, x'41');");
     },
     Outcome::kept,
     {{"stage", 5}, {"lastOnlineDate", 2025000101}},
     false,
     1},
    {"outOfRangeValues",
     [](const fs::path& db) {
       OurStore(db);
       // 1099511627776 is 2^40, which SQLite stores but 32 bits cannot hold; cut to its low half
       // it would pass as 0. The other two values are in range, 2147483647 being the greatest, and
       // must read.
       Sqlite3(db,
               "insert into prefs values('maxStage', 1099511627776, null);"
               "insert into prefs values('loginDay', -1099511627776, null);"
               "insert into prefs values('stageStar-1', -1, null);"
               "insert into prefs values('curSkin', 2147483647, null);");
     },
     Outcome::kept,
     {{"stage", 5}, {"stageStar-1", -1}, {"curSkin", 2147483647}},
     false,
     1},
    {"foreignWal",
     [](const fs::path& db) {
       OurStoreInWal(db);
       // Another database's -wal, left behind while its connection was open.
       const fs::path other = db.parent_path() / "other.db";
       // Automatic checkpoints are off so that commits stay in the -wal. The setting belongs to a
       // connection, which is why the next command repeats it.
       Sqlite3(other,
               "pragma journal_mode=wal; create table scores(a); insert into scores values(1);"
               "pragma wal_autocheckpoint=0; insert into scores values(2);");
       // The copy is made from inside the tool because closing the last connection deletes the
       // -wal. Nothing in a -wal names its database, so beside our store it looks like a -wal of
       // ours.
       const std::string copy = "sqlite3 '" + other.string() +
                                "' 'pragma wal_autocheckpoint=0; create table more(b);' "
                                "\".shell cp '" +
                                other.string() + "-wal' '" + db.string() +
                                "-wal'\" >/dev/null 2>&1";
       ASSERT_EQ(std::system(copy.c_str()), 0);
       // The other database goes away whole, leaving our store with a -wal that does not belong to
       // it.
       fs::remove(other);
       fs::remove(other.string() + "-wal");
       fs::remove(other.string() + "-shm");
     },
     Outcome::walAside,
     {{"stage", 5}}},
};

// The integers of the prefs table that the sqlite3 tool reads, up to the first error.
std::map<std::string, int> ToolReadable(const fs::path& db) {
  std::map<std::string, int> rows;
  // Opened with mode=ro so that looking does not change the file under test. Error output is
  // dropped: the tool stops at the damage, and the rows printed before it are what counts.
  const std::string command = "sqlite3 'file:" + db.string() +
                              "?mode=ro' \"select key, int_value from prefs where "
                              "typeof(int_value) = 'integer'\" 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return rows;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
    const std::string line(buffer);
    const size_t bar = line.find('|');
    // The tool prints key|value, so "k12|12" splits at index 3 into k12 and 12.
    if (bar != std::string::npos) rows[line.substr(0, bar)] = std::stoi(line.substr(bar + 1));
  }
  pclose(pipe);
  return rows;
}

// Joins the fixture's folder and store path with one row of the table per test.
class PrefStoreDamagedTest : public PrefsFolder,
                             public testing::WithParamInterface<DamagedStore> {};

// Takes copies of the files first, boots once and plays, checks what became of the files, then
// boots again on what was left.
TEST_P(PrefStoreDamagedTest, GivesOneLineKeepsWhatIsGoodAndLosesNothingReadable) {
  const DamagedStore& damaged = GetParam();
  damaged.make(_db);
  if (HasFatalFailure()) return;
  // symlink_status does not follow links, so the dangling link counts as not regular, like the
  // folder. For those two there are no bytes to compare.
  const bool regular = fs::is_regular_file(fs::symlink_status(_db));
  const std::string original = regular ? ReadBytes(_db) : "";
  const fs::path wal = _db.string() + "-wal";
  const bool hadWal = fs::exists(wal);
  const std::string originalWal = hadWal ? ReadBytes(wal) : "";
  std::map<std::string, int> reads = damaged.reads;
  if (damaged.keepsToolReadable) {
    // Has to run before the store opens and may move the file. emplace leaves a value that the
    // case lists as it is.
    for (const auto& [key, value] : ToolReadable(_db)) reads.emplace(key, value);
  }

  std::vector<std::string> lines;
  {
    // Declared before the store and so destroyed after it: the store opens, works and closes under
    // the same permissions. They end with this block, before the files are looked at.
    PlayerPermissions player;
    LogLines log;
    PrefStore store(_dir);
    for (const auto& [key, value] : reads) {
      // -77 is in none of the stores, so getting it back means that the value was not found.
      ASSERT_EQ(store.GetInt(key, -77), value) << key;
    }
    EXPECT_EQ(store.IsReadOnly(), damaged.outcome == Outcome::readOnly);
    // A store moved aside counts as persistent too, because the fresh one in its place takes the
    // changes.
    EXPECT_EQ(store.IsPersistent(), damaged.outcome != Outcome::readOnly);
    // Whatever the file, the run's progress is kept.
    store.SetInt("stage", 9);
    EXPECT_EQ(store.GetInt("stage", 0), 9);
    lines = log.Lines();
  }
  // One line even where the store is kept, and not one for each bad value.
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
  // The line must name the file, so that a player can find it.
  EXPECT_NE(lines[0].find(_db.string()), std::string::npos) << lines[0];

  const std::vector<fs::path> aside = MovedAside();
  switch (damaged.outcome) {
    case Outcome::readOnly:
      EXPECT_TRUE(aside.empty());
      // The set of stage to 9 above must have left no trace in the file.
      EXPECT_EQ(ReadBytes(_db), original);
      break;
    case Outcome::movedAside:
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
      if (regular) {
        EXPECT_EQ(ReadBytes(aside[0]), original);
      }
      if (hadWal) {
        // SQLite finds a -wal by its database's name, so the two must share the new name or the
        // commits in the -wal would be lost to a later rescue.
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
      }
      break;
    case Outcome::walAside: {
      EXPECT_TRUE(aside.empty());
      std::vector<fs::path> wals;
      for (const auto& entry : fs::directory_iterator(_dir)) {
        const std::string name = entry.path().filename().string();
        // The -wal takes a corrupt name of its own, while the list of stores moved aside stays
        // empty.
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.ends_with("-wal")) {
          wals.push_back(entry.path());
        }
      }
      ASSERT_EQ(wals.size(), 1u);
      EXPECT_EQ(ReadBytes(wals[0]), originalWal);
      break;
    }
    case Outcome::kept:
      EXPECT_TRUE(aside.empty());
      break;
  }

  // The next boot finds the store as this one left it, and says nothing.
  LogLines log;
  PlayerPermissions player;
  PrefStore next(_dir);
  // The 9 lived in memory if the store was read-only, so the file still gives 5; in the other
  // cases it was saved when the first store closed.
  EXPECT_EQ(next.GetInt("stage", 0), damaged.outcome == Outcome::readOnly ? 5 : 9);
  for (const auto& [key, value] : reads) {
    if (key != "stage") {
      EXPECT_EQ(next.GetInt(key, -77), value) << key;
    }
  }
  // A read-only store is left out: its cause still holds at the next boot, and its version is not
  // raised, as with the newer store that stays at 4.
  if (damaged.outcome != Outcome::readOnly) {
    EXPECT_EQ(log.Lines().size(), damaged.linesNextBoot) << testing::PrintToString(log.Lines());
    EXPECT_EQ(Sqlite3(_db, "pragma user_version"), "3");
  }
}

// Names each test after its row instead of a number, so one damage can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreDamagedTest, testing::ValuesIn(kDamagedStores),
                         [](const auto& info) { return std::string(info.param.name); });

// Values of another kind stay in the file, untouched, until the game sets them again.
TEST_F(PrefsFolder, ValuesOfAnotherKindStayUntilSetAgain) {
  OurStore(_db);
  Sqlite3(_db, "insert into prefs values('maxStage', 'four', null);");
  {
    PrefStore store(_dir);
    // The text is no integer, so the default comes back, yet the key counts as present.
    EXPECT_EQ(store.GetInt("maxStage", 0), 0);
    EXPECT_TRUE(store.HasKey("maxStage"));
  }
  EXPECT_EQ(Sqlite3(_db, "select int_value from prefs where key='maxStage'"), "four");
  // The temporary store closes at the end of the statement, which puts the 3 in the file before
  // the tool looks.
  PrefStore(_dir).SetInt("maxStage", 3);
  EXPECT_EQ(Sqlite3(_db, "select int_value from prefs where key='maxStage'"), "3");
}

}  // namespace
}  // namespace engine
