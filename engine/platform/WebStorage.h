#pragma once
// The saved progress in a browser lives in the page's memory file system; the page keeps a
// copy in its IndexedDB database (web/ mounts it over SDL's preference folder). Persist asks
// the page to bring that copy up to date after a commit; elsewhere it does nothing.
namespace engine {

class WebStorage {
 public:
  static void Persist();
};

}  // namespace engine
