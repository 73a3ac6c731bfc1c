/*
 * Turns a class name, a method name and one argument into a static Java call through JNI. Each
 * Send gets the thread's env from Env and resolves the method through Find and FindClass, which
 * cache hits and misses alike; it then makes the call and lets ClearException deal with what was
 * thrown. The desktop part also locates a JVM library and starts or reuses the process's JVM. The
 * loader kept by KeepClassLoader is shared by all instances and, while set, replaces JNI's own
 * class lookup.
 */
#include "engine/platform/JniHost.h"

#include <fmt/format.h>

#if !defined(__ANDROID__)
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

// Describes the pending Java exception ("java.lang.NoClassDefFoundError: a/B") and clears it.
std::string TakeException(JNIEnv* env) {
  jthrowable error = env->ExceptionOccurred();
  // Cleared before anything else, since JNI forbids calls such as FindClass while an exception is
  // pending; `error` still holds the throwable for toString.
  env->ExceptionClear();
  std::string text = "an exception";
  jclass throwable = env->FindClass("java/lang/Throwable");
  jmethodID toString =
      throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
  auto described =
      toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr;
  if (env->ExceptionCheck()) env->ExceptionClear();  // toString itself may have thrown
  if (const char* chars = described ? env->GetStringUTFChars(described, nullptr) : nullptr) {
    text = chars;
    env->ReleaseStringUTFChars(described, chars);
  }
  env->DeleteLocalRef(described);
  env->DeleteLocalRef(throwable);
  env->DeleteLocalRef(error);
  return text;
}

#if !defined(__ANDROID__)
#if defined(__aarch64__)
constexpr std::string_view kDebianArch = "-arm64";
#elif defined(__arm__)
constexpr std::string_view kDebianArch = "-armhf";
#else
constexpr std::string_view kDebianArch = "-amd64";
#endif
#endif

// The app's class loader and its loadClass method, kept by KeepClassLoader (global ref).
jobject gAppLoader = nullptr;
jmethodID gLoadClass = nullptr;

}  // namespace

JniHost::JniHost(JavaVM* vm) : _vm(vm) {}

void JniHost::KeepClassLoader(JNIEnv* env, jclass appClass) {
  // The old loader goes first, so when this fails none is kept and FindClass falls back on JNI's
  // own lookup. A class of the bootstrap loader has a null loader, logged as "none".
  ForgetClassLoader(env);
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = env->CallObjectMethod(appClass, getLoader);
  if (env->ExceptionCheck() || !loader) {
    Log("host: no class loader to keep: {}", env->ExceptionCheck() ? TakeException(env) : "none");
  } else {
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    gLoadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    gAppLoader = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loaderClass);
  }
  env->DeleteLocalRef(loader);
  env->DeleteLocalRef(classClass);
}

void JniHost::ForgetClassLoader(JNIEnv* env) {
  if (gAppLoader) env->DeleteGlobalRef(gAppLoader);
  gAppLoader = nullptr;
  gLoadClass = nullptr;
}

jclass JniHost::LoadThroughKeptLoader(JNIEnv* env, const std::string& className) {
  std::string dotted = className;
  // ClassLoader.loadClass wants dots where JNI has slashes: "a/B" becomes "a.B".
  for (char& c : dotted) {
    if (c == '/') c = '.';
  }
  jstring name = env->NewStringUTF(dotted.c_str());
  auto cls = static_cast<jclass>(env->CallObjectMethod(gAppLoader, gLoadClass, name));
  env->DeleteLocalRef(name);
  return env->ExceptionCheck() ? nullptr : cls;
}

// The targets in _methods share the global refs held in _classes, so each is deleted once, here;
// method ids need no release. On a thread not attached to the VM there is no env, and the refs are
// left alone.
JniHost::~JniHost() {
  JNIEnv* env = nullptr;
  if (_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
  for (auto& [name, cls] : _classes) {
    if (cls) env->DeleteGlobalRef(cls);
  }
}

#if !defined(__ANDROID__)
std::string JniHost::FindLibJvm() {
  std::vector<std::string> candidates;
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
    candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
  }
  // Debian names each JDK's folder after its CPU, and a multiarch machine may hold several.
  std::error_code listing;
  std::vector<std::string> jdks;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/jvm", listing)) {
    if (entry.path().filename().string().ends_with(kDebianArch))
      jdks.push_back((entry.path() / "lib/server/libjvm.so").string());
  }
  // Directory order is unspecified, so sorting makes the choice repeatable. It goes by text:
  // java-17-openjdk-amd64 comes before java-21-openjdk-amd64 and wins if its library exists.
  std::sort(jdks.begin(), jdks.end());
  candidates.insert(candidates.end(), jdks.begin(), jdks.end());
  candidates.push_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
  for (const std::string& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return {};
}

JavaVM* JniHost::StartVm(const std::string& libJvm, const std::string& classpath) {
  if (libJvm.empty()) {
    Log("host: no libjvm.so under $JAVA_HOME or /usr/lib/jvm; host calls go to the log");
    return nullptr;
  }
  // Never closed: a JVM cannot be unloaded. Global, as the JDK's own launcher opens it.
  void* lib = dlopen(libJvm.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!lib) {
    Log("host: cannot open {}: {}; host calls go to the log", libJvm, dlerror());
    return nullptr;
  }
  auto getCreated =
      reinterpret_cast<decltype(&JNI_GetCreatedJavaVMs)>(dlsym(lib, "JNI_GetCreatedJavaVMs"));
  auto create = reinterpret_cast<decltype(&JNI_CreateJavaVM)>(dlsym(lib, "JNI_CreateJavaVM"));
  if (!getCreated || !create) {
    Log("host: {} is no JVM library; host calls go to the log", libJvm);
    return nullptr;
  }
  // A process can start only one JVM; a later call gets it, with the class path it started with.
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (getCreated(&vm, 1, &count) == JNI_OK && count > 0) return vm;

  // The options point into this string, so it must stay alive until `create` returns.
  std::string classPathOption = "-Djava.class.path=" + classpath;
  // -Xrs: the JVM leaves SIGINT and SIGTERM to the game, which quits cleanly on them.
  char reduceSignals[] = "-Xrs";
  JavaVMOption options[] = {{classPathOption.data(), nullptr}, {reduceSignals, nullptr}};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 2;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (jint status = create(&vm, reinterpret_cast<void**>(&env), &args); status != JNI_OK) {
    Log("host: the JVM in {} did not start ({}); host calls go to the log", libJvm, status);
    return nullptr;
  }
  return vm;
}
#endif

void JniHost::Send(std::string_view className, std::string_view method,
                   std::string_view stringArg) {
  JNIEnv* env = Env();
  if (!env) return;
  Target& target = Find(env, className, method, "(Ljava/lang/String;)V");
  if (!target.id) return;
  jvalue arg;
  // The view may lack a terminating null, hence the copy. If NewStringUTF fails it returns null
  // with an exception pending; the call is skipped and ClearException handles it like one thrown
  // by the method.
  arg.l = env->NewStringUTF(std::string(stringArg).c_str());
  if (arg.l) env->CallStaticVoidMethodA(target.cls, target.id, &arg);
  ClearException(env, target);
  // The game's thread never returns to Java, so its local refs are freed only by hand.
  env->DeleteLocalRef(arg.l);
}

void JniHost::Send(std::string_view className, std::string_view method, int64_t longArg) {
  JNIEnv* env = Env();
  if (!env) return;
  Target& target = Find(env, className, method, "(J)V");
  if (!target.id) return;
  jvalue arg;
  arg.j = longArg;
  env->CallStaticVoidMethodA(target.cls, target.id, &arg);
  ClearException(env, target);
}

// An env belongs to one thread, so it is asked for on each call and not stored in the host.
JNIEnv* JniHost::Env() {
  JNIEnv* env = nullptr;
  jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // A thread started natively is attached on its first call and stays so for the run.
  if (status == JNI_EDETACHED) {
#if defined(__ANDROID__)
    status = _vm->AttachCurrentThread(&env, nullptr);
#else
    status = _vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
  }
  if (status == JNI_OK) return env;
  if (!_noEnvLogged) Log("host: no JNI env on this thread ({})", status);
  _noEnvLogged = true;
  return nullptr;
}

// The key holds the signature, so the String and long forms of one method are separate targets:
// "a/B", "run" and "(J)V" give "a/B.run(J)V". The entry goes in before the lookup, so a failure
// leaves a null id and later calls return it without asking Java again. The reference stays valid
// because unordered_map does not move its elements when it grows.
JniHost::Target& JniHost::Find(JNIEnv* env, std::string_view className, std::string_view method,
                               const char* signature) {
  std::string key = fmt::format("{}.{}{}", className, method, signature);
  auto [it, fresh] = _methods.try_emplace(key);
  Target& target = it->second;
  if (!fresh) return target;
  target.name = std::move(key);
  target.cls = FindClass(env, std::string(className));
  if (!target.cls) return target;
  target.id = env->GetStaticMethodID(target.cls, std::string(method).c_str(), signature);
  if (!target.id) Log("host: no method {}: {}", target.name, TakeException(env));
  return target;
}

// The null entry put in first marks the class as missing until the lookup succeeds, so a second
// method of a missing class gets null with no new log line. A miss lasts as long as this host,
// even if a loader is kept later.
jclass JniHost::FindClass(JNIEnv* env, const std::string& className) {
  auto [it, fresh] = _classes.try_emplace(className, nullptr);
  if (!fresh) return it->second;
  jclass local =
      gAppLoader ? LoadThroughKeptLoader(env, className) : env->FindClass(className.c_str());
  if (!local) {
    Log("host: no class {}: {}", className, TakeException(env));
    return nullptr;
  }
  // A local ref is valid only on its own thread and until control returns to Java, so the cache
  // needs a global one.
  it->second = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return it->second;
}

// Only a target's first exception is described; later ones are just cleared, which is still needed
// because most JNI calls are not allowed while one is pending.
void JniHost::ClearException(JNIEnv* env, Target& target) {
  if (!env->ExceptionCheck()) return;
  if (target.threw) {
    env->ExceptionClear();
    return;
  }
  target.threw = true;
  Log("host: {} threw {}", target.name, TakeException(env));
}

}  // namespace engine
