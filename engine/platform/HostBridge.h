#pragma once
// The bridge to the host activity: static void methods of a Java class, reached through JNI
// (the Android activity's VM, or a JVM embedded in this process) or, when there is no JVM,
// written to the log. Owns the backend in force, the log one until told otherwise. Calls are
// fire-and-forget: a failure costs one log line, never an error for the caller. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

// jni.h stays inside the engine, so the VM type is only named here (as each jni.h names it).
#if defined(__ANDROID__)
struct _JavaVM;
using JavaVM = _JavaVM;
#else
struct JavaVM_;
using JavaVM = JavaVM_;
#endif

namespace engine {

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Host calls go to the log.
  static void UseLog();
  // Host calls go to a JVM in this process, started with `classpath` if none runs yet. `libJvm`
  // is the JVM library to open; empty means $JAVA_HOME's, then the usual JDK folders'. On
  // failure: one log line, the log backend, false.
  static bool UseJvm(const std::string& classpath, const std::string& libJvm = {});
  // Host calls go through the VM the Android activity hands over (null: the log backend).
  static void AttachVm(JavaVM* vm);

  // Whether the backend in force can call into `className` (slash form): the JVM finds the
  // class; the log backend reaches none. A missing class is logged once, as for a call.
  static bool Reaches(std::string_view className);

  // Calls the static `void method(String)` of `className`, given in JNI slash form
  // ("com/kelbo/Vantorel/AppActivity").
  static void CallStaticVoid(std::string_view className, std::string_view method,
                             std::string_view stringArg);
  // Calls the static `void method(long)` of `className`.
  static void CallStaticVoid(std::string_view className, std::string_view method, int64_t longArg);

 private:
  virtual bool Finds(std::string_view className) = 0;
  virtual void Send(std::string_view className, std::string_view method,
                    std::string_view stringArg) = 0;
  virtual void Send(std::string_view className, std::string_view method, int64_t longArg) = 0;
};

}  // namespace engine
