#pragma once
// The device languages as the engine numbers them.

#include <string_view>

namespace eng {

enum class LanguageType {
  English = 0,
  Chinese = 1,
  French = 2,
  Italian = 3,
  German = 4,
  Spanish = 5,
  Other = 6,  // any language without a number of its own
  Russian = 7,
  Korean = 8,
  Japanese = 9,
  Hungarian = 10,
  Portuguese = 11,
  Arabic = 12,
};

// The language of a POSIX locale name such as "fr_FR.UTF-8"; Other when unknown.
[[nodiscard]] LanguageType languageFromLocale(std::string_view locale);

// The language of the environment's locale: the first of LC_ALL, LC_MESSAGES and LANG
// that is set, as the C library reads them; English when none is.
[[nodiscard]] LanguageType environmentLanguage();

}  // namespace eng
