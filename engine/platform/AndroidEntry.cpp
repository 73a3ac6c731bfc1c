// On a phone the game is a library that SDL's Java activity loads. Its loading runs on a
// Java thread, the one moment this library can take the app's class loader: the game's own
// thread is attached natively later and would see only system classes.
#if defined(__ANDROID__)
#include <jni.h>

#include "engine/platform/HostBridge.h"
#include "engine/platform/JniHost.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  if (jclass sdl = env->FindClass("org/libsdl/app/SDLActivity")) {
    engine::JniHost::KeepClassLoader(env, sdl);
    env->DeleteLocalRef(sdl);
  } else {
    env->ExceptionClear();
  }
  engine::HostBridge::AttachVm(vm);
  return JNI_VERSION_1_6;
}
#endif
