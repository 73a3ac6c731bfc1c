// The vantorel executable: the same binary for players, tests and stage checks.
#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
  AppOptions options;
  if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
  return RunApp(options);
}
