// The native entry points of the host class zo.utils.ZoUtils, exported under
// their JNI names, and the library's load hook that connects the engine's
// host calls to the Java host.

#include <jni.h>

#include <exception>

#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "jni_host_resolver.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  host::installJniHostResolver(vm);
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_zo_utils_ZoUtils_cppcallback(JNIEnv* env, jclass /*owner*/, jint code,
                                                         jstring text, jint type) {
  try {
    const std::string utf8 = host::stringFromJava(env, text);
    ZoUtils::hostCallback(code, utf8.c_str(), type);
  } catch (const std::exception& error) {
    eng::log("JniHost", "%s: %s", "cppcallback", error.what());
  }
}

JNIEXPORT jstring JNICALL Java_zo_utils_ZoUtils_javaActionRetString(JNIEnv* env, jclass /*owner*/,
                                                                    jint code) {
  return host::stringToJava(env, ZoUtils::hostActionRetString(code));
}

}  // extern "C"
