#include "engine/render/DisplayLoss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Xlib's types, kept opaque: the library is the one SDL loaded, reached by name.
struct XDisplay;
using IoErrorHandler = int (*)(XDisplay*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

std::function<void()>& LastWords() {
  static std::function<void()> lastWords;
  return lastWords;
}

bool gWatching = false;

// Called by Xlib with the connection already dead; it must not return (Xlib would exit).
int OnIoError(XDisplay*) {
  static bool ending = false;
  // Last words that touch the display again end up here a second time: end at once then.
  if (!ending) {
    ending = true;
    std::fflush(stdout);
    if (LastWords()) LastWords()();
    std::fflush(stdout);
    std::fflush(stderr);
  }
  ::_exit(DisplayLoss::kExitStatus);
}

}  // namespace

void DisplayLoss::OnLoss(std::function<void()> lastWords) { LastWords() = std::move(lastWords); }

void DisplayLoss::Watch() {
  if (gWatching) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // Only the Xlib already in the process: the one SDL's driver talks through.
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) {
    Log("display loss: Xlib is not loaded, a lost display ends the game the library's way");
    return;
  }
  auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
  if (set != nullptr) {
    set(&OnIoError);
    gWatching = true;
  }
  // The process holds Xlib either way; this handle only counted one more reference.
  ::dlclose(xlib);
}

}  // namespace engine
