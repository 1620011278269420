#pragma once
// A fresh temporary folder, removed with the object.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tovira-bridge-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // The folder as text with a closing "/".
  [[nodiscard]] std::string slashed() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace test
