#pragma once
// ConfigLanguageSetting: the current language as the engine numbers languages,
// and its name. The code persists in the settings store as "LanguageType";
// the name is what the configuration tables pick their texts by. Creating the
// setting makes it the tables' language source.

#include <memory>
#include <string>

class ConfigLanguageSetting {
 public:
  // The one setting, created on first use from the stored or the device language.
  static ConfigLanguageSetting* instance();
  // Destroys the setting; the next instance() reads the language afresh.
  static void release();

  [[nodiscard]] int getCurLanguage() const { return curLanguage_; }
  [[nodiscard]] std::string getCurLanguageName() const { return curLanguageName_; }
  // Stores the code as "LanguageType" (flushed) and makes it current.
  void setCurLanguage(int code);
  // The stored code, or the device's language when none is stored; writes nothing.
  void queryUsedLanguage();

  // "English", "Chinese", ...; a code without a language of its own is "Default".
  [[nodiscard]] static std::string calcLanguageName(int code);

  ConfigLanguageSetting(const ConfigLanguageSetting&) = delete;
  ConfigLanguageSetting& operator=(const ConfigLanguageSetting&) = delete;
  ~ConfigLanguageSetting() = default;

 private:
  ConfigLanguageSetting() = default;
  void use(int code);

  std::string curLanguageName_;
  int curLanguage_ = -1;
};
