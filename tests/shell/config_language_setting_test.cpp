/*
 * Checks how the language setting picks a code, names it and keeps it in the user defaults, and
 * that the common tables follow it. The setting is one shared instance, so the tests drop it with
 * release() to make the next instance() call start afresh. The fixture gives each test its own
 * store and a French locale to fall back on.
 */
#include "shell/config_language_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "data/common_template.h"
#include "data/temp_store.h"
#include "eng/io/user_default.h"
#include "support/locale_environment.h"

namespace {

// A fresh store, a French device and no setting made yet.
class ConfigLanguageSettingTest : public test::LocaleEnvironment {
 protected:
  ConfigLanguageSettingTest() {
    set(nullptr, nullptr, "fr_FR.UTF-8");
    // Drops an instance left by an earlier test, which would still hold that test's language.
    ConfigLanguageSetting::release();
  }
  // The body runs before store_ is destroyed, so the setting goes while its store still exists.
  ~ConfigLanguageSettingTest() override { ConfigLanguageSetting::release(); }

  test::TempStore store_;
};

TEST(ConfigLanguageSettingNames, EveryCodeAndTheDefault) {
  // The index is the code: 2 is French, and 6 is itself named "Default".
  const char* names[] = {"English",   "Chinese",    "French",  "Italian", "German",
                         "Spanish",   "Default",    "Russian", "Korean",  "Japanese",
                         "Hungarian", "Portuguese", "Arabic"};
  for (int code = 0; code < 13; ++code) {
    EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(code), names[code]) << code;
  }
  for (int code : {-1, 13, 99}) {
    EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(code), "Default") << code;
  }
}

TEST_F(ConfigLanguageSettingTest, WithNothingStoredTheDeviceLanguageIsUsedAndNothingWritten) {
  const ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
  EXPECT_EQ(setting->getCurLanguage(), 2);
  EXPECT_EQ(setting->getCurLanguageName(), "French");
  EXPECT_FALSE(eng::UserDefault::getInstance().hasKey("LanguageType"));
}

TEST_F(ConfigLanguageSettingTest, ChosenLanguageIsStoredAndReadAfterARestart) {
  ConfigLanguageSetting::instance()->setCurLanguage(1);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Chinese");
  // The fallback -1 is no language code, so a missing key cannot pass for 1.
  EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("LanguageType", -1), 1);

  store_.reopen();
  ConfigLanguageSetting::release();
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 1);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Chinese");
}

TEST_F(ConfigLanguageSettingTest, AStoredCodeWithoutALanguageIsNamedDefault) {
  // 13 is one past the last named code; the number comes back unchanged and only its name falls
  // back.
  ASSERT_TRUE(eng::UserDefault::getInstance().setIntegerForKey("LanguageType", 13));
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 13);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Default");
}

TEST_F(ConfigLanguageSettingTest, TablesFollowTheLanguage) {
  ConfigLanguageSetting::instance()->setCurLanguage(0);
  const std::string english = CommonTable::Tem("Google:EMAIL_SHARE")->value;
  EXPECT_EQ(english.substr(0, 9), "|Tovira!|");

  ConfigLanguageSetting::instance()->setCurLanguage(1);
  // Counted in bytes: the bar, three characters of three UTF-8 bytes each and the '!' make 11.
  EXPECT_EQ(CommonTable::Tem("Google:EMAIL_SHARE")->value.substr(0, 11),
            "|\xe6\x89\x98\xe7\xbb\xb4\xe6\x8b\x89!");

  // After a release the tables ask a new setting, read back from the store.
  ConfigLanguageSetting::release();
  EXPECT_EQ(CommonTable::Tem("Google:EMAIL_SHARE")->value.substr(0, 11),
            "|\xe6\x89\x98\xe7\xbb\xb4\xe6\x8b\x89!");
}

}  // namespace
