#pragma once
// Host bridge backend that calls static methods through JNI, into the Android activity's VM or
// a JVM embedded in this process. Caches each class (as a global ref) and method it finds, and
// remembers each failure, so a missing class or method or a throwing method is logged once.
// Does not own the VM: a process gets only one JVM, so it lives until the process ends.
#include <jni.h>

#include <string>
#include <unordered_map>

#include "engine/platform/HostBridge.h"

namespace engine {

class JniHost final : public HostBridge {
 public:
  explicit JniHost(JavaVM* vm);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

#if !defined(__ANDROID__)
  // The JVM library to open: $JAVA_HOME's, else the first usual JDK's that exists; empty if none.
  static std::string FindLibJvm();
  // Opens `libJvm` and returns the JVM running in this process, starting it with `classpath`
  // when there is none yet. Null after one log line when it cannot. Desktop only: on a phone
  // the activity's VM is handed over (AttachVm) and Android's jni.h has no invocation API.
  static JavaVM* StartVm(const std::string& libJvm, const std::string& classpath);
#endif
  // Keeps the class loader of `appClass` for every later class lookup. On Android a thread
  // attached natively (the game's) sees only system classes through FindClass, so the
  // loader is taken once on a Java thread (JNI_OnLoad) and asked by name from then on.
  static void KeepClassLoader(JNIEnv* env, jclass appClass);
  // Drops the kept loader (for tests).
  static void ForgetClassLoader(JNIEnv* env);

 private:
  // A static method found, or not (null id); `threw` once it has thrown and been logged.
  struct Target {
    std::string name;  // "class.method(signature)", for the log
    jclass cls = nullptr;
    jmethodID id = nullptr;
    bool threw = false;
  };

  void Send(std::string_view className, std::string_view method,
            std::string_view stringArg) override;
  void Send(std::string_view className, std::string_view method, int64_t longArg) override;

  JNIEnv* Env();
  Target& Find(JNIEnv* env, std::string_view className, std::string_view method,
               const char* signature);
  jclass FindClass(JNIEnv* env, const std::string& className);
  // `className` (slash form) through the kept class loader; null with the exception pending.
  static jclass LoadThroughKeptLoader(JNIEnv* env, const std::string& className);
  void ClearException(JNIEnv* env, Target& target);

  JavaVM* _vm;
  std::unordered_map<std::string, jclass> _classes;  // null: looked up, missing
  std::unordered_map<std::string, Target> _methods;  // by name
  bool _noEnvLogged = false;
};

}  // namespace engine
