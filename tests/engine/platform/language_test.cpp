/*
 * Covers how a language is chosen from a locale name and from the locale environment variables,
 * and how the single application object is published. The environment cases go through a fixture
 * whose set() takes the variables in order of precedence.
 */
#include "eng/platform/language.h"

#include <gtest/gtest.h>

#include "eng/platform/application.h"
#include "support/locale_environment.h"

namespace {

using eng::LanguageType;

// The leading language code decides; country, encoding and an @ modifier are ignored. "C" and
// "POSIX" mean English, while an unknown or empty name gives Other.
TEST(Language, FromLocaleNames) {
  struct Case {
    const char* locale;
    LanguageType expected;
  } cases[] = {
      {"fr_FR.UTF-8", LanguageType::French}, {"zh_CN.UTF-8", LanguageType::Chinese},
      {"ja_JP", LanguageType::Japanese},     {"pt_BR.UTF-8", LanguageType::Portuguese},
      {"C.UTF-8", LanguageType::English},    {"POSIX", LanguageType::English},
      {"nl_NL.UTF-8", LanguageType::Other},  {"", LanguageType::Other},
      {"de_DE@euro", LanguageType::German},  {"ru_RU.KOI8-R", LanguageType::Russian},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::languageFromLocale(c.locale), c.expected) << c.locale;
}

struct TestApp : eng::Application {
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The pointer is null on both sides of the inner scope, so no other Application may be alive when
// this test runs.
TEST(Application, OneInstanceReachableWhileItLives) {
  EXPECT_EQ(eng::Application::getInstance(), nullptr);
  {
    TestApp app;
    EXPECT_EQ(eng::Application::getInstance(), &app);
    app.setCurrentLanguage(LanguageType::French);
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::French);
  }
  EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

}  // namespace

namespace {

using EnvironmentLanguage = test::LocaleEnvironment;

TEST_F(EnvironmentLanguage, AllBeatsMessagesBeatsLang) {
  set("fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8");
  EXPECT_EQ(eng::environmentLanguage(), LanguageType::French);
  set("", "de_DE.UTF-8", "ja_JP.UTF-8");  // an empty variable counts as unset
  EXPECT_EQ(eng::environmentLanguage(), LanguageType::German);
  set(nullptr, nullptr, "ja_JP.UTF-8");
  EXPECT_EQ(eng::environmentLanguage(), LanguageType::Japanese);
  set(nullptr, nullptr, nullptr);
  // With nothing set the answer is English, although languageFromLocale("") gives Other: the unset
  // case is decided before any name is parsed.
  EXPECT_EQ(eng::environmentLanguage(), LanguageType::English);
}

}  // namespace
