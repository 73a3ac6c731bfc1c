/*
 * Passes host calls to the page's JavaScript: each Send copies its string views into
 * null-terminated strings for an EM_JS function, which looks the method up and calls it; without
 * Emscripten both do nothing.
 */
#include "engine/platform/BrowserHost.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <string>

// A host method that throws is the page's fault, not the game's: it is logged, play goes on.
EM_JS(void, vantorel_host_text, (const char* method, const char* arg), {
  const host = globalThis["vantorelHost"];
  const name = UTF8ToString(method);
  if (!host || typeof host[name] != "function") return;
  try {
    // Called through host so that the method gets it as `this`.
    host[name](UTF8ToString(arg));
  } catch (e) {
    console.error("vantorelHost." + name + ": " + e);
  }
});

EM_JS(void, vantorel_host_number, (const char* method, double arg), {
  const host = globalThis["vantorelHost"];
  const name = UTF8ToString(method);
  if (!host || typeof host[name] != "function") return;
  try {
    host[name](arg);
  } catch (e) {
    console.error("vantorelHost." + name + ": " + e);
  }
});
#endif

namespace engine {

void BrowserHost::Send(std::string_view, std::string_view method, std::string_view stringArg) {
#if defined(__EMSCRIPTEN__)
  vantorel_host_text(std::string(method).c_str(), std::string(stringArg).c_str());
#else
  (void)method;
  (void)stringArg;
#endif
}

void BrowserHost::Send(std::string_view, std::string_view method, int64_t longArg) {
#if defined(__EMSCRIPTEN__)
  // A JavaScript number is a double, exact for integers up to 2^53; 2^53 + 1 arrives as 2^53.
  vantorel_host_number(std::string(method).c_str(), static_cast<double>(longArg));
#else
  (void)method;
  (void)longArg;
#endif
}

}  // namespace engine
