/*
 * Works out a per-user folder from the environment, and separately creates a given folder and
 * points the engine's file writes and its settings store at it.
 */
#include "data_folder.h"

#include <cstdlib>
#include <filesystem>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"

namespace host {
namespace {

// An unset variable reads as empty, so defaultDataFolder treats unset and empty alike and falls
// through to its next choice.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string defaultDataFolder() {
  namespace fs = std::filesystem;
  if (const std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty()) {
    return (fs::path(xdg) / "tovira/").string();
  }
  if (const std::string home = environment("HOME"); !home.empty()) {
    return (fs::path(home) / ".local/share/tovira/").string();
  }
  return "tovira-data/";
}

void useDataFolder(const std::string& folder) {
  // The error_code overload reports failure here instead of throwing.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) eng::log("host", "%s: %s", ("data folder " + folder).c_str(), error.message().c_str());
  eng::FileUtils::getInstance().setWritablePath(folder);
  eng::UserDefault::resetForFolder(folder);
}

}  // namespace host
