/*
 * Turns a locale name into a language and picks the locale from the environment.
 * environmentLanguage hands the first variable with a value to languageFromLocale, and answers
 * English when none has one.
 */
#include "eng/platform/language.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace eng {

LanguageType languageFromLocale(std::string_view locale) {
  static constexpr std::array<std::pair<std::string_view, LanguageType>, 12> kByCode{{
      {"en", LanguageType::English},
      {"zh", LanguageType::Chinese},
      {"fr", LanguageType::French},
      {"it", LanguageType::Italian},
      {"de", LanguageType::German},
      {"es", LanguageType::Spanish},
      {"ru", LanguageType::Russian},
      {"ko", LanguageType::Korean},
      {"ja", LanguageType::Japanese},
      {"hu", LanguageType::Hungarian},
      {"pt", LanguageType::Portuguese},
      {"ar", LanguageType::Arabic},
  }};
  // "pt_BR.UTF-8" is matched as "pt". The comparison is case-sensitive, so "PT" gives Other.
  const std::string_view code = locale.substr(0, 2);
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return LanguageType::English;
  for (const auto& [prefix, language] : kByCode) {
    if (code == prefix) return language;
  }
  return LanguageType::Other;
}

LanguageType environmentLanguage() {
  // POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. An empty variable counts
  // as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return languageFromLocale(value);
  }
  return LanguageType::English;
}

}  // namespace eng
