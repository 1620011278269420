// The settings store's values: the input split into a key and a value, stored as a string
// and read back as every type; a store of this process's own folder, reused across inputs.

#include "eng/io/user_default.h"
#include "support/fuzz_support.h"

namespace {

using eng::UserDefault;

// The store, in a folder of this process's own from its first input on.
UserDefault& store() {
  static UserDefault& opened = []() -> UserDefault& {
    UserDefault::resetForFolder(fuzz::processFolder("store"));
    return UserDefault::getInstance();
  }();
  return opened;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const std::size_t split = text.find('\n');
  const std::string key(text.substr(0, split));
  const std::string value(split == std::string_view::npos ? "" : text.substr(split + 1));
  UserDefault& store = ::store();
  if (store.setStringForKey(key, value) && store.getStringForKey(key, "") != value) {
    fuzz::brokenPromise("a stored string reads back otherwise");
  }
  (void)store.getBoolForKey(key);
  (void)store.getIntegerForKey(key);
  (void)store.getInt64ForKey(key);
  (void)store.getFloatForKey(key);
  (void)store.getDoubleForKey(key);
  (void)store.deleteValueForKey(key);
  return 0;
}
