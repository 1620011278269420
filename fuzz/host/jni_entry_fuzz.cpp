// The JNI entry points, called through a stand-in of the Java VM's string functions: the
// input's text arrives as Java hands it over (modified UTF-8), and every string handed back
// to Java must be modified UTF-8 (no raw NUL, no four-byte forms).

#include <jni.h>

#include <cstring>
#include <deque>
#include <string>

#include "support/fuzz_support.h"

extern "C" {
JNIEXPORT void JNICALL Java_zo_utils_ZoUtils_cppcallback(JNIEnv* env, jclass owner, jint code,
                                                         jstring text, jint type);
JNIEXPORT jstring JNICALL Java_zo_utils_ZoUtils_javaActionRetString(JNIEnv* env, jclass owner,
                                                                    jint code);
}

namespace {

// Java strings of the stand-in: their modified UTF-8 bytes, alive until the input ends.
std::deque<std::string> javaStrings;

jstring javaString(std::string bytes) {
  javaStrings.push_back(std::move(bytes));
  return reinterpret_cast<jstring>(&javaStrings.back());
}

bool isModifiedUtf8Shape(const char* text) {
  for (const auto* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte) {
    if (*byte >= 0xF0) return false;
  }
  return true;
}

const char* JNICALL getStringUtfChars(JNIEnv*, jstring text, jboolean* isCopy) {
  if (isCopy != nullptr) *isCopy = JNI_FALSE;
  return reinterpret_cast<const std::string*>(text)->c_str();
}
void JNICALL releaseStringUtfChars(JNIEnv*, jstring, const char*) {}
jstring JNICALL newStringUtf(JNIEnv*, const char* text) {
  if (!isModifiedUtf8Shape(text)) fuzz::brokenPromise("a string for Java is not modified UTF-8");
  return javaString(text);
}
jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }
void JNICALL exceptionClear(JNIEnv*) {}
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}

JNIEnv* standInEnv() {
  static JNINativeInterface_ functions = [] {
    JNINativeInterface_ table{};
    table.GetStringUTFChars = getStringUtfChars;
    table.ReleaseStringUTFChars = releaseStringUtfChars;
    table.NewStringUTF = newStringUtf;
    table.ExceptionCheck = exceptionCheck;
    table.ExceptionClear = exceptionClear;
    table.DeleteLocalRef = deleteLocalRef;
    return table;
  }();
  static JNIEnv env{&functions};
  return &env;
}

}  // namespace

// Two four-byte numbers (code, type), then the text as Java would pass it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jint numbers[2] = {0, 0};
  const std::size_t header = std::min(size, sizeof numbers);
  std::memcpy(numbers, data, header);
  const std::string_view text = fuzz::asText(data + header, size - header);
  JNIEnv* env = standInEnv();
  Java_zo_utils_ZoUtils_cppcallback(env, nullptr, numbers[0],
                                    javaString(std::string(text.substr(0, text.find('\0')))),
                                    numbers[1]);
  (void)Java_zo_utils_ZoUtils_javaActionRetString(env, nullptr, numbers[0]);
  javaStrings.clear();
  fuzz::forgetInput();
  return 0;
}
