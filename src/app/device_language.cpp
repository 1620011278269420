#include "app/device_language.h"

#include <cstdlib>
#include <string_view>

namespace {

// The first locale variable that is set and not empty, as POSIX looks them up for messages.
std::string_view messagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

int deviceLanguageCode() {
  struct Language {
    std::string_view isoCode;
    int code;
  };
  static constexpr Language kLanguages[] = {
      {"en", 0}, {"zh", 1}, {"fr", 2}, {"it", 3},  {"de", 4},  {"es", 5},
      {"ru", 7}, {"ko", 8}, {"ja", 9}, {"hu", 10}, {"pt", 11}, {"ar", 12},
  };
  const std::string_view locale = messagesLocale();
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  for (const Language& known : kLanguages) {
    if (language == known.isoCode) return known.code;
  }
  return 0;
}
