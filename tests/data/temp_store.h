#pragma once
// A fresh settings store in a temporary folder for the lifetime of the object;
// the store is closed and the folder removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "eng/io/user_default.h"

namespace test {

class TempStore {
 public:
  TempStore() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tovira-store-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make " << pattern;
    folder_ = pattern;
    eng::UserDefault::resetForFolder(folder_);
  }
  ~TempStore() {
    eng::UserDefault::resetForFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  [[nodiscard]] const std::string& folder() const { return folder_; }
  // Closes the store, as a new process would find it; the next use opens it again.
  void reopen() const { eng::UserDefault::resetForFolder(folder_); }

 private:
  std::string folder_;
};

}  // namespace test
