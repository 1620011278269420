#pragma once
// A test fixture that sets the POSIX locale variables for one test and puts
// the old values back afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace test {

class LocaleEnvironment : public ::testing::Test {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      if (value != nullptr) saved_[i] = value;
    }
  }
  ~LocaleEnvironment() override {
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

}  // namespace test
