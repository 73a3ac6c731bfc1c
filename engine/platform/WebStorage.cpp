#include "engine/platform/WebStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void WebStorage::Persist() {
#if defined(__EMSCRIPTEN__)
  // The page batches these: one copy runs at a time, and a request during it makes one more.
  EM_ASM({
    if (Module["vantorelPersist"]) Module["vantorelPersist"]();
  });
#endif
}

}  // namespace engine
