#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Entry {
  uint64_t id;
  Routine::Handle handle;
  const void* owner;
  std::shared_ptr<LifeToken> ownerToken;
  bool stopped = false;
};

// Frames still suspended when the process ends are freed with the list, so a routine left
// running is not a leak.
struct EntryList : std::vector<Entry> {
  EntryList() = default;
  EntryList(const EntryList&) = delete;
  ~EntryList() {
    for (auto& e : *this) e.handle.destroy();
  }
};
EntryList gEntries;
uint64_t gNextId = 1;
uint64_t gRunning = 0;  // id of the routine being resumed right now

// Entries move as others are added and removed, so they are held by id.
EntryList::iterator Find(uint64_t id) {
  return std::find_if(gEntries.begin(), gEntries.end(), [id](auto& e) { return e.id == id; });
}

void ResumeById(uint64_t id) {
  auto it = Find(id);
  if (it == gEntries.end() || it->stopped) return;
  Routine::Handle h = it->handle;
  uint64_t outer = gRunning;
  gRunning = id;
  h.resume();
  gRunning = outer;
  it = Find(id);
  if (h.done() && it != gEntries.end()) it->stopped = true;
}

void Sweep() {
  if (gRunning) return;  // frames are destroyed only when no routine is on the stack
  auto dead = std::remove_if(gEntries.begin(), gEntries.end(), [](Entry& e) {
    if (!e.stopped) return false;
    e.handle.destroy();
    return true;
  });
  gEntries.erase(dead, gEntries.end());
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log("routine ended by an unknown exception");
  }
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeTime = Time::time() + seconds;
  h.promise().wakeFrame = Time::tickCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeTime = Time::time();
  h.promise().wakeFrame = Time::tickCount();
}

bool RoutineHandle::running() const { return _id != 0 && Routines::Running(_id); }

RoutineHandle Routines::Start(Routine routine, const void* owner,
                              std::shared_ptr<LifeToken> ownerToken) {
  // The routines' phase of every frame, from the first routine on.
  static const bool takesPhase = (Loop::SetStep(LoopPhase::routines, &Routines::Step), true);
  (void)takesPhase;
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint64_t id = gNextId++;
  gEntries.push_back({id, h, owner, std::move(ownerToken)});
  ResumeById(id);
  Sweep();
  return RoutineHandle(id);
}

void Routines::Stop(RoutineHandle& handle) {
  if (auto it = Find(handle._id); it != gEntries.end()) it->stopped = true;
  handle._id = 0;
  Sweep();
}

void Routines::StopAllOf(const void* owner) {
  for (auto& e : gEntries)
    if (e.owner == owner) e.stopped = true;
  Sweep();
}

bool Routines::Running(uint64_t id) {
  auto it = Find(id);
  return it != gEntries.end() && !it->stopped;
}

void Routines::Step() {
  const double now = Time::time();
  const uint64_t frame = Time::tickCount();
  // Only routines that existed before this pass; ones started during it already ran.
  static std::vector<uint64_t> due;
  due.clear();
  for (auto& e : gEntries) {
    if (e.stopped) continue;
    if (e.ownerToken && !e.ownerToken->alive) {
      e.stopped = true;
      continue;
    }
    auto& p = e.handle.promise();
    if (frame > p.wakeFrame && now >= p.wakeTime) due.push_back(e.id);
  }
  for (uint64_t id : due) {
    auto it = Find(id);
    if (it == gEntries.end() || it->stopped) continue;
    if (it->ownerToken && !it->ownerToken->alive) {
      it->stopped = true;
      continue;
    }
    ResumeById(id);
  }
  Sweep();
}

void Routines::Clear() {
  for (auto& e : gEntries) e.stopped = true;
  Sweep();
}

}  // namespace engine
