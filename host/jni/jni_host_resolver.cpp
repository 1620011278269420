/*
 * Answers the engine's host calls by looking up static Java methods through JNI. The installed
 * resolver turns the engine's signature into JNI text and gives back a callable holding the class
 * and the method id. Each later call converts its arguments, runs the Java method and brings a
 * text result back as UTF-8. A failed lookup clears the Java exception and yields an empty method,
 * since most JNI functions must not run while an exception is pending.
 */
#include "jni_host_resolver.h"

#include <memory>
#include <vector>

#include "eng/base/log.h"
#include "modified_utf8.h"

namespace host {
namespace {

constexpr const char* kTag = "JniHost";

const char* kindText(eng::HostValueKind kind) {
  switch (kind) {
    case eng::HostValueKind::Void:
      return "V";
    case eng::HostValueKind::Int:
      return "I";
    case eng::HostValueKind::Bool:
      return "Z";
    case eng::HostValueKind::Float:
      return "F";
    case eng::HostValueKind::Text:
      return "Ljava/lang/String;";
  }
  return "V";
}

// Null without a VM or when the current thread is not attached to it. A JNIEnv belongs to one
// thread, so callers ask for it at each use and store only the VM.
JNIEnv* attachedEnv(JavaVM* vm) {
  void* env = nullptr;
  if (vm == nullptr || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env, const char* operation) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  eng::log(kTag, "%s: %s", operation, "Java exception cleared");
  return true;
}

// A global reference to a class, released with the last copy of the method that uses it.
using ClassRef = std::shared_ptr<std::remove_pointer_t<jclass>>;

ClassRef findClass(JavaVM* vm, JNIEnv* env, const std::string& className) {
  jclass local = env->FindClass(className.c_str());
  if (local == nullptr) {
    env->ExceptionClear();  // NoClassDefFoundError: the host has no such class
    return nullptr;
  }
  // The callable outlives the native frame that owns the local reference, so a global one takes
  // its place.
  auto* global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  // The last copy may go on another thread than the one that found the class, so the deleter looks
  // up the env of the thread it runs on.
  return ClassRef(global, [vm](jclass ref) {
    if (JNIEnv* current = attachedEnv(vm)) current->DeleteGlobalRef(ref);
  });
}

// Copies share one class reference, which also keeps the method id valid: an id lasts only until
// its class is unloaded.
class JavaStaticMethod {
 public:
  JavaStaticMethod(JavaVM* vm, ClassRef owner, jmethodID method, eng::HostSignature signature)
      : vm_(vm), owner_(std::move(owner)), method_(method), signature_(std::move(signature)) {}

  std::string operator()(const eng::HostArgs& args) const {
    JNIEnv* env = attachedEnv(vm_);
    if (env == nullptr) return {};
    std::vector<jvalue> values(args.size());
    // Strings made for the arguments, dropped after the call; a native loop that does not return
    // to Java would otherwise pile up local references.
    std::vector<jobject> locals;
    for (std::size_t i = 0; i < args.size(); ++i) values[i] = toJava(env, args[i], locals);
    std::string result;
    if (signature_.result == eng::HostValueKind::Text) {
      auto* returned =
          static_cast<jstring>(env->CallStaticObjectMethodA(owner_.get(), method_, values.data()));
      // The exception is cleared before the string is read, and after a throw the result stays
      // empty.
      if (!clearException(env, "callStatic")) result = stringFromJava(env, returned);
      if (returned != nullptr) env->DeleteLocalRef(returned);
    } else {
      env->CallStaticVoidMethodA(owner_.get(), method_, values.data());
      clearException(env, "callStatic");
    }
    for (jobject local : locals) env->DeleteLocalRef(local);
    return result;
  }

 private:
  static jvalue toJava(JNIEnv* env, const eng::HostValue& arg, std::vector<jobject>& locals) {
    jvalue value{};
    if (const int* i = std::get_if<int>(&arg)) value.i = *i;
    if (const bool* b = std::get_if<bool>(&arg)) value.z = *b ? JNI_TRUE : JNI_FALSE;
    if (const float* f = std::get_if<float>(&arg)) value.f = *f;
    if (const std::string* text = std::get_if<std::string>(&arg)) {
      value.l = stringToJava(env, *text);
      locals.push_back(value.l);
    }
    return value;
  }

  JavaVM* vm_;
  ClassRef owner_;
  jmethodID method_;
  eng::HostSignature signature_;
};

eng::HostMethod resolve(JavaVM* vm, std::string_view className, std::string_view name,
                        const eng::HostSignature& signature) {
  JNIEnv* env = attachedEnv(vm);
  if (env == nullptr) return {};
  ClassRef owner = findClass(vm, env, std::string(className));
  if (!owner) return {};
  const std::string methodName(name);
  jmethodID method =
      env->GetStaticMethodID(owner.get(), methodName.c_str(), jniSignatureText(signature).c_str());
  if (method == nullptr) {
    env->ExceptionClear();  // NoSuchMethodError
    return {};
  }
  return JavaStaticMethod(vm, std::move(owner), method, signature);
}

}  // namespace

// Parameters in order inside the brackets, then the result: Float and Bool giving Text make
// "(FZ)Ljava/lang/String;".
std::string jniSignatureText(const eng::HostSignature& signature) {
  std::string text = "(";
  for (eng::HostValueKind kind : signature.parameters) text += kindText(kind);
  return text + ")" + kindText(signature.result);
}

void installJniHostResolver(JavaVM* vm) {
  eng::HostCalls::getInstance().setResolver(
      [vm](std::string_view className, std::string_view name, const eng::HostSignature& signature) {
        return resolve(vm, className, name, signature);
      });
}

std::string stringFromJava(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (chars == nullptr) {
    env->ExceptionClear();  // out of memory
    return {};
  }
  // Reading up to the terminating zero loses nothing, because a NUL inside the text arrives as C0
  // 80. The copy must be made before the characters are released.
  std::string utf8 = fromModifiedUtf8(chars);
  env->ReleaseStringUTFChars(text, chars);
  return utf8;
}

jstring stringToJava(JNIEnv* env, const std::string& utf8) {
  return env->NewStringUTF(toModifiedUtf8(utf8).c_str());
}

}  // namespace host
