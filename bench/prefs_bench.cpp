// What a preference write costs the main thread, and how long until it is on the disk.
// "p50_us"/"p99_us" are the main thread's time per SetInt; "p50_ms"/"p99_ms" of the
// durable cases the time from the SetInt until another connection reads the value from the
// file (so it was committed, and with synchronous=FULL synced), the SetInt made at a random
// moment of a 60 Hz frame. WriteThrough is the bare reference: one autocommitted SQLite
// write on the caller's thread, as the store wrote before it had a writer thread. The
// stores live on the real disk (the build folder), since a RAM disk would hide the sync.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path FreshDir(const char* name) {
  const fs::path dir = fs::current_path() / "prefs-bench" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void SetPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}

// The main thread's cost of one write, a few writes a frame as the game makes them.
void PrefStoreSetInt(benchmark::State& state) {
  const fs::path dir = FreshDir("setint");
  std::vector<double> micros;
  {
    engine::PrefStore store(dir.string());
    int32_t value = 0;
    for (auto _ : state) {
      const Clock::time_point start = Clock::now();
      store.SetInt("stageStar-" + std::to_string(value % 10), value);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      // Three writes a frame, as a stage pass makes them.
      if (++value % 3 == 0) store.EndFrame();
    }
  }
  SetPercentiles(state, micros);
}
BENCHMARK(PrefStoreSetInt)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The bare reference: the same write, committed and synced on the caller's thread.
void WriteThroughSetInt(benchmark::State& state) {
  const fs::path dir = FreshDir("writethrough");
  SQLite::Database db((dir / "prefs.sqlite").string(),
                      SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = FULL");
  db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)");
  std::vector<double> micros;
  int32_t value = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    SQLite::Statement write(
        db, "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES(?, ?, NULL)");
    write.bind(1, "stageStar-" + std::to_string(value % 10));
    write.bind(2, value);
    write.exec();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    ++value;
  }
  SetPercentiles(state, micros);
}
BENCHMARK(WriteThroughSetInt)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Reads "key" through a connection of its own, as another process would see the file.
class Reader {
 public:
  explicit Reader(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(_db, "SELECT int_value FROM prefs WHERE key = 'durable'", -1, &_query,
                       nullptr);
  }
  ~Reader() {
    sqlite3_finalize(_query);
    sqlite3_close(_db);
  }
  int Value() {
    int value = -1;
    if (sqlite3_step(_query) == SQLITE_ROW) value = sqlite3_column_int(_query, 0);
    sqlite3_reset(_query);
    return value;
  }

 private:
  sqlite3* _db = nullptr;
  sqlite3_stmt* _query = nullptr;
};

// From a write until the file holds it; with `frames`, the write comes at a random moment
// of a 60 Hz frame, whose end hands it to the writer; without, only the writer's own
// deadline does.
void TimeToDurable(benchmark::State& state, bool frames) {
  const fs::path dir = FreshDir(frames ? "durable" : "durable-no-frames");
  std::vector<double> millis;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> rest(0.0, 1000.0 / 60.0);
  {
    engine::PrefStore store(dir.string());
    store.SetInt("durable", 0);
    store.Flush();
    Reader reader(dir / "prefs.sqlite");
    int32_t value = 0;
    for (auto _ : state) {
      ++value;
      const Clock::time_point start = Clock::now();
      store.SetInt("durable", value);
      if (frames) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest(random)));
        store.EndFrame();
      }
      while (reader.Value() != value) std::this_thread::sleep_for(std::chrono::microseconds(50));
      millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  if (millis.empty()) return;
  std::sort(millis.begin(), millis.end());
  state.counters["p50_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
  state.counters["max_ms"] = millis.back();
}
void PrefStoreTimeToDurable(benchmark::State& state) { TimeToDurable(state, true); }
void PrefStoreTimeToDurableNoFrameEnd(benchmark::State& state) { TimeToDurable(state, false); }
BENCHMARK(PrefStoreTimeToDurable)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PrefStoreTimeToDurableNoFrameEnd)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
