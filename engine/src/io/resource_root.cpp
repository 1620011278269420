/*
 * Chooses the base folder for resources by trying the environment value, then the folders upward
 * from the executable, then the working folder.
 */
#include "io/resource_root.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInstalledAssets = "share/tovira/assets";

std::string folderText(const fs::path& folder) {
  std::string text = folder.string();
  // Gives "res/" for both "res" and "res/"; an empty path stays empty.
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

}  // namespace

std::string findResourceRoot(const std::string& environmentValue, const fs::path& executable,
                             const fs::path& workingFolder) {
  if (!environmentValue.empty()) return folderText(environmentValue);
  std::error_code error;
  // The error code overloads do not throw, so a folder that cannot be examined counts as absent.
  for (fs::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (fs::is_directory(folder / "assets", error)) return folderText(folder / "assets");
    // An installed executable (<prefix>/bin/tovira) has its resources in the shared data folder.
    if (fs::is_directory(folder / kInstalledAssets, error)) {
      return folderText(folder / kInstalledAssets);
    }
    // Checked after the candidates, so the repository root itself is still searched. The parent of
    // "/" is "/" again, so without the second test the loop would not end.
    if (fs::exists(folder / ".git", error) || folder == folder.root_path()) break;
  }
  return folderText(workingFolder);
}

}  // namespace eng
