/*
 * Holds one language setting that is built on demand and can be dropped and built again. Both
 * setCurLanguage() and queryUsedLanguage() end in use(), which changes the code and the name
 * together so that they cannot disagree.
 */
#include "shell/config_language_setting.h"

#include <array>

#include "data/table_language.h"
#include "eng/io/user_default.h"
#include "eng/platform/application.h"

namespace {

// The device language as the engine reports it; the environment's locale before an
// application object exists.
int deviceLanguageCode() {
  const eng::Application* app = eng::Application::getInstance();
  return static_cast<int>(app != nullptr ? app->getCurrentLanguage() : eng::environmentLanguage());
}

constexpr const char* kLanguageKey = "LanguageType";
// A stored -1 counts as nothing stored, and the device language is used.
constexpr int kNoStoredLanguage = -1;

std::unique_ptr<ConfigLanguageSetting>& theSetting() {
  static std::unique_ptr<ConfigLanguageSetting> setting;
  return setting;
}

}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
  std::unique_ptr<ConfigLanguageSetting>& setting = theSetting();
  if (!setting) {
    // The constructor is private, so std::make_unique could not call it.
    setting.reset(new ConfigLanguageSetting());
    setting->queryUsedLanguage();
    // Looked up afresh on every use, so the tables follow a setting made after a release().
    setTableLanguageSource([] { return ConfigLanguageSetting::instance()->getCurLanguageName(); });
  }
  return setting.get();
}

void ConfigLanguageSetting::release() { theSetting().reset(); }

void ConfigLanguageSetting::setCurLanguage(int code) {
  eng::UserDefault& store = eng::UserDefault::getInstance();
  store.setIntegerForKey(kLanguageKey, code);
  store.flush();
  use(code);
}

void ConfigLanguageSetting::queryUsedLanguage() {
  const int stored =
      eng::UserDefault::getInstance().getIntegerForKey(kLanguageKey, kNoStoredLanguage);
  use(stored == kNoStoredLanguage ? deviceLanguageCode() : stored);
}

std::string ConfigLanguageSetting::calcLanguageName(int code) {
  // The position is the language code: 0 is English, 6 Default, 12 Arabic. Reordering the names
  // would change what stored codes mean; -1 and 13 fall outside and give "Default".
  static constexpr std::array<const char*, 13> kNames = {
      "English", "Chinese", "French",   "Italian",   "German",     "Spanish", "Default",
      "Russian", "Korean",  "Japanese", "Hungarian", "Portuguese", "Arabic"};
  if (code < 0 || code >= static_cast<int>(kNames.size())) return "Default";
  return kNames[static_cast<std::size_t>(code)];
}

void ConfigLanguageSetting::use(int code) {
  // A code without a name is still kept as it came.
  curLanguage_ = code;
  curLanguageName_ = calcLanguageName(code);
}
