#pragma once
// The engine's host-call resolver for a real Java host: finds a static method
// through JNI by class, name and signature and calls it with ints, booleans,
// floats and texts. A class or method that is missing, or a pending Java
// exception, counts as "not found".

#include <jni.h>

#include <string>

#include "eng/platform/host_calls.h"

namespace host {

// The JNI signature text of a parsed signature ("(ILjava/lang/String;)V").
[[nodiscard]] std::string jniSignatureText(const eng::HostSignature& signature);

// Installs the resolver in eng::HostCalls; calls must come on a thread attached to `vm`.
void installJniHostResolver(JavaVM* vm);

// Texts between Java and UTF-8; a null Java string is "".
[[nodiscard]] std::string stringFromJava(JNIEnv* env, jstring text);
[[nodiscard]] jstring stringToJava(JNIEnv* env, const std::string& utf8);

}  // namespace host
