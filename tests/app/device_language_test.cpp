/*
 * Checks how deviceLanguageCode() turns the locale variables of the process into the engine's
 * language number. The tests write the variables through the fixture and read the code straight
 * after. The environment belongs to the whole process, so the fixture saves it when built and
 * writes it back when destroyed.
 */
#include "app/device_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets the three locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
 protected:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      // Copied as text, because a later setenv may change or free what getenv returned; an unset
      // variable leaves its slot empty.
      if (value != nullptr) saved_[i] = value;
    }
  }
  ~LocaleEnvironment() override {
    // An empty slot becomes null, so a variable that was unset is removed again instead of being
    // left with a test value.
    for (int i = 0; i < 3; ++i) assign(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

  static void set(const char* all, const char* messages, const char* lang) {
    assign("LC_ALL", all);
    assign("LC_MESSAGES", messages);
    assign("LANG", lang);
  }

 private:
  static void assign(const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, LanguageOfTheLocaleAsTheEngineNumbersIt) {
  // Territory, encoding and modifier do not matter: "es" and "de_DE@euro" still give 5 and 4. A
  // language without a number, such as "sv_SE", gives 0, the same as English.
  const struct {
    const char* locale;
    int code;
  } cases[] = {
      {"en_GB.UTF-8", 0}, {"zh_CN.UTF-8", 1}, {"fr_FR.UTF-8", 2},  {"it_IT", 3},
      {"de_DE@euro", 4},  {"es", 5},          {"ru_RU.KOI8-R", 7}, {"ko_KR.UTF-8", 8},
      {"ja_JP.UTF-8", 9}, {"hu_HU", 10},      {"pt_BR.UTF-8", 11}, {"ar_EG.UTF-8", 12},
      {"sv_SE.UTF-8", 0}, {"C", 0},           {"POSIX", 0},        {"C.UTF-8", 0},
  };
  for (const auto& c : cases) {
    set(nullptr, nullptr, c.locale);
    EXPECT_EQ(deviceLanguageCode(), c.code) << c.locale;
  }
}

TEST_F(LocaleEnvironment, AllBeatsMessagesBeatsLang) {
  set("fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8");
  EXPECT_EQ(deviceLanguageCode(), 2);
  set("", "de_DE.UTF-8", "ja_JP.UTF-8");  // an empty variable counts as unset
  EXPECT_EQ(deviceLanguageCode(), 4);
  set(nullptr, nullptr, "ja_JP.UTF-8");
  EXPECT_EQ(deviceLanguageCode(), 9);
  set(nullptr, nullptr, nullptr);
  EXPECT_EQ(deviceLanguageCode(), 0);
}

}  // namespace
