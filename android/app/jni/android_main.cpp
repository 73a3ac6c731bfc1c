// On a phone SDL's activity starts the game by calling SDL_main on its own thread, with the
// arguments of AppActivity.getArguments (the unpacked assets and the data folder).
#include "app/App.h"
#include "app/AppOptions.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
  AppOptions options;
  if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
  return RunApp(options);
}
