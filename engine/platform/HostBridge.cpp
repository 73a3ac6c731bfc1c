/*
 * Holds the process's one host backend and forwards the static calls to it. Current builds the
 * default on first use; UseLog and, outside the browser, UseJvm and AttachVm replace it. Reaches
 * and both CallStaticVoid overloads go to whichever backend is in place at that moment. Nothing
 * here locks, so switching and calling belong on one thread.
 */
#include "engine/platform/HostBridge.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/LogHost.h"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/BrowserHost.h"
#else
#include "engine/platform/JniHost.h"
#endif

namespace engine {
namespace {
// In a page the host is the page itself; elsewhere the log, until a JVM is attached.
#if defined(__EMSCRIPTEN__)
using DefaultHost = BrowserHost;
#else
using DefaultHost = LogHost;
#endif

std::unique_ptr<HostBridge>& Current() {
  static std::unique_ptr<HostBridge> current = std::make_unique<DefaultHost>();
  return current;
}
}  // namespace

void HostBridge::UseLog() { Current() = std::make_unique<LogHost>(); }

#if defined(__EMSCRIPTEN__)
bool HostBridge::UseJvm(const std::string&, const std::string&) {
  Log("no JVM in the browser: host calls go to the page");
  return false;
}

void HostBridge::AttachVm(JavaVM*) {}
#else
bool HostBridge::UseJvm(const std::string& classpath, const std::string& libJvm) {
#if defined(__ANDROID__)
  (void)classpath;
  (void)libJvm;
  Log("host: no JVM to start on a phone; the activity's VM is attached when the game loads");
  return false;
#else
  // An empty path from FindLibJvm is passed on as it is: StartVm logs that and returns null, and
  // AttachVm then installs the log backend, so failure needs no branch here.
  JavaVM* vm = JniHost::StartVm(libJvm.empty() ? JniHost::FindLibJvm() : libJvm, classpath);
  AttachVm(vm);
  return vm != nullptr;
#endif
}

void HostBridge::AttachVm(JavaVM* vm) {
  if (vm) {
    Current() = std::make_unique<JniHost>(vm);
  } else {
    UseLog();
  }
}
#endif

bool HostBridge::Reaches(std::string_view className) { return Current()->Finds(className); }

void HostBridge::CallStaticVoid(std::string_view className, std::string_view method,
                                std::string_view stringArg) {
  Current()->Send(className, method, stringArg);
}

void HostBridge::CallStaticVoid(std::string_view className, std::string_view method,
                                int64_t longArg) {
  Current()->Send(className, method, longArg);
}

}  // namespace engine
