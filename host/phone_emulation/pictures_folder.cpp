#include "pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace host {
namespace {

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";

// The value of one user-dirs line: a quoted path that may begin with "$HOME".
std::string expandValue(std::string_view value, const std::string& home) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  constexpr std::string_view kHome = "$HOME";
  if (value.starts_with(kHome)) return home + std::string(value.substr(kHome.size()));
  return std::string(value);
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string findPicturesFolder(const std::string& home, const std::string& configHome) {
  std::ifstream dirs(configHome + "/user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos ||
        !std::string_view(line).substr(start).starts_with(kPicturesKey)) {
      continue;
    }
    std::string folder =
        expandValue(std::string_view(line).substr(start + kPicturesKey.size()), home);
    // A value that is only the home folder means "no pictures folder" to XDG.
    if (!folder.empty() && folder != home && folder != home + "/") return folder;
  }
  return home + "/Pictures";
}

std::string picturesFolderOfUser() {
  const std::string home = environment("HOME");
  std::string configHome = environment("XDG_CONFIG_HOME");
  if (configHome.empty()) configHome = home + "/.config";
  return findPicturesFolder(home, configHome);
}

}  // namespace host
