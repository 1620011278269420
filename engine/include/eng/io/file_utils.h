#pragma once
// File access for the engine and the game: resource files found through an
// ordered list of search paths under the resource root, and the writable data
// folder. Paths are plain paths, never handed to a shell. A missing file gives
// one log line and an empty result.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FileUtils {
 public:
  // The process-wide instance, created on first use.
  static FileUtils& getInstance();

  // The folder relative search paths start from, ending in '/'. By default
  // $TOVIRA_ASSETS, else a folder "assets" beside the executable or in one of
  // its parent folders up to the repository root, else the working folder;
  // the host sets it from --assets. A relative folder is taken from the working folder.
  [[nodiscard]] std::string getResourceRoot() const;
  void setResourceRoot(const std::string& folder);

  // Folders tried in order when resolving a relative file name; each relative
  // to the resource root unless absolute, stored ending in '/'. The resource
  // root itself is always tried last. The default list is empty.
  [[nodiscard]] std::vector<std::string> getSearchPaths() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  // Adds a folder at the end, or at the front so its files hide others of the
  // same name; a folder already in the list is moved there.
  void addSearchPath(const std::string& path, bool front = false);

  // The full path of an existing file or folder: an absolute path as it is, a
  // relative one through the search paths (first hit wins). "" when missing.
  [[nodiscard]] std::string fullPathForFilename(const std::string& filename) const;
  [[nodiscard]] bool isFileExist(const std::string& filename) const;
  [[nodiscard]] bool isDirectoryExist(const std::string& path) const;

  // Contents of a file found through fullPathForFilename; empty (and one log
  // line) when missing or unreadable.
  [[nodiscard]] std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;
  [[nodiscard]] std::string getStringFromFile(const std::string& filename) const;

  // Replace the file at a full path atomically (temporary file, sync, rename):
  // a reader sees the old or the new contents, never a part. False (and one
  // log line) on failure, the old file then unchanged.
  bool writeStringToFile(std::string_view text, const std::string& path) const;
  bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const;

  // The data folder, ending in '/', created on demand: $XDG_DATA_HOME/tovira/
  // or ~/.local/share/tovira/ unless set (the host's --data-dir, tests).
  [[nodiscard]] std::string getWritablePath() const;
  void setWritablePath(const std::string& folder);

  // Creates a folder and its missing parents; true when it exists afterwards.
  bool createDirectory(const std::string& path) const;
  // Removes a file; true when it is gone afterwards.
  bool removeFile(const std::string& path) const;
  // Full paths of the entries of a folder (found like a file), sorted by name.
  [[nodiscard]] std::vector<std::string> listFiles(const std::string& folder) const;

 private:
  FileUtils();

  enum class Want { kAny, kFile, kFolder };
  [[nodiscard]] std::string resolve(const std::string& filename, Want want) const;

  mutable std::mutex mutex_;
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace eng
