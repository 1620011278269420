// Native hooks of the Java test ZoUtilsJniTest: they act as game code would,
// so the test sees native requests arrive at the Java host statics.

#include <jni.h>

#include <string>

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/base/value.h"
#include "eng/event/event_dispatcher.h"
#include "eng/platform/host_calls.h"
#include "eng/scene/director.h"
#include "jni_host_resolver.h"

namespace {

// Marks the requests made by reportAnswer, so the Java side can tell an answer from the request
// that asked for it.
constexpr int kAnswerReport = 1000;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_ZoUtilsJniTest_openUrl(JNIEnv* env, jclass, jstring url) {
  ZoUtils::openURL(host::stringFromJava(env, url));
}

JNIEXPORT jstring JNICALL Java_ZoUtilsJniTest_deviceType(JNIEnv* env, jclass) {
  return host::stringToJava(env, ZoUtils::getDeviceType());
}

JNIEXPORT jstring JNICALL Java_ZoUtilsJniTest_retString(JNIEnv* env, jclass, jint code,
                                                        jstring text) {
  return host::stringToJava(env, ZoUtils::callaction_retstr(code, host::stringFromJava(env, text)));
}

JNIEXPORT void JNICALL Java_ZoUtilsJniTest_forwardEvent(JNIEnv* env, jclass, jstring name) {
  const std::string eventName = host::stringFromJava(env, name);
  // The listener outlives this call, so it keeps its own copy of the name; the Java string belongs
  // to the call.
  eng::EventDispatcher::getInstance().addCustomEventListener(
      eventName, [eventName](eng::EventCustom* event) {
        // The cast is unchecked: whoever raises the event has to pass an eng::Value or null. Null
        // is forwarded as an empty text.
        const auto* value = static_cast<const eng::Value*>(event->getUserData());
        ZoUtils::umengEvent1(eventName, value != nullptr ? value->asString() : "");
      });
}

namespace {

// Sends an answer back to Java as a request of its own, where the test can see it: code 1 with
// text "x" becomes "answer 1,x".
void reportAnswer(int code, const std::string& text) {
  ZoUtils::callaction_void(kAnswerReport, "answer " + std::to_string(code) + "," + text);
}

}  // namespace

JNIEXPORT void JNICALL Java_ZoUtilsJniTest_askYesNo(JNIEnv* env, jclass, jstring message) {
  // The 5 is the type that goes out with the question, next to the callback for its answer.
  ZoUtils::showMessageYesNo(nullptr, host::stringFromJava(env, message), 5, reportAnswer);
}

JNIEXPORT void JNICALL Java_ZoUtilsJniTest_askYesNoThenAskAgain(JNIEnv* env, jclass,
                                                                jstring message) {
  // Asks again from inside the answer to the first question, so the callback of the second is set
  // while the first is still running. Type 6 keeps the two questions apart.
  ZoUtils::showMessageYesNo(nullptr, host::stringFromJava(env, message), 5,
                            [](int code, const std::string& text) {
                              reportAnswer(code, text);
                              ZoUtils::showMessageYesNo(nullptr, "Again?", 6, reportAnswer);
                            });
}

// Stands in for the frame loop: work waiting in the scheduler runs when the test calls this, with
// the time the test chooses.
JNIEXPORT void JNICALL Java_ZoUtilsJniTest_tick(JNIEnv*, jclass, jfloat seconds) {
  eng::Director::getInstance().getScheduler().update(seconds);
}

// Looks a method up by name and signature without calling it, so the test can compare the Java
// class with what native code expects.
JNIEXPORT jboolean JNICALL Java_ZoUtilsJniTest_hasHostMethod(JNIEnv* env, jclass, jstring name,
                                                             jstring signature) {
  const bool found = eng::HostCalls::getInstance().hasStaticMethod(
      zo_host::kClassName, host::stringFromJava(env, name), host::stringFromJava(env, signature));
  return found ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
