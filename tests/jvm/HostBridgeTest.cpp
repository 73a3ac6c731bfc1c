#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/platform/HostBridge.h"
#include "engine/platform/JniHost.h"
#include "tests/support/LogLines.h"

using engine::HostBridge;
using engine::JniHost;

namespace {

constexpr std::string_view kActivity = "com/kelbo/Vantorel/AppActivity";

// Sends the process's stdout to a file while it lives; checked JNI reports misuse there.
class StdoutCapture {
 public:
  StdoutCapture() : _file(std::tmpfile()) {
    std::fflush(stdout);
    _saved = dup(STDOUT_FILENO);
    dup2(fileno(_file), STDOUT_FILENO);
  }
  // Puts stdout back, echoes what was printed and returns it.
  std::string Finish() {
    std::fflush(stdout);
    dup2(_saved, STDOUT_FILENO);
    close(_saved);
    std::string printed;
    std::rewind(_file);
    for (int c; (c = std::fgetc(_file)) != EOF;) printed.push_back(static_cast<char>(c));
    std::fclose(_file);
    std::fputs(printed.c_str(), stdout);
    return printed;
  }

 private:
  std::FILE* _file;
  int _saved;
};

// One JVM for the whole process, with the test AppActivity on its class path.
class HostBridgeJvm : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Checked JNI prints a warning for a call made with an exception pending or for local refs
    // piling up on the game's thread, and aborts on a stale or wrong-typed ref.
    setenv("JAVA_TOOL_OPTIONS", "-Xcheck:jni", 1);
    ASSERT_TRUE(HostBridge::UseJvm(VANTOREL_TEST_CLASSES));
    vm = JniHost::StartVm(JniHost::FindLibJvm(), VANTOREL_TEST_CLASSES);
  }

  void SetUp() override {
    ASSERT_NE(vm, nullptr);
    HostBridge::AttachVm(vm);
    TakeCalls();
    _stdout.emplace();
  }

  void TearDown() override {
    if (_stdout) {
      EXPECT_EQ(_stdout->Finish().find("WARNING"), std::string::npos);
    }
    HostBridge::UseLog();
  }

  static JNIEnv* Env() {
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
  }

  // What AppActivity's static methods received since the last take, in order.
  static std::vector<std::string> TakeCalls() {
    JNIEnv* env = Env();
    jclass activity = env->FindClass(std::string(kActivity).c_str());
    jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, take));
    EXPECT_FALSE(env->ExceptionCheck());
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::vector<std::string> calls;
    std::istringstream lines(chars);
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(activity);
    return calls;
  }

  static inline JavaVM* vm = nullptr;
  std::optional<StdoutCapture> _stdout;
};

// These are the forms the game's senders hand to the bridge: Flurry::OnEvt passes an id as
// its decimal text to onFlurryEvt(String), Vibrate::Short/Long pass a length as int64_t to
// vibrate(long). This binary is built without sanitizers and so without the game layer; the
// game's own tests check the ids and lengths through the trace lines the senders write.
TEST_F(HostBridgeJvm, IdsArriveAsTheirTextAndLengthsAsSigned64Bits) {
  const std::pair<const char*, std::function<void()>> connections[] = {
      {"activity's VM", [] { HostBridge::AttachVm(vm); }},
      {"running JVM", [] { ASSERT_TRUE(HostBridge::UseJvm(VANTOREL_TEST_CLASSES)); }},
  };
  for (const auto& [name, connect] : connections) {
    SCOPED_TRACE(name);
    connect();
    HostBridge::CallStaticVoid(kActivity, "onFlurryEvt", "10002");
    HostBridge::CallStaticVoid(kActivity, "onFlurryEvt", "11012");
    HostBridge::CallStaticVoid(kActivity, "vibrate", int64_t{10});
    HostBridge::CallStaticVoid(kActivity, "vibrate", (int64_t{1} << 32) + 7);
    HostBridge::CallStaticVoid(kActivity, "vibrate", int64_t{INT64_MAX});
    HostBridge::CallStaticVoid(kActivity, "vibrate", int64_t{-500});
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "onFlurryEvt 10002",
                               "onFlurryEvt 11012",
                               "vibrate 10",
                               "vibrate 4294967303",
                               "vibrate 9223372036854775807",
                               "vibrate -500",
                           }));
  }
}

TEST_F(HostBridgeJvm, EachMissingTargetIsLoggedOnceAndTheNextCallStillArrives) {
  struct Case {
    std::string_view className;
    std::string_view method;
    bool longArg;
    std::string_view logged;
  };
  const Case cases[] = {
      {"com/kelbo/Vantorel/Missing", "onFlurryEvt", false, "no class com/kelbo/Vantorel/Missing"},
      {kActivity, "onFlurryEvent", false, "no method com/kelbo/Vantorel/AppActivity.onFlurryEvent"},
      {kActivity, "vibrate", false, "AppActivity.vibrate(Ljava/lang/String;)V"},
      {kActivity, "onFlurryEvt", true, "AppActivity.onFlurryEvt(J)V"},
      {kActivity, "takeCalls", false, "AppActivity.takeCalls(Ljava/lang/String;)V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    testsupport::LogLines log(spdlog::level::debug);
    for (int i = 0; i < 3; ++i) {
      if (c.longArg) {
        HostBridge::CallStaticVoid(c.className, c.method, int64_t{500});
      } else {
        HostBridge::CallStaticVoid(c.className, c.method, "10001");
      }
    }
    HostBridge::CallStaticVoid(kActivity, "vibrate", int64_t{10});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"vibrate 10"});
  }
}

TEST_F(HostBridgeJvm, ThrowingMethodIsLoggedOnceAndClearedEveryTime) {
  testsupport::LogLines log(spdlog::level::debug);
  for (int i = 0; i < 3; ++i) {
    HostBridge::CallStaticVoid(kActivity, "fail", "boom");
    EXPECT_FALSE(Env()->ExceptionCheck());
  }
  HostBridge::CallStaticVoid(kActivity, "onFlurryEvt", "10001");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("java.lang.IllegalStateException: boom"), std::string::npos)
      << log.Lines()[0];
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"onFlurryEvt 10001"});
}

// The game's thread never returns to Java; a local ref left per call would pile up until
// checked JNI warns (here) or Android's local ref table overflows and aborts (on a phone).
TEST_F(HostBridgeJvm, ManyCallsLeaveNoLocalRefsBehind) {
  for (int i = 0; i < 500; ++i) {
    HostBridge::CallStaticVoid(kActivity, "onFlurryEvt", std::to_string(i));
    HostBridge::CallStaticVoid(kActivity, "vibrate", int64_t{i});
    HostBridge::CallStaticVoid(kActivity, "fail", "again");
  }
  EXPECT_EQ(TakeCalls().size(), 1000u);
}

TEST_F(HostBridgeJvm, UnusableJvmLibraryFallsBackToTheLog) {
  for (const char* library : {"/nonexistent/libjvm.so", "libm.so.6"}) {
    SCOPED_TRACE(library);
    testsupport::LogLines log(spdlog::level::debug);
    EXPECT_FALSE(HostBridge::UseJvm(VANTOREL_TEST_CLASSES, library));
    HostBridge::CallStaticVoid(kActivity, "vibrate", (int64_t{1} << 32) + 7);
    HostBridge::CallStaticVoid(kActivity, "onFlurryEvt", "10002");
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(library), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "host com/kelbo/Vantorel/AppActivity.vibrate(4294967303)");
    EXPECT_EQ(lines[2], "host com/kelbo/Vantorel/AppActivity.onFlurryEvt(\"10002\")");
    EXPECT_TRUE(TakeCalls().empty());
  }
}

// As on a phone: the game's thread is attached natively and its FindClass sees only the
// system's classes; the app's class is reached through the loader kept on a Java thread.
TEST_F(HostBridgeJvm, ANativeThreadReachesAppClassesThroughTheKeptLoader) {
  constexpr std::string_view kPlugin = "com/kelbo/Vantorel/PluginActivity";
  JNIEnv* env = Env();
  // This thread never returns to Java either: its local refs go with the frame.
  ASSERT_EQ(env->PushLocalFrame(64), JNI_OK);
  // Checked JNI wants every call that may throw looked at before the next one.
  auto ok = [&] { return !env->ExceptionCheck(); };
  // new URLClassLoader(new URL[] {new File(dir).toURI().toURL()}).loadClass(name)
  jclass fileClass = env->FindClass("java/io/File");
  jstring dir = env->NewStringUTF(VANTOREL_TEST_PLUGIN_CLASSES "/");
  ASSERT_TRUE(ok());
  jobject file = env->NewObject(
      fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"), dir);
  ASSERT_TRUE(ok());
  jobject uri =
      env->CallObjectMethod(file, env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;"));
  ASSERT_TRUE(ok());
  jclass uriClass = env->FindClass("java/net/URI");
  jobject url = env->CallObjectMethod(uri, env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;"));
  ASSERT_TRUE(ok());
  jclass urlClass = env->FindClass("java/net/URL");
  jobjectArray urls = env->NewObjectArray(1, urlClass, url);
  ASSERT_TRUE(ok());
  jclass loaderClass = env->FindClass("java/net/URLClassLoader");
  jobject loader = env->NewObject(
      loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
  ASSERT_TRUE(ok());
  jstring pluginName = env->NewStringUTF("com.kelbo.Vantorel.PluginActivity");
  ASSERT_TRUE(ok());
  auto pluginClass = static_cast<jclass>(env->CallObjectMethod(
      loader, env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"),
      pluginName));
  ASSERT_TRUE(ok());
  ASSERT_NE(pluginClass, nullptr);
  jmethodID count = env->GetStaticMethodID(pluginClass, "vibrations", "()I");
  auto vibrations = [&] {
    const jint n = env->CallStaticIntMethod(pluginClass, count);
    EXPECT_TRUE(ok());
    return n;
  };

  auto callFromANativeThread = [&] {
    std::thread game([&] {
      HostBridge::CallStaticVoid(kPlugin, "vibrate", int64_t{20});
      JNIEnv* threadEnv = nullptr;
      if (vm->GetEnv(reinterpret_cast<void**>(&threadEnv), JNI_VERSION_1_6) == JNI_OK)
        vm->DetachCurrentThread();
    });
    game.join();
  };
  {
    testsupport::LogLines log(spdlog::level::debug);
    callFromANativeThread();
    EXPECT_EQ(vibrations(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no class com/kelbo/Vantorel/PluginActivity"), std::string::npos);
  }
  JniHost::KeepClassLoader(env, pluginClass);
  HostBridge::AttachVm(vm);  // a fresh bridge, with nothing cached
  callFromANativeThread();
  EXPECT_EQ(vibrations(), 1);
  // The app's own classes come through the kept loader too (it delegates to its parent).
  HostBridge::CallStaticVoid(kActivity, "vibrate", int64_t{30});
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"vibrate 30"});
  JniHost::ForgetClassLoader(env);
  env->PopLocalFrame(nullptr);
}

TEST(JniHost, FindLibJvmLooksInJavaHomeFirst) {
  const std::string javaHome = VANTOREL_TEST_JAVA_HOME;
  setenv("JAVA_HOME", javaHome.c_str(), 1);
  EXPECT_EQ(JniHost::FindLibJvm(), javaHome + "/lib/server/libjvm.so");
  // Without a usable JAVA_HOME the usual JDK folders are searched.
  setenv("JAVA_HOME", "/nonexistent", 1);
  std::string fallback = JniHost::FindLibJvm();
  EXPECT_EQ(fallback.find("/nonexistent"), std::string::npos);
  unsetenv("JAVA_HOME");
  EXPECT_EQ(JniHost::FindLibJvm(), fallback);
  setenv("JAVA_HOME", javaHome.c_str(), 1);
}

}  // namespace

// The app asks before play whether the class path given holds the activity, so a wrong one
// stops the run at once rather than sending every call to a class that is not there.
TEST_F(HostBridgeJvm, ReachesTheClassesOnItsClassPathAndTheLogNone) {
  EXPECT_TRUE(HostBridge::Reaches(kActivity));
  EXPECT_FALSE(HostBridge::Reaches("com/kelbo/Vantorel/NotThere"));
  EXPECT_FALSE(Env()->ExceptionCheck());
  HostBridge::UseLog();
  EXPECT_FALSE(HostBridge::Reaches(kActivity));
}
