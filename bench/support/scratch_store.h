#pragma once
// The settings store the game writes its records to, in a fresh temporary folder removed
// afterwards.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "eng/io/user_default.h"

namespace bench {

class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovira-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    eng::UserDefault::resetForFolder(folder_);
  }
  ~ScratchStore() {
    eng::UserDefault::resetForFolder("");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

 private:
  std::string folder_;
};

}  // namespace bench
