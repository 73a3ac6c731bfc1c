#pragma once
// Resources by path: a path is relative to the asset root and has no extension
// ("stageObj/role", "audio/hook"). Each resource type registers a loader that finds its own
// file; loaded resources are cached and shared, and UnloadUnused releases the ones nobody
// holds any more, except for a type's budget of the most recently used (so pictures that a
// panel shows again a moment later are not read and drawn anew). An absolute path, or one
// that climbs out of the root, is refused.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
 public:
  // Where a loader finds a resource: the asset-relative path (for messages) and the
  // absolute path without extension.
  struct Request {
    std::string path;
    std::filesystem::path file;
  };
  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(const Request&, std::string* error)>;

  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  // The assets folder when none is given: $VANTOREL_ASSETS, then assets/ next to the
  // executable or one folder up, then the source tree's.
  static std::filesystem::path FindDefaultRoot();

  // root/path, or nothing (with `error` set) when the path is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string* error);

  template <typename T>
  static void RegisterLoader(Loader<T> loader);

  // The resource at `path`, loading it on first use; null (one log line) when it is missing,
  // malformed or the path is refused.
  template <typename T>
  static std::shared_ptr<T> Load(std::string_view path);
  // As Load, but hands the error to the caller instead of logging it.
  template <typename T>
  static std::shared_ptr<T> TryLoad(std::string_view path, std::string* error);

  // Releases every cached resource that no one else holds, but for the KeepRecent budgets;
  // returns how many.
  static size_t UnloadUnused();
  // UnloadUnused keeps up to `count` resources of type T that no one holds, the most
  // recently loaded or asked for (default 0: none).
  template <typename T>
  static void KeepRecent(size_t count) {
    SetRecentBudget(typeid(T), count);
  }
  static void ClearCache();
  static size_t cachedCount();

  using AnyLoader = std::function<std::shared_ptr<void>(const Request&, std::string*)>;

 private:
  static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path,
                                       std::string* error, bool log);
  static void AddLoader(std::type_index type, AnyLoader loader);
  static void SetRecentBudget(std::type_index type, size_t count);
};

template <typename T>
void Resources::RegisterLoader(Loader<T> loader) {
  AddLoader(typeid(T), [loader](const Request& r, std::string* e) -> std::shared_ptr<void> {
    return loader(r, e);
  });
}

template <typename T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
  return std::static_pointer_cast<T>(LoadAny(typeid(T), path, nullptr, true));
}

template <typename T>
std::shared_ptr<T> Resources::TryLoad(std::string_view path, std::string* error) {
  return std::static_pointer_cast<T>(LoadAny(typeid(T), path, error, false));
}

// Asset files are far smaller; beyond this a file is refused rather than read to the end
// (a link to /dev/zero would never end).
inline constexpr size_t kMaxFileBytes = size_t{64} << 20;

// Reads a whole file; false when it cannot be read, with the system's reason in `reason`.
bool ReadFile(const std::filesystem::path& file, std::string& out, std::string* reason = nullptr);
// `KIND not found: "PATH"` when the file is not there, else `KIND "PATH" cannot be read:
// REASON` (too many open files, no permission, ...).
std::string ReadFailure(std::string_view kind, std::string_view path, const std::string& reason);

}  // namespace engine
