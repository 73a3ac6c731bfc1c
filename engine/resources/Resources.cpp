/*
 * Serves resources from one process-wide cache keyed by type and path. A load looks there first;
 * on a miss it turns the path into a file under the asset root, hands that to the loader
 * registered for the type and stores the result. The cache holds a shared pointer of its own, so a
 * use count of one means that nobody else has the object. Hits and inserts are stamped from a
 * counter, and unloading uses the stamps to choose which unheld entries stay. A type's loader has
 * to be registered before its first load.
 */
#include "engine/resources/Resources.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path gRoot;
std::map<std::type_index, Resources::AnyLoader>& Loaders() {
  static std::map<std::type_index, Resources::AnyLoader> loaders;
  return loaders;
}
struct Cached {
  std::shared_ptr<void> object;
  std::uint64_t lastUse = 0;  // of the use clock below
};
std::map<std::pair<std::type_index, std::string>, Cached>& Cache() {
  static std::map<std::pair<std::type_index, std::string>, Cached> cache;
  return cache;
}
std::map<std::type_index, size_t>& RecentBudgets() {
  static std::map<std::type_index, size_t> budgets;
  return budgets;
}
// Counts uses, not time: it goes up on a cache hit and on an insert, so stamps do not repeat and a
// larger one is more recent.
std::uint64_t gUseClock = 0;

// One round of UnloadUnused: erases what nobody holds, but for each type's most recently
// used within its budget.
size_t ReleaseUnheld() {
  using Entry = std::map<std::pair<std::type_index, std::string>, Cached>::iterator;
  std::map<std::type_index, std::vector<Entry>> unheld;
  for (auto it = Cache().begin(); it != Cache().end(); ++it)
    if (it->second.object.use_count() == 1) unheld[it->first.first].push_back(it);
  size_t n = 0;
  for (auto& [type, entries] : unheld) {
    const auto budget = RecentBudgets().find(type);
    const size_t keep = budget == RecentBudgets().end() ? 0 : budget->second;
    if (entries.size() <= keep) continue;
    std::sort(entries.begin(), entries.end(),
              [](Entry a, Entry b) { return a->second.lastUse > b->second.lastUse; });
    // With a budget of 2 and 5 unheld entries sorted newest first, indexes 2 to 4 go and n grows
    // by 3. Erasing from a std::map leaves the other collected iterators valid.
    for (size_t i = keep; i < entries.size(); ++i) Cache().erase(entries[i]);
    n += entries.size() - keep;
  }
  return n;
}
}  // namespace

bool ReadFile(const std::filesystem::path& file, std::string& out, std::string* reason) {
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The text is taken before close, which may change errno.
      std::string why = std::strerror(errno);
      ::close(fd);
      return fail(why);
    }
    if (n == 0) break;
    // Checked before the append, so text never grows past the limit; a file of exactly 64 MiB
    // still passes.
    if (text.size() + static_cast<size_t>(n) > kMaxFileBytes) {
      ::close(fd);
      return fail(fmt::format("larger than {} bytes", kMaxFileBytes));
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(text);
  return true;
}

std::string ReadFailure(std::string_view kind, std::string_view path, const std::string& reason) {
  // The reason arrives as text, not as an error number, so a missing file is recognised by the
  // same strerror text that ReadFile gives.
  if (reason == std::strerror(ENOENT))
    return fmt::format("{} not found: \"{}\"", kind, ShownText(path));
  return fmt::format("{} \"{}\" cannot be read: {}", kind, ShownText(path), reason);
}

// Cache keys are relative paths, so entries from the old root would otherwise answer for files
// under the new one.
void Resources::SetRoot(std::filesystem::path root) {
  gRoot = std::move(root);
  ClearCache();
}

const std::filesystem::path& Resources::Root() {
  if (gRoot.empty()) gRoot = FindDefaultRoot();
  return gRoot;
}

std::filesystem::path Resources::FindDefaultRoot() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("VANTOREL_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets, and stops.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
      if (dir == dir.root_path()) break;
      if (dir == exe.parent_path().parent_path()) break;  // next to the binary or one up
    }
  }
  return VANTOREL_SOURCE_ASSETS;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string* error) {
  std::filesystem::path p{std::string(path)};
  // An absolute path would replace the root when joined, and a zero byte would cut the name short
  // in system calls. The ".." test is per component: "a..b" passes, while "a/../b" is refused
  // although it stays inside.
  bool bad = path.empty() || p.is_absolute() || path.find('\\') != std::string_view::npos ||
             path.find('\0') != std::string_view::npos;
  for (auto& part : p)
    if (part == "..") bad = true;
  if (bad) {
    if (error)
      *error = fmt::format("resource path refused (must stay inside the assets folder): \"{}\"",
                           ShownText(path));
    return std::nullopt;
  }
  return Root() / p;
}

void Resources::AddLoader(std::type_index type, AnyLoader loader) {
  Loaders()[type] = std::move(loader);
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, std::string_view path,
                                         std::string* error, bool log) {
  auto key = std::make_pair(type, std::string(path));
  if (auto it = Cache().find(key); it != Cache().end()) {
    it->second.lastUse = ++gUseClock;
    return it->second.object;
  }
  std::string err;
  std::shared_ptr<void> result;
  if (auto file = Resolve(path, &err)) {
    auto loader = Loaders().find(type);
    if (loader == Loaders().end())
      err = fmt::format("no loader for the type of \"{}\"", ShownText(path));
    else
      result = loader->second(Request{std::string(path), *file}, &err);
    if (!result && err.empty()) err = fmt::format("resource not found: \"{}\"", ShownText(path));
  }
  // Failures are not cached, so the next call tries the file again.
  if (!result) {
    if (log) Log("{}", err);
    if (error) *error = err;
    return nullptr;
  }
  Cache()[key] = {result, ++gUseClock};
  return result;
}

size_t Resources::UnloadUnused() {
  size_t n = 0;
  // Releasing one resource (a template) may release others it held: repeat until stable.
  while (const size_t released = ReleaseUnheld()) n += released;
  return n;
}

void Resources::SetRecentBudget(std::type_index type, size_t count) {
  RecentBudgets()[type] = count;
}

// Only the cache's own holds go: objects held elsewhere live on, and a later load of the same path
// makes a second one.
void Resources::ClearCache() { Cache().clear(); }
size_t Resources::cachedCount() { return Cache().size(); }

}  // namespace engine
